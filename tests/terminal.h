// A program on a real pseudo-terminal, seen through a terminal emulator:
// the test reads the screen and the cursor as a person would see them.
#pragma once

#include <functional>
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
    std::string received_;
};

bool same_settings(const termios& a, const termios& b);

// dispset's menu in the top five rows, the first after before_first_row.
void expect_menu(const Terminal& term, const std::string& before_first_row = "");

// dispset's prompt row, after_prompt behind it, with the cursor on it at cursor_column.
void expect_prompt(const Terminal& term, const std::string& after_prompt, int cursor_column);
