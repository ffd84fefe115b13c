#!/usr/bin/env bash
# Soak: a seeded random stream of keys and mouse events across the menu, play and the editor
# (never the file selector) for SOAK_SECONDS, then quit: no crash, a clean end of the log, and
# resident memory grown by at most SOAK_MAX_GROWTH_KB from the first game to the end.
# SOAK_SEED replays another stream; the timing of the events still varies from run to run.
source "$E2E_LIB"
source "$(dirname "$0")/fault_helpers.sh"

SOAK_SECONDS=${SOAK_SECONDS:-100}
# Freed memory is filled with junk, so a late use of it shows as a crash rather than by luck.
export MALLOC_PERTURB_=165
SOAK_SEED=${SOAK_SEED:-1994}
# A soak's strokes put a few hundred kB at most into the editor's history, and the screens reload
# their pictures on every visit (measured: +16 kB over 100 s); a leak in a loop that runs every
# tick or every visit goes far past this bound.
SOAK_MAX_GROWTH_KB=${SOAK_MAX_GROWTH_KB:-8192}
# Random input may end a game or leave a question open, so the waits below give up quietly.
SOAK_WAIT_SECONDS=10
soak_mode=game
RANDOM=$SOAK_SEED

PLAY_KEYS=(Left Right Left Right space space Up Down F1 Return)
EDITOR_KEYS=(a z grave 1 2 e i space p r Left Right Up Down)
SCREEN_W=640
SCREEN_H=480

pick() {
    local -n list=$1
    echo "${list[RANDOM % ${#list[@]}]}"
}

# A hold of 0.05 to 0.5 seconds.
hold_time() {
    printf '0.%02d' $((5 + RANDOM % 46))
}

# A key that leaves the editor (F5, Esc), then the event it leads to: leaving with unsaved strokes
# asks first, and D discards them.
leave_editor() {
    skip_events
    press "$1"
    if try_event "$2|dialog open" "$SOAK_WAIT_SECONDS" && [ "$E2E_EVENT" == "dialog open" ]; then
        skip_events
        press d
        try_event "$2" "$SOAK_WAIT_SECONDS" || true
    fi
}

play_segment() {
    if [ "$soak_mode" == edit ]; then
        leave_editor F5 "mode game"
    else
        press F5
    fi
    soak_mode=game
    local i first second
    for i in $(seq 1 $((10 + RANDOM % 20))); do
        first=$(pick PLAY_KEYS)
        if ((RANDOM % 4 == 0)); then
            # Two keys at once, as in a running jump.
            second=$(pick PLAY_KEYS)
            xdotool keydown "$first" keydown "$second"
            sleep "$(hold_time)"
            xdotool keyup "$second" keyup "$first"
        else
            press "$first" "$(hold_time)"
        fi
    done
}

editor_segment() {
    skip_events
    press F6
    [ "$soak_mode" == edit ] || try_event "mode edit" "$SOAK_WAIT_SECONDS" || true
    soak_mode=edit
    local i button
    for i in $(seq 1 $((10 + RANDOM % 20))); do
        case $((RANDOM % 5)) in
            0 | 1)
                press "$(pick EDITOR_KEYS)" "$(hold_time)"
                ;;
            2)
                xdotool mousemove --window "$WID" $((RANDOM % SCREEN_W)) $((RANDOM % SCREEN_H))
                ;;
            3)
                # A stroke: press, drag to another point, release.
                button=$((RANDOM % 2 == 0 ? 1 : 3))
                xdotool mousemove --window "$WID" $((RANDOM % SCREEN_W)) $((RANDOM % SCREEN_H)) mousedown "$button"
                sleep 0.1
                xdotool mousemove --window "$WID" $((RANDOM % SCREEN_W)) $((RANDOM % SCREEN_H))
                sleep "$(hold_time)"
                xdotool mouseup "$button"
                ;;
            4)
                if ((RANDOM % 4 == 0)); then
                    chord Control_L c
                else
                    press "$(pick EDITOR_KEYS)" "$(hold_time)"
                fi
                ;;
        esac
    done
}

# Esc to the menu, wander over the entries (at times into the high-score table), then start.
menu_visit() {
    if [ "$soak_mode" == edit ]; then
        leave_editor Escape "screen menu"
    else
        skip_events
        press Escape
        try_event "screen menu" "$SOAK_WAIT_SECONDS" || true
    fi
    local i
    for i in $(seq 1 $((2 + RANDOM % 5))); do
        if ((RANDOM % 2 == 0)); then press Up; else press Down; fi
    done
    press Up
    press Up
    if ((RANDOM % 3 == 0)); then
        press Down
        skip_events
        press Return
        try_event "screen high_scores" "$SOAK_WAIT_SECONDS" || true
        skip_events
        press Escape
        try_event "screen menu" "$SOAK_WAIT_SECONDS" || true
        press Up
    fi
    skip_events
    press Return
    try_event "mode game" "$SOAK_WAIT_SECONDS" || true
    soak_mode=game
}

# Play needs ground to stand on while the delivered levels are missing.
[ -f "$E2E_WORK/data/levels/level001.map" ] || write_level "$E2E_WORK/data/levels/level001.map" 1 coin
start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
press_for "mode game" Return
start_rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$GAME_PID/status")
segments=0
end=$((SECONDS + SOAK_SECONDS))
while [ $SECONDS -lt $end ]; do
    alive || fail "the game ended during the soak (segment $segments, seed $SOAK_SEED)"
    case $((RANDOM % 10)) in
        0 | 1 | 2 | 3 | 4) play_segment ;;
        5 | 6 | 7) editor_segment ;;
        *) menu_visit ;;
    esac
    segments=$((segments + 1))
done
alive || fail "the game ended during the soak (seed $SOAK_SEED)"
end_rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$GAME_PID/status")
shot end
if [ "$soak_mode" == edit ]; then
    leave_editor F5 "mode game"
fi
quit_from_play
[ "$EXIT_STATUS" == "0" ] || fail "exit status $EXIT_STATUS after the soak, expected 0 (seed $SOAK_SEED)"
grep -q ERROR "$E2E_WORK/data/log.txt" && fail "the log holds an error (seed $SOAK_SEED)"
tail -n 3 "$E2E_WORK/data/log.txt" | grep -q "^No errors in game detected by log.$" || fail "no clean end in the log"
growth=$((end_rss - start_rss))
[ "$growth" -le "$SOAK_MAX_GROWTH_KB" ] ||
    fail "resident memory grew by $growth kB (${start_rss} -> ${end_rss} kB), more than $SOAK_MAX_GROWTH_KB kB (seed $SOAK_SEED)"
echo "soak: ${SOAK_SECONDS}s, seed $SOAK_SEED, $segments segments, resident ${start_rss} kB -> ${end_rss} kB (+$growth, at most +$SOAK_MAX_GROWTH_KB), clean end"
