#!/usr/bin/env bash
# Every quit signal a terminal, a desktop or a user sends, in the main menu, ends the run as its
# quit entry does (the others: signals_menu_limits_test.sh, so that each run stays short).
source "$E2E_LIB"
source "$(dirname "$0")/signal_helpers.sh"

quit_menu_by_signals "${TERMINAL_SIGNALS[@]}"
