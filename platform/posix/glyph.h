// Code page 437's glyphs: how the PC's text screen shows every byte, the
// control characters and the bytes above 7Fh included.
#pragma once

#include <stdint.h>

// Writes to out the byte's glyph in UTF-8 and returns its length (1 to 3).
unsigned cp437_glyph(uint8_t byte, char out[3]);
