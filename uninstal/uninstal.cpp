// uninstal DIRECTORY: vets the directory given to the removal command.
// Exits 7 after a usage text when DIRECTORY is missing, 7 after a reminder when
// it names a bare drive (c, d or e), and 6 otherwise, saying nothing. Further
// arguments are ignored. The texts go to handle 0, the console.
#include "platform/dos_services.h"
#include "platform/text_write.h"
#include "uninstal/bare_drive.h"

static const char usage[] = "* To uninstall the Zembrolar program from your hard disk,    \n"
                            "* you must specify the hard disk drive label followed by the      \n"
                            "* subdirectory name where the program has been installed.         \n"
                            "* For example if the program was installed on your C drive into   \n"
                            "* a subdirectory called ZEMB you would type UNINSTAL C:\\ZEMB     \n"
                            "* See the hard disk installation instructions in your manual for  \n"
                            "* more information.                                               \n";

static const char bare_drive_reminder[] =
    "******************************************************************\n"
    "*  You must specify the subdirectory name where the program has  *\n"
    "*  been installed.  For example, UNINSTAL C:\\ZEMB                *\n"
    "******************************************************************\n"
    "     \n";

static const dos::Handle console = 0;

int main(int argc, char** argv) {
    if (argc < 2) {
        dos::write_text(console, usage);
        dos::terminate(7);
    }
    if (is_bare_drive(argv[1])) {
        dos::write_text(console, bare_drive_reminder);
        dos::terminate(7);
    }
    dos::terminate(6);
}
