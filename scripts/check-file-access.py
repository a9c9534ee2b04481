#!/usr/bin/env python3
"""Fails when the programs' code outside files/ seeks, renames or writes to a file
descriptor itself: git grep must find no call of lseek, rename (renameat, renameat2),
write, pwrite or writev there, so that every such access goes through files/ (its
write loop, its new-file writer, its sized source). The terminal console writes the
terminal itself (non-blocking, given up on when the terminal stops reading), and the
test, benchmark and fuzzing harnesses lay out their files as they like. Comments,
declarations, and functions of the tree that share a name but not the arguments do
not count. Prints each call found.

    scripts/check-file-access.py [SOURCE_DIR]
"""
import pathlib
import re
import subprocess
import sys

CALLS = r"(lseek|lseek64|rename|renameat|renameat2|write|pwrite|pwrite64|writev)\s*\("
CALL = re.compile(r"\b" + CALLS)
# The system calls' argument counts: a function of the tree that shares a name but not
# the arguments (write(path, bytes)) is not one of them.
ARGUMENTS = {"lseek": 3, "lseek64": 3, "rename": 2, "renameat": 4, "renameat2": 5,
             "write": 3, "pwrite": 4, "pwrite64": 4, "writev": 3}
HARNESSES = [":!tests", ":!bench", ":!fuzz"]
ALLOWED = {
    # The terminal's own output and the signal handlers' last words to it.
    "screen/terminal_console.cpp": {"write"},
}


def argument_count(code, start):
    """The number of arguments of the call whose "(" is at start; None when the call
    goes on past the line."""
    depth, count = 0, 1
    for c in code[start:]:
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                return count
        elif c == "," and depth == 1:
            count += 1
    return None


def calls_in(line):
    """The calls of the line's code, comments left out; a name preceded by a type or
    qualifier word is a declaration, not a call."""
    code = re.sub(r'"(?:\\.|[^"\\])*"', '""', line)
    code = re.sub(r"'(?:\\.|[^'\\])'", "' '", code)
    code = re.sub(r"/\*.*?\*/", " ", code).split("//", 1)[0]
    for match in CALL.finditer(code):
        before = code[:match.start()]
        if before.endswith((".", "->")):
            continue  # a member call: out.write(...)
        qualifier = re.search(r"(\w*)::$", before)
        if qualifier and qualifier.group(1) not in ("", "std"):
            continue  # a member of a class: TempDirectory::write
        words = before[:qualifier.start() if qualifier else None].split()
        if words and re.fullmatch(r"[A-Za-z_]\w*", words[-1]) and words[-1] not in ("return", "else", "do"):
            continue  # a declaration: void write(...)
        count = argument_count(code, match.end() - 1)
        if count is None or count == ARGUMENTS[match.group(1)]:
            yield match.group(1)


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else str(pathlib.Path(__file__).resolve().parent.parent)
    found = subprocess.run(["git", "-C", top, "grep", "--untracked", "-n", "-E", r"\b" + CALLS,
                            "--", "*.cpp", "*.h", "*.c", ":!files", *HARNESSES], capture_output=True, text=True)
    if found.returncode not in (0, 1):
        sys.exit(f"check-file-access: git grep failed: {found.stderr.strip()}")
    failures = []
    for hit in found.stdout.splitlines():
        path, number, line = hit.split(":", 2)
        for call in calls_in(line):
            if call.removesuffix("64") not in ALLOWED.get(path, set()):
                failures.append(f"{path}:{number}: {call}() outside files/: {line.strip()}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
