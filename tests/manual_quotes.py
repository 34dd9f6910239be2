#!/usr/bin/env python3
"""Every .Ql and .Dq of the manual pages renders as its words between its
quotes: mdoc takes a word that is one of its delimiters, ( [ . , : ; ) ] ? !
or |, for punctuation, and moves it out of the quote or drops the blank
before it ("ESC ? p" would show as "ESC? p"), which mandoc -Tlint does not
report. Written as \&? it is a word like any other. Delimiters at the end of
the line are the punctuation after the quote.

Usage: manual_quotes.py MANDOC PAGE..."""

import re
import subprocess
import sys

QUOTES = {"Ql": ("\u2018", "\u2019"), "Dq": ("\u201c", "\u201d")}
DELIMITERS = set(".,:;?!")  # a bracket is meant as one of the words


def words(argument):
    """The words of a macro line as mandoc shows them, closing delimiters left off."""
    tokens = argument.split()
    while tokens and tokens[-1] in DELIMITERS:
        tokens.pop()
    text = " ".join(tokens)
    return text.replace("\\&", "").replace("\\e", "\\").replace("\\(dq", '"')


def main():
    mandoc, pages = sys.argv[1], sys.argv[2:]
    failed = checked = 0
    for page in pages:
        rendered = subprocess.run([mandoc, "-Tutf8", page], capture_output=True, text=True,
                                  check=True, env={"LC_ALL": "C.UTF-8"}).stdout
        rendered = " ".join(re.sub(".\b", "", rendered).split())
        wanted = {}
        with open(page) as f:
            for number, line in enumerate(f, 1):
                found = re.match(r"\.(Ql|Dq) (.*)", line)
                if not found:
                    continue
                left, right = QUOTES[found.group(1)]
                shown = left + words(found.group(2)) + right
                wanted.setdefault(shown, []).append("%s:%d: %s" % (page, number, line.strip()))
                checked += 1
        # Each as often as the page quotes it: one shown right hides no other.
        for shown, lines in wanted.items():
            if rendered.count(shown) < len(lines):
                failed += len(lines) - rendered.count(shown)
                for where in lines:
                    print("%s is not shown as %s" % (where, shown))
    print("%d quotes checked, %d shown wrong" % (checked, failed))
    return 1 if failed or not checked else 0


if __name__ == "__main__":
    sys.exit(main())
