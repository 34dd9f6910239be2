// INT 16h function 00h: wait for a keystroke; AL is its ASCII code, AH its scan code.
//
// Ctrl-Break is a key like any other that is not asked for: the BIOS puts the
// key 0000h in the buffer for it, and DOS, which also notes it, calls INT 23h
// at the next console call, to end the program. While keys are read, INT 23h
// leads to a handler that returns with IRET, which tells DOS to carry on with
// that call. DOS puts the program's vector back from the program segment
// prefix when the program ends.
#include "platform/dos/bios.h"
#include "platform/dos_services.h"

extern "C" __attribute__((naked)) void carry_on() {
    __asm__("iretw");
}

namespace dos {

Keystroke read_key() {
    static bool break_ignored;
    if (!break_ignored) {
        registers.ax = 0x2523; // set the vector of INT 23h to DS:DX
        registers.dx = offset(reinterpret_cast<const void*>(carry_on));
        call(dos_interrupt);
        break_ignored = true;
    }
    registers.ax = 0x0000;
    call(keyboard_interrupt);
    return {static_cast<uint8_t>(registers.ax), static_cast<uint8_t>(registers.ax >> 8)};
}

} // namespace dos
