#!/bin/sh
# A new player's first start under a window manager (openbox on a virtual X
# server), where stacking and focus are the manager's: the question for the
# player's name must be in front, not under the splash, and the Help Center
# that follows centred over the main window. The screenshots are kept in
# ARTIFACTS.
#
# Usage: first-start-under-wm.sh BUILD_DIR ARTIFACTS
set -eu
build=$1
artifacts=$2
mkdir -p "$artifacts"

if [ -z "${XVFB_INSIDE:-}" ]; then
    XVFB_INSIDE=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
unset QT_QPA_PLATFORM
home=$(mktemp -d)
trap 'kill "$pid" "$wm" 2>/dev/null || true; rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
export XDG_RUNTIME_DIR="$home/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"

openbox >/dev/null 2>&1 &
wm=$!
# The manager owns the screen before the program maps its first window.
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

"$build/bin/quillon" >"$artifacts/first-start.log" 2>&1 &
pid=$!
xdotool search --sync --onlyvisible --name '^Quillon$' >/dev/null
# The splash would be drawn by now if it were to cover the question.
sleep 1.5
shot="$artifacts/first-start-name.png"
import -window root "$shot"

# Both are centred on the screen: its middle shows the question's white
# name field, or the splash's green felt if the question is hidden.
pixel=$(convert "$shot" -crop 1x1+512+384 -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1)
r=$((0x$(echo "$pixel" | cut -c2-3)))
g=$((0x$(echo "$pixel" | cut -c4-5)))
b=$((0x$(echo "$pixel" | cut -c6-7)))
echo "middle of the screen: $pixel"
if [ "$g" -gt $((r + 30)) ] && [ "$g" -gt $((b + 30)) ]; then
    echo "the name question is hidden under the splash (see $shot)" >&2
    exit 1
fi

# The question has the keyboard: a name typed and Return start the program.
xdotool type --delay 50 Newcomer
xdotool key Return
help=$(xdotool search --sync --onlyvisible --name '^Quillon Help Center$' | head -n 1)
sleep 0.5
import -window root "$artifacts/first-start-help.png"

# The Help Center stands in the middle of the main window.
middle() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
}
main=$(xdotool search --onlyvisible --name '^Quillon \[Newcomer\]$' | head -n 1)
set -- $(middle "$help") $(middle "$main")
echo "Help Center's middle $1,$2; main window's $3,$4"
if [ $(($1 - $3)) -gt 40 ] || [ $(($3 - $1)) -gt 40 ] || [ $(($2 - $4)) -gt 40 ] ||
    [ $(($4 - $2)) -gt 40 ]; then
    echo "the Help Center is not centred over the main window" >&2
    exit 1
fi
echo "first start under a window manager: the question was in front"
