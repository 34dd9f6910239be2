// Put in front of the C library (LD_PRELOAD): SIGTERM comes to the program
// just as it writes to a file other than the standard descriptors, as a
// signal may come while herc.dat takes the choice; then the write is done.
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
    if (fd > 2)
        kill(getpid(), SIGTERM);
    return syscall(SYS_write, fd, buffer, count);
}
