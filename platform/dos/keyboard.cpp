// INT 16h function 00h: wait for a keystroke; AL is its ASCII code, AH its scan code.
#include "platform/dos/bios.h"
#include "platform/dos_services.h"

namespace dos {

Keystroke read_key() {
    registers.ax = 0x0000;
    call(keyboard_interrupt);
    return {static_cast<uint8_t>(registers.ax), static_cast<uint8_t>(registers.ax >> 8)};
}

} // namespace dos
