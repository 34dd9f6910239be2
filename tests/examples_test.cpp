// The example shell scripts that ship with the programs, run with sh as an
// application's installer and removal procedure would run them, on a
// terminal where a key is needed.
#include "support.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The programs as installed: on PATH.
const bool programs_on_path = [] {
    static ScratchDir wrappers;
    std::string path =
        programs_for_path(wrappers.path()) + ":" + (getenv("PATH") ? getenv("PATH") : "");
    setenv("PATH", path.c_str(), 1);
    return true;
}();

std::string example(const char* name) {
    return std::string(EXAMPLES_DIR) + "/" + name;
}

// install.sh on a terminal, on the cases that INSTALL.BAT runs on too: the
// menu when nothing is recorded (herc.dat made, holding FFh, where it was
// missing), a key, then the drivers for the class of the choice, or no
// choice when none was recorded.
TEST(Examples, InstallTakesTheBranchOfWhatIsRecorded) {
    for (const InstallCase& c : install_cases()) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        chmod(dir.path().c_str(), 0777);
        if (c.before)
            dir.put(*c.before, !c.writable);
        Terminal term;
        term.start("/bin/sh", {example("install.sh")}, dir.path(), !c.writable);
        if (c.key) {
            ASSERT_TRUE(term.wait_until([&] { return term.row(prompt_row) == prompt + "."; }))
                << term.screen();
            ASSERT_TRUE(term.wait_for_key_mode());
            term.send(*c.key);
        }
        int status = term.wait_exit();
        EXPECT_EQ(exit_code(status), c.says == "none" ? 1 : 0) << term.screen();
        std::string said = installer_says(c.says, false);
        std::string shown = term.screen();
        EXPECT_NE(("\n" + shown).find("\n" + said + "\n"), std::string::npos) << shown;
        EXPECT_EQ(shown.find(said), shown.rfind(said)) << "said twice:\n" << shown;
        EXPECT_EQ(dir.get(), c.after);
    }
}

// Through pipes, as from a log: the menu's bytes, the line ended by the
// script, then what it says.
TEST(Examples, InstallThroughPipes) {
    ScratchDir dir;
    RunOptions options;
    options.dir = dir.path();
    options.input = "2";
    Outcome o = run("/bin/sh", {example("install.sh")}, options);
    EXPECT_TRUE(o.exited_with(0));
    EXPECT_EQ(o.out, dispset_menu + ".\b2\nCopying the EGA and VGA display drivers\n");
    EXPECT_EQ(dir.get(), bytes({0x03}));
}

// README's first command, tools/run dispset, as a newcomer meets it in a
// fresh clone: the menu as an installed application's user sees it (nothing
// recorded yet), the key recorded in build/run/herc.dat, and where that is.
TEST(Examples, TheFirstRunRecordsTheKeyAndSaysWhere) {
    if (launch(program_path("dispset")).size() > 1 || program_directory() != PROGRAM_DIR)
        GTEST_SKIP() << "tools/run builds and runs this machine's own programs";
    std::string root = std::string(EXAMPLES_DIR) + "/..";
    ASSERT_EQ(std::system(("rm -rf '" + root + "/build/run'").c_str()), 0);
    Terminal term;
    term.start(root + "/tools/run", {"dispset"}, root);
    ASSERT_TRUE(term.wait_until([&] { return term.row(prompt_row) == prompt + "."; }, 120000))
        << term.screen();
    ASSERT_TRUE(term.wait_for_key_mode());
    term.send("2");
    EXPECT_EQ(exit_code(term.wait_exit()), 1) << term.screen();
    EXPECT_EQ(term.row(prompt_row), prompt + "2");
    EXPECT_EQ(term.row(prompt_row + 1),
              "build/run/herc.dat now holds 03 (od -An -tx1 build/run/herc.dat shows it)");
    std::ifstream recorded(root + "/build/run/herc.dat", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(recorded), {}), bytes({0x03}));

    // Started from another folder, it names herc.dat as that folder sees it,
    // and the od command that it shows works there.
    ScratchDir elsewhere;
    RunOptions options;
    options.dir = elsewhere.path();
    options.input = "1";
    options.timeout_seconds = 120;
    Outcome o = run(root + "/tools/run", {"dispset"}, options);
    EXPECT_TRUE(o.exited_with(0));
    size_t shows = o.err.find("(od -An -tx1 ");
    ASSERT_NE(shows, std::string::npos) << o.err;
    std::string od = o.err.substr(shows + 1, o.err.find(" shows it)") - shows - 1);
    options.input.reset();
    Outcome shown = run("/bin/sh", {"-c", od}, options);
    EXPECT_TRUE(shown.exited_with(0)) << od << ": " << shown.err;
    EXPECT_EQ(shown.out, " 01\n") << od;
}

// The words of an argument as typed, as a shell gives them: split at
// blanks outside double quotation marks, which are dropped.
std::vector<std::string> shell_words(const std::string& typed) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, in_word = false;
    for (char c : typed) {
        if (c == '"') {
            quoted = !quoted;
            in_word = true;
        } else if (c == ' ' && !quoted) {
            if (in_word)
                words.push_back(word);
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word)
        words.push_back(word);
    return words;
}

// remove.sh under dash on a terminal, on the cases that REMOVE.BAT runs on
// too, beside an application's folder ZEMB (herc.dat, SUB) and OTHER, which
// holds no herc.dat: uninstal's text where it refuses, then which way the
// script went.
TEST(Examples, RemoveStopsOnWhatMustNotBeRemoved) {
    for (const RemoveCase& c : remove_cases()) {
        if (c.sh == "-")
            continue;
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        ASSERT_EQ(mkdir((dir / "ZEMB").c_str(), 0755), 0);
        ASSERT_EQ(mkdir((dir / "ZEMB/SUB").c_str(), 0755), 0);
        ASSERT_EQ(mkdir((dir / "OTHER").c_str(), 0755), 0);
        dir.put(bytes({0x01}), false, "ZEMB/herc.dat");
        ASSERT_EQ(symlink("/", (dir / "rootlink").c_str()), 0);
        ASSERT_EQ(symlink("ZEMB", (dir / "zemblink").c_str()), 0);
        std::vector<std::string> args = {example("remove.sh")};
        std::string name;
        if (c.typed) {
            std::string typed = *c.typed;
            for (size_t at; (at = typed.find("TOP")) != std::string::npos;)
                typed.replace(at, 3, dir.path());
            for (const std::string& word : shell_words(typed))
                args.push_back(word);
            name = args.size() > 1 ? args[1] : "";
        }
        std::string said = remover_says(c.sh == "removes" ? "removes" : "refused", name);
        std::string first_row = c.sh == "usage" || c.sh == "box"
                                    ? without_trailing_blanks(text_lines("uninstal " + c.sh)[0])
                                    : said;
        std::string from =
            c.from == "top" ? dir.path() : dir / (c.from == "app" ? "ZEMB" : "ZEMB/SUB");
        setenv("OLDPWD", (dir / "ZEMB").c_str(), 1);
        Terminal term;
        term.start("/bin/sh", args, from);
        unsetenv("OLDPWD");
        EXPECT_EQ(exit_code(term.wait_exit()), c.sh == "removes" ? 0 : 1) << term.screen();
        EXPECT_EQ(term.row(0), first_row);
        EXPECT_NE(("\n" + term.screen()).find("\n" + said + "\n"), std::string::npos)
            << term.screen();
        EXPECT_EQ(dir.get("ZEMB/herc.dat"), bytes({0x01}));
    }
}

} // namespace
