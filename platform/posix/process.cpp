// How a program starts and ends on POSIX.
#include "platform/dos_services.h"
#include "platform/posix/terminal.h"

#include <signal.h>
#include <unistd.h>

namespace {

// A write that fails is a failed write, as on DOS: a pipe with no reader
// (SIGPIPE) and a file over its size limit (SIGXFSZ) end nothing.
__attribute__((constructor)) void failed_writes_end_nothing() {
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
}

} // namespace

namespace dos {

void terminate(uint8_t code) {
    posix::restore_terminal();
    _exit(code);
}

} // namespace dos
