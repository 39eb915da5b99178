#!/bin/sh
# Starts the stand-in IDE (with the add-in when it can be loaded) on the sample project, runs the
# demo script in it with a fresh root under out/root, and says where the picture of the screen went.
# With a display (DISPLAY or WAYLAND_DISPLAY set) it all happens in a window on the real screen,
# which then stays for the person to use, with the terminal taking commands, until it is closed.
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
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "run-demo: the demo plays in a window; use it with the mouse and keyboard, type commands here, close it (or type quit) to end"
    status=0
    "$exe" --window --root out/root --project examples/Sample/Sample.vbp --script examples/demo.twk || status=$?
    # Status 2: no window could be opened (twk-ide said why); the demo then runs without one.
    if [ "$status" != 2 ]; then
        [ -f out/demo.png ] && echo "The picture of the screen was saved to $(pwd)/out/demo.png"
        exit "$status"
    fi
    echo "run-demo: playing the demo without a window"
fi
"$exe" --root out/root --project examples/Sample/Sample.vbp --script examples/demo.twk
echo "The picture of the screen was saved to $(pwd)/out/demo.png"
