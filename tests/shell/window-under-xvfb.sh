#!/bin/sh
# The real program under a virtual X server, driven as a person would with
# xdotool: a first player's name typed into the start-up question, FreeCell
# dealt, the next number dealt with F11, a card sent to a
# cell by its key, a double click on the table, the move undone with
# Ctrl+Z, back to the game list, the program closed; then FreeCell #1
# resumed a few moves from its end (its automatic save, written by
# quillon-cli from a known solution), won with a key and a click, the Victory
# window seen, left with Exit back to the list and the win found in the
# player's log; the list's Statistics window for it; Backup Statistics to a
# folder typed into the picker, and Restore from there after the log is
# lost; then a player and a game named on the command line, a
# second copy that hands the first the game it names, and a fault in a test
# build. A screenshot of the screen after each step is kept in ARTIFACTS
# (PNG files) for a person to look at.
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

# The first start shows the Help Center: its box unticked and Esc, so the
# next start goes without it.
help=$(xdotool search --sync --onlyvisible --name '^Quillon Help Center$' | head -n 1)
xdotool windowfocus --sync "$help"
shot 0-help-center
xdotool mousemove --window "$help" 190 526 click 1
xdotool key Escape
# Quick Launch opens beside the game; Esc closes it (its box stays ticked).
quick=$(xdotool search --sync --onlyvisible --name '^Quillon Quick Launch$' | head -n 1)
xdotool windowfocus --sync "$quick"
shot 0-quick-launch
xdotool key Escape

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
settings="$XDG_CONFIG_HOME/Velmora/Quillon.ini"
grep -q 'options\\help=0$' "$settings" || { echo "the Help Center's box was not stored"; exit 1; }
# The runs below go without Quick Launch (it would come back with every
# game closed to the list).
sed -i 's/options\\quick=.*/options\\quick=0/' "$settings"

# Waits (a few seconds at most) for a window titled by the pattern.
await() {
    found=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1)
    [ -n "$found" ] || { shot "no-window"; echo "no window \"$1\" appeared"; exit 1; }
    xdotool windowfocus --sync "$found"
}

# FreeCell #1 played to its end. Its solution (220 moves) was found by an
# independent solver; the first 212 are played by quillon-cli and left as
# the automatic save, which the program resumes. What is left: JS on column
# 8, and KD over JD on column 1, QD on column 6 and KS in a cell.
folder="$XDG_DATA_HOME/Velmora/Quillon/Tester"
tr ' ' '\n' <<'STEPS' | grep . | head -n 212 |
T1>R0 T1>R1 T7>R2 T7>T6 T4>T6 T7>T4 T2>T7 T4>T2 T3>T2 T7>R3 R0>T1 T4>T1 T7>T4 T1>R0 R3>T4 T7>R3
T7>T6 T4>T7 R0>T1 T6>T0 T7>R0 T4>T7 R0>T7 T0>T6 T2>R0 T2>T1 R0>T1 T6>T0 T7>R0 T7>T4 T1>T7 T0>T6
T7>T1 T5>T7 T5>T7 T5>F0 T7>F0 T5>F1 T6>T0 R0>T4 T0>T6 T1>R0 T1>T2 T6>T0 R0>T2 T0>T6 T7>R0 T1>T7
T6>T0 T7>T1 T2>T7 T2>T1 T7>T1 T2>T7 T2>T0 R3>T0 T1>R3 T1>T7 R3>T7 T2>R3 R1>T2 T6>R1 T6>T2 R1>T2
T6>R1 T6>T3 R2>T3 T4>R2 T4>T6 R2>T6 T7>R2 T7>T1 R2>T1 T6>R2 T6>T4 R2>T4 T6>R2 T6>F2 T4>F2 T4>F0
T0>F2 T4>F2 T5>T6 T2>T5 R0>T0 T5>T2 T1>R0 T1>T7 T2>T5 R0>T7 T5>T2 T4>R0 T4>F3 T4>T2 T3>T4 R3>T3
T5>R3 T3>T5 T3>T6 T5>T6 T0>T5 T0>T2 T0>F2 T7>F2 R3>F2 T1>F2 T5>T2 T1>T5 T1>R3 R2>T1 T6>R2 T6>T3
T4>T3 T7>T4 T7>T5 T1>T7 T4>T5 T1>T4 T7>T4 T3>T7 T3>T6 T7>T6 R1>T7 T6>R1 T6>T3 R2>T3 T7>R2 T3>T7
T3>T6 T7>T6 R0>T7 T1>R0 R3>T7 T1>R3 T1>F3 T2>F3 T4>F3 T6>T1 T6>T3 T1>T3 T2>T1 T2>T0 T1>T0 T3>T1
T3>T6 T1>T6 R2>T1 T4>R2 T6>T4 T6>T3 T4>T3 T2>T4 T2>T1 T4>T1 T2>T4 T2>T3 T4>T3 T6>T4 T2>T7 T2>F2
T6>T2 T4>T2 T5>T4 T5>T7 T6>T7 T1>T6 T1>T3 T6>T3 T0>T6 T0>T3 T6>T3 T0>T6 T0>T7 R2>T7 T6>R2 T0>T6
T0>F0 T0>F1 T6>F1 T3>F1 T3>F3 T7>F0 T3>F0 T7>F3 T3>F3 T7>F0 T1>F0 T5>F0 T7>F3 R1>F0 T3>T6 T3>F3
T3>T1 T3>T5 T1>T5 T3>T1 T3>F2 T1>T0 T5>T1 T5>F2 T3>F2 T3>T5 T3>F1 T3>F0 T2>F0 T2>F2 R2>F1 T4>F1
T6>F1 T7>F1 T1>F1 T7>F3 T7>F1 T0>F1 R3>F0 R0>F1 T0>T3 T0>F3 T5>F3 T3>F3
STEPS
    "$build/bin/quillon-cli" --home "$home" --save "$folder/freecell.velmora" \
        play FreeCell 1 - >/dev/null
# This time the program starts on the game list: its twelve games, and
# FreeCell (the first item) started with a double click.
"$build/bin/quillon" >>"$artifacts/quillon.log" 2>&1 &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Quillon \[Tester\]$' | head -n 1)
sleep 2
xdotool windowfocus --sync "$window"
shot 8-game-list
xdotool mousemove --window "$window" 64 134 click --repeat 2 --delay 80 1
xdotool search --sync --onlyvisible --name 'Quillon: FreeCell \[Tester\]' >/dev/null
xdotool windowfocus --sync "$window"
shot 8-near-the-end
# The game's own Statistics (Options menu; its "a" is shared with
# AutoPlay, so the key only picks it) opens on the Solitaire tab.
xdotool key alt+o a Return
await '^Statistics for FreeCell$'
shot 8-statistics-over-the-game
xdotool key Escape
xdotool windowfocus --sync "$window"
# Column 8's key sends JS home; automatic play follows it with QS.
xdotool key 8
shot 9-key-8
# KD, column 1's top card, dragged with the mouse onto the empty column 2;
# automatic play then takes every card home and the game is won.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH / 16)) $((HEIGHT / 2)) mousedown 1
for x in 4 5 6; do
    xdotool mousemove --window "$window" $((WIDTH * x / 32)) $((HEIGHT * 7 / 16))
    sleep 0.1
done
xdotool mouseup 1
victory=$(timeout 20 xdotool search --sync --onlyvisible --name '^Victory$' | head -n 1)
[ -n "$victory" ] || { shot 10-no-victory; echo "no Victory window after the last move"; exit 1; }
# The celebration stamps cards on the table behind the window.
sleep 1
shot 10-victory
grep -q '^1,W,52,' "$folder/freecell.log" ||
    { echo "the win is not in the player's log"; cat "$folder/freecell.log"; exit 1; }
# Exit closes the game back to the list.
xdotool windowfocus --sync "$victory"
xdotool key alt+e
xdotool search --sync --onlyvisible --name '^Quillon \[Tester\]$' >/dev/null
shot 11-back-to-the-list
# The list's Statistics for the game just won, chosen with a click on its
# name (the first item of the list).
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" 64 134 click 1
xdotool key alt+a a
await '^Statistics for FreeCell$'
shot 12-statistics-from-the-list
xdotool key Escape
# Backup Statistics to a folder typed into the folder picker: a "Quillon"
# folder is made there with the player's files.
mkdir -p "$home/backup"
xdotool windowfocus --sync "$window"
xdotool key alt+g b
await '^Select a backup folder.  All statistics .* saved to this location.$'
xdotool type --delay 20 "$home/backup"
xdotool key Return
await '^Backup Statistics$'
shot 13-backed-up
xdotool key Return
cmp -s "$folder/freecell.log" "$home/backup/Quillon/Tester/freecell.log" ||
    { echo "the backup lacks the player's log"; exit 1; }
# Restore from there after the log is lost: the win is back.
rm "$folder/freecell.log"
xdotool windowfocus --sync "$window"
# "Restore Statistics..." has no mnemonic: the third item of the Game menu.
xdotool key alt+g Down Down Return
await '^Select a backup folder.  All statistics .* restored from this location.$'
xdotool type --delay 20 "$home/backup"
xdotool key Return
await '^Restore Statistics$'
xdotool key Return
await '^Restore Statistics$'
shot 14-restored
xdotool key Return
grep -q '^1,W,52,' "$folder/freecell.log" || { echo "the restore did not bring the log back"; exit 1; }
xdotool windowfocus --sync "$window"
xdotool key ctrl+x
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { echo "quillon ended with $status after the victory"; exit 1; }

# A stored placement of 10^9 pixels far off screen (damaged settings, or
# another display's) opens on the screen and no larger than it. (Written
# after the [software] line; awk reads ENVIRON without escapes.)
grep -v 'options\\position=' "$settings" |
    P='Velmora\Quillon\4.0\options\position=@ByteArray(\x2c\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xa0\x86\x01\x00\xa0\x86\x01\x00\xa0\x50\x9c\x3b\xa0\x50\x9c\x3b)' \
        awk '{ print } $0 == "[software]" { print ENVIRON["P"] }' >"$settings.new"
mv "$settings.new" "$settings"

# A player and a game on the command line; a second copy brings the first
# forward, hands it the game named on its own command line, which the first
# opens, and ends with 0.
"$build/bin/quillon" -p Guest "Eight Off" >>"$artifacts/quillon.log" 2>&1 &
pid=$!
window=$(xdotool search --sync --onlyvisible --name 'Quillon: Eight Off \[Guest\]' | head -n 1)
sleep 2
shot 7-eight-off-for-guest
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 768 ] ||
    { echo "the stored placement opened at $X,$Y, $WIDTH x $HEIGHT: not on the screen"; exit 1; }
second=0
timeout 20 "$build/bin/quillon" FreeCell >>"$artifacts/quillon.log" 2>&1 || second=$?
[ "$second" -eq 0 ] || { echo "a second copy ended with $second, not 0"; exit 1; }
await 'Quillon: FreeCell \[Guest\]'
shot 7-second-copy-opened-freecell
xdotool key ctrl+x
xdotool search --sync --onlyvisible --name '^Quillon \[Guest\]$' >/dev/null
xdotool windowfocus --sync "$window"
xdotool key ctrl+x
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { echo "quillon ended with $status after the second copy"; exit 1; }

# A processor fault in the running window (a test build of the program that
# divides by zero on Ctrl+Alt+Shift+F12): the "Exception" message box, the
# report appended to velmora.error in the documents folder, exit code -3.
mkdir -p "$home/Documents"
"$build/bin/quillon_faulting" -p Tester >>"$artifacts/quillon.log" 2>&1 &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Quillon \[Tester\]$' | head -n 1)
sleep 2
xdotool windowfocus --sync "$window"
xdotool key ctrl+alt+shift+F12
await '^Exception$'
shot 15-fault-message
xdotool key Return
status=0
wait "$pid" || status=$?
[ "$status" -eq 253 ] || { echo "the faulting program ended with $status, not -3"; exit 1; }
grep -q '^Exception code: C0000094$' "$home/Documents/velmora.error" ||
    { echo "no fault report in velmora.error"; ls -R "$home"; exit 1; }
echo "quillon ended as expected; screenshots in $artifacts"
