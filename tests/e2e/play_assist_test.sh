#!/usr/bin/env bash
# Assists from settings.ini: at game_speed = 50 play counts half the ticks per wall second that it
# counts at full speed; a game played with an assist ends on the high-score table as it was, the
# file untouched, with the line that says why the score was not entered.
source "$E2E_LIB"
source "$(dirname "$0")/fault_helpers.sh"
source "$BRELLOX_SOURCE_DIR/tests/e2e/display_helpers.sh"

settings="$E2E_WORK/data/settings.ini"
table="$E2E_WORK/data/misc/highscores.dat"
printf 'controls_shown = 1\nreached = 1\n' >"$E2E_WORK/data/progress.ini"

# RATE: ticks a wall second over 45 ticks of play on level 1, read from the event stream.
play_tick_rate() {
    start_game
    [ -n "$WID" ] || fail "no window appeared"
    wait_for_menu
    press_for "mode game" Return
    wait_for_event "tick [0-9]+"
    local first=${E2E_EVENT#tick } started=$EPOCHREALTIME
    wait_for_event "tick $((first + 45))"
    local ended=$EPOCHREALTIME
    quit_from_play
    [ "$EXIT_STATUS" == "0" ] || fail "exit status $EXIT_STATUS, expected 0"
    RATE=$(awk -v s="$started" -v e="$ended" 'BEGIN { printf "%.2f", 45 / (e - s) }')
}

play_tick_rate
full=$RATE
printf 'game_speed = 50\n' >"$settings"
play_tick_rate
half=$RATE
echo "ticks a second: $full at full speed, $half at game_speed = 50"
awk -v f="$full" -v h="$half" 'BEGIN { exit !(f / h > 1.7 && f / h < 2.4) }' ||
    fail "game_speed = 50 runs $half ticks a second against $full at full speed"

# An assisted game over: a speed of 90 % is assist enough.
printf 'game_speed = 90\n' >"$settings"
cp "$table" "$E2E_WORK/table-before"
GAME_OVER_SECONDS=60
write_level "$E2E_WORK/data/levels/level001.map" 2 coin
start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
skip_events
mark_events
press Return
wait_for_event "high_scores not_entered" 90
wait_for_event "screen high_scores"
expect_no_event "screen name_entry" "an assisted game asked for a name"
TABLE=$(window_shot assisted-table)
# The line under the table, in the highlight's yellow.
[ "$(convert "$TABLE" -crop 640x12+0+470 +repage txt:- | grep -c '#FFFF00')" -gt 0 ] ||
    fail "the table does not say why the score was not entered"
leave_table_and_quit
[ "$EXIT_STATUS" == "0" ] || fail "exit status $EXIT_STATUS, expected 0"
cmp -s "$table" "$E2E_WORK/table-before" || fail "an assisted game changed the high-score file"
echo "assisted game over: the table shown as it was, the file byte for byte the same, and the line shown"
