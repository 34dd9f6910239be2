// Console output on standard output, with WriteFile: the exact bytes, so that
// redirected output holds just the characters shown. Only a console has a
// screen to clear.
#include "platform/dos_services.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

void show(const char* bytes, DWORD count) {
    DWORD written;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes, count, &written, nullptr);
}

} // namespace

namespace dos {

void set_text_mode() {
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (!GetConsoleScreenBufferInfo(output, &screen))
        return;
    DWORD cells = static_cast<DWORD>(screen.dwSize.X) * static_cast<DWORD>(screen.dwSize.Y);
    COORD home = {0, 0};
    DWORD done;
    FillConsoleOutputCharacterA(output, ' ', cells, home, &done);
    FillConsoleOutputAttribute(output, screen.wAttributes, cells, home, &done);
    SetConsoleCursorPosition(output, home);
}

void put_char(char c) {
    show(&c, 1);
}

void put_string(const char* text) {
    const char* end = text;
    while (*end != '$')
        ++end;
    show(text, static_cast<DWORD>(end - text));
}

} // namespace dos
