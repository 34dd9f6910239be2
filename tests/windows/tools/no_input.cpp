// no_input COMMAND...: runs the command line with no standard input handle at
// all, as a program that starts another with STARTF_USESTDHANDLES and a null
// input handle does, and exits with its exit code (255 when it cannot start).
#include "child.h"

static STARTUPINFOW startup;

extern "C" [[noreturn]] void start() {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    run_to_its_end(nullptr, after_first_word(GetCommandLineW()), &startup);
}
