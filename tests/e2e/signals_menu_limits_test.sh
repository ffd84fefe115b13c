#!/usr/bin/env bash
# The quit signals of timers, limits and the power supply, in the main menu, end the run as its
# quit entry does.
source "$E2E_LIB"
source "$(dirname "$0")/signal_helpers.sh"

quit_menu_by_signals "${LIMIT_SIGNALS[@]}"
