// The program's entry, for a program that takes its first argument from the
// command tail in the program segment prefix.
#include "platform/main_with_argument.h"

extern const uint8_t psp_command_tail[command_tail_size]; // placed by the linker script

static char argument[argument_size];

extern "C" [[noreturn]] void start() {
    main_with_first_argument(psp_command_tail, command_tail_size, argument);
}
