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
//
// On a terminal, dumb or not, a character written alone that the terminal
// would act on rather than show (a control character other than backspace,
// DEL, or a byte above 7Fh, which may be a control, or begin a character that
// swallows what follows) is shown as the PC's screen shows it: its code page
// 437 glyph, in UTF-8 where the locale's character set is UTF-8, else a ?. And
// the line that the program leaves unfinished is ended when it ends, so that
// what comes next (the shell's prompt) begins a line of its own.
#include "platform/posix/console.h"
#include "platform/cp437.h"
#include "platform/dollar_text.h"
#include "platform/dos_services.h"

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

const dos::Handle standard_output = 1;

const char reset_and_clear[] = "\033[0m\033[H\033[2J";

char shown[2048];
uint16_t shown_length;
bool keeping;              // the screen was cleared, and all since then fits in shown
volatile bool in_mid_line; // what was shown last ended no line
int terminal = -1;         // standard output is a terminal, once asked

bool on_terminal() {
    if (terminal < 0)
        terminal = isatty(standard_output);
    return terminal != 0;
}

void show(const char* bytes, uint16_t count) {
    if (count == 0)
        return;
    if (keeping && count > sizeof shown - shown_length)
        keeping = false;
    if (keeping) {
        for (unsigned i = 0; i < count; ++i)
            shown[shown_length++] = bytes[i];
    }
    in_mid_line = bytes[count - 1] != '\n';
    dos::write(standard_output, bytes, count);
}

// Whether the locale that applies, the first of LC_ALL, LC_CTYPE and LANG
// that is set, names UTF-8 (C.UTF-8, en_US.utf8) as its character set.
bool utf8_locale() {
    const char* const names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (const char* name : names) {
        const char* value = getenv(name);
        if (!value || !*value)
            continue;
        for (const char* at = value; *at; ++at) {
            if ((at[0] | 0x20) == 'u' && (at[1] | 0x20) == 't' && (at[2] | 0x20) == 'f' &&
                (at[3] == '8' || (at[3] == '-' && at[4] == '8')))
                return true;
        }
        return false;
    }
    return false;
}

// The byte's glyph in UTF-8, into out; returns its length.
unsigned glyph_in_utf8(uint8_t byte, char out[3]) {
    unsigned point = cp437_code_point(byte);
    if (point < 0x80) {
        out[0] = static_cast<char>(point);
        return 1;
    }
    if (point < 0x800) {
        out[0] = static_cast<char>(0xC0 | point >> 6);
        out[1] = static_cast<char>(0x80 | (point & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | point >> 12);
    out[1] = static_cast<char>(0x80 | (point >> 6 & 0x3F));
    out[2] = static_cast<char>(0x80 | (point & 0x3F));
    return 3;
}

bool acted_on(unsigned char c) {
    return (c < 0x20 && c != '\b') || c >= 0x7F;
}

} // namespace

namespace dos {

void set_text_mode() {
    const char* term = getenv("TERM");
    if (!on_terminal() || (term && strcmp(term, "dumb") == 0))
        return;
    dos::write(standard_output, reset_and_clear, sizeof reset_and_clear - 1);
    shown_length = 0;
    keeping = true;
}

void put_char(char c) {
    if (!on_terminal() || !acted_on(static_cast<unsigned char>(c))) {
        show(&c, 1);
        return;
    }
    char glyph[3] = {'?'};
    unsigned length = utf8_locale() ? glyph_in_utf8(static_cast<uint8_t>(c), glyph) : 1;
    show(glyph, static_cast<uint16_t>(length));
}

void put_string(const char* text) {
    show(text, dollar_text_length(text));
}

} // namespace dos

namespace posix_host {

void end_line() {
    if (in_mid_line && on_terminal()) {
        in_mid_line = false;
        dos::write(standard_output, "\r\n", 2);
    }
}

void redraw_screen() {
    if (!keeping || !on_terminal())
        return;
    dos::write(standard_output, reset_and_clear, sizeof reset_and_clear - 1);
    dos::write(standard_output, shown, shown_length);
}

} // namespace posix_host
