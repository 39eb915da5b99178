#!/usr/bin/env bash
# twk-ide --window on a real X server of its own (Xvfb), driven by real X events (xdotool).
#
#   live-window.sh test  TWK_IDE EXAMPLES_DIR PICTURE_COMPARE
#       Opens the "Tarn&wick" menu and picks entries with the mouse, checks on the terminal
#       (`print windows`, `print popup`) that each click landed where it was aimed, and that a
#       picture of the X window taken from the X server equals the `shot` of the same moment;
#       opens the menu with Alt+W, and answers a colour dialog with the mouse.
#   live-window.sh bench TWK_IDE EXAMPLES_DIR
#       Prints how long a mouse move over the toolbar takes to show in the window (a button held
#       down pops up and in as the mouse leaves and comes back) and the CPU an idle IDE uses.
#
# Exit status 77 (a skip) only when Xvfb, xdotool or xwd is missing or Xvfb cannot start.
set -u

mode=${1:?test or bench}
twkide=${2:?twk-ide}
examples=${3:?examples folder}
compare=${4:-}

skip() {
    echo "SKIPPED: $*"
    exit 77
}
fail() {
    echo "FAILED: $*"
    echo "--- twk-ide's terminal:"
    cat "$work/out" 2>/dev/null
    echo "--- twk-ide's errors:"
    cat "$work/err" 2>/dev/null
    exit 1
}

for tool in Xvfb xdotool xwd; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (make deps installs xvfb, xdotool and x11-apps)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/twk-live.XXXXXX")
xvfb=""
ide=""
cleanup() {
    exec 4>&- 2>/dev/null
    [ -n "$ide" ] && kill "$ide" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb chooses a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
[ -s "$work/display" ] || skip "Xvfb could not start: $(tail -n 3 "$work/xvfb.log" | tr '\n' ' ')"
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY

# twk-ide's terminal is a pipe that stays open: commands are written to it one by one.
mkfifo "$work/in"
stats=()
[ "$mode" = bench ] && stats=(--window-stats)
"$twkide" --window "${stats[@]}" --root "$work/root" --project "$examples/Sample/Sample.vbp" \
    <"$work/in" >"$work/out" 2>"$work/err" &
ide=$!
exec 4>"$work/in"

# Each batch of commands ends with a marker file printed, so that its output is known complete.
marks=0
run() {
    local command
    for command in "$@"; do
        printf '%s\n' "$command" >&4
    done
    marks=$((marks + 1))
    printf 'mark %d' "$marks" >"$work/mark$marks"
    printf 'print file %s\n' "$work/mark$marks" >&4
    for _ in $(seq 300); do
        grep -q "^\(twk> \)*mark $marks\$" "$work/out" && return 0
        kill -0 "$ide" 2>/dev/null || fail "twk-ide ended"
        sleep 0.05
    done
    fail "no answer to: $*"
}
# What the commands of the last batch printed.
answer() {
    awk -v m="mark $marks" -v p="mark $((marks - 1))" '
        { sub(/^(twk> )+/, "") }
        $0 == p { on = 1; next }
        $0 == m { on = 0 }
        on' "$work/out"
}

for _ in $(seq 300); do
    grep -q "is running on" "$work/out" && break
    if ! kill -0 "$ide" 2>/dev/null; then
        grep -q "without the live window" "$work/err" && skip "twk-ide was built without the live window (no SDL2)"
        fail "twk-ide ended before the IDE ran"
    fi
    sleep 0.1
done
window=$(xdotool search --name '^twk-ide: ' | head -n 1)
[ -n "$window" ] || fail "no X window named twk-ide"
printf 'mark 0' >"$work/mark0"
run

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
popup_line() { answer | grep '^#32768|'; }
rect_of() { echo "$1" | awk -F'|' '{ print $5 }'; }

# Where a menu of the bar opens (into $place): the scripted user opens it once and the terminal
# tells.
menu_place() {
    run "menu \"$1\"" "print windows" "pick"
    local line
    line=$(popup_line) || fail "\"$1\" opened no pop-up for the scripted user"
    place=$(rect_of "$line")
}

# The middle of a top-level entry of the open pop-up, from its lines in `print popup`: entries
# are 18 pixels high, separators 8, below the pop-up's frame of 3 and a margin of 1.
entry_point() {
    local left=$1 top=$2 wanted=$3 lines=$4 y=0
    while IFS= read -r line; do
        case "$line" in " "*) continue ;; esac
        local text=${line%%|*}
        if [ "$text" = "$wanted" ]; then
            echo "$((left + 3 + 30)) $((top + 3 + 1 + y + 9))"
            return 0
        fi
        if [ "$text" = "-" ]; then y=$((y + 8)); else y=$((y + 18)); fi
    done <<<"$lines"
    return 1
}

if [ "$mode" = test ]; then
    [ -x "$compare" ] || fail "no picture compare tool: $compare"

    # The Tarnwick menu: aimed at the middle of its place on the menu bar, just above where it opens.
    menu_place "Tarn&wick"
    IFS=, read -r left top right bottom <<<"$place"
    click $((left + 10)) $((top - 9))
    run "print windows" "print popup"
    line=$(popup_line) || fail "the click on Tarnwick opened no menu"
    [ "$(rect_of "$line")" = "$place" ] || fail "the menu opened at $(rect_of "$line"), not at $place"
    entries=$(answer | grep -v '|.*|.*|.*|')
    echo "$entries" | head -n 1 | grep -q '^&Goto Bookmark\.\.\.|10021|' || fail "the open menu is not Tarnwick's: $entries"

    # The picture of the X window is the screen of the same moment.
    run "shot $work/shot.png"
    sleep 0.5
    xwd -silent -id "$window" >"$work/window.xwd" || fail "xwd could not take the window"
    same=$("$compare" "$work/window.xwd" "$work/shot.png" "$work/window.png")
    [ "$same" = same ] || fail "the window and the shot differ: $same"

    # The Windows entry opens its sub-menu in the pop-up's place; its last entry is picked.
    read -r x y <<<"$(entry_point "$left" "$top" "&Windows" "$entries")" || fail "Tarnwick has no Windows entry"
    click "$x" "$y"
    run "print popup"
    answer | head -n 1 | grep -q '^&Cascade Code Windows|10033|' || fail "the click on Windows opened: $(answer)"
    read -r x y <<<"$(entry_point "$left" "$top" "Close &All Windows" "$(answer)")" || fail "no Close All Windows"
    click "$x" "$y"
    run "print windows"
    popup_line >/dev/null && fail "the menu stayed open after the pick"

    # A pick whose effect shows: View, Color Palette.
    menu_place "&View"
    IFS=, read -r left top right bottom <<<"$place"
    click $((left + 10)) $((top - 9))
    run "print popup"
    read -r x y <<<"$(entry_point "$left" "$top" "Color Pal&ette" "$(answer)")" || fail "View has no Color Palette: $(answer)"
    click "$x" "$y"
    run "print windows"
    answer | grep -q '^CPal|Color Palette|Workbench|True|' || fail "the Color Palette did not show: $(answer)"

    # Alt+W opens the add-in's Tarnwick menu from the keyboard, lit on its first entry; Escape
    # closes it.
    xdotool key --window "$window" alt+w
    run "print popup"
    answer | head -n 1 | grep -q '^&Goto Bookmark\.\.\.|10021|' || fail "Alt+W opened: $(answer)"
    xdotool key --window "$window" Escape
    run "print windows"
    popup_line >/dev/null && fail "Escape left the Tarnwick menu open"

    # The Common Dialog Designer's Test on its Color tab: the colour dialog is a window on the
    # screen; a click on the red of its basic colours and one on OK answer it, and the box the
    # test shows tells that colour (255 is red).
    run 'menu "Tarn&wick" "Common &Dialog Designer..."' 'set "Common Dialog Designer" tabMain "Color Dialog"' \
        'press "Common Dialog Designer" cmdViewDialog' "print windows"
    line=$(answer | grep '^#32770|Color|.*|True|') || fail "no colour dialog on the screen: $(answer)"
    IFS=, read -r left top right bottom <<<"$(rect_of "$line")"
    border=$(((right - left - 352) / 2))
    client_left=$((left + border))
    client_top=$((bottom - border - 300))
    click $((client_left + 13)) $((client_top + 51))
    click $((client_left + 45)) $((client_top + 277))
    run "print windows" "print boxes"
    answer | grep -q '^#32770|Color|' && fail "the colour dialog stayed open: $(answer)"
    answer | grep -q '|Color returned: 255$' || fail "the box does not tell red: $(answer)"
    run "answer OK" 'press "Common Dialog Designer" cmdClose'

    printf 'quit\n' >&4
    for _ in $(seq 200); do
        kill -0 "$ide" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$ide" 2>/dev/null && fail "twk-ide did not end after quit"
    wait "$ide"
    status=$?
    ide=""
    [ "$status" = 0 ] || fail "twk-ide ended with $status"
    echo "live window under Xvfb: clicks on the menus landed where aimed, the window equals the shot, Alt+W opens"
    echo "the Tarnwick menu and a colour dialog is answered with two clicks"
    echo "1 passed, 0 failed"
    exit 0
fi

# ---- bench ----
# The first toolbar button: held down, it shows pressed while the mouse is on it and raised off it.
button_x=17
button_y=56
sleep 1
xdotool mousemove --window "$window" $button_x $button_y mousedown 1
sleep 0.3
for _ in $(seq 30); do
    xdotool mousemove --window "$window" $button_x $((button_y + 34))
    sleep 0.05
    xdotool mousemove --window "$window" $button_x $button_y
    sleep 0.05
done
xdotool mousemove --window "$window" $button_x $((button_y + 34)) mouseup 1
sleep 1

# Idle: the CPU time twk-ide takes over five seconds.
ticks() { awk '{ print $14 + $15 }' "/proc/$ide/stat"; }
before=$(ticks)
sleep 5
after=$(ticks)
hz=$(getconf CLK_TCK)
idle=$(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.2f", 100 * t / hz / 5 }')

printf 'quit\n' >&4
for _ in $(seq 200); do
    kill -0 "$ide" 2>/dev/null || break
    sleep 0.1
done
wait "$ide" 2>/dev/null
ide=""
echo "== live window (twk-ide --window under Xvfb)"
grep '^live window:' "$work/err" || echo "live window: no figures (twk-ide said: $(cat "$work/err"))"
echo "idle IDE with the window open: ${idle}% of a core over 5 s (target under 2%)"
