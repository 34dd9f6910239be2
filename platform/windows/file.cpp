// Handles on Windows handles. Files opened here get the handles 5 and up, as
// DOS gives them; 0, 1 and 2 are the standard handles.
//
// Handle 0 is the console on DOS, and takes output. So a write to it goes to
// the console (CONOUT$) when standard input is the console, and otherwise to
// the standard input handle itself, which refuses it when it is a file opened
// for reading, so that the text is not seen, as on DOS.
//
// Only a regular file opens: a directory or a device (CON, NUL, COM1) counts
// as a file that cannot be opened. The file is never created.
#include "platform/dos_services.h"
#include "platform/windows/process.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

const dos::Handle first_file = 5;
HANDLE files[8];

HANDLE console_output() {
    static HANDLE console = INVALID_HANDLE_VALUE;
    if (console == INVALID_HANDLE_VALUE)
        console = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    return console;
}

HANDLE windows_handle(dos::Handle handle, bool for_output) {
    switch (handle) {
    case 0: {
        HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
        DWORD mode;
        return for_output && GetConsoleMode(input, &mode) ? console_output() : input;
    }
    case 1:
        return GetStdHandle(STD_OUTPUT_HANDLE);
    case 2:
        return GetStdHandle(STD_ERROR_HANDLE);
    default:
        unsigned slot = handle - first_file;
        return handle >= first_file && slot < sizeof files / sizeof files[0] && files[slot]
                   ? files[slot]
                   : INVALID_HANDLE_VALUE;
    }
}

} // namespace

namespace dos {

// Opened for update, herc.dat is about to take the choice: from here on a
// break ends nothing, so that one that ends the program has written nothing.
bool open_existing(const char* name, Access access, Handle* handle) {
    if (access == read_write)
        windows::begin_writing();
    unsigned slot = 0;
    while (slot < sizeof files / sizeof files[0] && files[slot])
        ++slot;
    if (slot == sizeof files / sizeof files[0])
        return false; // no free handle
    DWORD wanted = access == read_write ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    HANDLE file = CreateFileA(name, wanted, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(file);
        return false;
    }
    files[slot] = file;
    *handle = static_cast<Handle>(first_file + slot);
    return true;
}

bool read(Handle handle, void* buffer, uint16_t count) {
    DWORD got;
    return ReadFile(windows_handle(handle, false), buffer, count, &got, nullptr) != 0;
}

bool write(Handle handle, const void* buffer, uint16_t count) {
    DWORD written;
    return WriteFile(windows_handle(handle, true), buffer, count, &written, nullptr) != 0 &&
           written == count;
}

bool close(Handle handle) {
    HANDLE file = windows_handle(handle, false);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    if (handle >= first_file)
        files[handle - first_file] = nullptr;
    return CloseHandle(file) != 0;
}

} // namespace dos
