// Handles: INT 21h functions 3Dh, 3Fh, 40h and 3Eh.
#include "platform/dos/bios.h"
#include "platform/dos_services.h"

namespace dos {

bool open_existing(const char* name, Access access, Handle* handle) {
    registers.ax = static_cast<uint16_t>(0x3D00 | access);
    registers.dx = offset(name);
    if (!call(dos_interrupt))
        return false;
    *handle = registers.ax;
    return true;
}

bool read(Handle handle, void* buffer, uint16_t count) {
    registers.ax = 0x3F00;
    registers.bx = handle;
    registers.cx = count;
    registers.dx = offset(buffer);
    return call(dos_interrupt);
}

// A disk with no room left reports no error: the carry flag is clear and AX,
// the count written, is short. That is a failed write too.
bool write(Handle handle, const void* buffer, uint16_t count) {
    registers.ax = 0x4000;
    registers.bx = handle;
    registers.cx = count;
    registers.dx = offset(buffer);
    return call(dos_interrupt) && registers.ax == count;
}

bool close(Handle handle) {
    registers.ax = 0x3E00;
    registers.bx = handle;
    return call(dos_interrupt);
}

} // namespace dos
