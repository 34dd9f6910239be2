// pipe_input KEYS COMMAND...: runs the command line with standard input the
// read end of a pipe of Windows' own (CreatePipe) that holds the KEYS (no
// blank among them; "-" for none) and whose write end is then closed, so that
// a read past them fails with ERROR_BROKEN_PIPE, and exits with the command's
// exit code (255 when it cannot start).
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

static STARTUPINFOA startup;

extern "C" [[noreturn]] void start() {
    char* line = GetCommandLineA();
    char end = *line == '"' ? *line++ : ' ';
    while (*line != '\0' && *line != end)
        ++line;
    while (*line == '"' || *line == ' ')
        ++line;
    const char* keys = line;
    while (*line != '\0' && *line != ' ')
        ++line;
    DWORD count = static_cast<DWORD>(line - keys);
    if (count == 1 && *keys == '-')
        count = 0;
    while (*line == ' ')
        ++line;

    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE read_end, write_end;
    DWORD written;
    if (!CreatePipe(&read_end, &write_end, &inherited, 0) ||
        !SetHandleInformation(write_end, HANDLE_FLAG_INHERIT, 0) ||
        (count > 0 && !WriteFile(write_end, keys, count, &written, nullptr)))
        ExitProcess(255);
    CloseHandle(write_end);

    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = read_end;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION child;
    if (!CreateProcessA(nullptr, line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &child))
        ExitProcess(255);
    CloseHandle(read_end);
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD code = 255;
    GetExitCodeProcess(child.hProcess, &code);
    ExitProcess(code);
}
