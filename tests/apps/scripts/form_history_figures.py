#!/usr/bin/env python3
"""Figures for twk-forms diff on the history of a form in a git repository: per pair of
consecutive revisions, the lines of git's text diff of the form's header (everything before the
attributes, as `git diff` shows it with three lines of context) against the lines of
`twk-forms diff` (its changes to the form; the code after the header is left out of both), and
how many tab-sequence edits each pair shows.

    form_history_figures.py TWK_FORMS REPO PATH

Run in no particular folder; git runs in REPO. Prints one row per pair and a total."""
import json
import subprocess
import sys
import tempfile
import pathlib


def git(repo, *args):
    return subprocess.run(["git", "-C", repo, *args], capture_output=True, check=True).stdout


def header(data):
    lines = data.split(b"\n")
    for i, line in enumerate(lines):
        if line.lstrip().lower().startswith(b"attribute vb_name"):
            return b"\n".join(lines[:i]) + b"\n"
    return data


def main():
    program, repo, path = sys.argv[1:]
    log = git(repo, "log", "--follow", "--name-status", "--format=%h", "--", path).decode("utf-8", "replace")
    revisions = []
    current = None
    for line in log.splitlines():
        if not line.strip():
            continue
        parts = line.split("\t")
        if len(parts) == 1:
            current = parts[0]
        elif parts[0].startswith("D"):
            current = None
        elif current:
            revisions.append((current, parts[-1]))
            current = None
    revisions.reverse()
    total_text = total_ours = 0
    worst = None
    print("%-8s %-8s %6s %6s %6s %4s" % ("old", "new", "text", "ours", "ratio", "tab"))
    with tempfile.TemporaryDirectory() as folder:
        for (old, old_path), (new, new_path) in zip(revisions, revisions[1:]):
            a = pathlib.Path(folder, "a")
            b = pathlib.Path(folder, "b")
            a.write_bytes(header(git(repo, "show", "--no-textconv", "%s:%s" % (old, old_path))))
            b.write_bytes(header(git(repo, "show", "--no-textconv", "%s:%s" % (new, new_path))))
            text = subprocess.run(["git", "diff", "--no-index", "--no-ext-diff", "-U3", "--", str(a), str(b)],
                                  capture_output=True).stdout.decode("utf-8", "replace").splitlines()
            text = len(text[4:]) if text else 0  # git's four lines naming the two files left out
            run = subprocess.run([program, "diff", "--format=json", "%s:%s" % (old, old_path), "%s:%s" % (new, new_path)],
                                 capture_output=True, cwd=repo)
            if run.returncode not in (0, 1):
                print("%s %s: %s" % (old, new, run.stderr.decode("utf-8", "replace").strip()))
                continue
            changes = [c for c in json.loads(run.stdout)["changes"] if c["kind"] != "code"]
            tab = sum(1 for c in changes if c["kind"] == "tab-sequence")
            ours = len(changes)
            total_text += text
            total_ours += ours
            ratio = "-" if ours == 0 else "%.1f" % (text / ours)
            if ours and (worst is None or text / ours < worst[0]):
                worst = (text / ours, old, new)
            print("%-8s %-8s %6d %6d %6s %4d" % (old, new, text, ours, ratio, tab))
    print("total: %d pairs, text diff of the header %d lines, twk-forms diff %d lines (%.1f times shorter)"
          % (len(revisions) - 1, total_text, total_ours, total_text / max(total_ours, 1)))
    if worst:
        print("smallest ratio %.1f at %s..%s" % worst)


if __name__ == "__main__":
    sys.exit(main())
