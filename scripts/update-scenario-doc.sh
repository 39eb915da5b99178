#!/bin/sh
# Writes the command section of docs/scenario.md again from the help table of twk-ide
# (apps/CommandHelp.cpp), between its two marker lines; the rest of the file stays as it is.
#   scripts/update-scenario-doc.sh BUILD_DIR
set -eu
build=${1:-build}
cd "$(dirname "$0")/.."
exe="$build/apps/twk-ide"
doc=docs/scenario.md
if [ ! -x "$exe" ]; then
    echo "update-scenario-doc: $exe is missing; build it first" >&2
    exit 1
fi
section=$(mktemp)
next=$(mktemp "$doc.XXXXXX")
trap 'rm -f "$section" "$next"' EXIT
"$exe" --help-markdown >"$section"
awk -v section="$section" '
    /^<!-- begin commands:/ {
        print; print ""
        while ((getline line < section) > 0) print line
        print ""; skipping = 1; next
    }
    /^<!-- end commands -->/ { skipping = 0; found = 1 }
    !skipping { print }
    END { if (!found) { print "update-scenario-doc: the marker lines are missing" > "/dev/stderr"; exit 1 } }
' "$doc" >"$next"
# The new text replaces the old in one step, so a failure leaves the old file.
chmod 644 "$next"
mv "$next" "$doc"
echo "update-scenario-doc: $doc is in step with the help table"
