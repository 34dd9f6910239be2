// INT 21h function 4Ch: end the program with a return code.
//
// With IGNORE_BREAK, whose start-up has an INT 23h handler that lets DOS
// carry on, it first takes any break that DOS has noted and not yet acted on,
// while that handler is still in place: function 0Bh, the input status, checks
// for one, and leaves the keys typed ahead in the buffer for the next program.
#include "platform/dos/bios.h"
#include "platform/dos_services.h"

namespace dos {

void terminate(uint8_t code) {
#ifdef IGNORE_BREAK
    registers.ax = 0x0B00;
    call(dos_interrupt);
#endif
    registers.ax = static_cast<uint16_t>(0x4C00 | code);
    call(dos_interrupt);
    __builtin_unreachable();
}

} // namespace dos
