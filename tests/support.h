// Test helpers: a scratch directory for herc.dat, and running a built program
// with chosen standard handles, as an unprivileged user when asked.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/types.h>
#include <sys/wait.h>

// The texts that the programs show, from tests/texts.txt by name: its lines
// with their trailing blanks, and the text as shown, each line ended by CR LF
// where one follows it.
std::vector<std::string> text_lines(const std::string& name);
std::string text_shown(const std::string& name);
// A line as a screen's row: without trailing blanks.
std::string without_trailing_blanks(const std::string& line);

// Everything dispset shows before its digit, as DOS would show it.
inline const std::string dispset_menu = text_shown("dispset menu");

// The same on a screen: the menu's rows without trailing blanks, the prompt,
// and where the digit stands.
inline const std::vector<std::string> menu_rows = [] {
    std::vector<std::string> rows;
    for (const std::string& line : text_lines("dispset menu"))
        rows.push_back(without_trailing_blanks(line));
    rows.pop_back(); // the prompt
    return rows;
}();
inline const std::string prompt = text_lines("dispset menu").back();

// A herc.dat of a hundred bytes, the first given: the rest stays as it is.
inline std::string hundred_bytes(char first) {
    std::string bytes(1, first);
    for (int i = 1; i < 100; ++i)
        bytes += static_cast<char>(i * 7 + 1);
    return bytes;
}
constexpr int prompt_row = 5;
constexpr int digit_column = 25;

// Whether a screen's row is the prompt with the digit behind it (whatever
// stood in that row before the menu does not count).
inline bool prompt_with_digit(const std::string& row) {
    return row.size() > prompt.size() && row.compare(0, prompt.size(), prompt) == 0;
}

// A string of these bytes, NUL included.
inline std::string bytes(std::initializer_list<unsigned char> list) {
    return std::string(list.begin(), list.end());
}

// The folder for temporary files: TMPDIR, or /tmp where it is unset or
// empty, as the environment had it at the first call.
const std::string& temporary_folder();

// A folder of its own under temporary_folder(), removed with all it holds.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // herc.dat with these bytes; read_only makes it one the test user may not write.
    void put(const std::string& bytes, bool read_only = false,
             const std::string& name = "herc.dat");
    // The bytes of herc.dat, or nothing when it is missing.
    std::optional<std::string> get(const std::string& name = "herc.dat") const;
    // A copy of a program that an unprivileged user may run.
    std::string copy_program(const std::string& program) const;

  private:
    std::string path_;
};

// The text of a file of /proc; empty when the process it tells of has gone,
// even as it was being read.
std::string proc_text(const std::string& path);

// What /proc/PID/stat tells of a process: its state letter, its session and
// the CPU time it has used. A process that has gone tells state '?'.
struct ProcessStat {
    std::string name; // as the kernel has it: at most 15 characters
    char state = '?';
    pid_t session = -1;
    long long cpu_ticks = -1;
};
ProcessStat process_stat(pid_t pid);

// A process of that name in the session that has not ended, or -1.
pid_t process_in_session(pid_t session, const std::string& name);
// The name that the system gives a process of the program as launch starts
// it: the emulator's, where one runs it.
std::string process_name(const std::string& program);

// Whether the process waits in a poll of one descriptor with no time limit,
// or in a poll of none with a time limit (a tick), as /proc/PID/syscall shows
// the call's arguments: the descriptors, their count and the time limit. A
// read of one byte has a buffer as its second argument, never 0 or 1.
bool polls_one_descriptor_without_limit(pid_t pid);
bool polls_nothing_with_a_limit(pid_t pid);

// Milliseconds on a clock that only goes forward.
long long now_ms();

// In a child: chdir to dir, drop root when asked, exec the program; never returns.
[[noreturn]] void exec_in(const std::string& dir, bool unprivileged, const std::string& program,
                          const std::vector<std::string>& args);

// In a child: drops root to nobody, so that file permissions bind as they do
// for an ordinary user. Does nothing when not root.
void become_unprivileged();

// How a program ended, from its wait status (-1: it had not ended), as a
// user would say it: "exit 6", "killed by SIGINT". It equals the exit code
// it ended with, so that EXPECT_EQ(exit_code(status), 7) reads "exit 6".
struct Ending {
    int status;
    bool operator==(int code) const {
        return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == code;
    }
};
inline Ending exit_code(int status) {
    return {status};
}
std::string describe(const Ending& ending);
void PrintTo(const Ending& ending, std::ostream* os);

struct Outcome {
    int status = -1; // as waitpid reports it
    std::string out;
    std::string err;
    bool timed_out = false;

    // Passes when it exited with this code; else says how it ended, what was
    // expected and what it wrote to standard error.
    ::testing::AssertionResult exited_with(int code) const;
};

struct RunOptions {
    std::string dir;
    std::optional<std::string> input; // bytes on a pipe; none: /dev/null
    int stdin_fd = -1;                // used instead of input when >= 0
    int stdout_fd = -1;               // used instead of a pipe to out when >= 0
    void (*in_child)() = nullptr;     // runs in the child before the program starts
    bool close_stdin = false;
    bool unprivileged = false;
    int timeout_seconds = 10;
};

// Starts the program with standard handles as the options say and no other
// descriptor open, and waits for its end.
Outcome run(const std::string& program, const std::vector<std::string>& args,
            const RunOptions& options);

// In a child about to start a program: closes every descriptor but 0, 1 and
// 2, so that the program starts with those alone.
void close_descriptors_above_2();

// An environment variable set to this value for as long as it lives, then
// back as it was (unset included).
class EnvironmentSetting {
  public:
    EnvironmentSetting(const char* name, const std::string& value);
    ~EnvironmentSetting();
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

  private:
    const char* name_;
    std::optional<std::string> was_;
};

// A library put in front of the C library (LD_PRELOAD) of the programs
// started while it lives, from a copy in dir: the dynamic loader splits
// LD_PRELOAD at blanks, which the build's own path may hold, and the copy is
// one that the unprivileged test user may read. AddressSanitizer, in the
// sanitizer build, is told to let it come first.
class PreloadedLibrary {
  public:
    PreloadedLibrary(const ScratchDir& dir, const std::string& library);

  private:
    EnvironmentSetting preload_;
    EnvironmentSetting sanitizer_;
};
// Why such a library cannot reach the programs under test (they are not this
// build's, or run under an emulator), or nullptr when it can.
const char* why_no_preload();

// herc.dat files on which dispchk meets a read that fails, each also read as
// usual as the control: what dispchk answers.
struct ReadCase {
    std::string herc;
    bool read_fails;
    int exit_code;
};
inline const ReadCase read_cases[] = {
    {"\x03", true, 0},  {"\xFF", true, 0},  {"", true, 0},
    {"\x03", false, 1}, {"\xFF", false, 0}, {"", false, 1},
};

// A case of tests/install_cases.txt, on which both example installers run.
struct InstallCase {
    std::string name;                  // its line, as written
    std::optional<std::string> before; // herc.dat's bytes, or missing
    bool writable;
    std::optional<std::string> key; // "0" to "3" or "\r"; none: no menu
    std::string after;
    std::string says; // recorded, cga, egavga or none
};
std::vector<InstallCase> install_cases();
// What an installer says for an outcome of those cases: install.sh, or with
// batch INSTALL.BAT, which names the programs in capitals.
std::string installer_says(const std::string& outcome, bool batch);
// What a removal example says last: "refused" or "removes", with the folder's
// name as typed.
std::string remover_says(const std::string& outcome, const std::string& name);

// A case of tests/uninstal_cases.txt: what uninstal does on the host, in
// DOSBox and under cmd.exe ("usage", "box", "silent", or "-" where it is not
// run), and what is typed after its name, if anything, as its bytes.
struct UninstalCase {
    std::string line; // as the table has it, to name the case
    std::string host, dos, cmd;
    std::optional<std::string> typed;
};
std::vector<UninstalCase> uninstal_cases();
// The exit code of an outcome of that table: 7 for a text, 6 for none.
int uninstal_exit_code(const std::string& outcome);
// The text of an outcome, as shown: empty for silent.
std::string uninstal_text(const std::string& outcome);

// A case of tests/dispchk_cases.txt: dispchk's exit code on the host, in
// DOSBox and on Windows (-1 where it is not run), and herc.dat: missing, a
// directory, a FIFO, a device, or a file of these bytes, read-only or not.
struct DispchkCase {
    std::string line;
    int host, dos, windows;
    std::string kind; // "missing", "directory", "fifo", "device" or "file"
    std::string herc; // a file's bytes
    bool read_only;
};
std::vector<DispchkCase> dispchk_cases();

// A case of tests/remove_cases.txt, on which both example removal procedures
// run: what each does on the host (sh), in DOSBox and under cmd.exe, and the
// argument as typed after the command, if any.
struct RemoveCase {
    std::string name; // its line, as written
    std::string sh, dos, cmd;
    std::string from; // "top", "app" (ZEMB) or "sub" (ZEMB's SUB)
    std::optional<std::string> typed;
};
std::vector<RemoveCase> remove_cases();

// For in_child: a tmpfs of this size over the folder, in a mount namespace of
// the child's own, so that nothing outside sees it (root only); the child
// ends with 125 when it cannot have it.
void mount_tmpfs_of_its_own(const char* folder, const char* size);

// The built programs: those of this build, or those in the directory that
// HERC_PROGRAMS names (the packages' static programs, say).
std::string program_directory();
std::string program_path(const char* name); // the built program of that name

// The words that start a program: the program alone, or, when HERC_EMULATOR
// names an emulator (qemu-user) and the program is for another machine than
// the emulator's own, the emulator's words and the program.
std::vector<std::string> launch(const std::string& program);
// The same as a shell command, each word quoted (a build's path may hold blanks).
std::string shell_command(const std::string& program);
// The machine an ELF file is for (its e_machine), or -1 when it is none.
int elf_machine(const std::string& path);
// A directory to put on PATH that runs the built programs by their names:
// theirs, or one of wrappers below dir that start them through the emulator.
std::string programs_for_path(const std::string& dir);
