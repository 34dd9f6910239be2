// SCREEN FILE: writes the video mode (INT 10h function 0Fh), the cursor row
// and column of page 0 (one byte each, from the BIOS data area) and the 80x25
// text screen (character and attribute for each cell) to FILE. The text is
// read where the adapter keeps it: B000h for a monochrome adapter, whose CRT
// controller is at port 3B4h, B800h for the others.
#include "platform/command_tail.h"
#include "platform/dos/bios.h"
#include "platform/dos_services.h"

extern "C" void far_copy(uint16_t segment, void* destination, uint16_t count);

static char name[argument_size];
static uint8_t bios_data[0x66]; // 0040:0000 up to the CRT controller's port
static uint8_t picture[3 + 80 * 25 * 2];

extern const uint8_t psp_command_tail[command_tail_size];

int main() {
    if (!first_argument(psp_command_tail, name))
        dos::terminate(2);

    dos::registers.ax = 0x0F00; // current video mode in AL
    dos::call(dos::video_interrupt);
    picture[0] = static_cast<uint8_t>(dos::registers.ax);

    far_copy(0x0040, bios_data, sizeof bios_data);
    picture[1] = bios_data[0x51]; // row, then column, of page 0's cursor at 0040:0050
    picture[2] = bios_data[0x50];
    uint16_t crt_port = static_cast<uint16_t>(bios_data[0x63] | bios_data[0x64] << 8);
    far_copy(crt_port == 0x3B4 ? 0xB000 : 0xB800, picture + 3, sizeof picture - 3);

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
