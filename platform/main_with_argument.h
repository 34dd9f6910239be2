// The start of a program that takes its first argument from a command tail
// (platform/command_tail.h), on DOS and on Windows.
#pragma once

#include "platform/command_tail.h"
#include "platform/dos_services.h"

int main(int argc, char** argv);

// Calls main with an empty program name and the tail's first argument, if it
// has one, stored in argument (size + 1 bytes at least), and ends the program
// with 0 should main return.
[[noreturn]] inline void main_with_first_argument(const uint8_t* tail, unsigned size,
                                                  char* argument) {
    static char program_name[] = "";
    static char* arguments[] = {program_name, nullptr, nullptr};
    int count = 1;
    if (first_argument(tail, size, argument)) {
        arguments[1] = argument;
        count = 2;
    }
    main(count, arguments);
    dos::terminate(0);
}
