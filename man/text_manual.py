#!/usr/bin/env python3
"""text_manual.py MANDOC PAGE OUTPUT: a manual page as a plain text file for
DOS and Windows, as TYPE and EDIT show it: mandoc's ASCII rendering with the
overstriking (bold and underline as character, backspace, character) taken out,
blanks instead of tabs, CR LF line ends, at most 80 columns, 7-bit ASCII."""

import re
import subprocess
import sys


def main(mandoc, page, output):
    text = subprocess.run([mandoc, "-Tascii", "-Owidth=78", page], check=True,
                          capture_output=True).stdout.decode("ascii")
    text = re.sub(r".\x08", "", text).expandtabs()
    lines = [line.rstrip() for line in text.split("\n")]
    while lines and not lines[-1]:
        lines.pop()
    for number, line in enumerate(lines, 1):
        if len(line) > 80 or any(ord(c) < 0x20 or ord(c) > 0x7E for c in line):
            sys.exit("%s:%d: not 80 columns of plain ASCII: %r" % (page, number, line))
    with open(output, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
