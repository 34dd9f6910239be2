// A program on a real pseudo-terminal, seen through a terminal emulator:
// the test reads the screen and the cursor as a person would see them.
#pragma once

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <sys/types.h>
#include <termios.h>

struct VTerm;

class Terminal {
  public:
    static constexpr int rows = 25;
    static constexpr int columns = 80;

    Terminal();
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Shows text on the screen, as if an earlier program had left it there.
    void show(const std::string& bytes);

    // Starts the program with the terminal as its controlling terminal and as
    // handles 0, 1 and 2. stdout_fd >= 0 takes the place of handle 1, stdin_fd of handle 0.
    void start(const std::string& program, const std::vector<std::string>& args,
               const std::string& dir, bool unprivileged = false, int stdin_fd = -1,
               int stdout_fd = -1);

    void send(const std::string& bytes);

    // Reads what the program writes until the predicate holds; false on timeout.
    bool wait_until(const std::function<bool()>& predicate, int timeout_ms = 5000);
    // Reads what the program writes for this long.
    void settle(int ms);
    // Waits until the program reads keys one at a time without echo.
    bool wait_for_key_mode(int timeout_ms = 5000);
    // From here on, every byte sent counts as one that the program must read
    // from the terminal: called once it has read all else it reads (herc.dat,
    // its libraries), when it first waits for a key.
    void count_input_from_here();
    // Waits until the program has read all that was sent to it since then,
    // as /proc counts the bytes it has read.
    bool wait_until_read(int timeout_ms = 5000);
    // Waits until the program has read all that was sent to it and waits for
    // more with no time limit: whatever it read has been taken as keys, none
    // of it is pending the rest of a sequence. The program started must be
    // the one that reads (a poll with no timeout, as /proc shows it).
    bool wait_until_idle(int timeout_ms = 5000);

    std::string row(int r) const; // without trailing blanks
    std::string screen() const;   // all rows, one per line
    int cursor_row() const;
    int cursor_column() const;
    const std::string& received() const { return received_; }

    termios settings() const;
    void set_settings(const termios& settings);

    bool running();
    // The wait status once the program has ended; -1 when it is still running at the timeout.
    int wait_exit(int timeout_ms = 5000);
    pid_t pid() const { return child_; }
    // The terminal's own end, for a program that another terminal controls.
    int device() const { return slave_; }

  private:
    void pump(int timeout_ms);

    int master_ = -1;
    int slave_ = -1;
    VTerm* vt_ = nullptr;
    pid_t child_ = -1;
    int status_ = -1;
    long long sent_ = 0;       // bytes sent to the program
    long long sent_base_ = -1; // and their count at count_input_from_here
    long long read_base_ = -1; // what the program had read then
    std::string received_;
};

// The terminal's settings now as before; failing, names what differs.
::testing::AssertionResult same_settings(const termios& before, const termios& now);

// dispset's menu in the top five rows, the first after before_first_row.
void expect_menu(const Terminal& term, const std::string& before_first_row = "");

// dispset's prompt row, after_prompt behind it, with the cursor on it at cursor_column.
void expect_prompt(const Terminal& term, const std::string& after_prompt, int cursor_column);
