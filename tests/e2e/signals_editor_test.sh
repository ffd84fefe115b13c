#!/usr/bin/env bash
# Every quit signal in the editor: unsaved work goes to the game's own recovery file, which the
# log names; while "Open the recovered level?" is asked, the signal is no answer and the level a
# crash left stays whole.
source "$E2E_LIB"
source "$(dirname "$0")/editor_helpers.sh"
source "$(dirname "$0")/signal_helpers.sh"
LEVELS="$E2E_WORK/data/levels"

for name in "${QUIT_SIGNALS[@]}"; do
    rm -f "$E2E_WORK/data/log.txt"
    start_game --edit
    [ -n "$WID" ] || fail "SIG$name: no window"
    wait_for_event "mode edit"
    settle_pointer
    drag 64 200 120
    expect_title "untitled * - Brellox!!!1"
    pid=$GAME_PID
    expect_quit_by_signal "$name"
    recovery="$LEVELS/.recovery-$pid.map"
    [ -f "$recovery" ] || fail "SIG$name: no recovery file for the unsaved level"
    grep -qxF $'\t'"Unsaved level written to 'data/levels/.recovery-$pid.map'" "$E2E_WORK/data/log.txt" ||
        fail "SIG$name: the log does not name the recovery file"
    rm -f "$recovery"
done
echo "unsaved work: each of ${QUIT_SIGNALS[*]} wrote it to the recovery file"

# A level an earlier crash left, asked about at the editor's entry.
cp "$LEVELS/level002.map" "$E2E_WORK/left.map"
for name in "${QUIT_SIGNALS[@]}"; do
    cp "$E2E_WORK/left.map" "$LEVELS/.recovery-1.map"
    rm -f "$E2E_WORK/data/log.txt"
    start_game --edit
    [ -n "$WID" ] || fail "SIG$name: no window"
    wait_for_event "dialog open"
    wait_frames 2
    [ "$name" == TERM ] && shot question-open
    expect_quit_by_signal "$name"
    cmp -s "$E2E_WORK/left.map" "$LEVELS/.recovery-1.map" || fail "SIG$name answered the question: the level is gone"
    compgen -G "$LEVELS/.recovery-[0-9]*.map" | grep -vqx "$LEVELS/.recovery-1.map" &&
        fail "SIG$name: a recovery file was written for a level nobody changed"
done
echo "the recovery question: none of ${QUIT_SIGNALS[*]} answered it; the recovered level stayed"
