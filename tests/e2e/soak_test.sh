#!/usr/bin/env bash
# Soak: a seeded random stream of keys and mouse events across the menu, play and the editor
# (never the file selector) for SOAK_SECONDS, then quit: no crash, a clean end of the log.
# SOAK_SEED replays another stream; the timing of the events still varies from run to run.
source "$E2E_LIB"
source "$(dirname "$0")/fault_helpers.sh"

SOAK_SECONDS=${SOAK_SECONDS:-100}
# Freed memory is filled with junk, so a late use of it shows as a crash rather than by luck.
export MALLOC_PERTURB_=165
SOAK_SEED=${SOAK_SEED:-1994}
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

# Leaving the editor with unsaved strokes asks first; D discards them (a key play and menus ignore).
answer_discard() {
    press d
}

play_segment() {
    press F5
    answer_discard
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
    press F6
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
    press Escape
    answer_discard
    sleep 1.5
    local i
    for i in $(seq 1 $((2 + RANDOM % 5))); do
        if ((RANDOM % 2 == 0)); then press Up; else press Down; fi
    done
    press Up
    press Up
    if ((RANDOM % 3 == 0)); then
        press Down
        press Return
        sleep 2
        press Escape
        sleep 1.5
        press Up
    fi
    press Return
    sleep 1
}

# Play needs ground to stand on while the delivered levels are missing.
[ -f "$E2E_WORK/data/levels/level001.map" ] || write_level "$E2E_WORK/data/levels/level001.map" 1 coin
start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
press Return
sleep 1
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
press F5
answer_discard
sleep 1
quit_from_play
[ "$EXIT_STATUS" == "0" ] || fail "exit status $EXIT_STATUS after the soak, expected 0 (seed $SOAK_SEED)"
grep -q ERROR "$E2E_WORK/data/log.txt" && fail "the log holds an error (seed $SOAK_SEED)"
tail -n 3 "$E2E_WORK/data/log.txt" | grep -q "^No errors in game detected by log.$" || fail "no clean end in the log"
echo "soak: ${SOAK_SECONDS}s, seed $SOAK_SEED, $segments segments, resident ${start_rss} kB -> ${end_rss} kB, clean end"
