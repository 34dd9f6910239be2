// How a program starts and ends on Windows: a NUL device for each missing
// standard handle, and INT 21h function 4Ch as ExitProcess with the code, the
// console's input mode put back first.
#include "platform/windows/process.h"
#include "platform/dos_services.h"
#include "platform/windows/console_input.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

// Who ends the program: its own course, or a break.
enum : LONG { running, writing, interrupted };
volatile LONG course = running;

} // namespace

namespace windows {

void begin_writing() {
    if (InterlockedCompareExchange(&course, writing, running) == interrupted)
        Sleep(INFINITE); // the break's thread is ending the program
}

bool interrupt() {
    return InterlockedCompareExchange(&course, interrupted, running) != writing;
}

void open_missing_standard_handles() {
    const DWORD standard[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    for (DWORD which : standard) {
        HANDLE handle = GetStdHandle(which);
        SetLastError(NO_ERROR);
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE &&
            (GetFileType(handle) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR))
            continue; // a handle that is there
        DWORD access = which == STD_INPUT_HANDLE ? GENERIC_READ : GENERIC_WRITE;
        HANDLE null = CreateFileA("NUL", access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (null != INVALID_HANDLE_VALUE)
            SetStdHandle(which, null);
    }
}

} // namespace windows

namespace dos {

void terminate(uint8_t code) {
    windows::restore_console_input();
    ExitProcess(code);
}

} // namespace dos

// GCC has main call __main first, which a C runtime provides to run static
// constructors. The programs have none.
extern "C" void __main() {}
