#!/usr/bin/env bash
# The ghost end to end: with a best run of level 1 kept, a game of level 1 shows that run's
# translucent figure walking off ahead of a figure that stands still; with ghost = off it is gone.
# The Levels screen shows par under the best times, starred where the best is at or under it.
source "$E2E_LIB"

differs() {
    ! compare -metric AE "$E2E_SHOTS/$E2E_NAME-$1.png" "$E2E_SHOTS/$E2E_NAME-$2.png" null: 2>/dev/null
}

mkdir -p "$E2E_WORK/data/replays"
cp "$BRELLOX_SOURCE_DIR/tests/replays/level001-fast.brxreplay" "$E2E_WORK/data/replays/best-level001.brxreplay"

start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
press_for "ghost [0-9]+" Return
wait_for_event "mode game"
wait_frames 2
shot ghost_start
wait_frames 45
shot ghost_ahead
differs ghost_start ghost_ahead || fail "nothing moved while the figure stood still: no ghost"
quit_from_menu

# The same standing start with the ghost turned off: no ghost is traced.
printf 'ghost = off\n' >"$E2E_WORK/data/settings.ini"
start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
mark_events
press_for "mode game" Return
wait_frames 2
shot off_start
wait_frames 45
shot off_later
expect_no_event "ghost [0-9]+" "ghost = off still traced a ghost"
quit_from_menu
# Level 1's best under its par, level 2's over it.
printf 'reached = 2\ncontrols_shown = 1\nlevel1_best_ticks = 1202\nlevel1_best_score = 900\nlevel2_best_ticks = 1600\nlevel2_best_score = 700\n' \
    >"$E2E_WORK/data/progress.ini"
start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
press_for "screen levels" l
wait_for_event "levels_selection [0-9]+"
shot levels_par
press_for "screen menu" Escape
wait_for_event "menu_selection [0-9]+"
quit_at_menu
echo "the best run's ghost walks ahead of a figure standing still; ghost = off shows none; par under the best times"
