#!/bin/sh
# Starts the stand-in IDE (with the add-in when it can be loaded) on the sample project, runs the
# demo script in it with a fresh root under out/root, and says where the picture of the screen went.
#   scripts/run-demo.sh BUILD_DIR
set -eu
build=${1:-build}
cd "$(dirname "$0")/.."
exe="$build/apps/twk-ide"
if [ ! -x "$exe" ]; then
    echo "run-demo: $exe is missing; build first (make build)" >&2
    exit 1
fi
rm -rf out/root out/demo.png
mkdir -p out
"$exe" --root out/root --project examples/Sample/Sample.vbp --script examples/demo.twk
echo "The picture of the screen was saved to $(pwd)/out/demo.png"
