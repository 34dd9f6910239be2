// The program's entry, for a program that takes its first argument from the
// command tail in the program segment prefix.
#include "platform/command_tail.h"
#include "platform/dos_services.h"

int main(int argc, char** argv);

extern const uint8_t psp_command_tail[command_tail_size]; // placed by the linker script

static char argument[argument_size];
static char program_name[] = "";
static char* arguments[] = {program_name, argument, nullptr};

extern "C" [[noreturn]] void start() {
    int count = 1;
    if (first_argument(psp_command_tail, argument))
        count = 2;
    else
        arguments[1] = nullptr;
    main(count, arguments);
    dos::terminate(0);
}
