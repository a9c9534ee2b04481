#!/usr/bin/env python3
"""Fails when the source tree's includes form a cycle: between units (a .cpp with the .h
of the same name beside it), within a folder or across folders, and between folders.
A unit includes another when its .cpp or its .h includes the other's .h; headers are
named without a folder and resolved by name (a generated header the tree does not
hold, such as images.h, is left out). Prints each cycle it finds.

    scripts/check-include-cycles.py [SOURCE_DIR]
"""
import pathlib
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
# Cycles being untangled while this check lands, each as the set of its units: a cycle
# within one of them passes, one that takes in another unit fails, as does any other.
UNTANGLING = []


def source_files(top):
    """The tree's C++ files, tracked or new (not those git ignores, such as build/)."""
    listed = subprocess.run(["git", "-C", str(top), "ls-files", "--cached", "--others", "--exclude-standard",
                             "*.h", "*.cpp"], capture_output=True, text=True)
    if listed.returncode != 0:
        sys.exit(f"check-include-cycles: {top} is not a git work tree")
    return [pathlib.PurePosixPath(line) for line in listed.stdout.splitlines() if (top / line).is_file()]


def unit_graph(top, files):
    """Every unit (folder/stem) and the units it includes, other than itself."""
    headers = {}
    for path in files:
        if path.suffix == ".h":
            headers.setdefault(path.name, []).append(path)
    ambiguous = [paths for paths in headers.values() if len(paths) > 1]
    if ambiguous:
        named = "; ".join(" ".join(map(str, paths)) for paths in ambiguous)
        sys.exit(f"check-include-cycles: headers of the same name, which includes cannot tell apart: {named}")
    graph = {}
    for path in files:
        unit = str(path.with_suffix(""))
        edges = graph.setdefault(unit, set())
        for name in INCLUDE.findall((top / path).read_text(errors="replace")):
            target = headers.get(pathlib.PurePosixPath(name).name)
            if target and str(target[0].with_suffix("")) != unit:
                edges.add(str(target[0].with_suffix("")))
    return graph


def strongly_connected(graph):
    """Tarjan's components of more than one node, each as a sorted list."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    for root in sorted(graph):
        if root in index:
            continue
        work = [(root, iter(sorted(graph[root])))]
        index[root] = low[root] = len(index)
        stack.append(root)
        on_stack.add(root)
        while work:
            node, successors = work[-1]
            advanced = False
            for successor in successors:
                if successor not in index:
                    index[successor] = low[successor] = len(index)
                    stack.append(successor)
                    on_stack.add(successor)
                    work.append((successor, iter(sorted(graph.get(successor, ())))))
                    advanced = True
                    break
                if successor in on_stack:
                    low[node] = min(low[node], index[successor])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    found.append(sorted(component))
    return found


def cycle_through(graph, component):
    """One cycle within a component, as the path from its first member back to it."""
    members = set(component)
    start = component[0]
    paths = {start: [start]}
    frontier = [start]
    while frontier:
        node = frontier.pop(0)
        for successor in sorted(graph.get(node, ())):
            if successor == start:
                return paths[node] + [start]
            if successor in members and successor not in paths:
                paths[successor] = paths[node] + [successor]
                frontier.append(successor)
    return component


def folder_graph(graph):
    folders = {}
    for unit, targets in graph.items():
        folder = str(pathlib.PurePosixPath(unit).parent)
        edges = folders.setdefault(folder, set())
        edges.update(str(pathlib.PurePosixPath(t).parent) for t in targets)
        edges.discard(folder)
    return folders


def main():
    top = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    units = unit_graph(top, source_files(top))
    failures = []
    for kind, graph in (("units", units), ("folders", folder_graph(units))):
        for component in strongly_connected(graph):
            if any(set(component) <= untangling for untangling in UNTANGLING):
                continue
            failures.append(f"include cycle between {kind}: " + " -> ".join(cycle_through(graph, component)))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
