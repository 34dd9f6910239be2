// INT 10h function 00h: set video mode 03h, 80x25 text, which clears the screen.
#include "platform/dos/bios.h"
#include "platform/dos_services.h"

namespace dos {

void set_text_mode() {
    registers.ax = 0x0003;
    call(video_interrupt);
}

} // namespace dos
