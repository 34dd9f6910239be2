// Console output on standard output, written at once: nothing waits in a
// buffer while the program waits for a key. Redirected output receives exactly
// the characters, with no control sequences. A write that fails is lost, as
// the services have no way to report it.
//
// On a terminal the console keeps what it has shown since it cleared the
// screen, so that the screen can be shown again after a stop.
#include "platform/dos_services.h"
#include "platform/posix/terminal.h"

#include <errno.h>
#include <unistd.h>

namespace {

const int standard_output = 1;

const char reset_and_clear[] = "\033[0m\033[H\033[2J";

char shown[2048];
unsigned shown_length;
bool keeping; // the screen was cleared, and all since then fits in shown

void write_all(const char* bytes, unsigned count) {
    while (count > 0) {
        ssize_t n = write(standard_output, bytes, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        bytes += n;
        count -= static_cast<unsigned>(n);
    }
}

void show(const char* bytes, unsigned count) {
    if (keeping && count > sizeof shown - shown_length)
        keeping = false;
    if (keeping) {
        for (unsigned i = 0; i < count; ++i)
            shown[shown_length++] = bytes[i];
    }
    write_all(bytes, count);
}

} // namespace

namespace dos {

void set_text_mode() {
    if (!isatty(standard_output))
        return;
    write_all(reset_and_clear, sizeof reset_and_clear - 1);
    shown_length = 0;
    keeping = true;
}

void put_char(char c) {
    show(&c, 1);
}

void put_string(const char* text) {
    const char* end = text;
    while (*end != '$')
        ++end;
    show(text, static_cast<unsigned>(end - text));
}

} // namespace dos

namespace posix {

void redraw_screen() {
    if (!keeping || !isatty(standard_output))
        return;
    write_all(reset_and_clear, sizeof reset_and_clear - 1);
    write_all(shown, shown_length);
}

} // namespace posix
