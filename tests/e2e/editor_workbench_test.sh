#!/usr/bin/env bash
# The editor as a designer's workbench, in the real program: Shift+F6 in play opens the played
# level; a ground stroke painted with G holds the hero in a test play; a region copied and pasted
# is saved twice over (cells compared with the level reader); Ctrl+S and Enter save in place
# without a question; saving over another file asks; a SIGTERM with unsaved work leaves the
# recovery file, named in the log, offered on the next entry; the selector after two folder
# changes looks like a fresh one.
source "$E2E_LIB"

LEVELS="$E2E_WORK/data/levels"
LEVELC="$BRELLOX_BUILD_DIR/tools/levelc/levelc"

source "$(dirname "$0")/editor_helpers.sh"

# Shift held while the left button drags from (x1, y1) to (x2, y2).
select_region() {
    point_at "$1" "$2"
    hold_key Shift_L
    hold_button 1
    let_go_key Shift_L
    point_at $((($1 + $3) / 2)) $((($2 + $4) / 2))
    point_at "$3" "$4"
    release_button
}

# Map row N of a level file as its decompiled source shows it. The whole source is written first:
# a reader that stops early would end the writer with SIGPIPE.
map_row() {
    "$LEVELC" decompile "$1" "$E2E_WORK/decompiled.lvl" >/dev/null
    awk -v row="$2" 'found { if (n++ == row) print } /^map$/ { found = 1 }' "$E2E_WORK/decompiled.lvl"
}

# Waits until a question box takes keys and has been shown.
wait_for_question() {
    wait_for_event "dialog open"
    wait_frames 2
}

# Yellow pixels of the TEST mark at the top of a test play's frame.
test_mark_shown() {
    import -window root -crop 60x16+290+0 -format %c histogram:info:- | grep -q " yellow$"
}

cp "$LEVELS/level003.map" "$LEVELS/other.map"
cp "$LEVELS/other.map" "$E2E_WORK/other-before.map"

# Play level 2, Shift+F6: the editor holds level 2, named in the title, clean.
start_game --level data/levels/level002.map
[ -n "$WID" ] || fail "no window appeared"
wait_for_event "mode game"
skip_events
hold_key Shift_L
press F6
let_go_key Shift_L
wait_for_event "mode edit"
expect_title "level002.map - Brellox!!!1"
rest_pointer
shot level2

# F5 plays it again, F6 alone gives the empty map.
press_for "mode game" F5
press_for "mode edit" F6
expect_title "untitled - Brellox!!!1"
rest_pointer
scroll_home

# A meadow stroke with the ground brush on row 9, the start above it: the test play stands.
press 1
press g
drag 64 384 304
point_at 128 240
press p
rest_pointer
shot ground
press_for "test_play start" t
mark_events
# Ten seconds of play: time enough to fall off the map.
wait_frames 300
expect_no_event "test_play stop" "the hero fell through the painted ground: the test play ended"
test_mark_shown || fail "the TEST mark is not shown during the test play"
press_for "test_play stop" t

# Rows 8 to 10 selected, copied and pasted at row 12; saved, both copies are in the file.
select_region 40 264 400 330
control c
point_at 40 392
control v
click 40 392
rest_pointer
shot pasted
open_dialog s
xdotool type --delay 50 "copies"
press Return
expect_title "copies.map - Brellox!!!1"
[ -f "$LEVELS/copies.map" ] || fail "no copies.map: the name did not get its extension"
for row in 8 9 10; do
    original=$(map_row "$LEVELS/copies.map" "$row")
    pasted=$(map_row "$LEVELS/copies.map" $((row + 4)))
    [ -n "$original" ] || fail "no row $row in the saved level"
    [ "$original" == "$pasted" ] || fail "row $((row + 4)) is not a copy of row $row: '$pasted' / '$original'"
done
grep -q '[^.]' <<<"$(map_row "$LEVELS/copies.map" 9)" || fail "the stroke is not in the saved level"

# Ctrl+S and Enter save in place, with no question.
drag 64 200 150
expect_title "copies.map * - Brellox!!!1"
open_dialog s
press Return
expect_title "copies.map - Brellox!!!1"

# Saving over another existing file asks: No keeps it, Yes replaces it.
drag 64 200 180
open_dialog s
erase_name 10
xdotool type --delay 50 "other.map"
press Return
wait_for_question
shot replace-asked
press_for "dialog closed" n
cmp -s "$LEVELS/other.map" "$E2E_WORK/other-before.map" || fail "other.map was replaced without a question"
expect_title "copies.map * - Brellox!!!1"
open_dialog s
erase_name 10
xdotool type --delay 50 "other.map"
press Return
wait_for_question
press_for "saved .*/other\.map" y
expect_title "other.map - Brellox!!!1"
cmp -s "$LEVELS/other.map" "$E2E_WORK/other-before.map" && fail "Yes did not replace other.map"

# SIGTERM with unsaved work: the game's own recovery file, named in the log; the next entry
# offers it, under the level's own name.
drag 64 200 120
expect_title "other.map * - Brellox!!!1"
recovery="$LEVELS/.recovery-$GAME_PID.map"
kill -TERM "$GAME_PID"
wait_exit 20
[ "$EXIT_STATUS" == "0" ] || fail "exit status $EXIT_STATUS after SIGTERM"
[ -f "$recovery" ] || fail "no recovery file after SIGTERM with unsaved changes"
grep -qF "Unsaved level written to '" "$E2E_WORK/data/log.txt" || fail "the log does not name the recovery file"
cp "$recovery" "$E2E_WORK/recovered.map"
# The level's own bytes come first; the name of its file follows them.
level_bytes=$(stat -c %s "$LEVELS/other.map")
cmp -s -n "$level_bytes" "$recovery" "$LEVELS/other.map" &&
    fail "the recovery file holds the saved level, not the unsaved one"

start_game
[ -n "$WID" ] || fail "no window appeared the second time"
wait_for_menu
press_for "mode game" Return
skip_events
press F6
wait_for_question
shot recovery-offered
press y
expect_title "other.map * - Brellox!!!1"
[ -f "$LEVELS/.recovery-$GAME_PID.map" ] || fail "the recovery file went before the level was saved"

# The selector after two folder changes looks like a fresh one: no old listing or path left.
mkdir -p "$LEVELS/deeper"
for name in a-long-level-name-one b-long-level-name-two c-long-level-name-three; do
    cp "$LEVELS/level001.map" "$LEVELS/deeper/$name.map"
done
open_dialog s
# It opens on the recovered level's own file; without the name it shows the folder.
erase_name 9
rest_dialog_pointer 620 470
shot selector-fresh
xdotool type --delay 50 "deeper/"
press Return
rest_dialog_pointer 620 470
shot selector-deeper
d=$(compare -metric AE "$E2E_SHOTS/$E2E_NAME-selector-fresh.png" "$E2E_SHOTS/$E2E_NAME-selector-deeper.png" null: 2>&1 || true)
[ "$d" != "0" ] || fail "the selector did not go into the folder"
erase_name 7
press Return
rest_dialog_pointer 620 470
shot selector-after
d=$(compare -metric AE "$E2E_SHOTS/$E2E_NAME-selector-fresh.png" "$E2E_SHOTS/$E2E_NAME-selector-after.png" null: 2>&1 || true)
[ "$d" == "0" ] || fail "the selector after two folder changes differs from a fresh one in $d pixels"
press_for "dialog closed" Escape

# Saved: the recovery file goes. The selector opens on the recovered level's own file.
open_dialog s
erase_name 9
xdotool type --delay 50 "rescued.map"
press Return
expect_title "rescued.map - Brellox!!!1"
compgen -G "$LEVELS/.recovery*.map" >/dev/null && fail "the recovery file stayed after a clean save"
[ "$(stat -c %s "$LEVELS/rescued.map")" == "$level_bytes" ] || fail "the rescued level has another size"
cmp -s -n "$level_bytes" "$LEVELS/rescued.map" "$E2E_WORK/recovered.map" ||
    fail "the rescued level differs from the recovered one"

quit_from_menu
echo "editor workbench: edit what you play, ground brush, regions, safe saving and recovery all behaved"
