// The program's entry, for a program that takes its first argument from the
// command line. The program's own name is skipped as Windows skips it (a
// quoted name up to its closing quote, or else up to the first blank or tab),
// and the rest is split as on DOS. A command line is at most 32,767
// characters long.
#include "platform/command_tail.h"
#include "platform/dos_services.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

int main(int argc, char** argv);

static const unsigned longest_command_line = 32767;

static char argument[longest_command_line + 1];
static char program_name[] = "";
static char* arguments[] = {program_name, argument, nullptr};

// The command line after the program's name.
static const char* command_tail(const char* line) {
    if (*line == '"') {
        ++line;
        while (*line != '\0' && *line != '"')
            ++line;
        if (*line == '"')
            ++line;
        return line;
    }
    while (*line != '\0' && *line != ' ' && *line != '\t')
        ++line;
    return line;
}

extern "C" [[noreturn]] void start() {
    const char* tail = command_tail(GetCommandLineA());
    unsigned length = 0;
    while (length < longest_command_line && tail[length] != '\0')
        ++length;
    int count = 1;
    if (first_argument(reinterpret_cast<const uint8_t*>(tail), length, argument))
        count = 2;
    else
        arguments[1] = nullptr;
    main(count, arguments);
    dos::terminate(0);
}
