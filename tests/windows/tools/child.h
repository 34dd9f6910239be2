// For the test tools: the words of their command line, and the command they
// start run to its end.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// The command line after its first word (a quoted one up to its closing
// quote) and the blanks behind it.
inline wchar_t* after_first_word(wchar_t* line) {
    wchar_t end = *line == L'"' ? *line++ : L' ';
    while (*line != L'\0' && *line != end)
        ++line;
    while (*line == L'"' || *line == L' ' || *line == L'\t')
        ++line;
    return line;
}

// Runs the command line (the program named apart, unless null) with these
// start-up details and the tool's handles inherited, and exits with its exit
// code once it has ended (255 when it cannot start).
[[noreturn]] inline void run_to_its_end(const wchar_t* program, wchar_t* line,
                                        STARTUPINFOW* startup) {
    startup->cb = sizeof *startup;
    PROCESS_INFORMATION child;
    if (!CreateProcessW(program, line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, startup,
                        &child))
        ExitProcess(255);
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD code = 255;
    GetExitCodeProcess(child.hProcess, &code);
    ExitProcess(code);
}
