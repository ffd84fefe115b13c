#!/usr/bin/env bash
# Damaged high-score files, each shown from the menu: binary junk from the first byte, and a
# table whose top name is 10,000 characters long and whose fourth row is damaged. A new score
# then enters that second table and is saved: the long name is written back whole, the damaged
# row keeps its name (with 0 for the numbers it lacks), and the rows after it come back as empty
# entries.
source "$E2E_LIB"
source "$(dirname "$0")/fault_helpers.sh"

table="$E2E_WORK/data/misc/highscores.dat"
long_name=$(head -c 10000 /dev/zero | tr '\0' 'N')

show_table_from_menu() {
    press Down
    press_for "screen high_scores" Return
    shot "$1"
    skip_events
    press Escape
    wait_for_menu
    press Up
    alive || fail "$1: the program ended"
}

printf '\377\376\001\000junk\n 7 7\n' >"$table"
start_game
[ -n "$WID" ] || fail "no window"
wait_for_menu
show_table_from_menu junk
cmp -s "$table" <(printf '\377\376\001\000junk\n 7 7\n') || fail "showing the junk table rewrote it"
echo "junk table: shown with empty rows, file left alone"

{
    echo "$long_name 5000 9"
    printf '%s\n' "Moss 80 2" "Pip 70 2" "Juniper 6O 1" "Tamsin 50 1"
    printf '\377\376 9 9\n'
} >"$table"
show_table_from_menu long-name
play_to_game_over
enter_name rel
shot saved
leave_table_and_quit
[ "$EXIT_STATUS" == "0" ] || fail "exit status $EXIT_STATUS, expected 0"
grep -q ERROR "$E2E_WORK/data/log.txt" && fail "the log holds an error"
[ "$(wc -l <"$table")" -eq 10 ] || fail "the saved table has $(wc -l <"$table") lines"
[ "$(sed -n 1p "$table")" == "$long_name 5000 9" ] || fail "the long name's row changed"
grep -Eqx 'rel [1-9][0-9]* 1' <(sed -n 2p "$table") || fail "new row is '$(sed -n 2p "$table")'"
[ "$(sed -n 3p "$table")" == "Moss 80 2" ] && [ "$(sed -n 4p "$table")" == "Pip 70 2" ] ||
    fail "the readable rows were not kept"
[ "$(sed -n 5p "$table")" == "Juniper 0 0" ] || fail "the damaged row did not keep its name: '$(sed -n 5p "$table")'"
[ "$(sed -n '6,10p' "$table" | sort -u)" == "______ 0 0" ] || fail "unreadable rows not written as empty entries"
echo "10,000-character name and a damaged row: new score saved, long name whole, damaged row kept its name, rows after it empty"
