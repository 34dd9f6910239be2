// Console output on standard output, written at once: nothing waits in a
// buffer while the program waits for a key. Redirected output receives exactly
// the characters, with no control sequences.
#include "platform/dos_services.h"

#include <unistd.h>

namespace dos {

static const Handle standard_output = 1;

void set_text_mode() {
    static const char reset_and_clear[] = "\033[0m\033[H\033[2J";
    if (isatty(standard_output))
        write(standard_output, reset_and_clear, sizeof reset_and_clear - 1);
}

void put_char(char c) {
    write(standard_output, &c, 1);
}

void put_string(const char* text) {
    const char* end = text;
    while (*end != '$')
        ++end;
    write(standard_output, text, static_cast<uint16_t>(end - text));
}

} // namespace dos
