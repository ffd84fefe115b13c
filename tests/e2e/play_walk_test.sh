#!/usr/bin/env bash
# A game from the menu on a level written here: walk, jump, Esc back to the menu, a new game, walk
# into the exit, the level-complete screen, and the orderly end, with a message box, when the second
# level file is missing.
source "$E2E_LIB"
source "$(dirname "$0")/fault_helpers.sh"

# Level 1: 40 by 20 cells, meadow ground from row 12, the start at (96, 352), two coins, the
# checkpoint at (400, 352), a flier between two bricks overhead, and an exit door in column 22.
# The second level is left out on purpose.
mkdir -p "$E2E_WORK/data/levels"
rm -f "$E2E_WORK"/data/levels/level*.map
python3 - "$E2E_WORK/data/levels/level001.map" <<'EOF'
import struct, sys
W, H, LAYERS = 40, 20, 3
cells = [[[0] * H for _ in range(W)] for _ in range(LAYERS)]
def put(layer, c, r, code):
    cells[layer][c][r] = code
for c in range(W):
    put(0, c, 12, 1); put(1, c, 12, 2)
    for r in range(13, H):
        put(0, c, r, 1); put(1, c, r, 5)
for c in (12, 20):
    put(0, c, 7, 1); put(1, c, 7, 24)
put(0, 22, 10, 4); put(1, 22, 10, 36)
put(0, 22, 11, 4); put(1, 22, 11, 37)
put(2, 5, 11, 41); put(2, 9, 11, 40); put(2, 19, 11, 43)
out = struct.pack('<5i4f', W, H, LAYERS, 32, 32, 96.0, 352.0, 400.0, 352.0)
for layer in cells:
    for column in layer:
        out += struct.pack('<%di' % H, *column)
enemies = [(1, 1, 448.0, 224.0, 10)]
for slot in range(100):
    out += struct.pack('<BBffi', *enemies[slot]) if slot < len(enemies) else bytes(14)
items = [(1, 256.0, 352.0, 2), (1, 288.0, 352.0, 2)]
for slot in range(100):
    out += struct.pack('<Bffi', *items[slot]) if slot < len(items) else bytes(13)
open(sys.argv[1], 'wb').write(out)
EOF

differs() {
    ! compare -metric AE "$E2E_SHOTS/$E2E_NAME-$1.png" "$E2E_SHOTS/$E2E_NAME-$2.png" null: 2>/dev/null
}

start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
shot menu
press_for "mode game" Return
wait_frames 2
shot start
differs menu start || fail "starting a game left the menu on the screen"

# Half a second of ticks walking.
hold_key Right
frames_pass 15
let_go_key Right
wait_frames 18
shot walked
hold_key space
wait_frames 6
shot jumping
xdotool keyup space
wait_frames 90
shot landed
differs walked jumping || fail "the jump showed nothing"

# Esc goes back to the menu; the next start is a new game at the level's start.
back_to_menu
shot menu-again
press_for "mode game" Return
wait_frames 2
shot start-again
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended early"

# Walking right ends at the exit door (about 4 seconds); after the level-done pause and the fades
# (slow under Xvfb) the level-complete screen waits for a key.
skip_events
xdotool keydown Right
wait_for_event "screen level_complete" 60
xdotool keyup Right
shot level-complete
differs start-again level-complete || fail "no level-complete screen"
press Return
# The missing level is shown in a message box before the run ends.
wait_message_box 20 || fail "no message box for the missing second level"
shot missing-level-message
# The run ends once the box is closed: no game window to give the pointer back to.
WID=""
close_message_box
wait_exit 20
[ "$EXIT_STATUS" == "1" ] || fail "exit status $EXIT_STATUS, expected 1 with the second level missing"
grep -qxF "*** ERROR : Couldn't load level 1! ***" "$E2E_WORK/data/log.txt" ||
    fail "the log lacks the missing-level line"
grep -qF "*** ERROR : Error in DoGameLogic()!  Exiting... ***" "$E2E_WORK/data/log.txt" ||
    fail "the log lacks the DoGameLogic line"
echo "played from the menu to the exit; the missing second level ended the run with status 1"
