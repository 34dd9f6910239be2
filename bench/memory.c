/* memory PROGRAM [ARG...]: runs the program, its output thrown away, and
 * prints three figures of its memory, in this order:
 * - its peak resident memory in KiB (getrusage), which counts every page of
 *   the C library that the kernel mapped around a page fault (fault-around:
 *   pages already in the page cache, shared with every other process);
 * - its minor page faults, the pages it touched itself;
 * - its private memory in KiB as it exits (Private_Clean + Private_Dirty of
 *   /proc/PID/smaps_rollup, read while the kernel holds it at its exit), the
 *   pages that it alone holds; -1 where it cannot be traced.
 * Linked statically and small, so that what the child carries over from
 * before its exec stays below what the program itself uses. */
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

/* Private_Clean + Private_Dirty of the process, in KiB; -1 when unreadable. */
static long private_kib(pid_t pid) {
    char path[64], text[4096];
    snprintf(path, sizeof path, "/proc/%d/smaps_rollup", (int)pid);
    int fd = open(path, O_RDONLY);
    if (fd < 0)
        return -1;
    ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0)
        return -1;
    text[n] = '\0';
    long total = 0;
    for (const char* field = text; (field = strstr(field, "\nPrivate_")) != NULL; ++field)
        total += strtol(strchr(field, ':') + 1, NULL, 10);
    return total;
}

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    pid_t child = fork();
    if (child == 0) {
        int null = open("/dev/null", O_WRONLY);
        if (null < 0 || dup2(null, 1) < 0)
            _exit(126);
        if (ptrace(PTRACE_TRACEME, 0, NULL, NULL) == 0)
            raise(SIGSTOP);
        execv(argv[1], argv + 1);
        _exit(127);
    }
    if (child < 0)
        return 2;
    long private = -1;
    int status, stops = 0;
    struct rusage usage;
    for (;;) {
        if (wait4(child, &status, 0, &usage) != child)
            return 2;
        if (WIFEXITED(status) || WIFSIGNALED(status))
            break;
        int signal = 0;
        if (++stops == 1) /* its own SIGSTOP, before the exec */
            ptrace(PTRACE_SETOPTIONS, child, NULL, (void*)(long)PTRACE_O_TRACEEXIT);
        else if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8)))
        private = private_kib(child);
        else if (WSTOPSIG(status) != SIGTRAP) /* the exec's SIGTRAP is ours */
            signal = WSTOPSIG(status);
        ptrace(PTRACE_CONT, child, NULL, (void*)(long)signal);
    }
    printf("%ld %ld %ld\n", usage.ru_maxrss, usage.ru_minflt, private);
    return 0;
}
