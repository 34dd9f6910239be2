// Put in front of the C library (LD_PRELOAD): every write to a file other
// than the standard descriptors transfers no byte and reports no error, as a
// write may that finds no room.
#include <sys/syscall.h>
#include <unistd.h>

extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
    if (fd > 2)
        return 0;
    return syscall(SYS_write, fd, buffer, count);
}
