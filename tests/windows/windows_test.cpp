// The Windows console programs under Wine: dispset on a console seen through
// a terminal emulator, the exit codes of all three, and batch files run by
// cmd.exe that branch on IF ERRORLEVEL as an application's own do.
//
// Every run is one that a program that never started could not fake: a key
// recorded in herc.dat, a screen, an exit code other than 0.
#include "support.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/personality.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* const wine = "/usr/bin/wine";

// Exit code 0xC000013A, as a Unix parent sees it.
const int ended_by_control_c = 0x3A;

// Wine as the session that wine_session.py made, herc-wine-ID in the
// temporary folder, where WINE_SESSION_ID names it, has it.
// Every Wine process that the tests start inherits an address space laid out
// without randomisation: with it, about one start in 3,000 fails before the
// program runs, where the randomised layout has taken the fixed address of
// Windows' shared user data ("failed to map the shared user data"), and a run
// exits 1 with no output, shows no screen, or leaves cmd with "Can't
// recognize" (measured: 3 in 9,600 starts, against none without it).
const std::string wine_session = [] {
    personality(personality(0xffffffff) | ADDR_NO_RANDOMIZE);
    const char* id = getenv("WINE_SESSION_ID");
    if (!id || !*id)
        return std::string();
    std::string session = temporary_folder() + "/herc-wine-" + id;
    setenv("WINEPREFIX", (session + "/wine").c_str(), 1);
    setenv("HOME", (session + "/home").c_str(), 1);
    setenv("TMPDIR", (session + "/tmp").c_str(), 1);
    setenv("WINEDEBUG", "-all", 1);
    setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    unsetenv("DISPLAY");
    return session;
}();

// Run with no session (the program started by hand), no test runs, and none
// makes a Wine prefix in the user's home: the run fails once, saying how to
// have one.
class WineSession : public ::testing::Environment {
  public:
    void SetUp() override {
        struct stat folder;
        if (!wine_session.empty() && stat((wine_session + "/wine").c_str(), &folder) == 0)
            return;
        GTEST_FAIL() << "windows_tests needs the Wine session that ctest starts for it: run it "
                        "through ctest (ctest --preset host -R Windows), or start one with "
                        "python3 tests/windows/wine_session.py start ID build/host/windows/"
                        "platform/windows and run windows_tests with WINE_SESSION_ID=ID ("
                     << (wine_session.empty() ? "WINE_SESSION_ID is not set"
                                              : "there is no " + wine_session + "/wine")
                     << ")";
    }
};
const auto* const session_check = ::testing::AddGlobalTestEnvironment(new WineSession);

std::string windows_program(const char* name) {
    return std::string(WINDOWS_PROGRAMS) + "/" + name + ".exe";
}

std::string windows_tool(const char* name) {
    return std::string(WINDOWS_TOOLS) + "/" + name + ".exe";
}

// A program or tool copied into the folder under its own name, as a batch
// file or another program names it there.
void put_exe(ScratchDir& dir, const std::string& path) {
    std::string copy = dir.copy_program(path);
    std::string name = path.substr(path.rfind('/') + 1);
    EXPECT_EQ(rename(copy.c_str(), (dir / name).c_str()), 0) << name;
}

// A program or test tool run under Wine from a scratch directory that the
// test user owns.
Outcome run_under_wine(ScratchDir& dir, const std::string& path,
                       const std::vector<std::string>& args, RunOptions options) {
    std::vector<std::string> wine_args = {dir.copy_program(path)};
    wine_args.insert(wine_args.end(), args.begin(), args.end());
    options.dir = dir.path();
    options.unprivileged = true;
    options.timeout_seconds = 30;
    return run(wine, wine_args, options);
}

Outcome run_under_wine(ScratchDir& dir, const char* name, const std::vector<std::string>& args,
                       RunOptions options) {
    return run_under_wine(dir, windows_program(name), args, options);
}

// herc.dat as something other than a disk file.
void make_no_disk_file(const std::string& what, const std::string& path) {
    if (what == "directory")
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    else if (what == "device")
        ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);
    else
        ASSERT_EQ(mkfifo(path.c_str(), 0666), 0);
}

// Whether a process of this session still runs (a zombie has ended).
bool any_alive_in_session(pid_t session) {
    DIR* proc = opendir("/proc");
    bool alive = false;
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue; // no process
        ProcessStat stat = process_stat(static_cast<pid_t>(atoi(entry->d_name)));
        if (stat.session == session && stat.state != 'Z' && stat.state != '?')
            alive = true;
    }
    if (proc)
        closedir(proc);
    return alive;
}

// dispset.exe on a console: Wine's console on a pseudo-terminal.
struct Console {
    ScratchDir dir;
    Terminal term;
    termios before{};
    std::string program; // as started: "dispset" or "uninstal"

    explicit Console(const std::optional<std::string>& herc, bool read_only = false) {
        if (herc)
            dir.put(*herc, read_only);
    }

    ::testing::AssertionResult start(const char* name = "dispset",
                                     const std::vector<std::string>& args = {}, int stdin_fd = -1,
                                     int stdout_fd = -1) {
        program = name;
        if (program == "dispset") {
            // Earlier output that leaves the cursor far from the top left.
            for (int r = 0; r < Terminal::rows - 1; ++r)
                term.show("left over from before, line " + std::to_string(r) + "\r\n");
            term.show("\x1b[12;40H");
        }
        before = term.settings();
        std::vector<std::string> wine_args = {dir.copy_program(windows_program(name))};
        wine_args.insert(wine_args.end(), args.begin(), args.end());
        term.start(wine, wine_args, dir.path(), true, stdin_fd, stdout_fd);
        return ::testing::AssertionSuccess();
    }

    // The prompt with the digit behind it, then the terminal in key mode: Wine's
    // console takes it there only once the program first asks for a key, a
    // moment after the prompt shows, and a key sent before is echoed and kept
    // for a line that never comes.
    ::testing::AssertionResult at_prompt() {
        if (!term.wait_until([&] { return prompt_with_digit(term.row(prompt_row)); }, 20000))
            return ::testing::AssertionFailure() << "no prompt:\n" << term.screen();
        if (!term.wait_for_key_mode(20000))
            return ::testing::AssertionFailure() << "the terminal never in key mode";
        return ::testing::AssertionSuccess();
    }

    void expect_menu(const std::string& before_first_row = "") const {
        ::expect_menu(term, before_first_row);
    }

    void expect_prompt(const std::string& after_prompt, int cursor_column) const {
        ::expect_prompt(term, after_prompt, cursor_column);
    }

    // Wine's console host puts the terminal's settings back as the program
    // ends, and may do so a moment after the program's own process has gone:
    // the settings are read once every process of the program's session has
    // ended (or after ten seconds). One that still waits is that failure alone.
    int finish() {
        pid_t session = term.pid();
        int status = term.wait_exit(20000);
        if (status == -1) {
            ADD_FAILURE() << program << ".exe still runs:\n" << term.screen();
            return status;
        }
        term.wait_until([&] { return !any_alive_in_session(session); }, 10000);
        EXPECT_TRUE(same_settings(before, term.settings())) << "terminal settings not restored";
        return status;
    }
};

TEST(WindowsDispset, ShowsTheMenuAndTakesEachKey) {
    struct Case {
        std::string herc;
        char digit;
        const char* key;
        std::string after;
        std::string shown;
        int exit_code;
    } cases[] = {
        {bytes({0x03, 0x77}), '2', "0", bytes({0x02, 0x77}), "0", 0},
        {bytes({0x03}), '2', "1", bytes({0x01}), "1", 0},
        {bytes({0x01}), '1', "2", bytes({0x03}), "2", 1},
        {bytes({0x01}), '1', "3", bytes({0x04}), "3", 1},
        {bytes({0x04}), '3', "\r", bytes({0x04}), "3", 1},
        {bytes({0x02}), '0', "\r", bytes({0x02}), "0", 0},
        {bytes({0xFF}), '.', "\r", bytes({0xFF}), ".", 1},
        {"", '/', "\r", bytes({0x00}), "/", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("herc.dat " + ::testing::PrintToString(c.herc) + ", key " +
                     ::testing::PrintToString(std::string(c.key)));
        Console con(c.herc);
        ASSERT_TRUE(con.start());
        ASSERT_TRUE(con.at_prompt());
        con.expect_menu();
        con.expect_prompt(std::string(1, c.digit), digit_column);
        con.term.send(c.key);
        EXPECT_EQ(exit_code(con.finish()), c.exit_code);
        EXPECT_EQ(con.dir.get(), c.after);
        EXPECT_EQ(con.term.row(prompt_row), prompt + c.shown);
    }
}

// A code whose character 2Fh above is a control character shows that
// character's code page 437 glyph on the console; what reaches the terminal
// behind Wine's console is the glyph, in UTF-8 where the locale's character
// set is UTF-8 and as a ? where it is ASCII, never the control itself (ESC,
// SO). The test sets the locale, so that the machine's own decides nothing.
TEST(WindowsDispset, AControlCharacterIsShownAsItsGlyph) {
    const struct {
        unsigned char code;
        char control;
        const char* glyph;
    } cases[] = {{0xEC, '\x1b', "\u2190"}, {0xDF, '\x0e', "\u266B"}, {0xDE, '\r', "\u266A"}};
    for (const auto& [locale, utf8] : {std::pair{"C.UTF-8", true}, {"C", false}})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(locale) + ", code " + std::to_string(c.code));
            Console con(bytes({c.code}));
            {
                EnvironmentSetting all("LC_ALL", locale);
                EnvironmentSetting ctype("LC_CTYPE", locale);
                EnvironmentSetting lang("LANG", locale);
                ASSERT_TRUE(con.start());
            }
            ASSERT_TRUE(con.at_prompt());
            con.term.send("\r");
            EXPECT_EQ(exit_code(con.finish()), 1);
            EXPECT_EQ(con.dir.get(), bytes({c.code}));
            std::string out = con.term.received();
            std::string after_prompt = out.substr(out.rfind("selection. -") + 12);
            std::string glyph = utf8 ? c.glyph : "?";
            EXPECT_NE(after_prompt.find(glyph), std::string::npos)
                << ::testing::PrintToString(after_prompt);
            if (c.control != '\r') {
                EXPECT_EQ(after_prompt.find(std::string(1, c.control) + glyph), std::string::npos);
                EXPECT_EQ(after_prompt.find(c.control == '\x1b' ? "\x1b\x1b" : "\x0e"),
                          std::string::npos)
                    << ::testing::PrintToString(after_prompt);
            }
            EXPECT_EQ(con.term.cursor_row(), prompt_row);
        }
}

TEST(WindowsDispset, IgnoresEveryOtherKey) {
    Console con(bytes({0x04, 0x55}));
    ASSERT_TRUE(con.start());
    ASSERT_TRUE(con.at_prompt());
    const struct {
        const char* name;
        const char* sent;
    } keys[] = {
        {"4", "4"},
        {"a", "a"},
        {"Shift-A", "A"},
        {"Esc", "\x1b"},
        {"Up", "\x1b[A"},
        {"Left", "\x1b[D"},
        {"F1", "\x1bOP"},
        {"F5", "\x1b[15~"},
        {"Insert", "\x1b[2~"},
        {"Delete", "\x1b[3~"},
        {"Tab", "\t"},
        {"9", "9"},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        con.term.send(key.sent);
        con.term.settle(200);
        ASSERT_TRUE(con.term.running());
        con.expect_prompt("3", digit_column);
        EXPECT_EQ(con.dir.get(), bytes({0x04, 0x55}));
    }
    con.term.send("1");
    EXPECT_EQ(exit_code(con.finish()), 0);
    EXPECT_EQ(con.dir.get(), bytes({0x01, 0x55}));
}

// Alt with a digit has no ASCII code, as on DOS: it selects nothing.
TEST(WindowsDispset, AltWithADigitSelectsNothing) {
    Console con(bytes({0x01, 0x31}));
    ASSERT_TRUE(con.start());
    ASSERT_TRUE(con.at_prompt());
    con.term.send("\x1b"
                  "2");
    con.term.settle(300);
    ASSERT_TRUE(con.term.running());
    con.expect_prompt("1", digit_column);
    EXPECT_EQ(con.dir.get(), bytes({0x01, 0x31}));
    con.term.send("2");
    EXPECT_EQ(exit_code(con.finish()), 1);
    EXPECT_EQ(con.dir.get(), bytes({0x03, 0x31}));
}

TEST(WindowsDispset, HercDatThatCannotBeWrittenOrOpened) {
    {
        SCOPED_TRACE("read only");
        Console con(bytes({0x02, 0x09}), true);
        ASSERT_TRUE(con.start());
        ASSERT_TRUE(con.at_prompt());
        con.expect_prompt("0", digit_column);
        con.term.send("3");
        EXPECT_EQ(exit_code(con.finish()), 1);
        EXPECT_EQ(con.term.row(prompt_row), prompt + "333");
        EXPECT_EQ(con.dir.get(), bytes({0x02, 0x09}));
    }
    {
        SCOPED_TRACE("missing, in a folder that Wine's user may write to");
        Console con(std::nullopt);
        ASSERT_EQ(chmod(con.dir.path().c_str(), 0777), 0);
        ASSERT_TRUE(con.start());
        ASSERT_TRUE(con.at_prompt());
        con.expect_menu("33");
        con.expect_prompt("/", digit_column);
        con.term.send("2");
        EXPECT_EQ(exit_code(con.finish()), 1);
        EXPECT_EQ(con.term.row(prompt_row), prompt + "233");
        EXPECT_EQ(con.dir.get(), std::nullopt);
    }
}

// Wine turns the terminal's Ctrl-C into a control event, and keeps the
// terminal's ISIG on, so the key 03h does not arrive here.
TEST(WindowsDispset, CtrlCEndsItWithoutWriting) {
    Console con(bytes({0x04}));
    ASSERT_TRUE(con.start());
    ASSERT_TRUE(con.at_prompt());
    con.term.send("\x03");
    EXPECT_EQ(exit_code(con.finish()), ended_by_control_c);
    EXPECT_EQ(con.dir.get(), bytes({0x04}));
}

// Key events that a pseudo-terminal cannot send, written into the console's
// input by console_input.exe before dispset.exe starts in the same console, as
// a keyboard puts them there: Alt held while digits are typed on the keypad
// (the character comes with Alt's release), characters outside ASCII, a key
// going up alone. The tool also reads the console's input mode before, while
// and after dispset.exe runs: processed input stays on while it runs, so that
// Ctrl-C is the console's own event, which the batch file's cmd.exe gets too
// (a program that cmd.exe starts under Wine gets no keys from a terminal, so
// that cannot be seen here); virtual-terminal input, which an earlier program
// may have left on, is off while it waits (Wine hands over key events either
// way, so only the mode tells); and the mode from before is there afterwards.
// A console input mode by the names of its bits: "processed input, echo".
std::string input_mode_named(unsigned mode) {
    static const char* const names[] = {
        "processed input",
        "line input",
        "echo",
        "window input",
        "mouse input",
        "insert",
        "quick edit",
        "extended flags",
        "auto position",
        "virtual-terminal input",
    };
    std::string named;
    for (unsigned bit = 0; bit < 32; ++bit) {
        if (!(mode & (1u << bit)))
            continue;
        named += named.empty() ? "" : ", ";
        named += bit < std::size(names) ? names[bit] : "bit " + std::to_string(bit);
    }
    return named.empty() ? "nothing" : named;
}

TEST(WindowsDispset, KeyEventsAsAKeyboardWritesThem) {
    const unsigned processed_input = 0x1, line_input = 0x2, echo_input = 0x4,
                   virtual_terminal_input = 0x200;
    const unsigned asked_for = processed_input | line_input | echo_input | virtual_terminal_input;
    const struct {
        const char* name;
        std::vector<std::string> events;
        std::string after;
        std::string shown;
        int exit_code;
    } cases[] = {
        {"Alt with keypad 5 0",
         {"d12:0:2", "d65:0:2", "u65:0:2", "d60:0:2", "u60:0:2", "u12:32"},
         bytes({0x03}),
         "2",
         1},
        {"full-width 0, subscript 2, full-width 2, then 3",
         {"de7:ff10", "ue7:ff10", "de7:2082", "ue7:2082", "de7:ff12", "ue7:ff12", "d33:33",
          "u33:33"},
         bytes({0x04}),
         "3",
         1},
        {"Enter going up alone, then 1", {"u0d:d", "d31:31", "u31:31"}, bytes({0x01}), "1", 0},
        {"virtual-terminal input left on, F5, then 0",
         {"+200", "d74:0", "u74:0", "d30:30", "u30:30"},
         bytes({0x02}),
         "0",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        dir.put(bytes({0xFF}));
        put_exe(dir, windows_program("dispset"));
        std::vector<std::string> args = {dir.copy_program(windows_tool("console_input"))};
        args.insert(args.end(), c.events.begin(), c.events.end());
        args.insert(args.end(), {"--", "dispset.exe"});
        EXPECT_EQ(chmod(dir.path().c_str(), 0777), 0); // for mode.txt
        Terminal term;
        term.start(wine, args, dir.path(), true);
        int status = term.wait_exit(20000);
        ASSERT_NE(status, -1) << "still running:\n" << term.screen();
        EXPECT_EQ(exit_code(status), c.exit_code);
        EXPECT_EQ(dir.get(), c.after);
        EXPECT_EQ(term.row(prompt_row), prompt + c.shown);

        unsigned before = 0, during = 0, after = 0;
        std::string modes = dir.get("mode.txt").value_or("");
        ASSERT_EQ(sscanf(modes.c_str(), "%x %x %x", &before, &during, &after), 3) << modes;
        EXPECT_TRUE(after == before)
            << "the console's input mode afterwards has off what was on before: "
            << input_mode_named(before & ~after)
            << "; on what was off: " << input_mode_named(after & ~before);
        if (c.events.front() == "+200") {
            EXPECT_TRUE(before & virtual_terminal_input)
                << "virtual-terminal input not left on before; the mode: "
                << input_mode_named(before);
        }
        EXPECT_TRUE((during & asked_for) == processed_input)
            << "while it waits, of line input, echo, processed and virtual-terminal input: "
            << input_mode_named(during & asked_for) << "; expected processed input alone";
    }
}

// From a pipe each byte is a key, and the output holds exactly what was shown.
TEST(WindowsDispset, ThroughPipesTheOutputHoldsExactlyTheBytesShown) {
    struct Case {
        std::optional<std::string> herc;
        std::string keys;
        std::string out;
        std::optional<std::string> after;
        int exit_code;
    } cases[] = {
        {bytes({0x01}), "2", dispset_menu + "1\b2", bytes({0x03}), 1},
        {bytes({0x03}), "x4\n", dispset_menu + "2\b", bytes({0x03}), 1},
        {bytes({0xFF}), "\r", dispset_menu + ".\b", bytes({0xFF}), 1},
        {"", "0", dispset_menu + "/\b0", bytes({0x02}), 0},
        {std::nullopt, "3", "33" + dispset_menu + "/\b333", std::nullopt, 1},
        {bytes({0x02}), "a9", dispset_menu + "0\b", bytes({0x02}), 2},
        // A control character goes out as the byte itself, not as a glyph.
        {bytes({0xDF}), "\r", dispset_menu + "\x0e\b", bytes({0xDF}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("keys " + ::testing::PrintToString(c.keys));
        ScratchDir dir;
        if (c.herc)
            dir.put(*c.herc);
        RunOptions options;
        options.input = c.keys;
        Outcome o = run_under_wine(dir, "dispset", {"ignored"}, options);
        EXPECT_TRUE(o.exited_with(c.exit_code));
        EXPECT_EQ(o.out, c.out);
        EXPECT_EQ(o.err, c.exit_code == 2 ? "no key: standard input has ended\n" : "");
        EXPECT_EQ(dir.get(), c.after);
    }
}

// A write to herc.dat that reports success with fewer bytes written than
// asked, as a write may that finds no room, has failed: 33, and herc.dat as
// it was (short_write.exe is dispset with such a WriteFile in front).
TEST(WindowsDispset, AShortWriteShowsThirtyThree) {
    ScratchDir dir;
    dir.put(bytes({0x01, 0x07}));
    RunOptions options;
    options.input = "2";
    Outcome o = run_under_wine(dir, windows_tool("short_write"), {}, options);
    EXPECT_TRUE(o.exited_with(1));
    EXPECT_EQ(o.out, dispset_menu + "1\b233");
    EXPECT_EQ(dir.get(), bytes({0x01, 0x07}));
}

// No key before the input ends or fails, as on the host: a pipe whose writer
// has gone (a pipe of Windows' own, made by pipe_input.exe, where a read past
// the end fails with ERROR_BROKEN_PIPE) has ended; a read that fails (from a
// directory, or from a file open for writing alone) cannot be read. Each says
// so, and herc.dat stays.
TEST(WindowsDispset, InputEndingBeforeASelectionWritesNothing) {
    const std::string ended = "no key: standard input has ended\n";
    const std::string unreadable = "no key: standard input cannot be read\n";
    const struct {
        const char* name;
        const char* pipe_keys; // through pipe_input.exe; else stdin opened so:
        int open_flags;
        std::string err;
    } cases[] = {
        {"a pipe whose writer has gone", "-", 0, ended},
        {"no selection key, then the writer gone", "a4x9", 0, ended},
        {"a directory", nullptr, O_RDONLY | O_DIRECTORY, unreadable},
        {"a file open for writing alone", nullptr, O_WRONLY, unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        dir.put(bytes({0x02}));
        dir.put("", false, "written");
        Outcome o;
        if (c.pipe_keys) {
            put_exe(dir, windows_program("dispset"));
            o = run_under_wine(dir, windows_tool("pipe_input"), {c.pipe_keys, "dispset.exe"},
                               RunOptions());
        } else {
            std::string what = c.open_flags & O_DIRECTORY ? dir.path() : dir / "written";
            RunOptions options;
            options.stdin_fd = open(what.c_str(), c.open_flags);
            ASSERT_GE(options.stdin_fd, 0);
            o = run_under_wine(dir, "dispset", {}, options);
            close(options.stdin_fd);
        }
        EXPECT_TRUE(o.exited_with(2));
        EXPECT_EQ(o.out, dispset_menu + "0\b");
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(dir.get(), bytes({0x02}));
    }
}

// The cases of tests/dispchk_cases.txt that Windows runs.
TEST(WindowsDispchk, ExitCodeTellsWhetherAChoiceIsRecorded) {
    for (const DispchkCase& c : dispchk_cases()) {
        if (c.windows < 0)
            continue;
        SCOPED_TRACE(c.line);
        ScratchDir dir;
        if (c.kind == "file")
            dir.put(c.herc, c.read_only);
        else if (c.kind != "missing")
            make_no_disk_file(c.kind == "fifo" ? "FIFO" : c.kind, dir / "herc.dat");
        ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0); // so that a file could be created
        Outcome o = run_under_wine(dir, "dispchk", {}, RunOptions());
        EXPECT_TRUE(o.exited_with(c.windows));
        EXPECT_EQ(o.out, "");
        if (c.kind == "file") {
            EXPECT_EQ(dir.get(), c.herc);
        } else if (c.kind == "missing") {
            EXPECT_EQ(dir.get(), std::nullopt);
        }
    }
}

// A ReadFile of herc.dat that fails (Wine's read put in front of by a library
// that fails it with EIO, which Wine reports as ERROR_NOT_READY): dispchk
// counts no choice recorded, whatever the file holds, and dispset shows the
// code 00h as a slash, unreported; the same files read as usual are the
// controls.
TEST(WindowsDispchk, AReadThatFailsRecordsNoChoice) {
    for (const ReadCase& c : read_cases) {
        SCOPED_TRACE(::testing::PrintToString(c.herc) + (c.read_fails ? ", read fails" : ""));
        ScratchDir dir;
        dir.put(c.herc);
        std::optional<PreloadedLibrary> fault;
        if (c.read_fails)
            fault.emplace(dir, READ_FAILS);
        EXPECT_TRUE(run_under_wine(dir, "dispchk", {}, RunOptions()).exited_with(c.exit_code));
        EXPECT_EQ(dir.get(), c.herc);
    }
    ScratchDir dir;
    dir.put(bytes({0x03, 0x07}));
    RunOptions options;
    options.input = "1";
    PreloadedLibrary fault(dir, READ_FAILS);
    Outcome o = run_under_wine(dir, "dispset", {}, options);
    EXPECT_TRUE(o.exited_with(0));
    EXPECT_EQ(o.out, dispset_menu + "/\b1");
    EXPECT_EQ(dir.get(), bytes({0x01, 0x07}));
}

// A herc.dat that is no disk file cannot be opened, and is never written.
TEST(WindowsDispset, HercDatThatIsNoDiskFileCannotBeOpened) {
    for (const std::string what : {"directory", "device", "FIFO"}) {
        SCOPED_TRACE("herc.dat a " + what);
        ScratchDir dir;
        make_no_disk_file(what, dir / "herc.dat");
        RunOptions options;
        options.input = "1";
        Outcome o = run_under_wine(dir, "dispset", {}, options);
        EXPECT_TRUE(o.exited_with(0));
        EXPECT_EQ(o.out, "33" + dispset_menu + "/\b133");
    }
}

// Started without a standard handle: herc.dat is read and written only as
// the keys say, and a missing standard input is no key.
TEST(WindowsPrograms, MissingStandardHandles) {
    const struct {
        const char* name;
        void (*close_them)();
        const char* program;
        std::vector<std::string> args;
        int exit_code;
        std::string after;
    } cases[] = {
        {"dispset <&-", [] { close(0); }, "dispset", {}, 2, bytes({0x03, 0x30, 0x31})},
        {"dispset >&-", [] { close(1); }, "dispset", {}, 0, bytes({0x02, 0x30, 0x31})},
        {"dispchk <&- >&- 2>&-",
         [] {
             close(0);
             close(1);
             close(2);
         },
         "dispchk",
         {},
         1,
         bytes({0x03, 0x30, 0x31})},
        {"uninstal c: <&-", [] { close(0); }, "uninstal", {"c:"}, 7, bytes({0x03, 0x30, 0x31})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        dir.put(bytes({0x03, 0x30, 0x31}));
        RunOptions options;
        options.input = "0";
        options.in_child = c.close_them;
        Outcome o = run_under_wine(dir, c.program, c.args, options);
        EXPECT_TRUE(o.exited_with(c.exit_code));
        EXPECT_EQ(dir.get(), c.after);
    }
}

// Started by a program that hands it no standard input handle at all (a
// null one, as Windows allows): the input has ended, and herc.dat stays.
TEST(WindowsDispset, WithoutAStandardInputHandleInputHasEnded) {
    ScratchDir dir;
    dir.put(bytes({0x03, 0x30, 0x31}));
    Outcome o = run_under_wine(dir, windows_tool("no_input"),
                               {dir.copy_program(windows_program("dispset"))}, RunOptions());
    EXPECT_TRUE(o.exited_with(2));
    EXPECT_EQ(o.err, "no key: standard input has ended\n");
    EXPECT_EQ(o.out, dispset_menu + "2\b");
    EXPECT_EQ(dir.get(), bytes({0x03, 0x30, 0x31}));
}

// The three programs beside a batch file, run by cmd.exe as an application's
// own procedures run them; standard input from /dev/null unless given.
Outcome run_in_cmd(ScratchDir& dir, const std::string& batch_file,
                   const std::vector<std::string>& args,
                   const std::optional<std::string>& input = std::nullopt) {
    for (const char* name : {"dispset", "dispchk", "uninstal"})
        put_exe(dir, windows_program(name));
    EXPECT_EQ(chmod(dir.path().c_str(), 0777), 0); // the batch file may write files there
    RunOptions options;
    options.dir = dir.path();
    options.unprivileged = true;
    options.timeout_seconds = 60;
    options.input = input;
    std::vector<std::string> command = {"cmd", "/c", batch_file};
    command.insert(command.end(), args.begin(), args.end());
    return run(wine, command, options);
}

// A batch file of these lines, with CR LF line ends, run by cmd.exe.
Outcome run_batch(ScratchDir& dir, const std::string& lines) {
    std::string batch;
    for (char c : lines)
        batch += c == '\n' ? std::string("\r\n") : std::string(1, c);
    dir.put(batch, false, "T.BAT");
    return run_in_cmd(dir, "T.BAT", {});
}

// Characters outside ASCII reach the check as they are, never as look-alikes
// of a drive letter, a colon or a quote: only c: itself is a bare drive.
TEST(WindowsUninstal, CharactersOutsideASCIIAreNoLookAlikes) {
    const struct {
        std::string argument;
        int exit_code;
    } cases[] = {
        {"c:", 7},
        {"\xc4\x89", 6},        // c with circumflex
        {"\xef\xbc\xa3:\\", 6}, // full-width C
        {"c\xef\xbc\x9a", 6},   // full-width colon
        {"\xef\xbc\x82"
         "c:",
         6}, // full-width quotation mark
        {"\xef\xbc\x82"
         "c:"
         "\xef\xbc\x82",
         6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("uninstal.exe " + ::testing::PrintToString(c.argument));
        ScratchDir dir;
        RunOptions options;
        options.in_child = [] { setenv("LC_ALL", "C.UTF-8", 1); };
        Outcome o = run_under_wine(dir, "uninstal", {c.argument}, options);
        EXPECT_TRUE(o.exited_with(c.exit_code));
    }
}

// A command line of 32,767 characters is more bytes in UTF-8 (up to three
// each): behind a program name of 11,000 characters outside ASCII, as a
// caller may give it, the argument is still found and judged.
TEST(WindowsUninstal, ArgumentBehindALongNameOutsideASCIIIsJudged) {
    const struct {
        const char* argument;
        int exit_code;
    } cases[] = {{"C:\\ZEMB", 6}, {"e:", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        ScratchDir dir;
        put_exe(dir, windows_program("uninstal"));
        Outcome o = run_under_wine(dir, windows_tool("long_name"),
                                   {"uninstal.exe", "11000", c.argument}, RunOptions());
        EXPECT_TRUE(o.exited_with(c.exit_code));
    }
}

// The exit codes of uninstal.exe for the command lines of
// tests/uninstal_cases.txt, as cmd.exe passes them on.
TEST(WindowsUninstal, ExitCodeFollowsTheFirstArgumentOfTheCommandLine) {
    struct Case {
        std::string arguments;
        int exit_code;
    };
    std::vector<Case> cases;
    for (const UninstalCase& c : uninstal_cases())
        if (c.cmd != "-")
            cases.push_back({c.typed.value_or(""), uninstal_exit_code(c.cmd)});
    std::string lines = "@echo off\n";
    for (const auto& c : cases)
        lines += "uninstal.exe " + c.arguments + "\necho %ERRORLEVEL% >> codes.txt\n";
    ScratchDir dir;
    Outcome o = run_batch(dir, lines);
    ASSERT_FALSE(o.timed_out);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out, "") << "nothing on standard output";
    std::string codes = dir.get("codes.txt").value_or("");
    size_t at = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("uninstal.exe " + c.arguments.substr(0, 40));
        size_t end = codes.find('\n', at);
        ASSERT_NE(end, std::string::npos) << codes;
        EXPECT_EQ(std::atoi(codes.substr(at, end - at).c_str()), c.exit_code);
        at = end + 1;
    }
}

// A text of uninstal as the rows of a screen.
std::vector<std::string> uninstal_rows(const std::string& outcome) {
    std::vector<std::string> rows;
    for (const std::string& line : text_lines("uninstal " + outcome))
        rows.push_back(without_trailing_blanks(line));
    return rows;
}
const std::vector<std::string> usage_rows = uninstal_rows("usage");
const std::vector<std::string> box_rows = uninstal_rows("box");

// The texts go to the console even with standard output redirected, and are
// not seen when standard input is a file opened for reading.
TEST(WindowsUninstal, TextsReachTheConsole) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const std::vector<std::string>* rows;
        bool input_from_file;
    } cases[] = {
        {"no argument", {}, &usage_rows, false},
        {"bare drive", {"E:\\"}, &box_rows, false},
        {"standard input a file", {"c:"}, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Console con(std::nullopt);
        con.dir.put("keys", false, "input");
        int output = open((con.dir / "stdout").c_str(), O_WRONLY | O_CREAT, 0666);
        int input = c.input_from_file ? open((con.dir / "input").c_str(), O_RDONLY) : -1;
        ASSERT_TRUE(con.start("uninstal", c.args, input, output));
        close(output);
        if (input >= 0)
            close(input);
        EXPECT_EQ(exit_code(con.finish()), 7);
        if (c.rows) {
            for (size_t r = 0; r < c.rows->size(); ++r)
                EXPECT_EQ(con.term.row(static_cast<int>(r)), (*c.rows)[r]);
        } else {
            EXPECT_EQ(con.term.screen(), std::string(Terminal::rows, '\n'));
        }
        EXPECT_EQ(con.dir.get("stdout"), "");
        EXPECT_EQ(con.dir.get("input"), "keys");
    }
}

// An application's batch file: check, choose, branch on the class, then vet
// the removal command's directory.
// A batch file that has echoed lines first, on a console: the menu starts at
// the top left all the same, on a cleared screen. The key is written into the
// console's input by console_input.exe, as a program that cmd.exe starts
// under Wine gets none from the terminal.
TEST(WindowsBatchFile, AfterEarlierOutputTheMenuStartsAtTheTopLeft) {
    ScratchDir dir;
    dir.put(bytes({0x03}));
    put_exe(dir, windows_program("dispset"));
    put_exe(dir, windows_tool("console_input"));
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0); // for console_input's mode.txt
    dir.put("@echo off\r\n"
            "echo earlier line one\r\n"
            "echo earlier line two\r\n"
            "echo earlier line three\r\n"
            "console_input.exe d31:31 u31:31 -- dispset.exe\r\n"
            "echo  chose %ERRORLEVEL%\r\n",
            false, "T.BAT");
    Terminal term;
    term.start(wine, {"cmd", "/c", "T.BAT"}, dir.path(), true);
    ASSERT_NE(term.wait_exit(30000), -1) << "still running:\n" << term.screen();
    size_t earlier = term.received().find("earlier line three");
    ASSERT_NE(earlier, std::string::npos) << "the earlier lines never showed";
    EXPECT_LT(earlier, term.received().find("Display types:"));
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(term.row(r), menu_rows[r]);
    EXPECT_EQ(term.row(prompt_row), prompt + "1 chose 0");
    EXPECT_EQ(term.screen().find("earlier"), std::string::npos) << term.screen();
    EXPECT_EQ(dir.get(), bytes({0x01}));
}

TEST(WindowsBatchFile, BranchesOnEachProgramsErrorlevel) {
    ScratchDir dir;
    dir.put(bytes({0xFF}));
    dir.put("2", false, "keys.txt");
    Outcome o = run_batch(dir, "@echo off\n"
                               "dispchk.exe\n"
                               "IF ERRORLEVEL 1 GOTO chosen\n"
                               "echo no display chosen yet\n"
                               "dispset.exe < keys.txt > menu.txt\n"
                               "IF ERRORLEVEL 1 GOTO ega_vga\n"
                               "echo drivers for CGA and Hercules\n"
                               "GOTO chosen\n"
                               ":ega_vga\n"
                               "echo drivers for EGA and VGA\n"
                               ":chosen\n"
                               "dispchk.exe\n"
                               "IF ERRORLEVEL 1 echo a display is recorded\n"
                               "uninstal.exe c:\n"
                               "IF ERRORLEVEL 7 echo refused: c:\n"
                               "uninstal.exe C:\\ZEMB\n"
                               "IF ERRORLEVEL 7 GOTO end\n"
                               "IF ERRORLEVEL 6 echo would remove C:\\ZEMB\n"
                               ":end\n");
    EXPECT_FALSE(o.timed_out);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out, "no display chosen yet\r\n"
                     "drivers for EGA and VGA\r\n"
                     "a display is recorded\r\n"
                     "refused: c:\r\n"
                     "would remove C:\\ZEMB\r\n");
    EXPECT_EQ(dir.get(), bytes({0x03}));
    EXPECT_EQ(dir.get("menu.txt"), dispset_menu + ".\b2");
}

std::string example_file(const char* name) {
    std::ifstream example(std::string(EXAMPLES_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(example), {});
}

// INSTALL.BAT through pipes, in the application's directory with the
// NOCHOICE.DAT it ships, on the cases that install.sh runs on too, and on
// input that ends before a key: each takes the branch of what DISPCHK finds
// recorded after DISPSET.
TEST(WindowsBatchFile, InstallTakesTheBranchOfWhatIsRecorded) {
    std::vector<InstallCase> cases = install_cases();
    cases.push_back({"input that ends", bytes({0xFF}), true, "", bytes({0xFF}), "none"});
    for (const InstallCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        if (c.before)
            dir.put(*c.before, !c.writable);
        dir.put(example_file("INSTALL.BAT"), false, "INSTALL.BAT");
        dir.put(example_file("NOCHOICE.DAT"), false, "NOCHOICE.DAT");
        Outcome o = run_in_cmd(dir, "INSTALL.BAT", {}, c.key);
        EXPECT_FALSE(o.timed_out);
        std::string said = installer_says(c.says, true) + "\r\n";
        if (c.key) {
            std::string echo = *c.key == "\r" ? "" : *c.key;
            std::string failure = c.writable ? "" : "33";
            said = dispset_menu + ".\b" + echo + failure + "\r\n" + said;
        }
        EXPECT_EQ(o.out, said);
        EXPECT_EQ(dir.get(), c.after);
    }
}

// INSTALL.BAT run from where the zip puts it, HERC\\EXAMPLES, in the
// application's directory: it takes the NOCHOICE.DAT beside it, and where that
// is missing too it says what to copy where and asks nothing.
TEST(WindowsBatchFile, InstallFromTheZipsFolder) {
    for (bool beside : {true, false}) {
        SCOPED_TRACE(beside ? "NOCHOICE.DAT beside it" : "no NOCHOICE.DAT");
        ScratchDir dir;
        ASSERT_EQ(mkdir((dir / "HERC").c_str(), 0777), 0);
        ASSERT_EQ(mkdir((dir / "HERC/EXAMPLES").c_str(), 0777), 0);
        dir.put(example_file("INSTALL.BAT"), false, "HERC/EXAMPLES/INSTALL.BAT");
        if (beside)
            dir.put(example_file("NOCHOICE.DAT"), false, "HERC/EXAMPLES/NOCHOICE.DAT");
        Outcome o = run_in_cmd(dir, "HERC\\EXAMPLES\\INSTALL.BAT", {}, "2");
        EXPECT_FALSE(o.timed_out);
        if (beside) {
            EXPECT_EQ(o.out, dispset_menu + ".\b2\r\n" + installer_says("egavga", true) + "\r\n");
            EXPECT_EQ(dir.get(), bytes({0x03}));
        } else {
            EXPECT_EQ(o.out, text_shown("INSTALL.BAT without NOCHOICE.DAT"));
            EXPECT_EQ(dir.get(), std::nullopt);
        }
    }
}

// REMOVE.BAT called from a batch file as an application's removal procedure
// would call it, on the cases that remove.sh runs on too, from the root of C:
// or a folder below it: C: holds an application's folder, ZEMB (herc.dat,
// SUB), OTHER, which holds none, and C:\Program Files\Zemb, which holds one.
// uninstal's texts go to handle 0, so a refusal shows as "Nothing removed."
// alone.
TEST(WindowsBatchFile, RemoveStopsOnWhatMustNotBeRemoved) {
    const std::string drive_c = wine_session + "/wine/drive_c";
    const char* const made[] = {"ZEMB", "OTHER", "Program Files/Zemb"};
    for (const char* folder : made)
        ASSERT_FALSE(std::filesystem::exists(drive_c + "/" + folder)) << folder;
    struct Cleanup {
        const std::string& drive_c;
        ~Cleanup() {
            std::filesystem::remove_all(drive_c + "/ZEMB");
            std::filesystem::remove_all(drive_c + "/OTHER");
            std::filesystem::remove_all(drive_c + "/Program Files/Zemb");
        }
    } cleanup{drive_c};
    for (const char* folder : {"ZEMB/SUB", "OTHER", "Program Files/Zemb"})
        std::filesystem::create_directories(drive_c + "/" + folder);
    for (const char* file : {"ZEMB/herc.dat", "Program Files/Zemb/herc.dat"})
        std::ofstream(drive_c + "/" + file, std::ios::binary) << '\x01';

    std::vector<RemoveCase> cases;
    std::string lines = "@echo off\nset PATH=%~dp0;%PATH%\n";
    for (const RemoveCase& c : remove_cases()) {
        if (c.cmd == "-")
            continue;
        cases.push_back(c);
        std::string from = c.from == "top"   ? "C:\\"
                           : c.from == "app" ? "C:\\ZEMB"
                                             : "C:\\ZEMB\\SUB";
        lines += "echo ---\ncd /d " + from + "\ncall \"%~dp0REMOVE.BAT\"" +
                 (c.typed ? " " + *c.typed : "") + "\n";
    }
    ScratchDir dir;
    dir.put(example_file("REMOVE.BAT"), false, "REMOVE.BAT");
    Outcome o = run_batch(dir, lines);
    EXPECT_FALSE(o.timed_out);
    EXPECT_EQ(o.err, "");
    std::vector<std::string> said;
    for (size_t at = o.out.find("---\r\n"); at != std::string::npos;) {
        size_t next = o.out.find("---\r\n", at + 5);
        said.push_back(o.out.substr(at + 5, next == std::string::npos ? next : next - at - 5));
        at = next;
    }
    ASSERT_EQ(said.size(), cases.size()) << o.out;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        std::string outcome = cases[i].cmd == "removes" ? "removes" : "refused";
        // %1 as cmd.exe hands it on: the first word, quotation marks and all.
        std::string typed = cases[i].typed.value_or("");
        size_t end = 0;
        for (bool quoted = false; end < typed.size() && (quoted || typed[end] != ' '); ++end)
            quoted ^= typed[end] == '"';
        std::string expected = remover_says(outcome, typed.substr(0, end)) + "\r\n";
        EXPECT_EQ(said[i], expected);
    }
}

} // namespace
