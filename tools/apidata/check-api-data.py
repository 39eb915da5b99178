#!/usr/bin/env python3
"""Checks the committed API databases (data/TWKAPI32.TDF, data/TWKAPI16.TDF) with the checks the
generator runs before it writes them; `make test` runs it. Exits 1 naming each problem."""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import api_checks  # noqa: E402


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "data")
    failed = False
    for name, bits in (("TWKAPI32.TDF", 32), ("TWKAPI16.TDF", 16)):
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            text = f.read().decode("ascii")
        problems = api_checks.check_file(text, bits)
        for p in problems:
            print(f"{path}: {p}")
        failed = failed or bool(problems)
        if not problems:
            print(f"{path}: right")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
