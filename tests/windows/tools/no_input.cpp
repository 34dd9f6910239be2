// no_input COMMAND...: runs the command line with no standard input handle at
// all, as a program that starts another with STARTF_USESTDHANDLES and a null
// input handle does, and exits with its exit code (255 when it cannot start).
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

static STARTUPINFOA startup;

extern "C" [[noreturn]] void start() {
    // The command line after this program's name and the blanks behind it.
    char* line = GetCommandLineA();
    char end = *line == '"' ? *line++ : ' ';
    while (*line != '\0' && *line != end)
        ++line;
    while (*line == '"' || *line == ' ' || *line == '\t')
        ++line;

    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION child;
    if (!CreateProcessA(nullptr, line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &child))
        ExitProcess(255);
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD code = 255;
    GetExitCodeProcess(child.hProcess, &code);
    ExitProcess(code);
}
