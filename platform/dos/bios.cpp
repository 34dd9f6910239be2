/*
 * Issues interrupts through one shared register set, which each call overwrites.
 */
#include "platform/dos/bios.h"

namespace dos {

Registers registers;

bool call(uint8_t number) {
    intcall(number, &registers);
    return (registers.flags & carry_flag) == 0;
}

} // namespace dos
