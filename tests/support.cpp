/*
 * Starts the programs under test as child processes, collects what they write and how they end,
 * and supplies the cases, texts and folders the tests compare with. Tables are read line by line
 * through table_lines and split into case structs, while screen texts come by name from one file.
 * For a run, the child arranges its handles, drops root if asked, resets its signals and executes
 * the words launch chooses, as the parent drains its pipes until a deadline. Most setup failures
 * in the parent throw through check; those in a child end it with 125, 126 or 127.
 */
#include "support.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

// Throws with errno's text after the message. That part tells something where the condition was a
// system call; after a failed parse, errno may stem from an earlier call.
void check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// The case lines of one of the tables of tests/, comments left out; there is
// at least one.
std::vector<std::string> table_lines(const char* path) {
    std::ifstream in(path);
    // A file that cannot be opened and one that holds nothing but comments both throw with the
    // path as message, so a loop over the cases cannot pass by having run none.
    check(in.good(), path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    check(!lines.empty(), path);
    return lines;
}

// <xHH> as the byte HH, <N*xHH> as N of them.
std::string decode_bytes(const std::string& text) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('>', at);
        unsigned count = 1, byte = 0;
        int used = 0;
        // %n is not counted in sscanf's result and stays unset if the closing > does not match,
        // hence used > 0. The length test then ties the match to the first > found. For <3*x41>
        // the first pattern stops at the 3; the second gives count 3, byte 0x41 and used 7, which
        // equals end + 1 with end at 6, so AAA is appended.
        if (text[at] == '<' && end != std::string::npos &&
            (sscanf(text.c_str() + at, "<x%2x>%n", &byte, &used) == 1 ||
             sscanf(text.c_str() + at, "<%u*x%2x>%n", &count, &byte, &used) == 2) &&
            used > 0 && at + static_cast<size_t>(used) == end + 1) {
            out.append(count, static_cast<char>(byte));
            at = end + 1;
        } else {
            // A < that opens no well-formed escape is ordinary text and goes through one character
            // at a time.
            out += text[at++];
        }
    }
    return out;
}

} // namespace

namespace {

// A text's lines as texts.txt has them, each with the | or $ that ends it.
std::vector<std::string> text_as_written(const std::string& name) {
    std::ifstream in(TEXTS);
    check(in.good(), TEXTS);
    std::vector<std::string> lines;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        // Empty lines and # lines are skipped inside a text too, so a blank row of a text has to
        // be written as a lone |.
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '[') {
            // The next heading ends the wanted text, so a text's own line cannot begin with [.
            if (inside)
                break;
            inside = line == "[" + name + "]";
            continue;
        }
        if (inside) {
            // back() needs a line that is not empty, which the skip above ensures.
            check(line.back() == '|' || line.back() == '$', "a line of a text ends with | or $");
            lines.push_back(line);
        }
    }
    check(!lines.empty(), ("the text " + name).c_str());
    return lines;
}

} // namespace

std::vector<std::string> text_lines(const std::string& name) {
    // Just the end mark goes; blanks before it belong to the row and stay.
    std::vector<std::string> lines = text_as_written(name);
    for (std::string& line : lines)
        line.pop_back();
    return lines;
}

std::string text_shown(const std::string& name) {
    std::string shown;
    // A line ab| adds ab and CR LF, and ab$ adds ab alone, which is how a prompt keeps the cursor
    // on its row.
    for (const std::string& line : text_as_written(name))
        shown += line.substr(0, line.size() - 1) + (line.back() == '|' ? "\r\n" : "");
    return shown;
}

std::string without_trailing_blanks(const std::string& line) {
    size_t end = line.size();
    while (end > 0 && line[end - 1] == ' ')
        --end;
    return line.substr(0, end);
}

std::vector<UninstalCase> uninstal_cases() {
    std::vector<UninstalCase> cases;
    for (const std::string& line : table_lines(UNINSTAL_CASES)) {
        std::istringstream fields(line);
        UninstalCase c{line, "", "", "", std::nullopt};
        std::string typed;
        // std::ws drops the blanks before the last field, and getline then takes the rest of the
        // line with its inner blanks. A typed argument that begins with a blank therefore has to
        // write it as <x20>.
        check(static_cast<bool>(fields >> c.host >> c.dos >> c.cmd >> std::ws), "a case");
        std::getline(fields, typed);
        // The word none leaves the optional unset, meaning that nothing follows the program's
        // name.
        if (typed != "none")
            c.typed = decode_bytes(typed);
        cases.push_back(c);
    }
    return cases;
}

int uninstal_exit_code(const std::string& outcome) {
    // Any word but silent gives 7, even the - of a case that is not run, so such cases have to be
    // left out before asking.
    return outcome == "silent" ? 6 : 7;
}

std::string uninstal_text(const std::string& outcome) {
    return outcome == "silent" ? "" : text_shown("uninstal " + outcome);
}

std::vector<DispchkCase> dispchk_cases() {
    std::vector<DispchkCase> cases;
    // A - becomes -1, which no exit code equals; std::stoi throws on a field that does not start
    // with a number.
    auto code = [](const std::string& field) { return field == "-" ? -1 : std::stoi(field); };
    for (const std::string& line : table_lines(DISPCHK_CASES)) {
        std::istringstream fields(line);
        std::string host, dos, windows, word;
        check(static_cast<bool>(fields >> host >> dos >> windows >> word), "a case");
        DispchkCase c{line, code(host), code(dos), code(windows), "file", "", false};
        // read-only stands before the contents, so another word must follow it. The fields 1 - 0
        // read-only 03 give host 1, dos -1, windows 0 and a read-only file of the one byte 0x03.
        if (word == "read-only") {
            c.read_only = true;
            check(static_cast<bool>(fields >> word), "a case");
        }
        if (word == "missing" || word == "directory" || word == "fifo" || word == "device") {
            c.kind = word;
        } else if (word != "empty") {
            // The first byte is already in word, so it is converted before the next is read. The
            // word empty skips this loop and leaves a file of no bytes.
            do
                c.herc += static_cast<char>(std::stoi(word, nullptr, 16));
            while (fields >> word);
        }
        cases.push_back(c);
    }
    return cases;
}

std::string proc_text(const std::string& path) {
    std::string text;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char chunk[4096];
    ssize_t got;
    // Reads until end of file, as files of /proc do not tell their length beforehand. A read
    // broken off by a signal is repeated; errno is looked at just after a failure, since a
    // successful read does not reset it.
    while ((got = read(fd, chunk, sizeof chunk)) > 0 || (got < 0 && errno == EINTR))
        if (got > 0)
            text.append(chunk, static_cast<size_t>(got));
    if (got < 0)
        text.clear(); // ESRCH: the process went while it was read
    close(fd);
    return text;
}

ProcessStat process_stat(pid_t pid) {
    ProcessStat found;
    std::string all = proc_text("/proc/" + std::to_string(pid) + "/stat");
    // A process name may itself hold brackets and blanks, so the name runs from the first ( to the
    // last ). In 12 (a) b) S the name is a) b and the state is S.
    size_t after_name = all.rfind(')');
    if (after_name == std::string::npos)
        return found;
    // After the name: state, parent, group, session, then fields 7 to 13, and
    // the user and system times, fields 14 and 15.
    char state;
    int session;
    unsigned long long user, system;
    size_t before_name = all.find('(');
    if (before_name != std::string::npos && before_name < after_name)
        found.name = all.substr(before_name + 1, after_name - before_name - 1);
    // Fields marked * are skipped and not counted, so a full match returns 4. On a shorter one the
    // name may be set while the state stays '?', which callers take as gone.
    if (sscanf(all.c_str() + after_name + 1, " %c %*d %*d %d %*d %*d %*u %*u %*u %*u %*u %llu %llu",
               &state, &session, &user, &system) != 4)
        return found;
    found.state = state;
    found.session = session;
    // In the kernel's clock ticks, not milliseconds.
    found.cpu_ticks = static_cast<long long>(user + system);
    return found;
}

pid_t process_in_session(pid_t session, const std::string& name) {
    DIR* proc = opendir("/proc");
    pid_t found = -1;
    // If /proc cannot be opened the loop does not start and the result is -1.
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue; // no process
        pid_t pid = static_cast<pid_t>(atoi(entry->d_name));
        ProcessStat stat = process_stat(pid);
        // A zombie keeps its entry in /proc until its parent waits for it, so Z counts as ended.
        // The name must be in the kernel's shortened form, as process_name gives it; of several
        // matches the last one read is returned.
        if (stat.session == session && stat.name == name && stat.state != 'Z' && stat.state != '?')
            found = pid;
    }
    if (proc)
        closedir(proc);
    return found;
}

namespace {

// The arguments of the call that the process waits in: its number, then the
// first three; empty when it runs or has gone.
std::vector<std::string> waiting_call(pid_t pid) {
    // A running process shows the single word running, and one blocked outside a system call shows
    // three fields, so in both cases a fourth cannot be read and the result is empty.
    std::istringstream call(proc_text("/proc/" + std::to_string(pid) + "/syscall"));
    std::vector<std::string> fields(4);
    for (std::string& field : fields)
        if (!(call >> field))
            return {};
    return fields;
}

} // namespace

bool polls_one_descriptor_without_limit(pid_t pid) {
    std::vector<std::string> call = waiting_call(pid);
    // The call's number is not compared; the arguments alone decide. A third argument of 0x0 means
    // no limit where it is a pointer to the limit, as ppoll takes it.
    return !call.empty() && call[2] == "0x1" && call[3] == "0x0";
}

bool polls_nothing_with_a_limit(pid_t pid) {
    std::vector<std::string> call = waiting_call(pid);
    return !call.empty() && call[1] == "0x0" && call[2] == "0x0" && call[3] != "0x0";
}

std::vector<InstallCase> install_cases() {
    auto hex = [](const std::string& text) {
        std::string out;
        if (text == "empty")
            return out;
        // Two digits make a byte: 03FF gives 0x03 and 0xFF.
        for (size_t i = 0; i + 1 < text.size(); i += 2)
            out += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
        return out;
    };
    std::vector<InstallCase> cases;
    for (const std::string& line : table_lines(INSTALL_CASES)) {
        std::istringstream fields(line);
        std::string before, writable, key, after, says;
        check(static_cast<bool>(fields >> before >> writable >> key >> after >> says), "a case");
        InstallCase c{line, std::nullopt, writable == "yes", std::nullopt, hex(after), says};
        // missing leaves the optional unset, while empty sets it to a string of no bytes: no file
        // and an empty file are different cases.
        if (before != "missing")
            c.before = hex(before);
        if (key == "Enter")
            c.key = "\r";
        else if (key != "none")
            c.key = key;
        cases.push_back(c);
    }
    return cases;
}

std::vector<RemoveCase> remove_cases() {
    std::vector<RemoveCase> cases;
    for (const std::string& line : table_lines(REMOVE_CASES)) {
        std::istringstream fields(line);
        RemoveCase c{line, "", "", "", "", std::nullopt};
        std::string typed;
        // Read as in uninstal_cases, but what is typed is kept as it stands, without decoding
        // escapes.
        check(static_cast<bool>(fields >> c.sh >> c.dos >> c.cmd >> c.from >> std::ws), "a case");
        check(c.from == "top" || c.from == "app" || c.from == "sub", "a case's folder");
        std::getline(fields, typed);
        if (typed != "none")
            c.typed = typed;
        cases.push_back(c);
    }
    return cases;
}

std::string installer_says(const std::string& outcome, bool batch) {
    std::string own = (batch ? "INSTALL.BAT " : "install.sh ") + outcome;
    // The outcomes cga and egavga share one text for both installers; others have one each. With
    // batch, recorded looks up INSTALL.BAT recorded, while cga looks up installer cga. The first
    // line of the text is the answer.
    std::string name = outcome == "cga" || outcome == "egavga" ? "installer " + outcome : own;
    return without_trailing_blanks(text_lines(name)[0]);
}

std::string remover_says(const std::string& outcome, const std::string& name) {
    std::string said = without_trailing_blanks(text_lines("remover " + outcome)[0]);
    size_t at = said.find("NAME");
    // Replaces the first NAME, four characters long, with the typed folder; a text without it is
    // returned as it is.
    return at == std::string::npos ? said : said.replace(at, 4, name);
}

long long now_ms() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    // Setting the system's clock does not move this one, so deadlines hold. 2 s and 345678901 ns
    // give 2345.
    return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

void exec_in(const std::string& dir, bool unprivileged, const std::string& program,
             const std::vector<std::string>& args) {
    // The folder is entered while the child still has its first user's rights, and a relative
    // program path is then taken from there. _exit is used on failure so that the forked copy
    // neither runs the test process's exit handlers nor flushes its buffers a second time.
    if (!dir.empty() && chdir(dir.c_str()) != 0)
        _exit(126);
    if (unprivileged)
        become_unprivileged();
    // As a user's shell starts a program: every signal in its default action
    // and none held back, whatever the test inherited (nohup's SIGHUP, the
    // SIGINT of a job started with & from a script) or set for itself (SIGPIPE).
    for (int number = 1; number < NSIG; ++number)
        signal(number, SIG_DFL);
    // The signal mask, like ignored signals, outlives an exec, so it has to be emptied separately.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    std::vector<std::string> words = launch(program);
    words.insert(words.end(), args.begin(), args.end());
    // argv points into the strings of words, so words must be complete before this and must not
    // change until the exec.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(&word[0]);
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// The machine an ELF file is for (e_machine), or -1 when it is none.
int elf_machine(const std::string& path) {
    unsigned char header[20] = {};
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(header), sizeof header);
    // The header starts as zeros, so a file that is missing or too short for the magic bytes fails
    // here and gives -1.
    if (header[0] != 0x7F || header[1] != 'E' || header[2] != 'L' || header[3] != 'F')
        return -1;
    bool big_endian = header[5] == 2;
    // Byte 5 tells the byte order of the two bytes at 18. Little-endian 3E 00 gives 0x3E,
    // big-endian 00 3E the same.
    return big_endian ? header[18] << 8 | header[19] : header[19] << 8 | header[18];
}

namespace {

std::string on_path(const std::string& name) {
    const char* path = getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        std::string candidate = dir + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    // Also the usual result for a name that already holds a path, as joining it to a folder of
    // PATH normally finds nothing.
    return name;
}

} // namespace

std::vector<std::string> launch(const std::string& program) {
    const char* emulator = getenv("HERC_EMULATOR");
    if (!emulator || !*emulator)
        return {program};
    std::vector<std::string> words;
    std::istringstream split(emulator);
    for (std::string word; split >> word;)
        words.push_back(word);
    // The emulator is a program of this machine: a program for another needs it.
    int native = elf_machine(on_path(words[0]));
    int machine = elf_machine(program);
    // A script or a file that cannot be read has machine -1 and is started directly, as is a
    // program for the emulator's own machine.
    if (machine < 0 || machine == native)
        return {program};
    words.push_back(program);
    return words;
}

// A word as a POSIX shell reads it back: in single quotes, each quote in it
// written as '\''.
static std::string shell_quoted(const std::string& word) {
    // Within single quotes a shell gives no character a meaning but the closing quote, so that one
    // alone needs work: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string process_name(const std::string& program) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    std::string file = launch(program)[0];
    // As the kernel keeps it: the file's name, at most 15 bytes of it.
    return file.substr(file.rfind('/') + 1).substr(0, 15);
}

std::string shell_command(const std::string& program) {
    std::string command;
    for (const std::string& word : launch(program))
        command += (command.empty() ? "" : " ") + shell_quoted(word);
    return command;
}

std::string programs_for_path(const std::string& dir) {
    // One word means no emulator is needed. dispset decides for all three programs, which are
    // taken to be for the same machine.
    if (launch(program_path("dispset")).size() == 1)
        return program_directory();
    std::string wrappers = dir + "/programs";
    mkdir(wrappers.c_str(), 0755);
    for (const char* name : {"dispset", "dispchk", "uninstal"}) {
        std::string wrapper = wrappers + "/" + name;
        // exec puts the program in the shell's place, so signals and the exit code pass without a
        // shell between, and "$@" hands on each argument unsplit. The stream is a temporary,
        // closed at the end of this statement, before the wrapper can be used.
        std::ofstream(wrapper) << "#!/bin/sh\nexec " << shell_command(program_path(name))
                               << " \"$@\"\n";
        chmod(wrapper.c_str(), 0755);
    }
    return wrappers;
}

const std::string& temporary_folder() {
    static const std::string folder = [] {
        const char* tmpdir = getenv("TMPDIR");
        return std::string(tmpdir && *tmpdir ? tmpdir : "/tmp");
    }();
    return folder;
}

ScratchDir::ScratchDir() {
    std::string templ = temporary_folder() + "/herc-test-XXXXXX";
    // mkdtemp writes the chosen name over the X's in templ itself, so path_ is taken after the
    // call.
    check(mkdtemp(templ.data()) != nullptr, "mkdtemp");
    path_ = templ;
    // mkdtemp gives the folder mode 0700; 0755 lets the unprivileged user enter and read it,
    // though not create files in it.
    check(chmod(path_.c_str(), 0755) == 0, "chmod");
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // The overload with an error code reports failure without throwing filesystem errors, as a
    // throw out of a destructor would end the test program.
    std::filesystem::remove_all(path_, ignored);
}

void ScratchDir::put(const std::string& bytes, bool read_only, const std::string& name) {
    std::string file = *this / name;
    // Makes a file that an earlier call left read-only writable again. The result is not checked
    // because the file may not exist yet.
    chmod(file.c_str(), 0644);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    // Set by chmod, the mode does not depend on the umask. 0666 lets the unprivileged user write a
    // file that root owns; 0444 binds that user but not root.
    check(chmod(file.c_str(), read_only ? 0444 : 0666) == 0, "chmod");
}

std::optional<std::string> ScratchDir::get(const std::string& name) const {
    // A file that cannot be opened gives nothing, while an empty one gives an empty string.
    std::ifstream in(*this / name, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string ScratchDir::copy_program(const std::string& program) const {
    std::string copy = *this / ("bin-" + program.substr(program.rfind('/') + 1));
    std::ifstream in(program, std::ios::binary);
    // The temporary stream is closed at the end of this statement; Linux refuses to execute a file
    // that is still open for writing.
    std::ofstream(copy, std::ios::binary) << in.rdbuf();
    check(chmod(copy.c_str(), 0755) == 0, "chmod");
    return copy;
}

void become_unprivileged() {
    if (geteuid() != 0)
        return;
    const gid_t nogroup = 65534;
    const uid_t nobody = 65534;
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups. Root cannot be regained afterwards, so this belongs in a child, not in the test
    // process.
    if (setgroups(0, nullptr) != 0 || setgid(nogroup) != 0 || setuid(nobody) != 0)
        _exit(125);
}

EnvironmentSetting::EnvironmentSetting(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv, which may make getenv's pointer invalid. name_ keeps
    // the pointer given, so the name must outlive the object, as a literal does. Settings of one
    // variable that overlap have to end in reverse order.
    if (const char* was = getenv(name))
        was_ = was;
    setenv(name, value.c_str(), 1);
}

EnvironmentSetting::~EnvironmentSetting() {
    if (was_)
        setenv(name_, was_->c_str(), 1);
    else
        unsetenv(name_);
}

static std::string with_asan_option(const char* option) {
    const char* options = getenv("ASAN_OPTIONS");
    // Options are separated by colons; those already set are kept and the new one comes last.
    return std::string(options ? options : "") + ":" + option;
}

// The test process itself is not affected, since the loader reads LD_PRELOAD when a program
// starts. dir must outlive the programs' starts, as the copy lies in it.
PreloadedLibrary::PreloadedLibrary(const ScratchDir& dir, const std::string& library)
    : preload_("LD_PRELOAD", dir.copy_program(library)),
      sanitizer_("ASAN_OPTIONS", with_asan_option("verify_asan_link_order=0")) {}

const char* why_no_preload() {
    const char* emulator = getenv("HERC_EMULATOR");
    if (emulator && *emulator)
        return "the programs run under an emulator, which a library put in front cannot reach";
    // The paths are compared as text, so another spelling of the same directory also counts as
    // other programs.
    if (program_directory() != PROGRAM_DIR)
        return "the library put in front is built for this build's programs alone";
    return nullptr;
}

void mount_tmpfs_of_its_own(const char* folder, const char* size) {
    std::string options = std::string("size=") + size;
    // The steps run in this order and stop at the first failure. A new namespace may still share
    // mount events with the old one, so the whole tree is made private before the tmpfs is
    // mounted; otherwise it could appear outside as well.
    if (unshare(CLONE_NEWNS) != 0 ||
        mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", folder, "tmpfs", 0, options.c_str()) != 0)
        _exit(125);
}

std::string describe(const Ending& ending) {
    int status = ending.status;
    // Has to come before the wait macros, which would take -1 for a real status.
    if (status == -1)
        return "still running";
    if (WIFEXITED(status))
        return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        // sigabbrev_np gives INT for SIGINT and null for a number without a name, which is then
        // shown as a number.
        const char* name = sigabbrev_np(WTERMSIG(status));
        return "killed by " +
               (name ? "SIG" + std::string(name) : "signal " + std::to_string(WTERMSIG(status)));
    }
    return "wait status " + std::to_string(status);
}

void PrintTo(const Ending& ending, std::ostream* os) {
    *os << describe(ending);
}

::testing::AssertionResult Outcome::exited_with(int code) const {
    if (!timed_out && exit_code(status) == code)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    // After a timeout the status tells of the SIGKILL that run sent, so -1 is passed instead and
    // the message reads still running (timed out).
    failure << describe({timed_out ? -1 : status}) << (timed_out ? " (timed out)" : "")
            << ", expected exit " << code;
    if (!err.empty())
        failure << "; standard error: " << ::testing::PrintToString(err);
    return failure;
}

std::string program_directory() {
    const char* other = getenv("HERC_PROGRAMS");
    return other && *other ? other : PROGRAM_DIR;
}

std::string program_path(const char* name) {
    return program_directory() + "/" + name;
}

void close_descriptors_above_2() {
    // The limit can be unknown (-1) or huge, and trying each number would take long, so the loop
    // stops at 65536. Closing a number that is not open just fails.
    long limit = sysconf(_SC_OPEN_MAX);
    if (limit < 0 || limit > 65536)
        limit = 65536;
    for (int fd = 3; fd < limit; ++fd)
        close(fd);
}

Outcome run(const std::string& program, const std::vector<std::string>& args,
            const RunOptions& options) {
    int in[2], out[2], err[2];
    check(pipe(in) == 0 && pipe(out) == 0 && pipe(err) == 0, "pipe");
    pid_t child = fork();
    check(child >= 0, "fork");
    if (child == 0) {
        // /dev/null is opened just when neither a descriptor nor input is given.
        int null = options.input || options.stdin_fd >= 0 ? -1 : open("/dev/null", O_RDONLY);
        if (options.close_stdin)
            close(0);
        else if (options.stdin_fd >= 0)
            dup2(options.stdin_fd, 0);
        else
            dup2(options.input ? in[0] : null, 0);
        dup2(options.stdout_fd >= 0 ? options.stdout_fd : out[1], 1);
        dup2(err[1], 2);
        // Runs with the standard handles in place but before the folder is entered and root is
        // dropped, so that it can still mount, for example.
        if (options.in_child)
            options.in_child();
        // This also closes the child's own copy of in[1]; with that open, a program reading its
        // input to the end would wait for itself.
        close_descriptors_above_2();
        exec_in(options.dir, options.unprivileged, program, args);
    }
    // The parent must give up its copies of the child's ends. While it held out[1] or err[1], the
    // reads below would not meet end of file and each run would last until its deadline.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (options.input) {
        // Small inputs fit in the pipe; a program that stops reading early is fine.
        signal(SIGPIPE, SIG_IGN);
        // All input is written before any output is read, so it has to fit in the pipe.
        ssize_t ignored = write(in[1], options.input->data(), options.input->size());
        (void)ignored;
    }
    // Gives the program end of file after the input.
    close(in[1]);

    Outcome outcome;
    // One deadline for the whole run, not for each read.
    long long deadline = now_ms() + options.timeout_seconds * 1000LL;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&outcome.out, &outcome.err};
    int open_pipes = 2;
    while (open_pipes > 0) {
        long long left = deadline - now_ms();
        if (left <= 0) {
            outcome.timed_out = true;
            kill(child, SIGKILL);
            break;
        }
        // On a timeout or a signal, goes back to work out the time left anew.
        if (poll(fds, 2, static_cast<int>(left)) <= 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            // poll passes over a negative fd, which marks a closed pipe. A pipe without events is
            // left alone, as reading it would block; a hang-up counts as an event and leads to the
            // read that returns 0.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_pipes;
            }
        }
    }
    // Pipes are still open here just after a timeout.
    for (pollfd& p : fds) {
        if (p.fd >= 0)
            close(p.fd);
    }
    // Collects the status, SIGKILL's after a timeout, and leaves no zombie behind.
    waitpid(child, &outcome.status, 0);
    return outcome;
}
