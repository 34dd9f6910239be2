// INT 21h function 4Ch: end the program with a return code.
#include "platform/dos/bios.h"
#include "platform/dos_services.h"

namespace dos {

void terminate(uint8_t code) {
    registers.ax = static_cast<uint16_t>(0x4C00 | code);
    call(dos_interrupt);
    __builtin_unreachable();
}

} // namespace dos
