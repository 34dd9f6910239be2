// Put in front of the C library (LD_PRELOAD): a terminal whose settings cannot
// be read, though isatty, which the library answers by its own inner call,
// still says that it is one.
#include <errno.h>
#include <termios.h>

extern "C" int tcgetattr(int, struct termios*) {
    errno = EIO;
    return -1;
}
