#!/usr/bin/env python3
"""text_manual.py MANDOC PAGE OUTPUT FOOTER: a manual page as a plain text file
for DOS and Windows, as TYPE and EDIT show it: mandoc's ASCII rendering with
the overstriking (bold and underline as character, backspace, character) taken
out, blanks instead of tabs, CR LF line ends, at most 80 columns, 7-bit ASCII.
A reference to another of the pages names the text manual that its reader has
(HERCDAT.TXT for herc.dat(5)), FOOTER (herc 1.0) stands where a page's
footer names the system, and what the page marks as the POSIX system's
alone (its example shell scripts and commands, between the comment lines
.\\" POSIX alone and .\\" POSIX alone ends) is left out."""

import re
import subprocess
import sys


TEXT_NAMES = {"dispset": "DISPSET.TXT", "dispchk": "DISPCHK.TXT", "uninstal": "UNINSTAL.TXT",
              "herc.dat": "HERCDAT.TXT"}


def as_text_manual(source):
    """The page with each reference to another of the pages, dispset(1), made
    the DOS name with its text manual, DISPSET (DISPSET.TXT)."""
    def named(match):
        text = TEXT_NAMES.get(match.group(1))
        if text is None:
            return match.group(0)
        return ".Ic %s Pq Pa %s%s" % (match.group(1).upper(), text, match.group(3))
    return re.sub(r"^\.Xr (\S+) (\d)(.*)$", named, source, flags=re.M)


def without_posix_alone(source):
    """The page without the parts that only a POSIX system's reader can follow."""
    kept, dropping = [], False
    for line in source.split("\n"):
        if line == '.\\" POSIX alone':
            dropping = True
        elif line == '.\\" POSIX alone ends':
            if not dropping:
                sys.exit("an end of a POSIX part with no start")
            dropping = False
        elif not dropping:
            kept.append(line)
    if dropping:
        sys.exit("a POSIX part with no end")
    return "\n".join(kept)


def main(mandoc, page, output, footer):
    with open(page) as f:
        source = as_text_manual(without_posix_alone(f.read()))
    text = subprocess.run([mandoc, "-Tascii", "-Owidth=78", "-Ios=" + footer],
                          input=source.encode("ascii"), check=True,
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
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
