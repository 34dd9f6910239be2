/*
 * Runs one child process on a pseudo-terminal and keeps its output twice, as raw bytes and as the
 * screen of a libvterm emulator. That output is taken in only by pump, which the waiting methods
 * call until a condition or a deadline is met, so rows and cursor are as fresh as the last wait.
 * Input goes out through send, whose byte count is compared with the one /proc gives for the
 * child. That comparison needs count_input_from_here after start and before the bytes in question
 * are sent.
 */
#include "terminal.h"
#include "support.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vterm.h>

Terminal::Terminal() {
    winsize size = {};
    size.ws_row = rows;
    size.ws_col = columns;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
        throw std::runtime_error("openpty failed");
    // Non-blocking, so that the read loop in pump ends once the terminal is drained instead of
    // hanging there.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    vt_ = vterm_new(rows, columns);
    vterm_set_utf8(vt_, 1);
    vterm_screen_reset(vterm_obtain_screen(vt_), 1);
}

Terminal::~Terminal() {
    // A status other than -1 means the child has been reaped, and its process number may by then
    // belong to another process.
    if (child_ > 0 && status_ == -1) {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    vterm_free(vt_);
    close(master_);
    close(slave_);
}

void Terminal::show(const std::string& bytes) {
    vterm_input_write(vt_, bytes.data(), bytes.size());
}

void Terminal::start(const std::string& program, const std::vector<std::string>& args,
                     const std::string& dir, bool unprivileged, int stdin_fd, int stdout_fd) {
    child_ = fork();
    if (child_ < 0)
        throw std::runtime_error("fork failed");
    // The parent keeps slave_ open: settings can still be read after the child ends, and the
    // master does not report a hangup.
    if (child_ != 0)
        return;
    // Only a session leader without a controlling terminal can acquire one, so this comes before
    // TIOCSCTTY.
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    dup2(stdin_fd >= 0 ? stdin_fd : slave_, 0);
    dup2(stdout_fd >= 0 ? stdout_fd : slave_, 1);
    dup2(slave_, 2);
    close_descriptors_above_2();
    exec_in(dir, unprivileged, program, args);
}

void Terminal::send(const std::string& bytes) {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    // A full input queue can cut the write short; sent_ then stays as it was, counting complete
    // sends only.
    if (n != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("short write to the terminal");
    sent_ += n;
}

void Terminal::pump(int timeout_ms) {
    pollfd ready = {master_, POLLIN, 0};
    if (poll(&ready, 1, timeout_ms) <= 0)
        return;
    char buffer[4096];
    ssize_t n;
    while ((n = read(master_, buffer, sizeof buffer)) > 0) {
        received_.append(buffer, static_cast<size_t>(n));
        vterm_input_write(vt_, buffer, static_cast<size_t>(n));
    }
}

bool Terminal::wait_until(const std::function<bool()>& predicate, int timeout_ms) {
    long long deadline = now_ms() + timeout_ms;
    while (!predicate()) {
        long long left = deadline - now_ms();
        if (left <= 0)
            return false;
        // Short slices, because a predicate may depend on terminal settings, /proc or the child's
        // end, which no output announces.
        pump(static_cast<int>(left < 10 ? left : 10));
    }
    return true;
}

void Terminal::settle(int ms) {
    long long deadline = now_ms() + ms;
    // Output makes pump return early: if some comes 5 ms into settle(20), the next round waits
    // about 15 ms more.
    for (long long left; (left = deadline - now_ms()) > 0;)
        pump(static_cast<int>(left));
}

bool Terminal::wait_for_key_mode(int timeout_ms) {
    return wait_until(
        [this] {
            termios now = settings();
            return (now.c_lflag & (ICANON | ECHO)) == 0;
        },
        timeout_ms);
}

namespace {

// The bytes that the process has read, from any descriptor, or -1.
long long characters_read(pid_t pid) {
    std::istringstream io(proc_text("/proc/" + std::to_string(pid) + "/io"));
    std::string name;
    long long count;
    while (io >> name >> count)
        if (name == "rchar:")
            return count;
    return -1;
}

} // namespace

void Terminal::count_input_from_here() {
    // Earlier input must have been read by now, or reading it later would pass for reading newer
    // bytes.
    sent_base_ = sent_;
    read_base_ = characters_read(child_);
}

bool Terminal::wait_until_read(int timeout_ms) {
    if (sent_base_ < 0 || read_base_ < 0)
        return false;
    // With bases of 2 sent and 5000 read, three more bytes sent make sent_ 5, and the wait ends at
    // 5003 read.
    return wait_until([this] { return characters_read(child_) - read_base_ >= sent_ - sent_base_; },
                      timeout_ms);
}

bool Terminal::wait_until_idle(int timeout_ms) {
    // One deadline for both waits: if reading takes 1200 of 5000 ms, 3800 remain for idling.
    // Reading is checked first, since a program can still look idle before it wakes for new input.
    long long deadline = now_ms() + timeout_ms;
    if (!wait_until_read(timeout_ms))
        return false;
    return wait_until([this] { return polls_one_descriptor_without_limit(child_); },
                      static_cast<int>(std::max(0LL, deadline - now_ms())));
}

std::string Terminal::row(int r) const {
    VTermScreen* screen = vterm_obtain_screen(vt_);
    std::string text;
    for (int c = 0; c < columns; ++c) {
        VTermScreenCell cell;
        vterm_screen_get_cell(screen, VTermPos{r, c}, &cell);
        uint32_t ch = cell.chars[0];
        // One character per cell keeps string positions equal to columns; anything beyond ASCII
        // becomes a question mark.
        text += ch == 0 ? ' ' : ch < 0x80 ? static_cast<char>(ch) : '?';
    }
    // On a blank row the search gives npos, which plus 1 wraps to 0 and leaves an empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string Terminal::screen() const {
    std::string all;
    for (int r = 0; r < rows; ++r)
        all += row(r) + "\n";
    return all;
}

int Terminal::cursor_row() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row;
}

int Terminal::cursor_column() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.col;
}

termios Terminal::settings() const {
    termios now;
    tcgetattr(slave_, &now);
    return now;
}

void Terminal::set_settings(const termios& settings) {
    tcsetattr(slave_, TCSANOW, &settings);
}

bool Terminal::running() {
    if (status_ != -1)
        return false;
    if (waitpid(child_, &status_, WNOHANG) == 0) {
        // Keeps -1 as the mark of a child not yet reaped.
        status_ = -1;
        return true;
    }
    return false;
}

int Terminal::wait_exit(int timeout_ms) {
    wait_until([this] { return !running(); }, timeout_ms);
    // Collects output still in the terminal when the child ended.
    settle(20);
    return status_;
}

::testing::AssertionResult same_settings(const termios& before, const termios& now) {
    // The settings a program in key mode changes, by what they do.
    static const struct {
        tcflag_t termios::*field;
        tcflag_t flag;
        const char* name;
    } flags[] = {
        {&termios::c_lflag, ICANON, "line input (ICANON)"},
        {&termios::c_lflag, ECHO, "echo (ECHO)"},
        {&termios::c_lflag, ISIG, "signals from keys (ISIG)"},
        {&termios::c_lflag, IEXTEN, "extended input (IEXTEN)"},
        {&termios::c_iflag, ICRNL, "CR read as NL (ICRNL)"},
        {&termios::c_iflag, IXON, "flow control (IXON)"},
        {&termios::c_oflag, OPOST, "output processing (OPOST)"},
        {&termios::c_oflag, ONLCR, "NL written as CR NL (ONLCR)"},
    };
    std::string differs;
    for (const auto& f : flags) {
        bool was = (before.*f.field & f.flag) != 0, is = (now.*f.field & f.flag) != 0;
        if (was != is)
            differs += std::string("; ") + f.name + (is ? " on" : " off") + ", was " +
                       (was ? "on" : "off");
    }
    if (before.c_cc[VMIN] != now.c_cc[VMIN] || before.c_cc[VTIME] != now.c_cc[VTIME])
        differs += "; a read's minimum and time limit (VMIN, VTIME) changed";
    // Compares everything else only when no named setting differs, so that the specific messages
    // are not blurred.
    if (differs.empty() && (before.c_iflag != now.c_iflag || before.c_oflag != now.c_oflag ||
                            before.c_cflag != now.c_cflag || before.c_lflag != now.c_lflag ||
                            std::memcmp(before.c_cc, now.c_cc, sizeof before.c_cc) != 0))
        differs = "; another setting changed";
    if (differs.empty())
        return ::testing::AssertionSuccess();
    // Drops the "; " that each difference starts with.
    return ::testing::AssertionFailure() << differs.substr(2);
}

void expect_menu(const Terminal& term, const std::string& before_first_row) {
    EXPECT_EQ(term.row(0), before_first_row + menu_rows[0]);
    for (int r = 1; r < 5; ++r)
        EXPECT_EQ(term.row(r), menu_rows[r]);
}

void expect_prompt(const Terminal& term, const std::string& after_prompt, int cursor_column) {
    EXPECT_EQ(term.row(prompt_row), prompt + after_prompt);
    EXPECT_EQ(term.cursor_row(), prompt_row);
    EXPECT_EQ(term.cursor_column(), cursor_column);
}
