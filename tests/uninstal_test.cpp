// uninstal: its exit codes, and its texts on handle 0 exactly as the console gets them.
#include "support.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string usage = uninstal_text("usage");
const std::string reminder = uninstal_text("box");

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

// The cases of tests/uninstal_cases.txt, each typed as the one argument; and
// further arguments, which are ignored.
TEST(Uninstal, ExitCodeAndTextFollowTheFirstArgument) {
    struct Case {
        std::string name;
        std::vector<std::string> args;
        std::string outcome;
    };
    std::vector<Case> cases = {
        {"c: then d:", {"c:", "d:"}, "box"},
        {"zemb then c:", {"zemb", "c:"}, "silent"},
    };
    for (const UninstalCase& c : uninstal_cases()) {
        if (c.host == "-")
            continue;
        std::vector<std::string> args;
        if (c.typed)
            args.push_back(*c.typed);
        cases.push_back({c.line, args, c.host});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer a = ask(c.args);
        EXPECT_TRUE(a.outcome.exited_with(uninstal_exit_code(c.outcome)));
        EXPECT_EQ(a.console, uninstal_text(c.outcome));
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
