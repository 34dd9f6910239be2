// Code page 437, the PC's own: how its text screen shows every byte, the
// control characters and the bytes above 7Fh included.
#pragma once

#include <stdint.h>

// The Unicode code point of the byte's glyph (a blank for 00h).
uint16_t cp437_code_point(uint8_t byte);
