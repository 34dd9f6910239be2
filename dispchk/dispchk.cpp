// dispchk: exits 1 when herc.dat holds a recorded display choice, else 0.
// A file that cannot be opened or read records no choice; an empty file
// records one. Shows nothing and reads no keys; arguments are ignored.
#include "display/display_setting.h"
#include "platform/dos_services.h"

static DisplayCode code;

int main() {
    uint8_t exit_code = 0;
    if (read_display_code(&code) == read_done)
        exit_code = code != no_display_choice;
    dos::terminate(exit_code);
}
