// console_input EVENT... -- COMMAND...: runs the command line in the same
// console, and once it has set the console's input mode (or after 10 s)
// writes key events into the console's input, as a keyboard would put them
// there while it waits; exits with the command's exit code (255 when it
// cannot start).
//
// Each EVENT is d or u (key down or up), the virtual key in hex, a colon and
// the UTF-16 character in hex, with an optional colon and the control key
// state in hex: d12:0:2 is Alt going down with left Alt noted. An EVENT of
// + and a number in hex is no event: those bits are set in the console's input
// mode before the command starts, as a program that ran earlier in the same
// console may have left them (+200 is virtual-terminal input).
//
// It also writes the console's input mode to mode.txt in the current folder,
// as three hex numbers: before the command, the first other mode seen while
// it runs (the mode before, if it does not change), and after it has ended.
#include "child.h"

static INPUT_RECORD events[64];
static STARTUPINFOW startup;

static unsigned hex(const wchar_t*& at) {
    unsigned value = 0;
    for (;; ++at) {
        wchar_t c = *at;
        if (c >= '0' && c <= '9')
            value = value * 16 + static_cast<unsigned>(c - '0');
        else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')
            value = value * 16 + static_cast<unsigned>((c | 0x20) - 'a' + 10);
        else
            return value;
    }
}

static char* put_hex(char* at, DWORD value) {
    for (int shift = 28; shift >= 0; shift -= 4)
        *at++ = "0123456789abcdef"[(value >> shift) & 0xF];
    *at++ = ' ';
    return at;
}

extern "C" [[noreturn]] void start() {
    const wchar_t* line = after_first_word(GetCommandLineW());
    DWORD count = 0, set_bits = 0;
    for (;;) {
        while (*line == '"' || *line == ' ')
            ++line;
        if (line[0] == '-' && line[1] == '-') {
            line += 2;
            break;
        }
        if (*line == '+') {
            ++line;
            set_bits |= hex(line);
            continue;
        }
        if ((*line != 'd' && *line != 'u') || count == 64)
            ExitProcess(255);
        KEY_EVENT_RECORD& key = events[count].Event.KeyEvent;
        events[count++].EventType = KEY_EVENT;
        key.bKeyDown = *line++ == 'd';
        key.wRepeatCount = 1;
        key.wVirtualKeyCode = static_cast<WORD>(hex(line));
        ++line;
        key.uChar.UnicodeChar = static_cast<WCHAR>(hex(line));
        if (*line == ':') {
            ++line;
            key.dwControlKeyState = hex(line);
        }
    }
    while (*line == ' ')
        ++line;

    HANDLE input =
        CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD before = 0, during = 0, after = 0, written;
    GetConsoleMode(input, &before);
    if (set_bits != 0) {
        SetConsoleMode(input, before | set_bits);
        GetConsoleMode(input, &before);
    }

    startup.cb = sizeof startup;
    PROCESS_INFORMATION child;
    if (!CreateProcessW(nullptr, const_cast<wchar_t*>(line), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &child))
        ExitProcess(255);
    during = before;
    for (int waited = 0; during == before && waited < 10000; waited += 10) {
        if (WaitForSingleObject(child.hProcess, 10) != WAIT_TIMEOUT)
            break;
        GetConsoleMode(input, &during);
    }
    if (count > 0 && !WriteConsoleInputW(input, events, count, &written))
        TerminateProcess(child.hProcess, 255);
    WaitForSingleObject(child.hProcess, INFINITE);
    GetConsoleMode(input, &after);
    DWORD code = 255;
    GetExitCodeProcess(child.hProcess, &code);

    char text[40];
    char* at = put_hex(put_hex(put_hex(text, before), during), after);
    HANDLE file = CreateFileW(L"mode.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    WriteFile(file, text, static_cast<DWORD>(at - text), &written, nullptr);
    CloseHandle(file);
    ExitProcess(code);
}
