// Console output on standard output, written at once: nothing waits in a
// buffer while the program waits for a key. Redirected output receives exactly
// the characters, with no control sequences, through the handle service, and
// so does a terminal whose TERM is dumb (an editor's shell buffer, a log),
// which would show control sequences as text. A write that fails is lost, as
// these services have no way to report it.
//
// On any other terminal (TERM unset included: the ANSI sequences used here
// are those of every terminal in use) the console clears the screen and keeps
// what it has shown since, so that the screen can be shown again after a stop.
#include "platform/dos_services.h"
#include "platform/posix/terminal.h"

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

const dos::Handle standard_output = 1;

const char reset_and_clear[] = "\033[0m\033[H\033[2J";

char shown[2048];
uint16_t shown_length;
bool keeping; // the screen was cleared, and all since then fits in shown

void show(const char* bytes, uint16_t count) {
    if (keeping && count > sizeof shown - shown_length)
        keeping = false;
    if (keeping) {
        for (unsigned i = 0; i < count; ++i)
            shown[shown_length++] = bytes[i];
    }
    dos::write(standard_output, bytes, count);
}

} // namespace

namespace dos {

void set_text_mode() {
    const char* term = getenv("TERM");
    if (!isatty(standard_output) || (term && strcmp(term, "dumb") == 0))
        return;
    dos::write(standard_output, reset_and_clear, sizeof reset_and_clear - 1);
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
    show(text, static_cast<uint16_t>(end - text));
}

} // namespace dos

namespace posix {

void redraw_screen() {
    if (!keeping || !isatty(standard_output))
        return;
    dos::write(standard_output, reset_and_clear, sizeof reset_and_clear - 1);
    dos::write(standard_output, shown, shown_length);
}

} // namespace posix
