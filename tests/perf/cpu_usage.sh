#!/usr/bin/env bash
# Measures the unmodified windowed program under a private Xvfb: start-up time to the first intro
# picture, CPU share over SECONDS in the main menu, in play, in play paused with P and in play
# paused by another window taking the focus (each thread's share, the logic ticks run and the
# frames shown in the same run, see probe.py), and peak memory from /usr/bin/time -v.
# Usage: tests/perf/cpu_usage.sh BUILD_DIR [SECONDS]
set -euo pipefail
BUILD=$(cd "${1:?usage: cpu_usage.sh BUILD_DIR [SECONDS]}" && pwd)
SECONDS_EACH=${2:-20}
HERE=$(cd "$(dirname "$0")" && pwd)
PROBE="$HERE/probe.py"
export BRELLOX_BIN="$BUILD/brellox-windowed" BRELLOX_BUILD_DIR="$BUILD"
source "$HERE/../e2e/lib.sh"
# The game runs under /usr/bin/time: GAME_PID is the game itself, so that lib.sh's clean-up ends
# the game and not only its parent.
TIME_PID=""

ms_between() { echo $((($2 - $1) / 1000000)); }

start_xvfb
# The probe is up and watching before the game starts, so its own start does not count.
# It gives up after a minute, so a game that dies during start-up does not hang the script.
timeout 60 python3 "$PROBE" startup >"$E2E_WORK/startup.txt" &
PROBE_PID=$!
for _ in $(seq 1 500); do
    grep -q ready "$E2E_WORK/startup.txt" && break
    sleep 0.01
done
launched=$(date +%s%N)
(cd "$E2E_WORK" && exec /usr/bin/time -v -o "$E2E_WORK/time.txt" "$BRELLOX_BIN" >"$E2E_WORK/stdout.txt" 2>&1) &
TIME_PID=$!
wait "$PROBE_PID" || fail "the start-up probe failed"
read -r window_shown picture_first picture_full < <(tail -n 1 "$E2E_WORK/startup.txt")
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo "start-up: window after $(ms_between "$launched" "$window_shown") ms," \
    "first intro picture after $(ms_between "$launched" "$picture_first") ms" \
    "(fully faded in after $(ms_between "$launched" "$picture_full") ms)"
GAME_PID=$(pgrep -P "$TIME_PID")
WID=$(xdotool search --name "Brellox!!!1" | head -n 1)

xdotool mousemove --window "$WID" 10 10
# The intro runs about eight seconds from start; no key skips it.
sleep 8
echo "main menu:  $(python3 "$PROBE" measure "$GAME_PID" "$BRELLOX_BIN" "$SECONDS_EACH" "$XVFB_PID")"
press Return
# Past the fade-in and the burst of the ticks that the fade took.
sleep 2
echo "level play: $(python3 "$PROBE" measure "$GAME_PID" "$BRELLOX_BIN" "$SECONDS_EACH" "$XVFB_PID")"
shot play

# P pauses: the dimmed picture stays as it is.
press_for "pause on" p
sleep 1
echo "paused play: $(python3 "$PROBE" measure "$GAME_PID" "$BRELLOX_BIN" "$SECONDS_EACH" "$XVFB_PID")"
shot paused
press_for "pause off" p
sleep 1

# Another window takes the focus: play pauses itself.
xmessage -geometry +600+600 "elsewhere" >/dev/null 2>&1 &
OTHER_PID=$!
other=""
for _ in $(seq 1 100); do
    other=$(xdotool search --class Xmessage 2>/dev/null | head -n 1 || true)
    [ -n "$other" ] && break
    sleep 0.05
done
[ -n "$other" ] || fail "no other window to take the focus"
skip_events
xdotool windowfocus --sync "$other"
wait_for_event "pause on"
sleep 1
echo "unfocused play: $(python3 "$PROBE" measure "$GAME_PID" "$BRELLOX_BIN" "$SECONDS_EACH" "$XVFB_PID")"
kill "$OTHER_PID" 2>/dev/null || true
xdotool windowfocus --sync "$WID"
xdotool mousemove --window "$WID" 10 10
press_for "pause off" p

# Back to the menu and quit, so that the peak memory of the whole run is reported.
press Escape
sleep 2
press Down
press Down
press Return
for _ in $(seq 1 100); do
    kill -0 "$TIME_PID" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$TIME_PID" 2>/dev/null && fail "the game did not quit from the menu"
wait "$TIME_PID" || true
GAME_PID=""
peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$E2E_WORK/time.txt")
status=$(awk -F': ' '/Exit status/ {print $2}' "$E2E_WORK/time.txt")
echo "peak memory: $((peak / 1024)) MiB resident ($peak kB); exit status $status"
