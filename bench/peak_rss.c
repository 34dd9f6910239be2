/* peak_rss PROGRAM [ARG...]: runs the program, its output thrown away, and
 * prints its peak resident memory in KiB. Linked statically and small, so that what the child carries
 * over from before its exec stays below what the program itself uses. */
#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    pid_t child = fork();
    if (child == 0) {
        int null = open("/dev/null", O_WRONLY);
        if (null < 0 || dup2(null, 1) < 0)
            _exit(126);
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int status;
    struct rusage usage;
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return 2;
    printf("%ld\n", usage.ru_maxrss);
    return 0;
}
