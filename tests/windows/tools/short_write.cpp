// short_write.exe: dispset itself, built with a WriteFile in front of
// kernel32's that writes nothing to a disk file and still reports success,
// with no byte written, as a write may that finds no room. Everything else
// goes to kernel32's WriteFile.
#include <windows.h>

static BOOL WINAPI write_nothing_to_files(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD written,
                                          LPOVERLAPPED overlapped) {
    if (GetFileType(file) == FILE_TYPE_DISK) {
        *written = 0;
        return TRUE;
    }
    auto real = reinterpret_cast<decltype(&WriteFile)>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "WriteFile")));
    return real(file, buffer, count, written, overlapped);
}

// The pointer through which the programs' code calls WriteFile: this one takes
// the place of the import from kernel32.
extern "C" {
decltype(&WriteFile) __imp_WriteFile = write_nothing_to_files;
}
