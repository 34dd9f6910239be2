// The DOS and BIOS services that the programs use, and nothing more.
//
// Each operation stands for one service of MS-DOS (INT 21h) or the PC BIOS
// (INT 10h, INT 16h). The DOS build calls those services; the host build
// provides the same effects with POSIX calls.
#pragma once

#include <stdint.h>

namespace dos {

using Handle = uint16_t;

// Access codes for open_existing (INT 21h function 3Dh, sharing bits 0).
enum Access : uint8_t {
    read_only = 0,
    read_write = 2,
};

struct Keystroke {
    uint8_t ascii; // 0 for keys that have no ASCII code
    uint8_t scan;
};

// INT 10h function 00h, mode 03h: 80x25 text, screen cleared, cursor at top left.
void set_text_mode();

// INT 21h function 3Dh. Never creates the file. On success stores the handle;
// the file position is 0.
bool open_existing(const char* name, Access access, Handle* handle);

// INT 21h function 3Fh. A read that transfers nothing leaves the buffer alone.
bool read(Handle handle, void* buffer, uint16_t count);

// INT 21h function 40h. Success or failure; a write that transfers fewer bytes
// than asked (a full disk) has failed.
bool write(Handle handle, const void* buffer, uint16_t count);

// INT 21h function 3Eh.
bool close(Handle handle);

// INT 21h function 02h: one character at the cursor on standard output.
// Backspace moves the cursor one column left without erasing.
void put_char(char c);

// INT 21h function 09h: every character up to, not including, the first '$'.
void put_string(const char* text);

// INT 16h function 00h: waits for a key; nothing is echoed.
Keystroke read_key();

// INT 21h function 4Ch: ends the program with the return code; open handles are closed.
[[noreturn]] void terminate(uint8_t code);

} // namespace dos
