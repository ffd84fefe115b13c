#!/usr/bin/env bash
# Replays end to end: a run of level 1 played with keys and quit is kept in replays/ and verifies
# as a quit; a stored run of level 1 is watched with --replay at double speed to its exit and the
# program ends; a cut replay is refused with its reason and status 1 before any window opens.
source "$E2E_LIB"

start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
press_for "mode game" Return
wait_frames 2
hold_key Right
frames_pass 15
let_go_key Right
wait_frames 10
quit_from_menu
kept=$(ls "$E2E_WORK"/data/replays/last-*-level001.brxreplay 2>/dev/null | head -n 1)
[ -n "$kept" ] || fail "the run was not kept in data/replays: $(ls "$E2E_WORK/data/replays" 2>&1)"
(cd "$E2E_WORK" && "$BRELLOX_BIN" --verify "$kept") >"$E2E_WORK/verify.txt" 2>&1 ||
    fail "the kept run does not verify: $(cat "$E2E_WORK/verify.txt")"
grep -q ": quit at tick [0-9]*, .*: matches$" "$E2E_WORK/verify.txt" ||
    fail "the kept run's line says no quit: $(cat "$E2E_WORK/verify.txt")"

stored="$BRELLOX_SOURCE_DIR/tests/replays/level001-fast.brxreplay"
start_game --replay "$stored"
[ -n "$WID" ] || fail "no window appeared for --replay"
wait_for_event "watch start"
wait_frames 30
shot watching
# A paused watch shows no new frame while it stands still, and goes on with P.
press_for "watch paused" p
wait_frames 2
mark_events
wait_frames 60
expect_no_event "frame shown" "a frame was shown while the paused watch stood still"
press_for "watch playing" p
press Right
wait_for_event "watch end" 60
wait_exit 30
[ "$EXIT_STATUS" = 0 ] || fail "--replay ended with status $EXIT_STATUS"

# The stored run as the best of level 1: the Levels screen offers W, which watches it.
cp "$stored" "$E2E_WORK/data/replays/best-level001.brxreplay"
start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
press_for "screen levels" l
shot levels
press_for "watch start" w
wait_frames 20
shot watched_from_levels
press_for "screen menu" Escape
wait_for_event "menu_selection [0-9]+"
quit_at_menu

head -c 100 "$stored" >"$E2E_WORK/cut.brxreplay"
(cd "$E2E_WORK" && "$BRELLOX_BIN" --replay cut.brxreplay) >"$E2E_WORK/cut.txt" 2>&1 && fail "a cut replay was played"
grep -q "'cut.brxreplay' is damaged at byte" "$E2E_WORK/cut.txt" || fail "no reason for the cut replay: $(cat "$E2E_WORK/cut.txt")"
echo "a played run kept and verified; a stored run watched to its exit; a cut replay refused"
