# Listening to what the game plays: ALSA's file plugin records what the program sends to the
# default device, and sox measures the recording. Sourced after lib.sh.

command -v sox >/dev/null || fail "sox is not installed"
[ -f "$BRELLOX_BUILD_DIR/patches.dat" ] || fail "patches.dat was not built beside the program"

# Quieter than this is silence or dither; the tunes and effects play well above it.
MIN_RMS_DB=-40

# Points ALSA's default device of a private HOME at a WAV file. The plug converts to signed
# 16 bits, since the file plugin labels whatever it gets as PCM and Allegro offers unsigned.
capture_home() {
    local home=$1 file=$2
    mkdir -p "$home"
    cat >"$home/.asoundrc" <<ASOUND
pcm.!default { type plug; slave { pcm "capture"; format S16_LE; } }
pcm.capture { type file; slave.pcm "null"; file "$file"; format "wav" }
ASOUND
}

# Bytes recorded so far, rounded down to whole 16-bit stereo frames.
recorded_bytes() {
    local size
    size=$(stat -c %s "$1" 2>/dev/null || echo 0)
    echo $((size / 4 * 4))
}

# Waits until a recording holds $2 seconds of sound past byte $3 (its header's end by default):
# wait_recorded FILE SECONDS [FROM]. The length goes by the rate and channels of its header.
wait_recorded() {
    local file=$1 seconds=$2 from=${3:-44} rate channels want deadline=$((SECONDS + 60))
    while [ "$(recorded_bytes "$file")" -lt 44 ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "nothing was sent to the sound device"
        nap 0.05
    done
    rate=$(od -An -tu4 -j24 -N4 "$file" | tr -d ' ')
    channels=$(od -An -tu2 -j22 -N2 "$file" | tr -d ' ')
    want=$((from + seconds * rate * channels * 2))
    while [ "$(recorded_bytes "$file")" -lt "$want" ]; do
        [ "$SECONDS" -lt "$deadline" ] ||
            fail "the recording stopped at $(recorded_bytes "$file") bytes, short of $want ($seconds s past byte $from)"
        nap 0.05
    done
}

# Prints the loudest 50 ms of a recording, from byte $2 on, as an RMS level in dB, so the silence
# around a short sound does not count. The file is still being written: read it as raw samples.
rms_db() {
    local file=$1 from=${2:-44} rate channels
    rate=$(od -An -tu4 -j24 -N4 "$file" | tr -d ' ')
    channels=$(od -An -tu2 -j22 -N2 "$file" | tr -d ' ')
    tail -c +$((from + 1)) "$file" >"$file.part"
    sox -t raw -r "$rate" -e signed -b 16 -c "$channels" "$file.part" -n stats 2>&1 |
        awk '/^RMS Pk dB/ { print $4 }'
}

louder_than_silence() {
    local level=$1
    [ -n "$level" ] && awk -v l="$level" -v m="$MIN_RMS_DB" 'BEGIN { exit !(l != "-inf" && l + 0 > m) }'
}
