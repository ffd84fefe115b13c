#!/usr/bin/env bash
# The Levels screen over 10 000 levels of the player's own: it is up and has drawn the pictures in
# view having read only those files, reads the next ones as they come into view, and answers Esc
# at once.
source "$E2E_LIB"

# A level of one screen, 30 x 20 cells in 3 layers with ground along the bottom, 10 000 times.
python3 - "$E2E_WORK/data/levels" <<'EOF'
import struct, sys
width, height, layers = 30, 20, 3
cells = [1 if layer == 0 and row >= height - 3 else 0
         for layer in range(layers) for column in range(width) for row in range(height)]
data = (struct.pack('<5i4f', width, height, layers, 32, 32, 64.0, 64.0, 96.0, 64.0) +
        struct.pack('<%di' % len(cells), *cells) + bytes(100 * 14 + 100 * 13))
for i in range(10000):
    with open('%s/own%05d.map' % (sys.argv[1], i), 'wb') as f:
        f.write(data)
EOF

files_read() {
    local words
    read -r -a words <<<"$E2E_EVENT"
    echo "${words[1]}"
}

start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
press_for "screen levels" l
wait_for_event "levels_pictures [0-9]+"
# The eight shipped levels, the four own ones in view and the next.
[ "$(files_read)" -le 13 ] || fail "the screen read $(files_read) files to show its first pictures"
shot opened

# Down twice reaches the first own level, Right scrolls the row by one.
press_for "levels_selection 4" Down
press_for "levels_selection 8" Down
for selection in 9 10 11 12; do
    press_for "levels_selection $selection" Right
done
wait_for_event "levels_pictures [0-9]+"
read_in_all=$(files_read)
[ "$read_in_all" -le 16 ] || fail "scrolling by one read $read_in_all files in all"
shot scrolled

skip_events
started=$EPOCHREALTIME
press Escape
wait_for_menu 10
answered=$(python3 -c "print(round($EPOCHREALTIME - $started, 2))")
# Loose: holding the key takes a quarter of a second of that.
python3 -c "import sys; sys.exit(0 if $answered < 2 else 1)" || fail "Esc took $answered s to bring the menu back"
quit_at_menu
echo "10 000 own levels: the screen read $read_in_all files and answered Esc in $answered s"
