#!/usr/bin/env python3
"""Every .Ql and .Dq of the manual pages whose words hold a bracket renders as
those words between its quotes: mdoc takes a bare [ ] ( or ) for a delimiter
and moves it out of the quote, which mandoc -Tlint does not report.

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
        with open(page) as f:
            for number, line in enumerate(f, 1):
                found = re.match(r"\.(Ql|Dq) (.*)", line)
                if not found or not re.search(r"[][()]", found.group(2)):
                    continue
                left, right = QUOTES[found.group(1)]
                wanted = left + words(found.group(2)) + right
                checked += 1
                if wanted not in rendered:
                    failed += 1
                    print("%s:%d: %s is not shown as %s" % (page, number, line.strip(), wanted))
    print("%d quotes with brackets checked, %d shown wrong" % (checked, failed))
    return 1 if failed or not checked else 0


if __name__ == "__main__":
    sys.exit(main())
