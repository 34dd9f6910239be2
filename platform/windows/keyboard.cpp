// Keystrokes from standard input.
//
// From a console: console input events in UTF-16, with line input and echo
// switched off, so that every key arrives at once and nothing is shown;
// platform/windows/key_event.h tells which events are keys, and their ASCII
// codes. Virtual-terminal input is switched off too: a console left in it (by
// a program that used it and crashed, or forgot) hands over a key such as F5
// as the characters of an escape sequence, one event each, and its 1 and 5
// would then be keys; without it the console hands over the key itself. The
// console's mode comes back however the program ends. Processed input stays
// on, so that Ctrl-C and Ctrl-Break are the console's own control events,
// which every process of the console gets, the batch file's cmd.exe included
// (it then asks whether to end the batch job). They end the program
// without writing, with the exit code Windows gives a program that they ended,
// from a console or not; so does the key 03h, should it arrive all the same.
// Once herc.dat is opened to take the choice, they end nothing, and the
// program ends as chosen (platform/windows/process.h).
//
// From anything else (a pipe or a file), each byte is a key as it comes, CR or
// LF as Enter. End of input or a read error before a key ends the program
// with a message and exit code 2.
#include "platform/byte_keys.h"
#include "platform/dos_services.h"
#include "platform/windows/console_input.h"
#include "platform/windows/key_event.h"
#include "platform/windows/process.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

DWORD found_mode;
volatile LONG mode_changed;

[[noreturn]] void end_by_control_c() {
    windows::restore_console_input();
    ExitProcess(windows::ended_by_control_c);
}

// On a thread of its own. Once herc.dat takes the choice, a break is handled
// by ending nothing: the program ends as chosen.
BOOL WINAPI on_control(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE; // closing the console or logging off: as Windows does it
    if (!windows::interrupt())
        return TRUE;
    end_by_control_c();
}

// Once, before the first key: Ctrl-C and Ctrl-Break handled here, from a
// console or not, and a console's input switched to a key at a time.
// Returns whether standard input is a console.
bool start_reading_keys(HANDLE input) {
    SetConsoleCtrlHandler(on_control, TRUE);
    if (!GetConsoleMode(input, &found_mode))
        return false;
    const DWORD cleared = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT;
    DWORD mode = (found_mode & ~cleared) | ENABLE_PROCESSED_INPUT;
    mode_changed = 1;
    SetConsoleMode(input, mode);
    return true;
}

template <unsigned size> [[noreturn]] void no_key(const char (&why)[size]) {
    DWORD written;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), why, size - 1, &written, nullptr);
    dos::terminate(no_key_exit_code);
}

dos::Keystroke console_key(HANDLE input) {
    for (;;) {
        INPUT_RECORD event;
        DWORD got;
        if (!ReadConsoleInputW(input, &event, 1, &got)) {
            static const char why[] = "no key: the console cannot be read\n";
            no_key(why);
        }
        if (got != 1 || event.EventType != KEY_EVENT)
            continue;
        const KEY_EVENT_RECORD& record = event.Event.KeyEvent;
        windows::KeyEvent key_event = {
            record.bKeyDown != 0, record.wVirtualKeyCode, record.wVirtualScanCode,
            static_cast<uint16_t>(record.uChar.UnicodeChar), record.dwControlKeyState};
        dos::Keystroke key;
        switch (windows::key_meaning(key_event, &key)) {
        case windows::KeyMeaning::key:
            return key;
        case windows::KeyMeaning::control_c:
            windows::interrupt(); // no choice is being written: the key ends the program
            end_by_control_c();
        default:
            continue;
        }
    }
}

dos::Keystroke next_byte_key(HANDLE input) {
    uint8_t byte;
    DWORD got;
    if (!ReadFile(input, &byte, 1, &got, nullptr)) {
        if (GetLastError() != ERROR_BROKEN_PIPE)
            no_key(input_cannot_be_read);
        got = 0; // a pipe whose writer has gone: the end of input
    }
    if (got == 0)
        no_key(input_has_ended);
    return byte_key(byte);
}

} // namespace

namespace windows {

void restore_console_input() {
    if (InterlockedExchange(&mode_changed, 0))
        SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), found_mode);
}

} // namespace windows

namespace dos {

Keystroke read_key() {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    static const bool console = start_reading_keys(input);
    return console ? console_key(input) : next_byte_key(input);
}

} // namespace dos
