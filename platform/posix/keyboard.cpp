// Keystrokes from standard input.
//
// From a terminal: no echo, one key at a time, escape sequences decoded into
// single keys. The terminal's own settings come back on every way out: at
// termination, on SIGINT, SIGQUIT, SIGTERM and SIGHUP (the program then dies
// of the signal, as shells expect), and across a job-control stop.
//
// From anything else, each byte is a key as it comes. End of input or a read
// error before a key ends the program with a message and exit status 2.
#include "platform/dos_services.h"
#include "platform/posix/key_decoder.h"
#include "platform/posix/terminal.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

namespace {

const int standard_input = 0;
const int standard_error = 2;

// How long the rest of an escape sequence may take to arrive after its ESC.
const int sequence_timeout_ms = 50;

const int ending_signals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

termios saved_settings;
volatile sig_atomic_t settings_changed;

// Key at a time, no echo, from the settings the program found.
void apply_key_mode() {
    if (!settings_changed)
        return;
    termios settings = saved_settings;
    settings.c_lflag &= ~(ICANON | ECHO | IEXTEN);
    settings.c_iflag &= ~(ICRNL | INLCR | IGNCR | ISTRIP | IXON);
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    tcsetattr(standard_input, TCSANOW, &settings);
}

void enter_key_mode() {
    if (tcgetattr(standard_input, &saved_settings) != 0)
        return;
    settings_changed = 1;
    apply_key_mode();
}

void on_ending_signal(int signal_number) {
    posix::restore_terminal();
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

void on_stop_signal(int) {
    int saved_errno = errno;
    posix::restore_terminal();
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP); // stops here until SIGCONT
    signal(SIGTSTP, on_stop_signal);
    apply_key_mode(); // from the settings found at the start, which the end puts back
    errno = saved_errno;
}

void catch_signals() {
    struct sigaction action = {};
    sigfillset(&action.sa_mask);
    action.sa_handler = on_ending_signal;
    for (int signal_number : ending_signals)
        sigaction(signal_number, &action, nullptr);
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_NODEFER;
    sigaction(SIGTSTP, &action, nullptr);
}

// Switches the terminal to key-at-a-time input the first time it is called.
// Returns false when standard input is not a terminal.
bool key_mode() {
    static int mode = -1;
    if (mode < 0) {
        mode = isatty(standard_input);
        if (mode) {
            sigset_t all, before;
            sigfillset(&all);
            sigprocmask(SIG_BLOCK, &all, &before);
            catch_signals();
            enter_key_mode();
            sigprocmask(SIG_SETMASK, &before, nullptr);
        }
    }
    return mode != 0;
}

[[noreturn]] void no_key(const char* why, unsigned length) {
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
        pollfd ready = {standard_input, POLLIN, 0};
        int n = poll(&ready, 1, timeout_ms);
        if (n < 0 && errno != EINTR)
            return failed;
        if (n == 0)
            return timed_out;
        if (n < 0)
            continue;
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

} // namespace

namespace posix {

void restore_terminal() {
    if (settings_changed)
        tcsetattr(standard_input, TCSANOW, &saved_settings);
}

} // namespace posix

namespace dos {

Keystroke read_key() {
    static KeyDecoder decoder;
    static int left_over = nothing; // what ended a sequence, and comes next
    bool terminal = key_mode();

    for (;;) {
        int byte = left_over;
        left_over = nothing;
        if (byte == nothing)
            byte = next_byte(decoding_sequence(decoder) ? sequence_timeout_ms : -1);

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
        return key;
    }
}

} // namespace dos
