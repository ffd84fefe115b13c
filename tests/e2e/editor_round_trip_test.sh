#!/usr/bin/env bash
# The editor in the real program: F6 from play, paint and place with the mouse, save through the
# file selector by typing a name, a failed save shown in a message box, Esc cancelling the selector
# without leaving the editor (held 1.6 s), F5 and F6 for an empty map, load the file again
# (identical picture and bytes), F5 back to play, quit with status 0; all from a game folder whose
# path is some 300 characters long.
source "$E2E_LIB"

# The game runs from a folder whose path is longer than the 255 characters the file selector once
# held: typing and choosing a name must still work, and files land in the game's own folder.
E2E_ROOT=$E2E_WORK
E2E_WORK="$E2E_ROOT/$(printf 'a-rather-deep-game-folder/%.0s' $(seq 1 10))"
mkdir -p "$E2E_WORK"
mv "$E2E_ROOT/data" "$E2E_WORK/data"
trap 'e2e_cleanup; rm -rf "$E2E_ROOT"' EXIT
[ "${#E2E_WORK}" -gt 270 ] || fail "the game folder's path is only ${#E2E_WORK} characters"

LEVEL_SIZE=$((36 + 4 * 3 * 100 * 100 + 2700))
LEVELS="$E2E_WORK/data/levels"

source "$(dirname "$0")/editor_helpers.sh"

game_alive() {
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
}

start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
menu_to_editor
rest_pointer
scroll_home
shot empty

# Pictures in layer 1, solid types in layer 0, an enemy facing left, an extra life, the start.
drag 96 320 300
press grave
drag 96 320 332
press e
press space
click 200 260
press i
press a  # an extra life: a coin draws a new picture each time it is placed
click 400 260
point_at 40 260
press p
rest_pointer
shot painted

open_dialog s
shot save-selector
xdotool type --delay 50 "mine.map"
press Return
wait_for_event "saved .*/mine\.map"
[ -f "$LEVELS/mine.map" ] || fail "no level file written"
[ "$(stat -c %s "$LEVELS/mine.map")" -eq "$LEVEL_SIZE" ] || fail "level file of the wrong size"
cp "$LEVELS/mine.map" "$E2E_WORK/saved.map"

# A save into a missing folder is shown in a message box; the editor goes on.
open_dialog s
xdotool type --delay 50 "missing/x.map"
press Return
# The box is a program of its own, which the game waits for: its window is what says it is there.
message_shown() {
    MESSAGE=$(xdotool search --name "^xmessage$" 2>/dev/null | head -n 1 || true)
    # The box's window exists a moment before it is shown.
    [ -n "$MESSAGE" ] && xwininfo -id "$MESSAGE" 2>/dev/null | grep -q IsViewable
}
message_gone() {
    ! xdotool search --name "^xmessage$" >/dev/null 2>&1
}
wait_until 30 message_shown || fail "no message box for the failed save"
shot save-failed
xdotool mousemove --window "$MESSAGE" 16 40 click 1
wait_until 30 message_gone || fail "the message box stayed open"
game_alive
grep -q "ERROR" "$E2E_WORK/data/log.txt" && fail "the failed save was logged as an error"
cmp -s "$LEVELS/mine.map" "$E2E_WORK/saved.map" || fail "the saved level changed"

# Esc cancels the selector and stays in the editor with the level as it was, however long it is held.
open_dialog s
skip_events
press Escape 1.6
wait_for_event "dialog closed"
# The first save's "Saved" line is shown for four seconds of editing (120 ticks): let it go.
wait_frames 125
rest_pointer
shot escape-cancelled
compare -metric AE "$E2E_SHOTS/$E2E_NAME-painted.png" "$E2E_SHOTS/$E2E_NAME-escape-cancelled.png" null: \
    2>"$E2E_WORK/diff.txt" || fail "Esc in the selector left the editor: $(cat "$E2E_WORK/diff.txt") pixels differ"

# Play and back: the editor starts from an empty map.
press_for "mode game" F5
press_for "mode edit" F6
rest_pointer
shot empty-again

open_dialog l
rest_dialog_pointer 320 240
shot load-selector
xdotool type --delay 50 "mine.map"
skip_events
click 270 312  # the selector's OK button
wait_for_event "dialog closed"
rest_pointer
shot loaded
compare -metric AE "$E2E_SHOTS/$E2E_NAME-painted.png" "$E2E_SHOTS/$E2E_NAME-loaded.png" null: 2>"$E2E_WORK/diff.txt" ||
    fail "the loaded level looks different: $(cat "$E2E_WORK/diff.txt") pixels"

# Saved again, the loaded level gives the same bytes; the selector holds the loaded file's name.
open_dialog s
erase_name 8
xdotool type --delay 50 "again.map"
shot save-again-selector
press Return
wait_for_event "saved .*/again\.map"
cmp -s "$LEVELS/mine.map" "$LEVELS/again.map" || fail "the reloaded level saves differently"

press_for "mode game" F5
shot play
game_alive
quit_from_menu
echo "editor round trip: saved, refused, loaded and saved again alike"
