#!/usr/bin/env python3
"""Fails when a link of README.md or docs/*.md leads nowhere: a relative link must name
a file or folder of the tree, and a #anchor a heading (as GitHub names headings) or an
HTML id of the Markdown file it points into. Links with a scheme (https:, mailto:)
are left alone; code blocks and code spans hold no links. Prints each broken link.

    scripts/check-doc-links.py [SOURCE_DIR]
"""
import pathlib
import re
import sys
import urllib.parse

INLINE_LINK = re.compile(r"!?\[(?:[^\[\]]|\[[^\]]*\])*\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE_LINK = re.compile(r"^ {0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+.*)?$")
HEADING = re.compile(r"^ {0,3}(#{1,6})\s+(.*?)\s*#*\s*$")
HTML_ID = re.compile(r"""<[^>]+\b(?:id|name)\s*=\s*["']([^"']+)["']""")
SCHEME = re.compile(r"^[a-zA-Z][a-zA-Z0-9+.-]*:")


def prose_lines(text):
    """The lines outside fenced and indented code blocks, with their numbers, code spans
    blanked."""
    fence = None
    previous_blank = True
    in_indented = False
    for number, line in enumerate(text.splitlines(), 1):
        stripped = line.lstrip()
        if fence:
            if stripped.startswith(fence):
                fence = None
            continue
        if stripped.startswith(("```", "~~~")):
            fence = stripped[:3]
            continue
        indented = line.startswith(("    ", "\t")) and line.strip()
        if indented and (previous_blank or in_indented):
            in_indented = True
            continue
        in_indented = False
        previous_blank = not line.strip()
        yield number, re.sub(r"`[^`]*`", lambda m: " " * len(m.group(0)), line)


def slug(heading):
    """The anchor GitHub gives a heading: its text without markup, lower case, only
    letters, digits, spaces, hyphens and underscores kept, spaces as hyphens."""
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", heading)
    text = re.sub(r"<[^>]+>", "", text).replace("`", "").replace("*", "")
    text = re.sub(r"(?<!\w)_+|_+(?!\w)", "", text)
    return re.sub(r"[^\w\- ]", "", text.lower()).replace(" ", "-")


def anchors_of(path, cache={}):
    if path not in cache:
        text = path.read_text(errors="replace")
        seen = {}
        anchors = set(HTML_ID.findall(text))
        fence = None
        for line in text.splitlines():
            stripped = line.lstrip()
            if fence or stripped.startswith(("```", "~~~")):
                fence = None if fence and stripped.startswith(fence) else (fence or stripped[:3])
                continue
            heading = HEADING.match(line)
            if heading:
                base = slug(heading.group(2))
                count = seen.get(base, 0)
                seen[base] = count + 1
                anchors.add(base if count == 0 else f"{base}-{count}")
        cache[path] = anchors
    return cache[path]


def broken_links(top, document):
    text = document.read_text(errors="replace")
    for number, line in prose_lines(text):
        targets = INLINE_LINK.findall(line)
        reference = REFERENCE_LINK.match(line)
        if reference:
            targets.append(reference.group(1))
        for target in targets:
            if not target or SCHEME.match(target):
                continue
            path_part, _, anchor = target.partition("#")
            path = (document.parent / urllib.parse.unquote(path_part)).resolve() if path_part else document
            where = f"{document.relative_to(top)}:{number}: {target}"
            if not path.exists():
                yield f"{where}: no such file"
            elif anchor and path.suffix == ".md" and urllib.parse.unquote(anchor) not in anchors_of(path):
                yield f"{where}: no such heading in {path.relative_to(top)}"


def main():
    top = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent).resolve()
    documents = [top / "README.md", *sorted((top / "docs").glob("*.md"))]
    failures = [failure for document in documents if document.exists() for failure in broken_links(top, document)]
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
