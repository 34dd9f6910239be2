// uninstal: its exit codes, and its texts on handle 0 exactly as the console gets them.
#include "support.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string usage = "* To uninstall the Zembrolar program from your hard disk,    \r\n"
                          "* you must specify the hard disk drive label followed by the      \r\n"
                          "* subdirectory name where the program has been installed.         \r\n"
                          "* For example if the program was installed on your C drive into   \r\n"
                          "* a subdirectory called ZEMB you would type UNINSTAL C:\\ZEMB     \r\n"
                          "* See the hard disk installation instructions in your manual for  \r\n"
                          "* more information.                                               \r\n";

const std::string reminder =
    "******************************************************************\r\n"
    "*  You must specify the subdirectory name where the program has  *\r\n"
    "*  been installed.  For example, UNINSTAL C:\\ZEMB                *\r\n"
    "******************************************************************\r\n"
    "     \r\n";

struct Answer {
    std::string console; // what went out through handle 0
    Outcome outcome;
};

// Runs uninstal with a socket as handle 0, so that what it writes there can be read back.
Answer ask(const std::vector<std::string>& args) {
    int pair[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    RunOptions options;
    options.stdin_fd = pair[1];
    Answer answer;
    answer.outcome = run(program_path("uninstal"), args, options);
    close(pair[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(pair[0], buffer, sizeof buffer)) > 0)
        answer.console.append(buffer, static_cast<size_t>(n));
    close(pair[0]);
    return answer;
}

TEST(Uninstal, ExitCodeAndTextFollowTheFirstArgument) {
    struct Case {
        std::vector<std::string> args;
        const std::string* text; // nullptr: nothing written
        int exit_code;
    } cases[] = {
        {{}, &usage, 7},
        {{"c:"}, &reminder, 7},
        {{"C:"}, &reminder, 7},
        {{"c"}, &reminder, 7},
        {{"C"}, &reminder, 7},
        {{"c:\\"}, &reminder, 7},
        {{"C:\\"}, &reminder, 7},
        {{"d:"}, &reminder, 7},
        {{"D:"}, &reminder, 7},
        {{"d"}, &reminder, 7},
        {{"D"}, &reminder, 7},
        {{"d:\\"}, &reminder, 7},
        {{"D:\\"}, &reminder, 7},
        {{"e:"}, &reminder, 7},
        {{"E:"}, &reminder, 7},
        {{"e"}, &reminder, 7},
        {{"E"}, &reminder, 7},
        {{"e:\\"}, &reminder, 7},
        {{"E:\\"}, &reminder, 7},
        {{"c:", "d:"}, &reminder, 7},
        {{"C:\\ZEMB"}, nullptr, 6},
        {{"c:\\zemb"}, nullptr, 6},
        {{"zemb"}, nullptr, 6},
        {{"F:"}, nullptr, 6},
        {{"a:"}, nullptr, 6},
        {{"c:/"}, nullptr, 6},
        {{"c:\\\\"}, nullptr, 6},
        {{""}, nullptr, 6},
        {{"c: "}, nullptr, 6},
        {{"cc"}, nullptr, 6},
        {{"c\x1a"}, nullptr, 6}, // only A to Z fold: 1Ah | 20h would be a colon
        {{"\xC3:"}, nullptr, 6}, // no folding above 7Fh
        {{"\xE3"}, nullptr, 6},
        {{"zemb", "c:"}, nullptr, 6},
        // Quotation marks that a command-line split leaves around a bare drive:
        // "c:\" comes out of it as c:".
        {{"c:\""}, &reminder, 7},
        {{"C:\\\""}, &reminder, 7},
        {{"\"c:\\\""}, &reminder, 7},
        {{"\"d:\\\""}, &reminder, 7},
        {{"\"e:\""}, &reminder, 7},
        {{"\"\"c\"\""}, &reminder, 7},
        {{"\"\""}, nullptr, 6},
        {{"\"C:\\ZEMB\\\""}, nullptr, 6},
        {{"c\":"}, nullptr, 6},
        // The blanks before a redirection, which the quote left open takes in:
        // UNINSTAL "c:\" >NUL gives c:" and a blank.
        {{"c:\" "}, &reminder, 7},
        {{"C:\\\" \t "}, &reminder, 7},
        // And the next arguments: UNINSTAL "c:\" /Q gives c:" /Q.
        {{"c:\" x"}, &reminder, 7},
        {{"c:\"\tx"}, &reminder, 7},
        {{"C:\\\"\" /Q"}, &reminder, 7},
        {{"c:\"foo"}, nullptr, 6},
        {{"c:\"foo\" x"}, nullptr, 6},
        {{"c:\\."}, nullptr, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        Answer a = ask(c.args);
        EXPECT_TRUE(a.outcome.exited_with(c.exit_code));
        EXPECT_EQ(a.console, c.text ? *c.text : "");
        EXPECT_EQ(a.outcome.out, "");
        EXPECT_EQ(a.outcome.err, "");
    }
}

TEST(Uninstal, TextReachesTheTerminalThroughHandleZero) {
    for (const auto& [arg, text] :
         {std::pair<const char*, const std::string*>{nullptr, &usage}, {"E:\\", &reminder}}) {
        SCOPED_TRACE(arg ? arg : "no argument");
        ScratchDir dir;
        Terminal term;
        termios raw = term.settings();
        cfmakeraw(&raw); // the bytes as written, with no CR added by the terminal
        term.set_settings(raw);
        int output = open((dir / "stdout").c_str(), O_WRONLY | O_CREAT, 0644);
        std::vector<std::string> args;
        if (arg)
            args.push_back(arg);
        term.start(program_path("uninstal"), args, dir.path(), false, -1, output);
        close(output);
        int status = term.wait_exit();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 7);
        EXPECT_EQ(term.received(), *text);
        EXPECT_EQ(dir.get("stdout"), "");
    }
}

// A pipe that nobody reads refuses the write (EPIPE, with SIGPIPE at its
// default): the text is not seen, and the exit code is 7 all the same.
TEST(Uninstal, HandleZeroPipeWithNoReaderStillExitsSeven) {
    for (const char* arg : {"c:", ""}) {
        SCOPED_TRACE(arg);
        int pipe_ends[2];
        ASSERT_EQ(pipe(pipe_ends), 0);
        close(pipe_ends[0]);
        RunOptions options;
        options.stdin_fd = pipe_ends[1];
        std::vector<std::string> args;
        if (*arg)
            args.push_back(arg);
        Outcome o = run(program_path("uninstal"), args, options);
        close(pipe_ends[1]);
        EXPECT_TRUE(o.exited_with(7));
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, "");
    }
}

TEST(Uninstal, HandleZeroReadOnlyShowsNothingAndStillExitsSeven) {
    ScratchDir dir;
    dir.put("keys", false, "input");
    int input = open((dir / "input").c_str(), O_RDONLY);
    Terminal term;
    term.start(program_path("uninstal"), {"c:"}, dir.path(), false, input);
    close(input);
    int status = term.wait_exit();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    EXPECT_EQ(term.received(), "");
    EXPECT_EQ(dir.get("input"), "keys");
}

} // namespace
