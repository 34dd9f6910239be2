// dispset as a person sees it on a terminal, and as a script sees it through pipes.
#include "support.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>

#include <fcntl.h>
#include <iconv.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One run of dispset on a terminal, over a screen full of earlier output.
struct Session {
    ScratchDir dir;
    Terminal term;
    termios before{};

    explicit Session(const std::optional<std::string>& herc, bool read_only = false) {
        if (herc)
            dir.put(*herc, read_only);
    }

    // Starts dispset and waits until it waits for a key at its prompt.
    ::testing::AssertionResult start(bool unprivileged = false) {
        for (int r = 0; r < Terminal::rows - 1; ++r)
            term.show("left over from before, line " + std::to_string(r) + "\r\n");
        before = term.settings();
        std::string program = program_path("dispset");
        if (unprivileged)
            program = dir.copy_program(program);
        term.start(program, {}, dir.path(), unprivileged);
        if (!term.wait_for_key_mode())
            return ::testing::AssertionFailure() << "no key mode:\n" << term.screen();
        if (!term.wait_until([&] { return prompt_with_digit(term.row(term.cursor_row())); }))
            return ::testing::AssertionFailure() << "no prompt:\n" << term.screen();
        term.count_input_from_here();
        if (!term.wait_until_idle())
            return ::testing::AssertionFailure() << "dispset does not wait for a key:\n"
                                                 << term.screen();
        return ::testing::AssertionSuccess();
    }

    // The menu, and below its prompt a screen cleared of what was there before.
    void expect_menu(const std::string& before_first_row = "") const {
        ::expect_menu(term, before_first_row);
        for (int r = prompt_row + 1; r < Terminal::rows; ++r)
            EXPECT_EQ(term.row(r), "") << "row " << r << " was not cleared";
    }

    void expect_prompt(const std::string& after_prompt, int cursor_column) const {
        ::expect_prompt(term, after_prompt, cursor_column);
    }

    // After the end: the prompt row as it was left, and the cursor at the start
    // of the next row, where the shell's prompt will begin.
    void expect_ended(const std::string& after_prompt) const {
        EXPECT_EQ(term.row(prompt_row), prompt + after_prompt);
        EXPECT_EQ(term.cursor_row(), prompt_row + 1);
        EXPECT_EQ(term.cursor_column(), 0);
    }

    // The wait status once dispset has ended, with the terminal as it was found.
    // One that still waits is that failure alone.
    int finish() {
        int status = term.wait_exit();
        if (status == -1)
            ADD_FAILURE() << "dispset still waits:\n" << term.screen();
        else
            EXPECT_TRUE(same_settings(before, term.settings())) << "terminal settings not restored";
        return status;
    }
};

TEST(DispsetOnTerminal, ShowsRecordedChoiceUnderCursorAndEnterWritesItBack) {
    struct Case {
        std::string herc;
        char digit;
        std::string after_enter;
        int exit_code;
    } cases[] = {
        {bytes({0x01}), '1', bytes({0x01}), 0},
        {bytes({0x02}), '0', bytes({0x02}), 0},
        {bytes({0x03}), '2', bytes({0x03}), 1},
        {bytes({0x04}), '3', bytes({0x04}), 1},
        {bytes({0xFF, 'x', 'y'}), '.', bytes({0xFF, 'x', 'y'}), 1},
        {bytes({0x00}), '/', bytes({0x00}), 0},
        {"", '/', bytes({0x00}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("herc.dat holding " + ::testing::PrintToString(c.herc));
        for (const char* enter : {"\r", "\n"}) {
            Session s(c.herc);
            ASSERT_TRUE(s.start());
            s.expect_menu();
            s.expect_prompt(std::string(1, c.digit), digit_column);
            s.term.send(enter);
            int status = s.finish();
            EXPECT_EQ(exit_code(status), c.exit_code);
            EXPECT_EQ(s.dir.get(), c.after_enter);
            s.expect_ended(std::string(1, c.digit));
        }
    }
}

TEST(DispsetOnTerminal, DigitKeyEchoesOverTheShownDigitAndRecordsItsCode) {
    struct Case {
        char key;
        unsigned char code;
        int exit_code;
    } cases[] = {{'0', 0x02, 0}, {'1', 0x01, 0}, {'2', 0x03, 1}, {'3', 0x04, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("key ") + c.key);
        Session s(hundred_bytes(0x03));
        ASSERT_TRUE(s.start());
        s.expect_prompt("2", digit_column);
        s.term.send(std::string(1, c.key));
        int status = s.finish();
        EXPECT_EQ(exit_code(status), c.exit_code);
        s.expect_ended(std::string(1, c.key));
        std::string expected = hundred_bytes(static_cast<char>(c.code));
        EXPECT_EQ(s.dir.get(), expected);
    }
}

TEST(DispsetOnTerminal, IgnoresEveryOtherKeyAndKeepsWaiting) {
    Session s(bytes({0x04, 0x55}));
    ASSERT_TRUE(s.start());
    const std::string screen = s.term.screen();
    const struct {
        const char* name;
        const char* sent;
    } keys[] = {
        {"4", "4"},
        {"a", "a"},
        {"Esc", "\x1b"},
        {"Up", "\x1b[A"},
        {"Down, application mode", "\x1bOB"},
        {"Home", "\x1b[H"},
        {"End", "\x1b[F"},
        {"Insert", "\x1b[2~"},
        {"Delete", "\x1b[3~"},
        {"Page Up", "\x1b[5~"},
        {"Page Down", "\x1b[6~"},
        {"F1", "\x1bOP"},
        {"F1, Linux console", "\x1b[[A"},
        {"F5", "\x1b[15~"},
        {"F12", "\x1b[24~"},
        {"Shift-F5", "\x1b[15;2~"},
        {"Ctrl-Right", "\x1b[1;5C"},
        {"Alt-2", "\x1b"
                  "2"},
        {"Alt-Enter", "\x1b\r"},
        {"Tab", "\t"},
        {"Backspace", "\x7f"},
        {"Ctrl-D", "\x04"},
        {"9", "9"},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        s.term.send(key.sent);
        ASSERT_TRUE(s.term.wait_until_idle()) << "dispset does not wait for the next key";
        ASSERT_TRUE(s.term.running());
        EXPECT_EQ(s.term.screen(), screen);
        s.expect_prompt("3", digit_column);
        EXPECT_EQ(s.dir.get(), bytes({0x04, 0x55}));
    }
    s.term.send("1");
    EXPECT_EQ(exit_code(s.finish()), 0);
    EXPECT_EQ(s.dir.get(), bytes({0x01, 0x55}));
}

TEST(DispsetOnTerminal, WholeSequencesArrivingTogetherSelectNothing) {
    Session s(bytes({0x02}));
    ASSERT_TRUE(s.start());
    s.term.send("\x1b[2~\x1b[3~\x1b[15~\x1b[1;3D\x1bO2P");
    ASSERT_TRUE(s.term.wait_until_idle()) << "dispset does not wait for the next key";
    ASSERT_TRUE(s.term.running());
    s.expect_prompt("0", digit_column);
    s.term.send("\x1b[B2");
    EXPECT_EQ(exit_code(s.finish()), 1);
    EXPECT_EQ(s.dir.get(), bytes({0x03}));
}

// What a terminal sends that no person typed as a key (mouse reports at the
// cells of the digits, replies to queries), and keys of many terminals, each
// with a 2 right behind it in the same write: only the 2 chooses, with
// nothing more sent.
TEST(DispsetOnTerminal, OnlyTheDigitBehindOtherInputChooses) {
    const struct {
        const char* name;
        std::string sent;
    } cases[] = {
        {"mouse press, X10 form", "\x1b[M 1%"},
        {"mouse release, X10 form", "\x1b[M#10"},
        {"mouse motion, UTF-8 form", "\x1b[MC3\xc2\xa0"},
        {"mouse press, SGR form", "\x1b[<0;17;18M"},
        {"mouse press, urxvt form", "\x1b[32;17;18M"},
        {"colour reply", "\x1b]11;rgb:1a1a/1a1a/1a1a\x07"},
        {"DCS reply", "\x1bP1$r0;1m\x1b\\"},
        {"rxvt Shift-Insert", "\x1b[2$"},
        {"rxvt Shift-End", "\x1b[8$"},
        {"konsole Shift-F1", "\x1bO2P"},
        {"xterm Ctrl-Shift-Delete", "\x1b[3;6~"},
        {"putty F1", "\x1b[11~"},
        {"Linux console F5", "\x1b[[E"},
        {"mouse press past column and row 222, X10 form", std::string("\x1b[M \0\0", 6)},
        {"8-bit cursor position report", "\x9b"
                                         "12;40R"},
        {"8-bit DCS reply", "\x90>|xterm(388)\x9c"},
        {"8-bit Insert", "\x9b"
                         "2~"},
        {"8-bit F5 in UTF-8", "\xc2\x9b"
                              "15~"},
        {"U with circumflex", "\xc3\x9b"},
        {"Ctrl-2 with modifyOtherKeys", "\x1b[27;5;50~"},
        {"Ctrl-2 reported as CSI u", "\x1b[50;5u"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(bytes({0x01, 0x31}));
        ASSERT_TRUE(s.start());
        s.term.send(c.sent + "2");
        ASSERT_NE(s.term.wait_exit(), -1) << "the 2 was not taken";
        EXPECT_EQ(s.dir.get(), bytes({0x03, 0x31}));
        s.expect_ended("2");
    }
}

// A terminal whose settings cannot be read, though isatty said it is one (a
// tcgetattr that fails, put in front of the C library's): there is no key
// mode, and no setting is made up in place of those never read. The terminal
// keeps its own, in which a key comes with its Enter, and the key chooses.
TEST(DispsetOnTerminal, SettingsThatCannotBeReadAreNeverWritten) {
    if (const char* why = why_no_preload())
        GTEST_SKIP() << why;
    Session s(bytes({0x01}));
    s.before = s.term.settings();
    {
        PreloadedLibrary fault(s.dir, TCGETATTR_FAILS);
        s.term.start(program_path("dispset"), {}, s.dir.path());
    }
    ASSERT_TRUE(s.term.wait_until([&] { return prompt_with_digit(s.term.row(prompt_row)); }))
        << s.term.screen();
    s.term.count_input_from_here();
    ASSERT_TRUE(s.term.wait_until_idle()) << "dispset does not wait for a key";
    EXPECT_TRUE(same_settings(s.before, s.term.settings())) << "settings changed while it waits";
    s.expect_prompt("1", digit_column);
    s.term.send("2\r");
    EXPECT_EQ(exit_code(s.finish()), 1);
    EXPECT_EQ(s.dir.get(), bytes({0x03}));
}

// TERM=dumb (an editor's shell buffer, a log): no control sequence at all,
// the menu as text with the digit and the backspace, as when redirected.
TEST(DispsetOnTerminal, ADumbTerminalGetsTextAlone) {
    Session s(bytes({0x01}));
    {
        EnvironmentSetting dumb("TERM", "dumb");
        ASSERT_TRUE(s.start());
    }
    s.term.send("2");
    EXPECT_EQ(exit_code(s.finish()), 1);
    EXPECT_EQ(s.dir.get(), bytes({0x03}));
    EXPECT_EQ(s.term.received().find('\x1b'), std::string::npos)
        << ::testing::PrintToString(s.term.received());
    std::string shown = dispset_menu + "1\b2\r\n";
    std::string received;
    for (char c : s.term.received()) // the terminal's own CR before each LF, taken out
        if (!(c == '\r' && !received.empty() && received.back() == '\r'))
            received += c;
    EXPECT_EQ(received, shown);
}

// A key typed alone is taken alone once dispset has read it and found nothing
// behind it: Esc and Alt with ] are not the start of something longer, Ctrl-S
// stops no output.
// A mouse report with a 00h field (column 223 and beyond) takes the row byte 2
// with it and chooses nothing, and a 2 typed after it does.
TEST(DispsetOnTerminal, KeysTypedApartAreKeysOfTheirOwn) {
    const struct {
        const char* name;
        std::string first;
    } cases[] = {
        {"Esc, then 2", "\x1b"},
        {"Alt-], then 2", "\x1b]"},
        {"Ctrl-S, then 2", "\x13"},
        {"X10 report with a 00h column and row 2, then 2", std::string("\x1b[M \0"
                                                                       "2",
                                                                       6)},
        {"cursor position report in 8 bits, then 2", "\x9b"
                                                     "12;40R"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(bytes({0x01}));
        ASSERT_TRUE(s.start());
        s.term.send(c.first);
        // Read, and taken as whatever it is: nothing of it waits for more.
        ASSERT_TRUE(s.term.wait_until_idle()) << "dispset does not wait for the next key";
        ASSERT_TRUE(s.term.running());
        s.expect_prompt("1", digit_column);
        EXPECT_EQ(s.dir.get(), bytes({0x01}));
        s.term.send("2");
        ASSERT_TRUE(s.term.wait_until([&] { return s.term.row(prompt_row) == prompt + "2"; }))
            << "no echo of 2:\n"
            << s.term.screen();
        EXPECT_EQ(exit_code(s.finish()), 1);
        EXPECT_EQ(s.dir.get(), bytes({0x03}));
    }
}

// A keypad in application mode sends its keys as ESC O sequences, and a
// keyboard that reports every key sends them as CSI code u; dispset takes
// them as the keys they stand for and leaves the keypad's mode alone.
TEST(DispsetOnTerminal, KeysSentAsSequencesChooseAsTheKeysTheyName) {
    const struct {
        const char* name;
        const char* sent;
        std::string after;
        std::string shown;
        int exit_code;
    } cases[] = {
        {"keypad 2", "\x1bOr", bytes({0x03, 0x07}), "2", 1},
        {"keypad 0", "\x1bOp", bytes({0x02, 0x07}), "0", 0},
        {"keypad Enter", "\x1bOM", bytes({0x01, 0x07}), "1", 0},
        {"keypad 5, then keypad 3", "\x1bOu\x1bO5r\x1bOs", bytes({0x04, 0x07}), "3", 1},
        {"2 reported as CSI 50 u", "\x1b[50u", bytes({0x03, 0x07}), "2", 1},
        {"keypad 0 reported as CSI 57399 u", "\x1b[57399u", bytes({0x02, 0x07}), "0", 0},
        {"keypad 2 reported with Num Lock on", "\x1b[57401;129u", bytes({0x03, 0x07}), "2", 1},
        {"Enter reported with Num Lock on", "\x1b[13;129u", bytes({0x01, 0x07}), "1", 0},
        {"Shift-2 reported, then 3 typed as Shift on its layout", "\x1b[50;2u\x1b[34;2;51u",
         bytes({0x04, 0x07}), "3", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(bytes({0x01, 0x07}));
        s.term.show("\x1b="); // an earlier program left the keypad in application mode
        ASSERT_TRUE(s.start());
        s.term.send(c.sent);
        EXPECT_EQ(exit_code(s.finish()), c.exit_code);
        EXPECT_EQ(s.dir.get(), c.after);
        EXPECT_EQ(s.term.row(prompt_row), prompt + c.shown);
        const std::string& out = s.term.received();
        EXPECT_EQ(out.find("\x1b="), std::string::npos) << "dispset set the keypad's mode";
        EXPECT_EQ(out.find("\x1b>"), std::string::npos) << "dispset set the keypad's mode";
    }
}

TEST(DispsetOnTerminal, ReadOnlyFileShowsTheDigitThenTheFailure) {
    Session s(bytes({0x02, 0x09}), true);
    ASSERT_TRUE(s.start(true));
    s.expect_menu();
    s.expect_prompt("0", digit_column);
    s.term.send("3");
    EXPECT_EQ(exit_code(s.finish()), 1);
    s.expect_ended("333");
    EXPECT_EQ(s.dir.get(), bytes({0x02, 0x09}));
}

TEST(DispsetOnTerminal, MissingFileIsReportedAndNeverCreated) {
    Session s(std::nullopt);
    ASSERT_TRUE(s.start());
    s.expect_menu("33");
    s.expect_prompt("/", digit_column);
    s.term.send("2");
    EXPECT_EQ(exit_code(s.finish()), 1);
    s.expect_ended("233");
    EXPECT_EQ(s.dir.get(), std::nullopt);
}

// Every signal whose default action ends a program ends dispset by that
// signal, with nothing written and the terminal as it was.
TEST(DispsetOnTerminal, EndingSignalsRestoreTheTerminalAndEndIt) {
    struct Case {
        const char* name;
        int signal_number;
        const char* keys; // sent instead of a signal
    } cases[] = {
        {"Ctrl-C", SIGINT, "\x03"},
        {"Ctrl-\\", SIGQUIT, "\x1c"},
        {"Ctrl-C reported as a key, Num Lock on", SIGINT, "\x1b[99;133u"},
        {"Ctrl-C in xterm's modifyOtherKeys form", SIGINT, "\x1b[27;5;99~"},
        {"SIGINT", SIGINT, nullptr},
        {"SIGQUIT", SIGQUIT, nullptr},
        {"SIGTERM", SIGTERM, nullptr},
        {"SIGHUP", SIGHUP, nullptr},
        {"SIGUSR1", SIGUSR1, nullptr},
        {"SIGUSR2", SIGUSR2, nullptr},
        {"SIGALRM", SIGALRM, nullptr},
        {"SIGVTALRM", SIGVTALRM, nullptr},
        {"SIGPROF", SIGPROF, nullptr},
        {"SIGXCPU", SIGXCPU, nullptr},
        {"SIGPOLL", SIGPOLL, nullptr},
        {"SIGPWR", SIGPWR, nullptr},
        {"SIGSYS", SIGSYS, nullptr},
        {"SIGSEGV", SIGSEGV, nullptr},
        {"SIGABRT", SIGABRT, nullptr},
        {"SIGBUS", SIGBUS, nullptr},
        {"SIGFPE", SIGFPE, nullptr},
        {"SIGILL", SIGILL, nullptr},
        {"SIGTRAP", SIGTRAP, nullptr},
        {"SIGSTKFLT", SIGSTKFLT, nullptr},
        {"signal 32, which glibc and musl keep for themselves", 32, nullptr},
        {"signal 33, which glibc and musl keep for themselves", 33, nullptr},
        {"signal 34, which musl keeps for itself", 34, nullptr},
        {"first real-time signal", SIGRTMIN, nullptr},
        {"last real-time signal", SIGRTMAX, nullptr},
    };
    // Under qemu-user a signal reaches the program as qemu lets it: qemu keeps
    // the last real-time signal for itself, and a test that runs natively
    // sends 32 and 33 to qemu's own C library, which keeps them.
    const std::string dispset = program_path("dispset");
    bool emulated = launch(dispset).size() > 1;
    bool sent_natively = elf_machine("/proc/self/exe") != elf_machine(dispset);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (emulated && (c.signal_number == SIGRTMAX ||
                         (sent_natively && (c.signal_number == 32 || c.signal_number == 33)))) {
            std::cout << "skipped under qemu-user, which keeps this signal: " << c.name << "\n";
            continue;
        }
        Session s(bytes({0x04}));
        ASSERT_TRUE(s.start());
        if (c.keys)
            s.term.send(c.keys);
        else
            kill(s.term.pid(), c.signal_number);
        int status = s.finish();
        ASSERT_TRUE(WIFSIGNALED(status)) << describe(exit_code(status));
        EXPECT_EQ(WTERMSIG(status), c.signal_number);
        EXPECT_EQ(s.dir.get(), bytes({0x04}));
        if (emulated) { // qemu-user says "uncaught target signal" on a line of its own
            EXPECT_EQ(s.term.row(prompt_row), prompt + "3");
            EXPECT_GT(s.term.cursor_row(), prompt_row);
            EXPECT_EQ(s.term.cursor_column(), 0);
        } else {
            s.expect_ended("3");
        }
    }
}

// Ctrl-C reported as a key interrupts the whole job, as a typed one does: the
// shell script that ran dispset ends by SIGINT too, and never goes on.
TEST(DispsetOnTerminal, AReportedCtrlCInterruptsTheWholeJob) {
    for (const char* keys : {"\x1b[99;5u", "\x1b[27;5;99~"}) {
        SCOPED_TRACE(::testing::PrintToString(keys));
        Session s(bytes({0x04}));
        s.term.start("/bin/sh", {"-c", shell_command(program_path("dispset")) + "; echo after"},
                     s.dir.path());
        ASSERT_TRUE(s.term.wait_for_key_mode()) << s.term.screen();
        ASSERT_TRUE(s.term.wait_until([&] { return prompt_with_digit(s.term.row(prompt_row)); }))
            << s.term.screen();
        s.term.send(keys);
        int status = s.term.wait_exit();
        ASSERT_TRUE(WIFSIGNALED(status)) << describe(exit_code(status)) << "\n" << s.term.screen();
        EXPECT_EQ(WTERMSIG(status), SIGINT);
        s.term.settle(50);
        EXPECT_EQ(s.term.screen().find("after"), std::string::npos) << s.term.screen();
        EXPECT_EQ(s.dir.get(), bytes({0x04}));
    }
}

// With keys from a pipe and the menu on a terminal, Ctrl-C typed there ends
// dispset with its line ended, after the ^C that the terminal shows, so that
// what comes next begins a line of its own.
TEST(DispsetOnTerminal, CtrlCWithKeysFromAPipeEndsTheLine) {
    Session s(bytes({0x04}));
    s.term.start("/bin/sh", {"-c", "sleep 60 | " + shell_command(program_path("dispset"))},
                 s.dir.path());
    ASSERT_TRUE(s.term.wait_until([&] { return prompt_with_digit(s.term.row(prompt_row)); }))
        << s.term.screen();
    s.term.send("\x03");
    int status = s.term.wait_exit();
    ASSERT_TRUE(WIFSIGNALED(status)) << describe(exit_code(status)) << "\n" << s.term.screen();
    // The terminal echoes ^C as it sends SIGINT, and dispset ends the line
    // as SIGINT ends it: nothing orders the two, so the echo may stand over
    // the digit or begin the next line.
    ASSERT_TRUE(s.term.wait_until([&] { return s.term.screen().find("^C") != std::string::npos; }))
        << s.term.screen();
    bool echoed_first = s.term.row(prompt_row) == prompt + "^C";
    if (!echoed_first) {
        EXPECT_EQ(s.term.row(prompt_row), prompt + "3");
        EXPECT_EQ(s.term.row(prompt_row + 1), "^C");
    }
    EXPECT_EQ(s.term.cursor_row(), prompt_row + 1) << "the line was left open:\n"
                                                   << s.term.screen();
    EXPECT_EQ(s.term.cursor_column(), echoed_first ? 0 : 2) << s.term.screen();
    EXPECT_EQ(s.dir.get(), bytes({0x04}));
}

// A write refused with a signal is a failed write: SIGPIPE and SIGXFSZ end nothing.
TEST(DispsetOnTerminal, WriteSignalsEndNothing) {
    Session s(bytes({0x04}));
    ASSERT_TRUE(s.start());
    // Both are pending before the key is sent, and taken before it is read.
    kill(s.term.pid(), SIGPIPE);
    kill(s.term.pid(), SIGXFSZ);
    s.term.send("1");
    EXPECT_EQ(exit_code(s.finish()), 0);
    EXPECT_EQ(s.dir.get(), bytes({0x01}));
}

// Stopped with the terminal put back, every time; continued with key mode
// and the screen as it was.
TEST(DispsetOnTerminal, StopAndContinueLeaveItWorking) {
    Session s(bytes({0x01}));
    ASSERT_TRUE(s.start());
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("stop " + std::to_string(round));
        kill(s.term.pid(), SIGTSTP);
        ASSERT_TRUE(s.term.wait_until([&] { return same_settings(s.before, s.term.settings()); }))
            << "terminal settings not put back for the stop";
        s.term.show("\x1b[H\x1b[2Jthe shell was here\r\n");
        kill(s.term.pid(), SIGCONT);
        ASSERT_TRUE(s.term.wait_for_key_mode());
        ASSERT_TRUE(s.term.wait_until([&] {
            return s.term.row(0) == menu_rows[0] && s.term.row(prompt_row) == prompt + "1" &&
                   s.term.cursor_column() == digit_column;
        })) << s.term.screen();
        s.expect_menu();
        s.expect_prompt("1", digit_column);
    }
    s.term.send("2");
    EXPECT_EQ(exit_code(s.finish()), 1);
    EXPECT_EQ(s.dir.get(), bytes({0x03}));
}

// With standard output a file, the file holds what was shown once: no redraw.
TEST(DispsetOnTerminal, RedirectedOutputGetsNoRedraw) {
    Session s(bytes({0x01}));
    int output = open((s.dir / "out").c_str(), O_WRONLY | O_CREAT, 0644);
    s.before = s.term.settings();
    s.term.start(program_path("dispset"), {}, s.dir.path(), false, -1, output);
    close(output);
    ASSERT_TRUE(s.term.wait_for_key_mode());
    s.term.count_input_from_here();
    kill(s.term.pid(), SIGTSTP);
    ASSERT_TRUE(s.term.wait_until([&] { return same_settings(s.before, s.term.settings()); }));
    kill(s.term.pid(), SIGCONT);
    ASSERT_TRUE(s.term.wait_for_key_mode());
    // Back at the wait for a key: whatever it would redraw, it has.
    ASSERT_TRUE(s.term.wait_until_idle()) << "dispset does not wait for a key";
    s.term.send("2");
    EXPECT_EQ(exit_code(s.finish()), 1);
    EXPECT_EQ(s.dir.get("out"), dispset_menu + "1\b2");
    EXPECT_EQ(s.term.received(), "");
}

// Input that ends before a key, with the menu on a terminal: the message
// begins a line of its own, and the cursor rests at the start of the next.
TEST(DispsetOnTerminal, TheNoKeyMessageBeginsALineOfItsOwn) {
    Session s(bytes({0x01}));
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[1]);
    s.term.start(program_path("dispset"), {}, s.dir.path(), false, ends[0]);
    close(ends[0]);
    EXPECT_EQ(exit_code(s.term.wait_exit()), 2);
    EXPECT_EQ(s.term.row(prompt_row), prompt + "1");
    EXPECT_EQ(s.term.row(prompt_row + 1), "no key: standard input has ended");
    EXPECT_EQ(s.term.cursor_row(), prompt_row + 2);
    EXPECT_EQ(s.term.cursor_column(), 0);
    EXPECT_EQ(s.dir.get(), bytes({0x01}));
}

// A code that no key stores is shown as the character 2Fh above it; where
// that is one a terminal would act on (BEL, CR, ESC, SO, DEL, the 8-bit DCS
// and CSI, a byte that begins a UTF-8 character), the terminal is sent its
// code page 437 glyph instead, as the PC's screen shows it: in UTF-8 where the
// locale's character set is UTF-8, else a ?. The bytes above 7Fh are checked
// against the C library's own code page 437. Backspace stays backspace, and
// through a pipe the byte itself goes out.
TEST(DispsetOnTerminal, ACharacterThatATerminalWouldActOnIsShownAsItsGlyph) {
    const struct {
        unsigned char code;
        const char* glyph; // nullptr: the C library's code page 437
    } cases[] = {
        {0xD2, "\u263A"}, {0xD8, "\u2022"}, {0xDE, "\u266A"}, {0xDF, "\u266B"}, {0xEC, "\u2190"},
        {0xF0, "\u25BC"}, {0x50, "\u2302"}, {0x51, nullptr},  {0x61, nullptr},  {0x6C, nullptr},
        {0x70, nullptr},  {0x9F, nullptr},  {0xA0, nullptr},  {0xD0, nullptr},
    };
    // The locale that applies is the first of LC_ALL, LC_CTYPE and LANG that
    // is set, each spelling of UTF-8 as locale -a lists them; the test sets
    // all three, so that the machine's own locale decides nothing.
    const struct {
        const char* all;
        const char* ctype;
        const char* lang;
        bool utf8;
    } locales[] = {
        {"C.UTF-8", "", "", true},
        {"C.utf8", "", "", true},
        {"en_US.utf8", "", "C", true},
        {"", "", "fr_CH.UTF-8", true},
        {"", "C", "en_US.UTF-8", false},
        {"C", "", "C.UTF-8", false},
        {"", "", "", false},
    };
    iconv_t cp437 = iconv_open("UTF-8", "CP437");
    ASSERT_NE(cp437, reinterpret_cast<iconv_t>(-1));
    for (const auto& locale : locales) {
        for (const auto& c : cases) {
            unsigned char shown = static_cast<unsigned char>(c.code + 0x2F);
            SCOPED_TRACE(std::string("LC_ALL=") + locale.all + " LC_CTYPE=" + locale.ctype +
                         " LANG=" + locale.lang + ", code " + std::to_string(c.code));
            std::string glyph = "?";
            if (locale.utf8 && c.glyph) {
                glyph = c.glyph;
            } else if (locale.utf8) {
                char in[1] = {static_cast<char>(shown)}, out[8] = {};
                char *from = in, *to = out;
                size_t left = 1, room = sizeof out;
                ASSERT_NE(iconv(cp437, &from, &left, &to, &room), static_cast<size_t>(-1));
                glyph.assign(out, to);
            }
            Session s(bytes({c.code}));
            {
                EnvironmentSetting all("LC_ALL", locale.all);
                EnvironmentSetting ctype("LC_CTYPE", locale.ctype);
                EnvironmentSetting lang("LANG", locale.lang);
                ASSERT_TRUE(s.start());
            }
            s.term.send("\r");
            EXPECT_EQ(exit_code(s.finish()), c.code > 2 ? 1 : 0);
            EXPECT_EQ(s.dir.get(), bytes({c.code}));
            const std::string& out = s.term.received();
            std::string after_menu = out.substr(out.find(prompt) + prompt.size());
            // The line's end, CR LF, with the terminal's own CR before the LF.
            EXPECT_EQ(after_menu, glyph + "\b\r\r\n") << ::testing::PrintToString(out);
            EXPECT_EQ(s.term.cursor_row(), prompt_row + 1);
        }
    }
    iconv_close(cp437);
    Session s(bytes({0xD9})); // D9h + 2Fh is backspace: no digit shows
    s.before = s.term.settings();
    s.term.start(program_path("dispset"), {}, s.dir.path());
    ASSERT_TRUE(s.term.wait_for_key_mode());
    ASSERT_TRUE(s.term.wait_until([&] { return s.term.cursor_column() == digit_column - 2; }))
        << s.term.screen();
    s.term.send("2");
    EXPECT_EQ(exit_code(s.finish()), 1);
    const std::string& out = s.term.received();
    EXPECT_EQ(out.substr(out.find(prompt) + prompt.size()), "\b\b2\r\r\n");

    ScratchDir dir;
    dir.put(bytes({0xDF}));
    RunOptions options;
    options.dir = dir.path();
    options.input = "\r";
    Outcome o = run(program_path("dispset"), {}, options);
    EXPECT_EQ(o.out, dispset_menu + "\x0e\b");
}

// Keys from a terminal that is not the program's controlling terminal: key
// mode there too, with no foreground to wait for.
TEST(DispsetOnTerminal, KeysFromAnotherTerminal) {
    Session s(bytes({0x01}));
    Terminal keyboard;
    termios before = keyboard.settings();
    s.term.start(program_path("dispset"), {}, s.dir.path(), false, keyboard.device());
    ASSERT_TRUE(keyboard.wait_for_key_mode());
    keyboard.send("2");
    int status = s.term.wait_exit();
    EXPECT_EQ(exit_code(status), 1);
    EXPECT_TRUE(same_settings(before, keyboard.settings()));
    EXPECT_EQ(s.dir.get(), bytes({0x03}));
}

// Over a slow link the bytes of one key can arrive apart: still one key. So
// can a mouse report's, through ssh or a multiplexer, split at any field.
TEST(DispsetOnTerminal, SequenceArrivingInPiecesIsOneKey) {
    const struct {
        const char* name;
        std::vector<std::string> pieces;
    } cases[] = {
        {"Insert", {"\x1b[", "2~"}},
        {"Shift-F5", {"\x1b[1", "5;", "2~"}},
        {"modified keypad key", {"\x1bO", "5", "r"}},
        {"Linux console F1", {"\x1b[[", "A"}},
        {"mouse press, its fields later", {"\x1b[M", " 1%"}},
        {"mouse press, its column and row later", {"\x1b[M ", "1%"}},
        {"mouse press, its row later", {"\x1b[M 1", "%"}},
        {"mouse press, UTF-8 form, split inside a field",
         {"\x1b[M \xc2", "\x80"
                         "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(bytes({0x02}));
        ASSERT_TRUE(s.start());
        for (const std::string& piece : c.pieces) {
            s.term.send(piece);
            ASSERT_TRUE(s.term.wait_until_read()) << "dispset did not read the piece";
        }
        ASSERT_TRUE(s.term.wait_until_idle()) << "dispset does not wait for the next key";
        ASSERT_TRUE(s.term.running());
        s.expect_prompt("0", digit_column);
        EXPECT_EQ(s.dir.get(), bytes({0x02}));
        s.term.send("1");
        EXPECT_EQ(exit_code(s.finish()), 0);
        EXPECT_EQ(s.dir.get(), bytes({0x01}));
    }
}

// Standard output a pipe whose reader has gone: the menu is lost, the choice
// is recorded and the terminal comes back as it was.
TEST(DispsetOnTerminal, OutputToAPipeWithNoReaderIsLost) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    Session s(bytes({0x01}));
    s.before = s.term.settings();
    s.term.start(program_path("dispset"), {}, s.dir.path(), false, -1, ends[1]);
    close(ends[1]);
    ASSERT_TRUE(s.term.wait_for_key_mode());
    s.term.send("3");
    EXPECT_EQ(exit_code(s.finish()), 1);
    EXPECT_EQ(s.dir.get(), bytes({0x04}));
    EXPECT_EQ(s.term.received(), "");
}

// Through pipes and files the output holds exactly what DOS would have shown.
TEST(DispsetThroughPipes, OutputHoldsExactlyTheBytesShown) {
    struct Case {
        std::optional<std::string> herc;
        std::string keys;
        std::string out;
        std::optional<std::string> after;
        int exit_code;
    } cases[] = {
        {bytes({0x01}), "2", dispset_menu + "1\b2", bytes({0x03}), 1},
        {bytes({0x03}), "x4\r", dispset_menu + "2\b", bytes({0x03}), 1},
        {bytes({0xFF}), "\n", dispset_menu + ".\b", bytes({0xFF}), 1},
        {bytes({0x7F}), "\r", dispset_menu + "\xAE\b", bytes({0x7F}), 1},
        {"", "0", dispset_menu + "/\b0", bytes({0x02}), 0},
        {std::nullopt, "3", "33" + dispset_menu + "/\b333", std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("keys " + ::testing::PrintToString(c.keys));
        ScratchDir dir;
        if (c.herc)
            dir.put(*c.herc);
        RunOptions options;
        options.dir = dir.path();
        options.input = c.keys;
        Outcome o = run(program_path("dispset"), {"ignored", "arguments"}, options);
        EXPECT_TRUE(o.exited_with(c.exit_code));
        EXPECT_EQ(o.out, c.out);
        EXPECT_EQ(o.err, "");
        EXPECT_EQ(dir.get(), c.after);
    }
}

TEST(DispsetThroughPipes, InputEndingBeforeASelectionWritesNothing) {
    const std::string ended = "no key: standard input has ended\n";
    const std::string unreadable = "no key: standard input cannot be read\n";
    struct Case {
        const char* name;
        std::string input;
        bool closed;
        bool directory;
        std::string err;
    } cases[] = {{"empty input", "", false, false, ended},
                 {"no selection key",
                  "a4\x1b"
                  "9",
                  false, false, ended},
                 {"closed standard input", "", true, false, ended},
                 {"a directory as standard input", "", false, true, unreadable}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        dir.put(bytes({0x02}));
        RunOptions options;
        options.dir = dir.path();
        options.input = c.input;
        options.close_stdin = c.closed;
        if (c.directory)
            options.stdin_fd = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
        Outcome o = run(program_path("dispset"), {}, options);
        if (c.directory)
            close(options.stdin_fd);
        EXPECT_FALSE(o.timed_out);
        EXPECT_TRUE(o.exited_with(2));
        EXPECT_EQ(o.out, dispset_menu + "0\b");
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(dir.get(), bytes({0x02}));
    }
}

// SIGPIPE and SIGXFSZ at their defaults, as a shell leaves them: a failed
// write to standard output is lost, one to herc.dat shows "33".
TEST(DispsetThroughPipes, FailedWritesAreFailuresNotDeaths) {
    {
        SCOPED_TRACE("standard output a pipe with no reader");
        ScratchDir dir;
        dir.put(bytes({0x01}));
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        close(ends[0]);
        RunOptions options;
        options.dir = dir.path();
        options.input = "3";
        options.stdout_fd = ends[1];
        Outcome o = run(program_path("dispset"), {}, options);
        close(ends[1]);
        EXPECT_TRUE(o.exited_with(1));
        EXPECT_EQ(dir.get(), bytes({0x04}));
    }
    {
        SCOPED_TRACE("herc.dat may not grow (ulimit -f 0)");
        ScratchDir dir;
        dir.put("");
        RunOptions options;
        options.dir = dir.path();
        options.input = "2";
        options.in_child = [] {
            rlimit none = {0, 0};
            setrlimit(RLIMIT_FSIZE, &none);
        };
        Outcome o = run(program_path("dispset"), {}, options);
        EXPECT_TRUE(o.exited_with(1));
        EXPECT_EQ(o.out, dispset_menu + "/\b233");
        EXPECT_EQ(dir.get(), "");
    }
}

// A file system with no room left: an empty herc.dat on a small tmpfs that a
// filler file has filled, in a mount namespace of the test's own (as root, as
// in CI). The write of byte 0 fails with ENOSPC, as on DOS and Windows: 33.
TEST(DispsetThroughPipes, FullFileSystemShowsThirtyThree) {
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a tmpfs needs root";
    static ScratchDir dir;
    RunOptions options;
    options.dir = dir.path();
    options.input = "2";
    options.in_child = [] {
        mount_tmpfs_of_its_own(dir.path().c_str(), "16k");
        close(open((dir / "herc.dat").c_str(), O_WRONLY | O_CREAT, 0644));
        int filler = open((dir / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
        char block[4096] = {};
        while (write(filler, block, sizeof block) > 0) {
        }
        while (write(filler, block, 1) > 0) {
        }
        close(filler);
    };
    Outcome o = run(program_path("dispset"), {}, options);
    EXPECT_TRUE(o.exited_with(1));
    EXPECT_EQ(o.out, dispset_menu + "/\b233");
}

// Faults put in front of the C library's calls: a write that transfers no
// byte and reports no error has failed (33, and herc.dat as it was); a read
// of herc.dat that fails (EIO) goes unreported (the code stays 00h, shown as
// a slash, and the key's code is written all the same); a signal that comes
// as herc.dat takes the choice ends nothing, and the choice is recorded.
TEST(DispsetThroughPipes, FaultsInFrontOfTheCLibrary) {
    if (const char* why = why_no_preload())
        GTEST_SKIP() << why;
    const struct {
        const char* library;
        std::string herc;
        const char* key;
        std::string out;
        std::string after;
        int exit_code;
    } cases[] = {
        {WRITE_TRANSFERS_NOTHING, bytes({0x01, 0x07}), "2", dispset_menu + "1\b233",
         bytes({0x01, 0x07}), 1},
        {READ_FAILS, bytes({0x03, 0x07}), "1", dispset_menu + "/\b1", bytes({0x01, 0x07}), 0},
        {SIGNAL_AT_WRITE, bytes({0x01}), "2", dispset_menu + "1\b2", bytes({0x03}), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        ScratchDir dir;
        dir.put(c.herc);
        RunOptions options;
        options.dir = dir.path();
        options.input = c.key;
        Outcome o;
        {
            PreloadedLibrary fault(dir, c.library);
            o = run(program_path("dispset"), {}, options);
        }
        EXPECT_TRUE(o.exited_with(c.exit_code));
        EXPECT_EQ(o.out, c.out);
        EXPECT_EQ(dir.get(), c.after);
    }
}

TEST(DispsetThroughPipes, HercDatThatIsNoRegularFileCannotBeOpened) {
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
    } cases[] = {
        {"directory", [](const std::string& p) { mkdir(p.c_str(), 0755); }},
        {"FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0666); }},
        {"device", [](const std::string& p) { (void)!symlink("/dev/zero", p.c_str()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        c.make(dir / "herc.dat");
        RunOptions options;
        options.dir = dir.path();
        options.input = "1";
        Outcome o = run(program_path("dispset"), {}, options);
        EXPECT_FALSE(o.timed_out);
        EXPECT_TRUE(o.exited_with(0));
        EXPECT_EQ(o.out, "33" + dispset_menu + "/\b133");
    }
}

} // namespace
