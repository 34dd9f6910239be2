/*
 * Gathers the expanded text in one static buffer and hands it to write in chunks of at most 128
 * bytes.
 */
#include "platform/text_write.h"

namespace dos {

static char buffer[128];

void write_text(Handle handle, const char* text) {
    uint16_t used = 0;
    for (; *text != '\0'; ++text) {
        // One character may need two bytes, so 127 used bytes go out first.
        if (used + 2u > sizeof buffer) {
            write(handle, buffer, used);
            used = 0;
        }
        if (*text == '\n')
            buffer[used++] = '\r';
        buffer[used++] = *text;
    }
    if (used != 0)
        write(handle, buffer, used);
}

} // namespace dos
