// Keystrokes from standard input.
//
// From a terminal: in key mode (platform/posix/terminal.h) from the first read
// of a key, escape sequences decoded into single keys. Once a sequence has
// begun, the rest of it may take a second to arrive, as over a slow link; a
// lone ESC is the Esc key, and ESC ] Alt with ], when nothing follows them at
// once.
//
// Ctrl-C that a keyboard reports as a sequence of its own interrupts the
// program's job as the terminal does when Ctrl-C is typed in the usual way.
//
// From anything else, each byte is a key as it comes, LF as Enter. End of
// input or a read error before a key ends the program with a message and exit
// status 2.
#include "platform/byte_keys.h"
#include "platform/dos_services.h"
#include "platform/posix/console.h"
#include "platform/posix/key_decoder.h"
#include "platform/posix/process.h"
#include "platform/posix/terminal.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

namespace {

const int standard_input = 0;
const int standard_error = 2;

const int brief_wait_ms = 50;
const int sequence_wait_ms = 1000;

// The program that reads keys catches the signals before it shows anything,
// so that however it ends, its line is ended; after the start-up's
// descriptors (process.cpp).
__attribute__((constructor(102))) void start_keyboard() {
    posix_host::catch_signals();
}

template <unsigned size> [[noreturn]] void no_key(const char (&why)[size]) {
    posix_host::hold_signals();
    posix_host::end_line(); // the message begins a line of its own
    ssize_t ignored = write(standard_error, why, size - 1);
    (void)ignored;
    dos::terminate(no_key_exit_code);
}

enum class Event : uint8_t {
    byte,      // a byte came
    timed_out, // none came in time
    ended,     // standard input has ended
    failed,    // standard input cannot be read
    nothing,   // no event: nothing left over
};

struct Input {
    Event event;
    uint8_t byte;
};

// The next byte of input, waiting at most timeout_ms (forever when negative).
Input next_byte(int timeout_ms) {
    for (;;) {
        switch (posix_host::wait_for_input(timeout_ms)) {
        case posix_host::Input::continued:
            continue;
        case posix_host::Input::failed:
            return {Event::failed, 0};
        case posix_host::Input::timed_out:
            return {Event::timed_out, 0};
        case posix_host::Input::ready:
            break;
        }
        unsigned char byte;
        ssize_t got = ::read(standard_input, &byte, 1);
        if (got == 1)
            return {Event::byte, byte};
        if (got == 0)
            return {Event::ended, 0};
        if (errno != EINTR && errno != EAGAIN)
            return {Event::failed, 0};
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
    case Wait::sequence:
        return sequence_wait_ms;
    }
    return -1;
}

} // namespace

namespace dos {

Keystroke read_key() {
    static KeyDecoder decoder;
    static Input left_over = {Event::nothing, 0}; // what ended a sequence, and comes next
    static bool started;
    const bool terminal = posix_host::input_is_terminal();
    if (!started && terminal)
        posix_host::enter_key_mode();
    started = true;

    for (;;) {
        Input input = left_over;
        left_over = {Event::nothing, 0};
        if (input.event == Event::nothing)
            input = next_byte(wait_for(decoder));

        Keystroke key;
        if (input.event != Event::byte && decode_pause(decoder, &key)) {
            if (input.event != Event::timed_out)
                left_over = input;
            return key;
        }
        switch (input.event) {
        case Event::ended:
            no_key(input_has_ended);
        case Event::failed:
            no_key(input_cannot_be_read);
        case Event::timed_out:
        case Event::nothing:
            continue;
        case Event::byte:
            break;
        }

        uint8_t b = input.byte;
        if (!terminal)
            return byte_key(b);
        Decoded decoded = decode_byte(decoder, b, &key);
        if (decoded == Decoded::incomplete)
            continue;
        if (decoded == Decoded::key_and_byte)
            left_over = input;
        if (key.ascii == reported_ctrl_c.ascii && key.scan == reported_ctrl_c.scan)
            kill(0, SIGINT);
        return key;
    }
}

} // namespace dos
