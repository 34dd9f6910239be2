// INT 16h function 00h: wait for a keystroke; AL is its ASCII code, AH its scan code.
//
// Ctrl-Break is a key like any other that is not asked for: the BIOS puts the
// key 0000h in the buffer for it, and dispset's start-up has an INT 23h
// handler (platform/dos/crt0.S) that lets DOS carry on when it notes the break.
#include "platform/dos/bios.h"
#include "platform/dos_services.h"

namespace dos {

Keystroke read_key() {
    registers.ax = 0x0000;
    call(keyboard_interrupt);
    return {static_cast<uint8_t>(registers.ax), static_cast<uint8_t>(registers.ax >> 8)};
}

} // namespace dos
