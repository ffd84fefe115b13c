#!/usr/bin/env bash
# Levels 1 and 8 played to their exits from the menu with real key presses, following each level's
# stored route in step with the game's own ticks: the figure is where the route puts it after every
# tick, no life is lost, the next level is reached, and the run quits cleanly.
# Run by hand, not by ctest: on a busy machine the game itself now and then runs a few ticks in one
# burst, and a key change due inside it lands late (seen once in four level runs).
#   BRELLOX_BIN=$PWD/build/brellox-windowed BRELLOX_BUILD_DIR=$PWD/build BRELLOX_SOURCE_DIR=$PWD \
#     E2E_LIB=$PWD/tests/e2e/lib.sh bash tests/e2e/route_replay_by_hand.sh   (ONLY=1 or ONLY=8: one level)
source "$E2E_LIB"

AUTOPLAY="$BRELLOX_BUILD_DIR/tools/autoplay/autoplay"
ROUTES="${ROUTE_DIR:-$BRELLOX_SOURCE_DIR/assets/levels}"
[ -x "$AUTOPLAY" ] || fail "no automated player built"
if [ ! -f "$ROUTES/level001.route" ] || [ ! -f "$ROUTES/level008.route" ]; then
    echo "SKIP: no stored routes of levels 1 and 8 in $ROUTES"
    exit 0
fi
# Where the system refuses a real-time priority, the run goes on at the normal one.
PRIORITY=()
chrt -f 20 true 2>/dev/null && PRIORITY=(chrt -f 20)

start_xvfb_once() {
    [ -n "$XVFB_PID" ] && return 0
    start_xvfb
    [ ${#PRIORITY[@]} -eq 0 ] || chrt -f -p 20 "$XVFB_PID" >/dev/null
}

play_level() {
    local number=$1 level="$E2E_WORK/data/levels/level00$1.map" first="$E2E_WORK/data/levels/level001.map"
    local route="$ROUTES/level00$number.route"
    [ -f "$route" ] || fail "no stored route for level $number"
    # The route's place after every tick, from the real tick code without a window.
    (cd "$BRELLOX_BUILD_DIR" && AUTOPLAY_TRACE=1 "$AUTOPLAY" --play "$route" "$level") >"$E2E_WORK/trace$number.txt" \
        || fail "the route of level $number does not reach the exit without a window"
    # The level is played as the first of a whole game, started from the menu.
    [ "$number" == 1 ] || cp "$level" "$first"
    # A key change has one tick (33 ms) to arrive: the game, the X server and the driver run at a
    # real-time priority, so that a busy machine does not hold any of them back for longer.
    start_xvfb_once
    E2E_RUN_AS=(${PRIORITY[@]+"${PRIORITY[@]}"})
    start_game
    [ -n "$WID" ] || fail "no window appeared"
    wait_for_menu
    ${PRIORITY[@]+"${PRIORITY[@]}"} python3 "$BRELLOX_SOURCE_DIR/tests/e2e/route_driver.py" "$GAME_PID" "$BRELLOX_BIN" "$route" "$E2E_WORK/trace$number.txt" \
        || fail "level $number was not played through as its route goes"
    shot "level$number-done"
    sleep 3
    quit_from_menu
    rm -f "$E2E_WORK/data/log.txt"
}

[ "${ONLY:-1}" == 8 ] || play_level 1
[ "${ONLY:-8}" == 1 ] || play_level 8
echo "levels 1 and 8 played through along their routes and the runs ended cleanly"
