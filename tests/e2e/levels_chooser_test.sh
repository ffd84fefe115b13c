#!/usr/bin/env bash
# The Levels screen: with reached = 3 it opens on level 3, Enter starts a game there (the same
# picture as --level of that file), a level past the furthest is locked, and a level of the
# player's own is listed, a damaged one shown as such, and the own one plays.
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

# The first frame of level 3 as --level shows it.
start_game --level "$E2E_WORK/data/levels/level003.map"
[ -n "$WID" ] || fail "no window appeared"
sleep 2.5
shot level3-direct
stop_game

start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
shot menu
press l
sleep 1
shot chooser
press Return
sleep 2.5
shot level3-chosen
same_level level3-direct level3-chosen || fail "Enter on the chooser's first highlight did not start level 3"
press Escape
sleep 1.5

# Level 4 is locked: Enter there does nothing.
press l
sleep 1
press Right
sleep 0.3
shot chooser-locked
press Return
sleep 1
shot chooser-locked-after
same chooser-locked chooser-locked-after || fail "a locked level started"

# The player's own levels, below the shipped ones: broken.map first (by name), then my_meadow.map.
press Down
press Down
sleep 0.3
shot chooser-broken
press Return
sleep 1
shot chooser-broken-after
same chooser-broken chooser-broken-after || fail "a damaged level file started"
press Right
sleep 0.3
shot chooser-own
press Return
sleep 2.5
shot own-level
same chooser-own own-level && fail "the player's own level did not start"
grep -q "reached = 3" "$E2E_WORK/data/progress.ini" || fail "the progress file lost the level reached"
quit_from_menu
echo "the chooser opened on level 3, started it, kept level 4 locked and played an own level"
