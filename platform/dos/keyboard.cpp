// INT 16h function 00h: wait for a keystroke; AL is its ASCII code, AH its scan code.
#include "platform/dos/bios.h"
#include "platform/dos_services.h"

namespace dos {

Keystroke read_key() {
    Registers r = {};
    intcall(keyboard_interrupt, &r, &r);
    return {static_cast<uint8_t>(r.ax), static_cast<uint8_t>(r.ax >> 8)};
}

} // namespace dos
