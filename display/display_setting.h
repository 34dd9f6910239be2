// herc.dat: the display choice that dispset records and dispchk reads.
//
// The file holds one byte at offset 0; bytes after it are never read or
// written. The file is never created, truncated or extended, except that
// writing byte 0 of an empty file makes it one byte long.
#pragma once

#include "platform/dos_services.h"

#include <stdint.h>

// 0x01 Hercules, 0x02 CGA, 0x03 VGA-MCGA, 0x04 EGA. Any other value is kept as it is.
using DisplayCode = uint8_t;

constexpr DisplayCode hercules = 0x01;
constexpr DisplayCode cga = 0x02;
constexpr DisplayCode vga_mcga = 0x03;
constexpr DisplayCode ega = 0x04;
constexpr DisplayCode no_display_choice = 0xFF;

// What read_display_code found.
enum ReadOutcome : uint8_t {
    not_opened,  // the file cannot be opened; *code is left alone
    read_failed, // the system reported the read as failed; *code is left alone
    read_done,   // byte 0 is in *code, or the file is empty and *code is left alone
};

// Opens herc.dat read only, reads byte 0 into *code and closes it again (the
// outcome of the close is not examined): no handle stays open on the file
// while the program waits or writes, so that DOS has one handle to deal with
// if the write fails (a write-protected disk).
ReadOutcome read_display_code(DisplayCode* code);

// The steps of write_display_code that failed, as a set of bits.
enum WriteFailure : uint8_t {
    open_failed = 1,
    write_failed = 2,
    close_failed = 4,
};

// Opens herc.dat afresh for reading and writing, writes code into byte 0 and
// closes it. After a failed open nothing else is tried.
uint8_t write_display_code(DisplayCode code);
