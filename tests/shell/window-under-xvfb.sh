#!/bin/sh
# The real program under a virtual X server, driven as a person would with
# xdotool: a first player's name typed into the start-up question, FreeCell
# dealt, the next number dealt with F11, a card sent to a
# cell by its key, a double click on the table, the move undone with
# Ctrl+Z, back to the game list, the program closed; then a player and a game
# named on the command line, and a second copy that only wakes the first. A screenshot of the screen after each step is
# kept in ARTIFACTS (PNG files) for a person to look at.
#
# Usage: window-under-xvfb.sh BUILD_DIR ARTIFACTS
set -eu
build=$1
artifacts=$2
mkdir -p "$artifacts"
rm -f "$artifacts"/*.png

if [ -z "${XVFB_INSIDE:-}" ]; then
    XVFB_INSIDE=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
unset QT_QPA_PLATFORM
home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
# One copy runs per user: a login and lock folder of its own keeps this copy
# apart from any other running on the machine.
export USER="quillon-xvfb-$$" TMPDIR="$home"

shot() {
    sleep 0.5
    import -window root "$artifacts/$1.png"
}

"$build/bin/quillon" FreeCell >"$artifacts/quillon.log" 2>&1 &
pid=$!

# The first start asks for a player's name.
question=$(xdotool search --sync --onlyvisible --name '^Quillon$' | head -n 1)
# No window manager runs: the keyboard focus is given by hand.
xdotool windowfocus --sync "$question"
xdotool type --delay 50 Tester
xdotool key Return

window=$(xdotool search --sync --onlyvisible --name 'Quillon: FreeCell \[Tester\]' | head -n 1)
shot 0-splash
# The splash stays in front for two seconds.
sleep 2
xdotool windowfocus --sync "$window"
shot 1-started
# Next deals the following number.
xdotool key F11
shot 2-next
# Hint carries out the move it finds.
xdotool key ctrl+h
shot 3-hint
# A double click in the middle of the window, on whatever card lies there.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2)) click --repeat 2 --delay 80 1
shot 4-double-click
xdotool key ctrl+z
shot 5-undone
# Exit in a game goes back to the game list; Exit there ends the program.
xdotool key ctrl+x
xdotool search --sync --onlyvisible --name '^Quillon \[Tester\]$' >/dev/null
shot 6-game-list
xdotool windowfocus --sync "$window"
xdotool key ctrl+x
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { echo "quillon ended with $status"; exit 1; }

# A player and a game on the command line; a second copy only brings the
# first forward and ends with 1.
"$build/bin/quillon" -p Guest "Eight Off" >>"$artifacts/quillon.log" 2>&1 &
pid=$!
window=$(xdotool search --sync --onlyvisible --name 'Quillon: Eight Off \[Guest\]' | head -n 1)
sleep 2
shot 7-eight-off-for-guest
second=0
"$build/bin/quillon" FreeCell >>"$artifacts/quillon.log" 2>&1 || second=$?
[ "$second" -eq 1 ] || { echo "a second copy ended with $second, not 1"; exit 1; }
xdotool windowfocus --sync "$window"
xdotool key ctrl+x
xdotool search --sync --onlyvisible --name '^Quillon \[Guest\]$' >/dev/null
xdotool windowfocus --sync "$window"
xdotool key ctrl+x
wait "$pid"
status=$?
echo "quillon ended with $status; screenshots in $artifacts"
exit "$status"
