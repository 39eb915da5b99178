#!/usr/bin/env python3
"""Dumps forms with twk-forms and checks every dump against docs/forms-dump.schema.json, and that
every name in a form's tab sequence and access keys is a control of that form.

    check_forms_dump.py TWK_FORMS SCHEMA FILE_OR_FOLDER...

A folder stands for every .frm under it. Exit 0 when every form dumps and validates."""
import json
import pathlib
import subprocess
import sys

import jsonschema


def names(control, out):
    out.add(control["name"] + ("" if control["index"] < 0 else "(%d)" % control["index"]))
    for child in control["controls"]:
        names(child, out)
    return out


def main():
    program, schema_path, *paths = sys.argv[1:]
    schema = json.loads(pathlib.Path(schema_path).read_text())
    validator = jsonschema.Draft202012Validator(schema)
    forms = []
    for path in map(pathlib.Path, paths):
        forms += sorted(p for p in path.rglob("*") if p.suffix.lower() == ".frm") if path.is_dir() else [path]
    failures = 0
    for start in range(0, len(forms), 200):
        batch = [str(f) for f in forms[start:start + 200]]
        run = subprocess.run([program, "dump", "--format=json", *batch], capture_output=True)
        if run.returncode != 0:
            print(run.stderr.decode("utf-8", "replace"), end="")
            failures += 1
        dumps = json.loads(run.stdout.decode("utf-8"))
        if len(dumps) != len(batch) and run.returncode == 0:
            print("%d forms dumped of %d" % (len(dumps), len(batch)))
            failures += 1
        for error in validator.iter_errors(dumps):
            where = list(error.absolute_path)
            name = dumps[where[0]]["file"] if where and isinstance(where[0], int) else "the dump"
            print("%s: %s at %s" % (name, error.message[:300], "/".join(map(str, where[1:]))))
            failures += 1
        for dump in dumps:
            known = names(dump["form"], set())
            for name in dump["tabSequence"] + [k["control"] for k in dump["accessKeys"]] + [
                    k["target"] for k in dump["accessKeys"] if k["target"] is not None]:
                if name not in known:
                    print("%s: %s is no control of the form" % (dump["file"], name))
                    failures += 1
    print("%d forms dumped and checked, %d problems" % (len(forms), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
