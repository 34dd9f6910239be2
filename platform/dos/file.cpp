// Handles: INT 21h functions 3Dh, 3Fh, 40h and 3Eh.
#include "platform/dos/bios.h"
#include "platform/dos_services.h"

namespace dos {

static bool call(Registers& r) {
    intcall(dos_interrupt, &r, &r);
    return (r.flags & carry_flag) == 0;
}

bool open_existing(const char* name, Access access, Handle* handle) {
    Registers r = {};
    r.ax = static_cast<uint16_t>(0x3D00 | access);
    r.dx = offset(name);
    if (!call(r))
        return false;
    *handle = r.ax;
    return true;
}

bool read(Handle handle, void* buffer, uint16_t count) {
    Registers r = {};
    r.ax = 0x3F00;
    r.bx = handle;
    r.cx = count;
    r.dx = offset(buffer);
    return call(r);
}

bool write(Handle handle, const void* buffer, uint16_t count) {
    Registers r = {};
    r.ax = 0x4000;
    r.bx = handle;
    r.cx = count;
    r.dx = offset(buffer);
    return call(r);
}

bool close(Handle handle) {
    Registers r = {};
    r.ax = 0x3E00;
    r.bx = handle;
    return call(r);
}

} // namespace dos
