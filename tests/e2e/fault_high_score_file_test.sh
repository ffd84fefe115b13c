#!/usr/bin/env bash
# Damaged high-score files: a file that stops making sense after its first row, and one whose top
# name is 10,000 characters long. Each is shown from the menu, then a new score enters and is
# saved: the damaged rows come back as empty entries, the long name is written back whole.
source "$E2E_LIB"
source "$(dirname "$0")/fault_helpers.sh"

table="$E2E_WORK/data/misc/highscores.dat"
long_name=$(head -c 10000 /dev/zero | tr '\0' 'N')

show_table_from_menu() {
    press Down
    press Return
    sleep 2
    shot "$1"
    press Escape
    sleep 1.5
    press Up
    alive || fail "$1: the program ended"
}

# Shows the table, then plays to game over and enters "rel"; the new row's score is 100 to 300.
run_case() {
    rm -f "$E2E_WORK/data/log.txt"
    start_game
    [ -n "$WID" ] || fail "$1: no window"
    wait_for_menu
    show_table_from_menu "$1-shown"
    play_to_game_over
    enter_name rel
    shot "$1-saved"
    leave_table_and_quit
    [ "$EXIT_STATUS" == "0" ] || fail "$1: exit status $EXIT_STATUS, expected 0"
    grep -q ERROR "$E2E_WORK/data/log.txt" && fail "$1: the log holds an error"
    [ "$(wc -l <"$table")" -eq 10 ] || fail "$1: the saved table has $(wc -l <"$table") lines"
    return 0
}

start_xvfb

# Damaged: a letter inside the second row's score, then binary junk.
printf 'Kestrel 90 3\nMoss 8O 2\n\377\376\001junk 7 7\n' >"$table"
run_case damaged
grep -Eqx 'rel [123]00 1' <(sed -n 1p "$table") || fail "damaged: new row is '$(sed -n 1p "$table")'"
[ "$(sed -n 2p "$table")" == "Kestrel 90 3" ] || fail "damaged: the readable row was not kept"
[ "$(sed -n '3,10p' "$table" | sort -u)" == "______ 0 0" ] || fail "damaged: unreadable rows not empty entries"
echo "damaged table: shown, new score saved, unreadable rows written as empty entries"

# A 10,000-character name at the top; the new score goes below it.
{
    echo "$long_name 5000 9"
    printf '%s\n' "Moss 80 2" "Pip 70 2" "Juniper 60 1" "Tamsin 50 1" "Otto 40 1" "Wren 30 1" "Bo 20 1" \
        "Nix 10 1" "Ada 5 1"
} >"$table"
run_case long-name
[ "$(sed -n 1p "$table")" == "$long_name 5000 9" ] || fail "long name: the first row changed"
grep -Eqx 'rel [123]00 1' <(sed -n 2p "$table") || fail "long name: new row is '$(sed -n 2p "$table")'"
[ "$(sed -n 10p "$table")" == "Nix 10 1" ] || fail "long name: the last row should be Nix"
echo "10,000-character name: shown, kept whole through a save"
