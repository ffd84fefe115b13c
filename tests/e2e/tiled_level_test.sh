#!/usr/bin/env bash
# Levels as Tiled maps in the real program: --convert with no X server (status 0, 1 for a refusal
# with nothing written, 2 for a usage error); --level of an exported map opens as the level file
# does; --edit of a map and a save in place or under a name ending .tmx write Tiled maps.
source "$E2E_LIB"
source "$(dirname "$0")/editor_helpers.sh"

printf 'controls_shown = 1\n' >"$E2E_WORK/data/progress.ini"
convert() {
    (cd "$E2E_WORK" && env -u DISPLAY timeout 60 "$BRELLOX_BIN" --convert "$@" >"$E2E_WORK/convert.out" 2>"$E2E_WORK/convert.err")
}

convert data/levels/level001.map one.tmx || fail "--convert to a map failed: $(cat "$E2E_WORK/convert.err")"
[ -s "$E2E_WORK/convert.err" ] && fail "a clean conversion printed: $(cat "$E2E_WORK/convert.err")"
grep -q '<layer id="[0-9]*" name="pictures 2"' "$E2E_WORK/one.tmx" || fail "the map has no layer 'pictures 2'"
convert one.tmx back.map || fail "--convert back failed: $(cat "$E2E_WORK/convert.err")"
cmp -s "$E2E_WORK/back.map" "$E2E_WORK/data/levels/level001.map" || fail "level 1 came back changed"

printf '<map orientation="orthogonal"' >"$E2E_WORK/broken.tmx"
rc=0
convert broken.tmx never.map || rc=$?
[ "$rc" == "1" ] || fail "a broken map: status $rc, expected 1"
[ -e "$E2E_WORK/never.map" ] && fail "a refused conversion wrote its output"
[ "$(wc -l <"$E2E_WORK/convert.err")" == "1" ] || fail "the refusal is not one line: $(cat "$E2E_WORK/convert.err")"
grep -q "^broken.tmx: broken XML" "$E2E_WORK/convert.err" || fail "the refusal names no file and reason: $(cat "$E2E_WORK/convert.err")"
rc=0
convert one.tmx || rc=$?
[ "$rc" == "2" ] || fail "--convert with one file: status $rc, expected 2"

same_level() {
    local pixels
    pixels=$(compare -metric AE "$E2E_SHOTS/$E2E_NAME-$1.png" "$E2E_SHOTS/$E2E_NAME-$2.png" null: 2>&1 || true)
    # Only the coins, which each start at a frame of their own, may differ.
    [ "${pixels%%.*}" -lt 5000 ]
}

for level in data/levels/level001.map one.tmx; do
    start_game --level "$E2E_WORK/$level"
    [ -n "$WID" ] || fail "no window appeared for $level"
    wait_for_event "mode game"
    wait_frames 45
    shot "opening-$(basename "$level" | tr . -)"
    stop_game
done
same_level opening-level001-map opening-one-tmx || fail "the exported map opens otherwise than its level file"

# The editor keeps a map a map: a save in place, and one under a new name ending .tmx.
start_game --edit "$E2E_WORK/one.tmx"
[ -n "$WID" ] || fail "no window appeared for the editor"
wait_for_event "mode edit"
expect_title "one.tmx - Brellox!!!1"
# The window settles in its place over the first pictures; the pointer is moved in it after them.
wait_frames 5
rest_pointer
drag 96 320 200
open_dialog s
press Return
wait_for_event "saved .*/one\.tmx"
head -c 5 "$E2E_WORK/one.tmx" | grep -q "<?xml" || fail "the save in place wrote no Tiled map"
open_dialog s
erase_name 7
xdotool type --delay 50 "two.tmx"
press Return
wait_for_event "saved .*/two\.tmx"
stop_game
convert one.tmx one.map || fail "the editor's map does not convert: $(cat "$E2E_WORK/convert.err")"
convert two.tmx two.map || fail "the map saved under a new name does not convert"
cmp -s "$E2E_WORK/one.map" "$E2E_WORK/two.map" || fail "the two saves differ"
cmp -s "$E2E_WORK/one.map" "$E2E_WORK/data/levels/level001.map" && fail "the painting was not saved"
echo "Tiled maps: converted headless both ways, refused in one line, played and edited as level files"
