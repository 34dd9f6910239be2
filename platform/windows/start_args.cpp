// The program's entry, for a program that takes its first argument from the
// command line. The line is read as the program received it, in UTF-16, and
// turned into UTF-8, so that every character outside ASCII becomes bytes of
// 80h and above and none becomes a look-alike letter, colon or quote. The
// program's own name is skipped as Windows skips it (a quoted name up to its
// closing quote, or else up to the first blank or tab), and the rest is split
// as on DOS. A command line is at most 32,767 characters long.
#include "platform/main_with_argument.h"
#include "platform/windows/process.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

static const unsigned longest_command_line = 32767;
// UTF-8 takes at most three bytes for each UTF-16 unit.
static const unsigned longest_in_bytes = 3 * longest_command_line;

static char line[longest_in_bytes + 1];
static char argument[longest_in_bytes + 1];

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
    windows::open_missing_standard_handles();
    // The NUL is converted with the rest; a line that fails to convert is empty.
    if (WideCharToMultiByte(CP_UTF8, 0, GetCommandLineW(), -1, line, sizeof line, nullptr,
                            nullptr) == 0)
        line[0] = '\0';
    const char* tail = command_tail(line);
    unsigned size = 0;
    while (tail[size] != '\0')
        ++size;
    main_with_first_argument(reinterpret_cast<const uint8_t*>(tail), size, argument);
}
