// pipe_input KEYS COMMAND...: runs the command line with standard input the
// read end of a pipe of Windows' own (CreatePipe) that holds the KEYS (no
// blank among them; "-" for none) and whose write end is then closed, so that
// a read past them fails with ERROR_BROKEN_PIPE, and exits with the command's
// exit code (255 when it cannot start).
#include "child.h"

static STARTUPINFOW startup;
static char keys[256];

extern "C" [[noreturn]] void start() {
    wchar_t* line = after_first_word(GetCommandLineW());
    DWORD count = 0;
    while (*line != L'\0' && *line != L' ' && count < sizeof keys)
        keys[count++] = static_cast<char>(*line++);
    if (count == 1 && keys[0] == '-')
        count = 0;
    while (*line == L' ')
        ++line;

    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE read_end, write_end;
    DWORD written;
    if (!CreatePipe(&read_end, &write_end, &inherited, 0) ||
        !SetHandleInformation(write_end, HANDLE_FLAG_INHERIT, 0) ||
        (count > 0 && !WriteFile(write_end, keys, count, &written, nullptr)))
        ExitProcess(255);
    CloseHandle(write_end);

    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = read_end;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    run_to_its_end(nullptr, line, &startup);
}
