// long_name PROGRAM COUNT ARGUMENTS: runs PROGRAM with a command line whose
// program name is COUNT euro signs in quotes (three bytes each in UTF-8),
// followed by the ARGUMENTS as this tool's own command line holds them, and
// exits with its exit code (255 when it cannot start).
#include "child.h"

static const unsigned longest_command_line = 32767;
static wchar_t program[MAX_PATH];
static wchar_t line[longest_command_line + 1];
static STARTUPINFOW startup;

// The next word of the line, up to a blank; the line after it and its blanks.
static const wchar_t* word(const wchar_t* from, wchar_t* into, unsigned room) {
    unsigned n = 0;
    while (*from != L'\0' && *from != L' ' && n + 1 < room)
        into[n++] = *from++;
    into[n] = L'\0';
    while (*from == L' ')
        ++from;
    return from;
}

extern "C" [[noreturn]] void start() {
    const wchar_t* rest = after_first_word(GetCommandLineW());
    wchar_t count_text[16];
    rest = word(rest, program, MAX_PATH);
    rest = word(rest, count_text, 16);
    unsigned count = 0;
    for (const wchar_t* digit = count_text; *digit >= L'0' && *digit <= L'9'; ++digit)
        count = count * 10 + static_cast<unsigned>(*digit - L'0');

    unsigned n = 0;
    line[n++] = L'"';
    while (count-- > 0 && n < longest_command_line - 2)
        line[n++] = 0x20AC;
    line[n++] = L'"';
    line[n++] = L' ';
    while (*rest != L'\0' && n < longest_command_line)
        line[n++] = *rest++;
    line[n] = L'\0';

    run_to_its_end(program, line, &startup);
}
