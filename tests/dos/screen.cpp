// SCREEN FILE: writes the cursor row and column (one byte each) and the 80x25
// text screen at B800:0000 (character and attribute for each cell) to FILE.
#include "platform/command_tail.h"
#include "platform/dos/bios.h"
#include "platform/dos_services.h"

extern "C" void far_copy(uint16_t segment, void* destination, uint16_t count);

static char name[argument_size];
static uint8_t picture[2 + 80 * 25 * 2];

extern const uint8_t psp_command_tail[command_tail_size];

int main() {
    if (!first_argument(psp_command_tail, name))
        dos::terminate(2);

    dos::registers.ax = 0x0300; // cursor position of page 0
    dos::registers.bx = 0;
    dos::call(dos::video_interrupt);
    picture[0] = static_cast<uint8_t>(dos::registers.dx >> 8);
    picture[1] = static_cast<uint8_t>(dos::registers.dx);
    far_copy(0xB800, picture + 2, sizeof picture - 2);

    dos::registers.ax = 0x3C00; // create, no attributes
    dos::registers.cx = 0;
    dos::registers.dx = dos::offset(name);
    if (!dos::call(dos::dos_interrupt))
        dos::terminate(1);
    dos::Handle handle = dos::registers.ax;
    bool written = dos::write(handle, picture, sizeof picture);
    bool closed = dos::close(handle);
    dos::terminate(written && closed ? 0 : 1);
}
