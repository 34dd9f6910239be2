// Keys from a standard input that is no terminal or console (a pipe, a file),
// on the host and on Windows: each byte is a key as it comes, LF as Enter.
// When no key can come, one line on standard error says why, and the program
// ends with exit code 2, having written nothing.
#pragma once

#include "platform/dos_services.h"

inline dos::Keystroke byte_key(uint8_t byte) {
    return {byte == '\n' ? static_cast<uint8_t>('\r') : byte, 0};
}

constexpr char input_has_ended[] = "no key: standard input has ended\n";
constexpr char input_cannot_be_read[] = "no key: standard input cannot be read\n";
constexpr uint8_t no_key_exit_code = 2;
