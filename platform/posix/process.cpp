#include "platform/dos_services.h"
#include "platform/posix/terminal.h"

#include <unistd.h>

namespace dos {

void terminate(uint8_t code) {
    posix::restore_terminal();
    _exit(code);
}

} // namespace dos
