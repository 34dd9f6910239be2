// Key mode, the signals that stop or end the program, and the redraw after a
// stop, for a terminal on standard input.
//
// Key mode is switched on only in the foreground and with every signal held
// back, so that no handler ever sees it half done. Outside the wait for input,
// SIGTSTP and SIGCONT are held back too, and the wait lets them in: a stop and
// continue always ends the wait, which then puts key mode back and redraws.
// Input that is there when the program continues in the background is the
// shell's: it is never read from there.
// In the background with nothing to stop the program (SIGTTOU ignored, or an
// orphaned job), the terminal is left alone and the wait looks every tenth of
// a second whether a shell has brought the program forward.
#include "platform/posix/terminal.h"
#include "platform/posix/console.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

namespace {

const int standard_input = 0;

termios found;                         // the settings found, which the end puts back
bool have_found;                       // found holds what tcgetattr read
volatile sig_atomic_t changed;         // key mode is on
bool awaiting_foreground;              // key mode is off until the program is in the foreground
volatile sig_atomic_t times_continued; // SIGCONT received
bool holding_job_control;              // SIGTSTP and SIGCONT held back outside the wait
sigset_t waiting_mask;                 // the signal mask during the wait

// SIGKILL and SIGSTOP cannot be caught; the rest stop the program, continue
// it or are ignored by default.
bool ends_the_program(int number) {
    switch (number) {
    case SIGKILL:
    case SIGSTOP:
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
    case SIGCONT:
    case SIGCHLD:
    case SIGURG:
    case SIGWINCH:
        return false;
    default:
        return true;
    }
}

void set_handler(int number, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask);
    sigaction(number, &action, nullptr);
}

void let_in(int number) {
    sigset_t just;
    sigemptyset(&just);
    sigaddset(&just, number);
    sigprocmask(SIG_UNBLOCK, &just, nullptr);
}

// Ends the console's line, puts the settings back, and dies of the same signal.
void on_ending_signal(int number) {
    posix_host::end_line();
    posix_host::restore_terminal();
    set_handler(number, SIG_DFL);
    let_in(number);
    raise(number);
    _exit(128 + number); // not reached: the default action ends the program
}

void on_stop_signal(int) {
    int saved_errno = errno;
    posix_host::restore_terminal();
    set_handler(SIGTSTP, SIG_DFL);
    let_in(SIGTSTP);
    raise(SIGTSTP); // stopped here until SIGCONT
    set_handler(SIGTSTP, on_stop_signal);
    errno = saved_errno;
}

// The signals between 32 and the C library's SIGRTMIN (32 and 33 with glibc,
// 32 to 34 with musl) are the library's own, and its calls refuse them; yet
// another process may send one, and it ends the program. The kernel's calls
// take them. The handler never returns; x86 wants a restorer all the same,
// which would end the program if it were ever reached.
struct KernelAction {
    void (*handler)(int);
    unsigned long flags;
    void (*restorer)();
    uint64_t mask;
};

bool kernel_action(int number, const KernelAction* action, KernelAction* old) {
    return syscall(SYS_rt_sigaction, number, action, old, sizeof(uint64_t)) == 0;
}

// Ends the console's line, puts the settings back and dies of the same
// signal, through the kernel's calls.
void on_library_signal(int number) {
    posix_host::end_line();
    posix_host::restore_terminal();
    const KernelAction by_default = {SIG_DFL, 0, nullptr, 0};
    kernel_action(number, &by_default, nullptr);
    uint64_t just = uint64_t(1) << (number - 1);
    syscall(SYS_rt_sigprocmask, SIG_UNBLOCK, &just, nullptr, sizeof just);
    kill(getpid(), number);
    _exit(128 + number); // not reached: the default action ends the program
}

[[noreturn]] void never_reached() {
    _exit(127);
}

#if defined(__x86_64__) || defined(__i386__)
const unsigned long with_restorer = 0x04000000; // SA_RESTORER
#else
const unsigned long with_restorer = 0;
#endif

void catch_library_signal(int number) {
    KernelAction current;
    if (!kernel_action(number, nullptr, &current) || current.handler == SIG_IGN)
        return;
    const KernelAction action = {on_library_signal, with_restorer,
                                 with_restorer ? never_reached : nullptr, ~uint64_t(0)};
    kernel_action(number, &action, nullptr);
}

void on_continue_signal(int) {
    times_continued = times_continued + 1;
}

void catch_all_signals() {
    for (int number = 1; number < NSIG; ++number) {
        if (!ends_the_program(number))
            continue;
        struct sigaction current;
        if (sigaction(number, nullptr, &current) != 0) {
            if (number >= 32 && number <= 64)
                catch_library_signal(number);
            continue;
        }
        if (current.sa_handler != SIG_IGN) // an ignored signal ends nothing here
            set_handler(number, on_ending_signal);
    }
    struct sigaction stop;
    sigaction(SIGTSTP, nullptr, &stop);
    if (stop.sa_handler != SIG_IGN) // a caller that ignores Ctrl-Z keeps the program going
        set_handler(SIGTSTP, on_stop_signal);
    set_handler(SIGCONT, on_continue_signal);

    sigset_t job_control;
    sigemptyset(&job_control);
    sigaddset(&job_control, SIGTSTP);
    sigaddset(&job_control, SIGCONT);
    sigprocmask(SIG_BLOCK, &job_control, &waiting_mask);
    sigdelset(&waiting_mask, SIGTSTP);
    sigdelset(&waiting_mask, SIGCONT);
    holding_job_control = true;
}

// A terminal that is not the controlling terminal has no foreground: the
// program counts as in it.
bool in_foreground() {
    pid_t group = tcgetpgrp(standard_input);
    return group < 0 || group == getpgrp();
}

// Returns once the program is in the terminal's foreground. In the background
// it stops by SIGTTOU, as the terminal would stop it for changing a setting,
// until a shell brings it forward. False when nothing would ever bring the
// program there this way: SIGTTOU ignored, or an orphaned job, which no
// signal stops.
bool wait_for_foreground() {
    while (!in_foreground()) {
        struct sigaction current;
        sigaction(SIGTTOU, nullptr, &current);
        if (current.sa_handler == SIG_IGN)
            return false;
        sig_atomic_t seen = times_continued;
        sigset_t before;
        sigprocmask(SIG_SETMASK, &waiting_mask, &before);
        kill(0, SIGTTOU);
        sigprocmask(SIG_SETMASK, &before, nullptr);
        if (times_continued == seen)
            return false;
    }
    return true;
}

// Key at a time, no echo, from the settings found the first time the program
// was in the foreground. Nothing changes on the terminal from the background.
// Returns whether key mode is on.
bool key_mode_on() {
    awaiting_foreground = !wait_for_foreground();
    if (awaiting_foreground)
        return false;
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    if (!have_found)
        have_found = tcgetattr(standard_input, &found) == 0;
    if (have_found) {
        termios settings = found;
        settings.c_lflag &= ~(ICANON | ECHO | IEXTEN);
        settings.c_iflag &= ~(ICRNL | INLCR | IGNCR | ISTRIP | IXON);
        settings.c_cc[VMIN] = 1;
        settings.c_cc[VTIME] = 0;
        changed = 1;
        tcsetattr(standard_input, TCSANOW, &settings);
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return have_found;
}

} // namespace

namespace posix_host {

void catch_signals() {
    if (isatty(standard_input) || isatty(STDOUT_FILENO))
        catch_all_signals();
}

bool input_is_terminal() {
    static int terminal = -1;
    if (terminal < 0)
        terminal = isatty(standard_input);
    return terminal != 0;
}

void enter_key_mode() {
    key_mode_on();
}

Input wait_for_input(int timeout_ms) {
    static sig_atomic_t handled;
    const timespec tick = {0, 100 * 1000000L};
    timespec limit = {timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
    // Back from a stop, or from the background: key mode and the screen
    // come back first, once in the foreground.
    auto come_back = [] {
        handled = times_continued;
        if (!input_is_terminal() || key_mode_on())
            redraw_screen();
        return Input::continued;
    };
    for (;;) {
        if (times_continued != handled || (awaiting_foreground && in_foreground()))
            return come_back();
        const sigset_t* mask = holding_job_control ? &waiting_mask : nullptr;
        if (awaiting_foreground) {
            // No byte is read before key mode: a read from the background
            // would only stop the program, or fail.
            if (ppoll(nullptr, 0, &tick, mask) < 0 && errno != EINTR)
                return Input::failed;
            continue;
        }
        pollfd ready = {standard_input, POLLIN, 0};
        int n = ppoll(&ready, 1, timeout_ms < 0 ? nullptr : &limit, mask);
        // Put in the background, with a continue still held back: what the
        // terminal holds is typed for the shell, and a read would stop the
        // program in it.
        if (n > 0 && !in_foreground())
            return come_back();
        if (n >= 0)
            return n > 0 ? Input::ready : Input::timed_out;
        if (errno != EINTR)
            return Input::failed;
    }
}

void restore_terminal() {
    if (changed) {
        tcsetattr(standard_input, TCSANOW, &found);
        changed = 0;
    }
}

} // namespace posix_host
