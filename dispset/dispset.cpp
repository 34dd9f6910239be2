// dispset: asks which display adapter the computer has and records the answer
// in herc.dat. Exits 1 for VGA-MCGA and EGA, 0 for CGA and Hercules.
// Arguments are ignored.
#include "display/display_setting.h"
#include "platform/dos_services.h"

static const char* const menu[] = {
    "Display types:\r\n$",
    "0 = IBM Color Graphics Adapter (CGA) \r\n$",
    "1 = Hercules Graphics Adapter \r\n$",
    "2 = IBM Multi-Color Graphics Array (VGA - MCGA) \r\n$",
    "3 = IBM Enhanced Graphics Adapter (EGA)  \r\n$",
    "Enter your selection. -  $",
};

// The code that each of the keys 0 to 3 stores.
static const DisplayCode key_codes[] = {cga, hercules, vga_mcga, ega};

static const char enter = '\r';

static DisplayCode current_code;

static void report_failure() {
    dos::put_char('3');
    dos::put_char('3');
}

// The digit shown for a code: the key that stores it, and for codes no key
// stores the character 2Fh places above the code.
static char digit_for(DisplayCode code) {
    if (code == cga)
        return '0';
    if (code == hercules)
        return '1';
    return static_cast<char>(code + 0x2F);
}

int main() {
    dos::set_text_mode();

    // A read that fails goes unreported: the code stays 00h, shown as /.
    if (read_display_code(&current_code) == not_opened)
        report_failure();

    for (const char* text : menu)
        dos::put_string(text);
    dos::put_char(digit_for(current_code));
    dos::put_char('\b');

    for (;;) {
        char key = static_cast<char>(dos::read_key().ascii);
        if (key == enter)
            break;
        if (key >= '0' && key <= '3') {
            dos::put_char(key);
            current_code = key_codes[key - '0'];
            break;
        }
    }

    uint8_t failed = write_display_code(current_code);
    if (failed & open_failed)
        report_failure();
    if (failed & write_failed)
        report_failure();
    if (failed & close_failed)
        report_failure();

    dos::terminate(current_code > 2 ? 1 : 0);
}
