// Console output on standard output, with WriteFile: the exact bytes, so that
// redirected output holds just the characters shown. Only a console has a
// screen to clear. On a console, a control character written alone (other
// than backspace), which the console or the terminal behind it would act on
// (Wine passes ESC and SO to a Unix terminal as they are), is written as its
// code page 437 glyph, as the PC's screen shows it.
#include "platform/cp437.h"
#include "platform/dollar_text.h"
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
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    unsigned char byte = static_cast<unsigned char>(c);
    DWORD mode;
    if (((byte < 0x20 && byte != '\b') || byte == 0x7F) && GetConsoleMode(output, &mode)) {
        WCHAR glyph = cp437_code_point(byte);
        DWORD written;
        WriteConsoleW(output, &glyph, 1, &written, nullptr);
        return;
    }
    show(&c, 1);
}

void put_string(const char* text) {
    show(text, dollar_text_length(text));
}

} // namespace dos
