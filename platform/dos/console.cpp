// Console output: INT 21h functions 02h and 09h.
#include "platform/dos/bios.h"
#include "platform/dos_services.h"

namespace dos {

void put_char(char c) {
    Registers r = {};
    r.ax = 0x0200;
    r.dx = static_cast<uint8_t>(c);
    intcall(dos_interrupt, &r, &r);
}

void put_string(const char* text) {
    Registers r = {};
    r.ax = 0x0900;
    r.dx = offset(text);
    intcall(dos_interrupt, &r, &r);
}

} // namespace dos
