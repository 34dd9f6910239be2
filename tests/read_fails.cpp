// Put in front of the C library (LD_PRELOAD): every read of a file named
// herc.dat fails with EIO, as the read of a sector that cannot be read does.
// Wine reads files through the same calls, so a ReadFile fails there too.
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

static bool is_herc_dat(int fd) {
    char link[40];
    char target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t length = readlink(link, target, sizeof target - 1);
    static const char name[] = "/herc.dat";
    const ssize_t name_length = sizeof name - 1;
    return length >= name_length && memcmp(target + length - name_length, name, name_length) == 0;
}

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
    if (is_herc_dat(fd)) {
        errno = EIO;
        return -1;
    }
    return syscall(SYS_read, fd, buffer, count);
}

extern "C" ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
    if (is_herc_dat(fd)) {
        errno = EIO;
        return -1;
    }
    return syscall(SYS_pread64, fd, buffer, count, offset);
}

extern "C" ssize_t pread64(int fd, void* buffer, size_t count, off_t offset) {
    return pread(fd, buffer, count, offset);
}
