#!/usr/bin/env bash
# A pack played from the Levels screen: two walks to the right made into a pack and installed, the
# pack listed in the Levels screen's Packs row, its levels opened, the first one played to its exit
# and the second through to the ending, and the score entered in the pack's own table, the shipped
# one left as it was; the first level's best run watched from there; then the pack removed from the Levels screen, its progress kept.
source "$E2E_LIB"
source "$(dirname "$0")/packs_helpers.sh"

PACK="$E2E_WORK/walks"
mkdir -p "$PACK"
write_walk_level "$PACK/first.map" 18
write_walk_level "$PACK/second.map" 16
printf '%s\n' "id = walks" "version = 1" "title = Two walks" "author = The tests" "licence = CC0-1.0" \
    "levels = first.map, second.map" >"$PACK/pack.ini"
printf 'controls_shown = 1\n' >"$E2E_WORK/data/progress.ini"
# Only this pack on the screen: the one that comes with the game is left out of the copied data.
rm -rf "$E2E_WORK/data/game-packs"
table_before=$(cat "$E2E_WORK/data/misc/highscores.dat")

(cd "$E2E_WORK" && env -u DISPLAY "$BRELLOX_BIN" --make-pack walks >"$E2E_WORK/make.txt" 2>&1) ||
    fail "--make-pack: $(cat "$E2E_WORK/make.txt")"
(cd "$E2E_WORK" && env -u DISPLAY "$BRELLOX_BIN" --install-pack walks.brxpack >"$E2E_WORK/install.txt" 2>&1) ||
    fail "--install-pack: $(cat "$E2E_WORK/install.txt")"

start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
choose_first_pack
shot packs-row
press_for "screen pack_levels" Return
wait_for_event "levels_selection 0"
shot pack-levels
# The second level is locked until the first is finished.
press_for "levels_selection 1" Right
mark_events
press_for "levels_message locked" Return
expect_no_event "mode game|level [0-9]+" "a locked level of the pack started"
press_for "levels_selection 0" Left
press_for "level 1" Return
mark_input
xdotool keydown Right
wait_for_event "screen level_complete" 60
xdotool keyup Right
grep -q "= 1 [1-9][0-9]* [0-9]*$" "$E2E_WORK/data/packs-progress/walks/progress.ini" ||
    fail "the pack's progress holds no finished level: $(cat "$E2E_WORK/data/packs-progress/walks/progress.ini" 2>&1)"
ls "$E2E_WORK/data/packs-progress/walks/replays/" | grep -q "best" ||
    fail "the pack's best run is not kept with its progress: $(ls -A "$E2E_WORK/data/packs-progress/walks/replays/" 2>&1)"
press Return
wait_for_event "level 2" 30
xdotool keydown Right
wait_for_event "screen ending" 60
xdotool keyup Right
wait_for_event "screen name_entry" 120
for letter in p k; do press "$letter"; done
press_for "screen high_scores" Return
TABLE="$E2E_WORK/data/packs-progress/walks/highscores.dat"
grep -q "^pk [0-9]* 3$" "$TABLE" || fail "the pack's table has no row at level 3: $(cat "$TABLE" 2>&1)"
[ "$(cat "$E2E_WORK/data/misc/highscores.dat")" == "$table_before" ] || fail "the shipped table changed"
press_for "screen menu" Escape
wait_for_event "menu_selection [0-9]+"

# The first level's best run, kept with the pack's progress, is watched from the pack's levels: to
# its exit, the walk to the right as it was played.
choose_first_pack
# Both levels finished: the screen opens on the last.
press_for "screen pack_levels" Return
wait_for_event "levels_selection 1"
press_for "levels_selection 0" Left
shot pack-level-watchable
press_for "watch start" w
wait_for_event "watch end" 60
wait_for_event "menu_selection [0-9]+" 30

# Delete on the pack asks first: N keeps it, Y removes the pack and keeps its progress and table.
choose_first_pack
press_for "levels_question remove_pack" Delete
press_for "levels_message pack_kept" n
[ -f "$E2E_WORK/data/packs/walks/pack.ini" ] || fail "the pack was removed though kept"
press_for "levels_question remove_pack" Delete
press_for "levels_message pack_removed" y
[ ! -e "$E2E_WORK/data/packs/walks" ] || fail "the removed pack's folder is still there"
[ -f "$TABLE" ] || fail "removing the pack lost its table"
[ -f "$E2E_WORK/data/packs-progress/walks/progress.ini" ] || fail "removing the pack lost its progress"
press_for "screen menu" Escape
wait_for_event "menu_selection [0-9]+"
quit_at_menu
echo "packs: a pack made and installed, listed on the Levels screen, played to its ending, its own table, removed"
