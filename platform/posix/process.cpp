// How a program starts and ends on POSIX.
#include "platform/posix/process.h"
#include "platform/dos_services.h"
#include "platform/posix/console.h"
#include "platform/posix/terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

// Before anything else runs:
// - A standard descriptor that the caller closed is given /dev/null, read
//   for 0 and write for 1 and 2. Otherwise the next file opened would take
//   its number: herc.dat would be read as keys, or written with the menu.
//   Where /dev/null cannot be had, the program does nothing and exits 127.
// - A write that fails is a failed write, as on DOS: a pipe with no reader
//   (SIGPIPE) and a file over its size limit (SIGXFSZ) end nothing.
// Anything else that the start does comes after this (a higher number).
__attribute__((constructor(101))) void start_up() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (null != fd) // the lowest free descriptor, unless the open failed
            _exit(127);
    }
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
}

} // namespace

namespace posix_host {

void hold_signals() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, nullptr);
}

} // namespace posix_host

namespace dos {

// With the signals held, no handler ends the line or puts the settings back
// a second time, or between the test and the act.
void terminate(uint8_t code) {
    posix_host::hold_signals();
    posix_host::end_line();
    posix_host::restore_terminal();
    _exit(code);
}

} // namespace dos
