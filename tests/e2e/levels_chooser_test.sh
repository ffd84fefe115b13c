#!/usr/bin/env bash
# The Levels screen: with reached = 3 it opens on level 3, Enter starts a game there (the same
# picture as --level of that file), a level past the furthest is locked and says so, and a level
# of the player's own is listed, a damaged one shown as such, and the own one plays.
source "$E2E_LIB"

printf 'reached = 3\ncontrols_shown = 1\n' >"$E2E_WORK/data/progress.ini"
cp "$E2E_WORK/data/levels/level002.map" "$E2E_WORK/data/levels/my_meadow.map"
printf 'not a level' >"$E2E_WORK/data/levels/broken.map"

same() {
    compare -metric AE "$E2E_SHOTS/$E2E_NAME-$1.png" "$E2E_SHOTS/$E2E_NAME-$2.png" null: 2>/dev/null
}

# The same level's opening: only the spinning coins and the lives icon may be at another frame
# (a few thousand pixels); another level differs in most of the picture.
same_level() {
    local pixels
    pixels=$(compare -metric AE "$E2E_SHOTS/$E2E_NAME-$1.png" "$E2E_SHOTS/$E2E_NAME-$2.png" null: 2>&1 || true)
    [ "${pixels%%.*}" -lt 5000 ]
}

# Play's picture once the level's opening fade is over and the hero stands at the start.
settled_shot() {
    wait_frames 45
    shot "$1"
}

# Level 3 as --level shows it.
start_game --level "$E2E_WORK/data/levels/level003.map"
[ -n "$WID" ] || fail "no window appeared"
wait_for_event "mode game"
settled_shot level3-direct
stop_game

start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
press_for "screen levels" l
wait_for_event "levels_selection 2"
shot chooser
press_for "level 3" Return
settled_shot level3-chosen
same_level level3-direct level3-chosen || fail "Enter on the chooser's first highlight did not start level 3"
back_to_menu

# Level 4 is locked: Enter there says so and starts nothing, and the chooser still takes keys.
press_for "screen levels" l
press_for "levels_selection 3" Right
mark_events
press_for "levels_message locked" Return
# The player's own levels, below the shipped ones: broken.map first (by name), then my_meadow.map.
press_for "levels_selection 7" Down
expect_no_event "mode game|level [0-9]+" "a locked level started"
press_for "levels_selection 8" Down
mark_events
press_for "levels_message unreadable" Return
press_for "levels_selection 9" Right
expect_no_event "mode game|level [0-9]+" "a damaged level file started"
shot chooser-own
press_for "mode game" Return
settled_shot own-level
same chooser-own own-level && fail "the player's own level did not start"
grep -q "reached = 3" "$E2E_WORK/data/progress.ini" || fail "the progress file lost the level reached"
quit_from_menu
echo "the chooser opened on level 3, started it, kept level 4 locked and played an own level"
