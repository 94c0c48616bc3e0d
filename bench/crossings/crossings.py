#!/usr/bin/env python3
"""Counts the calls from one source file of src/ into another in a callgrind profile.

    valgrind --tool=callgrind --callgrind-out-file=OUT --toggle-collect='Program::resetPressed*' \
        build/tests/farepanel/test_farepanel_wiring \
        --gtest_filter=ResetThroughTheConsole.EnablesTheStepAndClearControls
    bench/crossings/crossings.py OUT

(One press of リセット as the owner carries it to the fare panel, through the real windows; the
fare panel's own tests run on fakes under tests/, which are not counted. 'FarePanel::Reset*'
counts the fare panel's part alone.)

Prints every distinct pair (calling file -> called file) of the project's own sources seen while
collection was on with its number of calls, the number of pairs, and the same grouped by folder
("room").
"""
import re
import sys
from collections import defaultdict


def main(path, src_marker="/src/"):
    names = {"fl": {}, "fi": {}, "fe": {}, "fn": {}, "cfi": {}, "cfl": {}, "cfn": {}}
    files = {}

    def resolve(kind, value):
        m = re.match(r"\((\d+)\)(?:\s+(.*))?", value)
        if not m:
            return value
        table = files if kind in ("fl", "fi", "fe", "cfi", "cfl") else names[kind]
        ident, name = m.group(1), m.group(2)
        if name is not None:
            table[ident] = name
        return table.get(ident, "?")

    caller_file = None
    current_file = None
    callee_file = None
    pairs = defaultdict(int)
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            key, _, value = line.partition("=")
            if key == "fl":
                current_file = resolve("fl", value)
                caller_file = current_file
            elif key in ("fi", "fe"):
                caller_file = resolve(key, value)
            elif key == "fn":
                caller_file = current_file
            elif key in ("cfi", "cfl"):
                callee_file = resolve(key, value)
            elif key == "calls":
                if caller_file and callee_file and caller_file != callee_file:
                    if src_marker in caller_file and src_marker in callee_file:
                        pairs[(caller_file, callee_file)] += int(value.split()[0])
                callee_file = None

    def short(p):
        return p[p.index(src_marker) + 1:]

    def room(p):
        return short(p).split("/")[1]

    print("file -> file: calls")
    for (a, b) in sorted(pairs):
        print(f"  {short(a)} -> {short(b)}: {pairs[(a, b)]}")
    print(f"file pairs: {len(pairs)}")
    rooms = defaultdict(int)
    for (a, b), n in pairs.items():
        if room(a) != room(b):
            rooms[(room(a), room(b))] += n
    print("room -> room: calls")
    for (a, b) in sorted(rooms):
        print(f"  {a} -> {b}: {rooms[(a, b)]}")
    print(f"room pairs: {len(rooms)}")


if __name__ == "__main__":
    main(sys.argv[1])
