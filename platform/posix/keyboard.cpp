// Keystrokes from standard input.
//
// From a terminal: in key mode (platform/posix/terminal.h), escape sequences
// decoded into single keys. Once a sequence has begun, the rest of it may take
// a second to arrive, as over a slow link; a lone ESC is the Esc key, and ESC ]
// Alt with ], when nothing follows them at once.
//
// Ctrl-C that a keyboard reports as a sequence of its own interrupts the
// program's job as the terminal does when Ctrl-C is typed in the usual way.
//
// From anything else, each byte is a key as it comes, LF as Enter. End of
// input or a read error before a key ends the program with a message and exit
// status 2.
#include "platform/dos_services.h"
#include "platform/posix/key_decoder.h"
#include "platform/posix/terminal.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

namespace {

const int standard_input = 0;
const int standard_error = 2;

const int brief_wait_ms = 50;
const int sequence_wait_ms = 1000;

[[noreturn]] void no_key(const char* why, unsigned length) {
    posix_host::end_line(); // the message begins a line of its own
    ssize_t ignored = write(standard_error, why, length);
    (void)ignored;
    dos::terminate(2);
}

const int timed_out = -1;
const int ended = -2;
const int failed = -3;
const int nothing = -4;

// The next byte of input, waiting at most timeout_ms (forever when negative).
int next_byte(int timeout_ms) {
    for (;;) {
        int ready = posix_host::wait_for_input(timeout_ms);
        if (ready == posix_host::continued)
            continue;
        if (ready < 0)
            return failed;
        if (ready == 0)
            return timed_out;
        unsigned char byte;
        ssize_t got = ::read(standard_input, &byte, 1);
        if (got == 1)
            return byte;
        if (got == 0)
            return ended;
        if (errno != EINTR && errno != EAGAIN)
            return failed;
    }
}

int wait_for(const KeyDecoder& decoder) {
    switch (next_byte_wait(decoder)) {
    case Wait::forever:
        return -1;
    case Wait::none:
        return 0;
    case Wait::brief:
        return brief_wait_ms;
    default:
        return sequence_wait_ms;
    }
}

} // namespace

namespace dos {

Keystroke read_key() {
    static KeyDecoder decoder;
    static int left_over = nothing; // what ended a sequence, and comes next
    bool terminal = posix_host::key_mode();

    for (;;) {
        int byte = left_over;
        left_over = nothing;
        if (byte == nothing)
            byte = next_byte(wait_for(decoder));

        Keystroke key;
        if (byte < 0 && decode_pause(decoder, &key)) {
            if (byte != timed_out)
                left_over = byte;
            return key;
        }
        if (byte == ended) {
            static const char why[] = "no key: standard input has ended\n";
            no_key(why, sizeof why - 1);
        }
        if (byte == failed) {
            static const char why[] = "no key: standard input cannot be read\n";
            no_key(why, sizeof why - 1);
        }
        if (byte == timed_out)
            continue;

        uint8_t b = static_cast<uint8_t>(byte);
        if (!terminal)
            return {b == '\n' ? static_cast<uint8_t>('\r') : b, 0};
        Decoded decoded = decode_byte(decoder, b, &key);
        if (decoded == Decoded::incomplete)
            continue;
        if (decoded == Decoded::key_and_byte)
            left_over = b;
        if (key.ascii == reported_ctrl_c.ascii && key.scan == reported_ctrl_c.scan)
            kill(0, SIGINT);
        return key;
    }
}

} // namespace dos
