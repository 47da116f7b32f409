#!/usr/bin/env python3
"""Writes the C++ blocks of a Markdown guide into one source file, each where the compiler can check it:
a block whose first line of code includes a header or declares a class or an inline function at namespace
scope, any other in a function of its own. #line directives point every error at the guide's own line. A
header that prelude.h includes for the blocks and that the guide does not name fails it: a client would
not know to include it."""

import os
import re
import sys

TOP_LEVEL = re.compile(r"^(#include|class|struct|inline|template|namespace|using)\b")


def blocks(lines):
    at = 0
    while at < len(lines):
        if lines[at].strip() == "```cpp":
            first = at + 1
            end = first
            while end < len(lines) and lines[end].strip() != "```":
                end += 1
            yield first + 1, lines[first:end]
            at = end
        at += 1


def first_code_line(body):
    """The block's first line that is no comment."""
    for line in body:
        if line.strip() and not line.lstrip().startswith("//"):
            return line.lstrip()
    return ""


def unnamed_prelude_headers(text):
    """The headers that prelude.h gives the blocks but the guide does not name: a client would not know to
    include them."""
    prelude = os.path.join(os.path.dirname(os.path.abspath(__file__)), "prelude.h")
    with open(prelude, encoding="utf-8") as file:
        headers = re.findall(r'^#include "([^"]+)"', file.read(), re.MULTILINE)
    return [header for header in headers if f"`{header}`" not in text and f'"{header}"' not in text]


def main(guide, output):
    with open(guide, encoding="utf-8") as file:
        text = file.read()
    unnamed = unnamed_prelude_headers(text)
    if unnamed:
        sys.exit(f"{guide} does not name the headers that its blocks need: {', '.join(unnamed)}")
    lines = text.split("\n")
    parts = ['#include "prelude.h"', ""]
    count = 0
    for line, body in blocks(lines):
        count += 1
        text = "\n".join(body)
        parts.append(f'#line {line} "{guide}"')
        if TOP_LEVEL.match(first_code_line(body)):
            parts.append(text)
        else:
            parts.append(f"[[maybe_unused]] static void snippet{count}() {{")
            parts.append(f'#line {line} "{guide}"')
            parts.append(text)
            parts.append("}")
        parts.append("")
    if count == 0:
        sys.exit(f"{guide} holds no C++ block")
    with open(output, "w", encoding="utf-8") as file:
        file.write("\n".join(parts))
    print(f"{count} blocks")


if __name__ == "__main__":
    if "--help" in sys.argv[1:]:
        print("usage: snippets.py GUIDE OUTPUT\n" + __doc__)
        sys.exit(0)
    if len(sys.argv) != 3:
        sys.exit(f"snippets.py: needs GUIDE and OUTPUT, not {len(sys.argv) - 1} arguments (see --help)")
    main(sys.argv[1], sys.argv[2])
