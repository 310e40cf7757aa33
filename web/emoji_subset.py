"""Writes the part of the colour emoji font the game draws: the characters of
every emoji picture the games register (their UTF-8 literals, written as
"\\xF0\\x9F..." in the sources given), so the page downloads a few hundred
kilobytes instead of the whole font's ten megabytes. The desktop reads the
whole font; the window draws the same pictures from either.

    emoji_subset.py FONT OUT SOURCE...
"""

import re
import sys

from fontTools import subset

LITERAL = re.compile(r'"((?:\\x[0-9A-Fa-f]{2})+)"')


def main():
    font, out, sources = sys.argv[1], sys.argv[2], sys.argv[3:]
    characters = set()
    for path in sources:
        with open(path, encoding="utf-8") as f:
            for literal in LITERAL.findall(f.read()):
                text = bytes(int(h, 16) for h in literal.split("\\x")[1:]).decode("utf-8")
                characters.update(ord(c) for c in text)
    if not characters:
        sys.exit("emoji_subset.py: no emoji found in " + " ".join(sources))
    unicodes = ",".join("U+%04X" % c for c in sorted(characters))
    subset.main([font, "--unicodes=" + unicodes, "--output-file=" + out, "--layout-features=*",
                 "--no-hinting", "--drop-tables+=DSIG"])


if __name__ == "__main__":
    main()
