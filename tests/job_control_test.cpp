// dispset as a job of an interactive shell: stopped with Ctrl-Z and brought
// back with fg, any number of times, and started in the background.
#include "support.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

// The one process that the shell has started, or -1.
pid_t shell_child(pid_t shell) {
    std::string path = "/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell);
    std::istringstream children(proc_text(path + "/children"));
    pid_t child = -1;
    children >> child;
    return child;
}

// An interactive shell on a terminal, in a scratch directory holding herc.dat.
struct Shell {
    ScratchDir dir;
    Terminal term;

    Shell(const std::string& shell, const std::vector<std::string>& args) {
        dir.put(bytes({0x01}));
        term.start(shell, args, dir.path());
    }

    bool shows(const std::string& text) {
        return term.wait_until([&] { return term.screen().find(text) != std::string::npos; });
    }

    // Runs a command and waits for the text it prints; false when it never comes.
    bool run(const std::string& command, const std::string& printed) {
        term.send(command + "\r");
        return shows(printed);
    }

    // The settings as the shell's own commands see them, against those at the
    // start: the shell prints 40 plus cmp's status after a mark of this check's
    // own, text that the echo of the typed line cannot hold ($((40 + $?)) is
    // echoed as it is typed) and no earlier check printed.
    int checks = 0;
    bool settings_as_at_start(const std::string& name) {
        std::string mark = "check" + std::to_string(++checks) + " ";
        term.send("stty -a > " + name + "; cmp -s before " + name + "; echo " + mark +
                  "$((40 + $?))\r");
        // 40 and more: the line ends after the status's last digit.
        size_t at = std::string::npos;
        if (!term.wait_until([&] {
                std::string screen = term.screen();
                at = screen.find(mark + "4");
                return at != std::string::npos &&
                       screen.find('\n', at + mark.size() + 1) != std::string::npos;
            }))
            return false;
        return term.screen().compare(at, mark.size() + 3, mark + "40\n") == 0;
    }

    // Whether the shell itself has seen its job stopped, as its own jobs
    // command tells: it learns of a stop only from the job's first process,
    // a while after the process it started last has stopped, and takes a job
    // that it has not seen stop as running, which fg then leaves stopped.
    bool sees_job_stopped() {
        long long deadline = now_ms() + 10000;
        do {
            std::string name = "jobs" + std::to_string(++checks);
            if (!run("jobs > " + name + "; echo listed " + name + "$((40 + 2))",
                     "listed " + name + "42"))
                return false;
            std::ifstream listing(dir / name);
            std::string jobs((std::istreambuf_iterator<char>(listing)),
                             std::istreambuf_iterator<char>());
            if (jobs.find("Stopped") != std::string::npos)
                return true;
            usleep(100 * 1000);
        } while (now_ms() < deadline);
        return false;
    }

    pid_t dispset() {
        pid_t pid = -1;
        term.wait_until([&] { return (pid = shell_child(term.pid())) > 0; });
        return pid;
    }

    // The menu redrawn on a cleared screen, with the cursor on the digit.
    ::testing::AssertionResult shows_menu(const std::string& digit) {
        bool drawn = term.wait_until([&] {
            return term.row(0) == menu_rows[0] && term.row(prompt_row) == prompt + digit &&
                   term.row(prompt_row + 1).empty() && term.cursor_row() == prompt_row;
        });
        term.settle(30);
        for (int r = 0; r < 5; ++r)
            drawn = drawn && term.row(r) == menu_rows[r];
        for (int r = prompt_row + 1; r < Terminal::rows; ++r)
            drawn = drawn && term.row(r).empty();
        drawn = drawn && term.row(prompt_row) == prompt + digit &&
                term.cursor_row() == prompt_row &&
                term.cursor_column() == static_cast<int>(prompt.size());
        if (drawn)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "no menu with the cursor on " << digit << ":\n"
               << term.screen() << "cursor at " << term.cursor_row() << "," << term.cursor_column();
    }

    ~Shell() {
        term.send("\x03exit\r");
        term.wait_exit(2000);
    }
};

bool stays_stopped(pid_t pid) {
    ProcessStat before = process_stat(pid);
    usleep(300 * 1000);
    ProcessStat after = process_stat(pid);
    return before.state == 'T' && after.state == 'T' && before.cpu_ticks == after.cpu_ticks;
}

// Every Ctrl-Z stops it with the settings put back, and fg brings back the
// menu; after Ctrl-Z and bg it runs in the background touching no setting.
TEST(JobControl, EveryCtrlZStopsItAndFgBringsBackTheMenu) {
    Shell sh("/bin/bash", {"--norc", "--noprofile", "-i"});
    ASSERT_TRUE(sh.run("PS1='ready> '; stty -a > before; echo started", "started\nready>"))
        << sh.term.screen();
    sh.term.send(shell_command(program_path("dispset")) + "\r");
    ASSERT_TRUE(sh.shows(prompt)) << sh.term.screen();
    ASSERT_TRUE(sh.term.wait_for_key_mode());
    pid_t pid = sh.dispset();
    ASSERT_GT(pid, 0);

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("Ctrl-Z number " + std::to_string(round));
        sh.term.send("\x1a");
        ASSERT_TRUE(sh.term.wait_until([&] { return process_stat(pid).state == 'T'; }))
            << "not stopped, state " << process_stat(pid).state;
        EXPECT_TRUE(stays_stopped(pid)) << "it runs while stopped";
        ASSERT_TRUE(sh.settings_as_at_start("stop" + std::to_string(round))) << sh.term.screen();
        sh.term.send("fg\r");
        ASSERT_TRUE(sh.term.wait_for_key_mode()) << sh.term.screen();
        ASSERT_TRUE(sh.shows_menu("1"));
    }

    // Ctrl-Z, then bg: running in the background it leaves the terminal's
    // settings as they were before it, until fg brings it forward again.
    sh.term.send("\x1a");
    ASSERT_TRUE(sh.term.wait_until([&] { return process_stat(pid).state == 'T'; }))
        << "not stopped, state " << process_stat(pid).state;
    // Continued in the background, it stops again, as the terminal would stop
    // it for a change of a setting, having changed none, and reads nothing:
    // the shell holds a line typed ahead until it has stopped.
    std::string stopped = "grep -q '^State:.*T' /proc/" + std::to_string(pid) + "/status";
    sh.term.send("bg; until " + stopped + "; do sleep 0.05; done\r");
    ASSERT_TRUE(sh.run("echo typed ahead $((0+1))", "typed ahead 1")) << sh.term.screen();
    ASSERT_TRUE(sh.sees_job_stopped()) << sh.term.screen();
    ASSERT_TRUE(sh.settings_as_at_start("in-the-background")) << sh.term.screen();
    sh.term.send("fg\r");
    ASSERT_TRUE(sh.term.wait_for_key_mode()) << sh.term.screen();
    ASSERT_TRUE(sh.shows_menu("1"));

    sh.term.send("2");
    ASSERT_TRUE(sh.shows(prompt + "2\nready>")) << sh.term.screen();
    EXPECT_TRUE(sh.run("echo status $?", "status 1\n")) << sh.term.screen();
    EXPECT_TRUE(sh.settings_as_at_start("after")) << sh.term.screen();
    EXPECT_EQ(sh.dir.get(), bytes({0x03}));
}

// Started by a caller that ignores Ctrl-Z, it ignores Ctrl-Z too: nothing
// stops, the menu stays, and the next key chooses.
TEST(JobControl, CtrlZThatTheCallerIgnoresStopsNothing) {
    Shell sh("/bin/bash", {"--norc", "--noprofile", "-i"});
    ASSERT_TRUE(sh.run("PS1='ready> '; stty -a > before; echo started", "started\nready>"))
        << sh.term.screen();
    sh.term.send("(trap '' TSTP; " + shell_command(program_path("dispset")) + ")\r");
    ASSERT_TRUE(sh.shows(prompt)) << sh.term.screen();
    ASSERT_TRUE(sh.term.wait_for_key_mode());
    // The 2 comes after the Ctrl-Z: had that stopped dispset, the shell would
    // have had the 2.
    sh.term.send("\x1a");
    EXPECT_TRUE(sh.shows_menu("1"));
    sh.term.send("2");
    ASSERT_TRUE(sh.shows(prompt + "2\nready>")) << sh.term.screen();
    EXPECT_TRUE(sh.run("echo status $?", "status 1\n")) << sh.term.screen();
    EXPECT_TRUE(sh.settings_as_at_start("after")) << sh.term.screen();
    EXPECT_EQ(sh.dir.get(), bytes({0x03}));
}

// The check of the settings notices a setting that differs, and a file
// that cannot be written.
TEST(JobControl, TheSettingsCheckSeesAChange) {
    Shell sh("/bin/dash", {"-i"});
    ASSERT_TRUE(sh.run("PS1='ready> '; stty -a > before; echo started", "started\nready>"))
        << sh.term.screen();
    EXPECT_TRUE(sh.settings_as_at_start("unchanged")) << sh.term.screen();
    EXPECT_FALSE(sh.settings_as_at_start("no/such/folder")) << sh.term.screen();
    sh.term.send("stty -echoctl\r");
    EXPECT_FALSE(sh.settings_as_at_start("changed")) << sh.term.screen();
    sh.term.send("stty echoctl\r");
    EXPECT_TRUE(sh.settings_as_at_start("changed-back")) << sh.term.screen();
}

// Started with & it waits, stopped, and leaves the shell's terminal alone
// until fg brings it forward; then it works as usual.
TEST(JobControl, InTheBackgroundItTouchesNoSetting) {
    Shell sh("/bin/dash", {"-i"});
    ASSERT_TRUE(sh.run("PS1='ready> '; stty -a > before; echo started", "started\nready>"))
        << sh.term.screen();
    sh.term.send(shell_command(program_path("dispset")) + " &\r");
    pid_t pid = sh.dispset();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(sh.term.wait_until([&] { return process_stat(pid).state == 'T'; }))
        << "not stopped, state " << process_stat(pid).state;
    ASSERT_TRUE(sh.settings_as_at_start("while-it-waits")) << sh.term.screen();
    EXPECT_TRUE(sh.run("echo the shell answers $((6 * 7))", "the shell answers 42\n"))
        << sh.term.screen();

    sh.term.send("fg\r");
    ASSERT_TRUE(sh.term.wait_for_key_mode()) << sh.term.screen();
    ASSERT_TRUE(sh.shows_menu("1"));
    sh.term.send("3");
    ASSERT_TRUE(sh.shows(prompt + "3\nready>")) << sh.term.screen();
    EXPECT_TRUE(sh.run("echo status $?", "status 1\n")) << sh.term.screen();
    EXPECT_TRUE(sh.settings_as_at_start("after")) << sh.term.screen();
    EXPECT_EQ(sh.dir.get(), bytes({0x04}));
}

// Started in the background with SIGTTOU ignored, nothing stops it: it
// changes no setting there, and takes key mode and redraws once fg brings it
// forward, whether or not it was stopped in between.
TEST(JobControl, InTheBackgroundWithSigttouIgnoredItWaitsForTheForeground) {
    const struct {
        const char* shell;
        std::vector<std::string> args;
        bool stopped_first;
        const char* key;
        const char* status;
        std::string after;
    } cases[] = {
        {"/bin/bash", {"--norc", "--noprofile", "-i"}, false, "2", "status 1\n", bytes({0x03})},
        {"/bin/bash", {"--norc", "--noprofile", "-i"}, true, "\x03", "status 130\n", bytes({0x01})},
        {"/bin/dash", {"-i"}, false, "\x03", "status 130\n", bytes({0x01})},
        {"/bin/dash", {"-i"}, true, "0", "status 0\n", bytes({0x02})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shell) + (c.stopped_first ? ", stopped before fg" : ""));
        Shell sh(c.shell, c.args);
        ASSERT_TRUE(sh.run("PS1='ready> '; stty -a > before; echo started", "started\nready>"))
            << sh.term.screen();
        sh.term.send("(trap '' TTOU; " + shell_command(program_path("dispset")) + ") &\r");
        ASSERT_TRUE(sh.shows(prompt)) << sh.term.screen();
        pid_t pid = -1;
        ASSERT_TRUE(sh.term.wait_until([&] {
            pid = process_in_session(sh.term.pid(), process_name(program_path("dispset")));
            return pid > 0 && polls_nothing_with_a_limit(pid);
        })) << "it does not wait for the foreground";
        ASSERT_TRUE(sh.settings_as_at_start("while-it-waits")) << sh.term.screen();
        if (c.stopped_first) {
            sh.term.send("kill -STOP %1\r");
            ASSERT_TRUE(sh.sees_job_stopped()) << sh.term.screen();
        }
        sh.term.send("fg\r");
        ASSERT_TRUE(sh.term.wait_for_key_mode()) << sh.term.screen();
        ASSERT_TRUE(sh.shows_menu("1"));
        sh.term.send(c.key);
        EXPECT_TRUE(sh.shows("ready>")) << sh.term.screen();
        EXPECT_TRUE(sh.run("echo status $?", c.status)) << sh.term.screen();
        EXPECT_TRUE(sh.settings_as_at_start("after")) << sh.term.screen();
        EXPECT_EQ(sh.dir.get(), c.after);
    }
}

} // namespace
