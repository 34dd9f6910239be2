// Console output: INT 21h functions 02h and 09h.
#include "platform/dos/bios.h"
#include "platform/dos_services.h"

namespace dos {

void put_char(char c) {
    registers.ax = 0x0200;
    registers.dx = static_cast<uint8_t>(c);
    call(dos_interrupt);
}

void put_string(const char* text) {
    registers.ax = 0x0900;
    registers.dx = offset(text);
    call(dos_interrupt);
}

} // namespace dos
