#!/usr/bin/env bash
# No display at all: the mode and safe-mode messages, InitAllegro's error line, status 1, no crash.
source "$E2E_LIB"

rc=0
(cd "$E2E_WORK" && env -u DISPLAY timeout 30 "$BRELLOX_BIN" >"$E2E_WORK/out.txt" 2>&1) || rc=$?
[ "$rc" == "1" ] || fail "exit status $rc, expected 1"
grep -qF "Error setting default screen mode 640x480 at 32 (windowed)! Switching to SAFE_MODE 320x200" "$E2E_WORK/out.txt" ||
    fail "no mode message: $(cat "$E2E_WORK/out.txt")"
grep -qF "Unable to set any screen resolution!  Quiting..." "$E2E_WORK/out.txt" || fail "no safe-mode message"
tail -n 8 "$E2E_WORK/data/log.txt" >"$E2E_WORK/tail.txt"
printf '%s\n' "	Sound handler installed" "	Joystick handler installed, no gamepad found" "*** ERROR : Error in InitAllegro() ***" "Entering ShutdownAllegro()" \
    "	Backbuffer destroyed" "	Allegro library closed" "Leaving ShutdownAllegro()" "" >"$E2E_WORK/want.txt"
diff "$E2E_WORK/want.txt" "$E2E_WORK/tail.txt" >&2 || fail "wrong end of log"
echo "no display: status 1, both messages, the InitAllegro error line"
