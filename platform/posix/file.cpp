// Handles on POSIX descriptors. Only regular files open: herc.dat as a
// directory, FIFO, socket or device counts as a file that cannot be opened, and
// is never opened in a way that could block.
#include "platform/dos_services.h"
#include "platform/posix/process.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dos {

// Opened for update, herc.dat is about to take the choice: from here on a
// signal ends nothing, so that one that ends the program has written nothing.
bool open_existing(const char* name, Access access, Handle* handle) {
    if (access == read_write)
        posix_host::hold_signals();
    struct stat info;
    if (stat(name, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    int flags = (access == read_write ? O_RDWR : O_RDONLY) | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    int fd;
    do
        fd = open(name, flags);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    // The name may have been replaced between the two looks.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || fd > 0xFFFF) {
        ::close(fd);
        return false;
    }
    *handle = static_cast<Handle>(fd);
    return true;
}

bool read(Handle handle, void* buffer, uint16_t count) {
    ssize_t n;
    do
        n = ::read(handle, buffer, count);
    while (n < 0 && errno == EINTR);
    return n >= 0;
}

bool write(Handle handle, const void* buffer, uint16_t count) {
    const char* bytes = static_cast<const char*>(buffer);
    while (count > 0) {
        ssize_t n = ::write(handle, bytes, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false; // an error, or no room for even one byte
        bytes += n;
        count = static_cast<uint16_t>(count - n);
    }
    return true;
}

bool close(Handle handle) {
    return ::close(handle) == 0;
}

} // namespace dos
