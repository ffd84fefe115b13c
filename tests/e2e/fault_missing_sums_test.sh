#!/usr/bin/env bash
# Without datafiles.sums no datafile is loaded: the message names the list, not the first datafile,
# and says to rebuild or reinstall, on stderr, in a box and in the log; the run ends with status 1.
source "$E2E_LIB"
source "$(dirname "$0")/fault_helpers.sh"

rm "$E2E_WORK/data/datafiles.sums"
start_game
wait_message_box 30 || fail "no message box"
shot missing-sums-message
WID=""
close_message_box
wait_exit 20
[ "$EXIT_STATUS" == "1" ] || fail "exit status $EXIT_STATUS, expected 1"
want="Couldn't use the list of datafiles 'data/datafiles.sums': No such file or directory. Rebuild the game or reinstall it."
grep -qxF "$want" "$E2E_WORK/stdout.txt" || fail "stderr does not name the list: $(cat "$E2E_WORK/stdout.txt")"
printf '%s\n' "*** ERROR : $want ***" "*** ERROR : Couldn't open file 'data//player//dude.dat'! ***" >"$E2E_WORK/want.txt"
grep -F "*** ERROR" "$E2E_WORK/data/log.txt" | head -n 2 | diff "$E2E_WORK/want.txt" - >&2 || fail "wrong error lines"
echo "missing sums: named with the cure on stderr, in a box and in the log; status 1"
