#!/usr/bin/env python3
"""twk-forms lint --format=sarif validates against the SARIF 2.1.0 schema kept beside this script.

Usage: ValidateSarif.py TWK-FORMS FORM-OR-PROJECT...
Lints the files given and a form of its own with a finding of every kind it can make, and fails
(exit 1) naming the first schema error, or when the report holds no result."""
import json
import os
import subprocess
import sys
import tempfile

import jsonschema

HERE = os.path.dirname(os.path.abspath(__file__))

FORM = "\r\n".join([
    'VERSION 5.00',
    'Begin VB.Form frmAll ',
    '   Caption         =   "All"',
    '   ClientHeight    =   4000',
    '   ClientWidth     =   6000',
    '   Begin VB.CommandButton cmdSave ',
    '      Caption         =   "&Save"',
    '      Height          =   375',
    '      Left            =   3000',
    '      TabIndex        =   0',
    '      Top             =   2000',
    '      Width           =   1095',
    '   End',
    '   Begin VB.CommandButton cmdSearch ',
    '      Caption         =   "&Search"',
    '      Height          =   375',
    '      Left            =   120',
    '      TabIndex        =   1',
    '      Top             =   120',
    '      Width           =   1095',
    '   End',
    '   Begin VB.Label lblLink ',
    '      Caption         =   "Link"',
    '      Height          =   195',
    '      Left            =   9000',
    '      TabIndex        =   2',
    '      Top             =   120',
    '      Width           =   1095',
    '   End',
    'End',
    'Attribute VB_Name = "frmAll"',
    'Private Sub lblLink_Click()',
    '    Beep',
    '    Beep',
    'End Sub',
    ''])


def main():
    program = sys.argv[1]
    with open(os.path.join(HERE, "sarif-schema-2.1.0.json"), encoding="utf-8") as f:
        schema = json.load(f)
    validator = jsonschema.Draft4Validator(schema)
    with tempfile.TemporaryDirectory() as folder:
        form = os.path.join(folder, "frm All.frm")
        with open(form, "w", newline="", encoding="latin-1") as f:
            f.write(FORM)
        run = subprocess.run([program, "lint", "--format=sarif", form] + sys.argv[2:], capture_output=True)
        if run.returncode not in (0, 1):
            print("twk-forms lint failed:", run.returncode, run.stderr.decode("latin-1"))
            return 1
        report = json.loads(run.stdout)
    errors = sorted(validator.iter_errors(report), key=lambda e: list(e.path))
    if errors:
        first = errors[0]
        print("not valid SARIF 2.1.0 at", "/".join(str(p) for p in first.path) + ":", first.message)
        return 1
    results = report["runs"][0]["results"]
    rules = {r["ruleId"] for r in results}
    if not {"duplicate-access-key", "tab-step-back", "click-only-label", "outside-container"} <= rules:
        print("the report lacks findings it should hold:", sorted(rules))
        return 1
    print(len(results), "results valid against the SARIF 2.1.0 schema")
    return 0


if __name__ == "__main__":
    sys.exit(main())
