// Writes a Tune as a type-1 Standard MIDI File that Allegro's load_midi and play_midi accept.
#include <algorithm>
#include <stdexcept>

#include "tune.h"

namespace {

// Converts a tune's step grid into MIDI ticks and lays the result out as one file in memory.
// WriteMidi collects events with absolute ticks, first for a track with tempo and metre and then
// for each channel; PutTrack sorts them, turns the ticks into gaps and appends the finished track.
// The small helpers encode numbers and meta events. Notes must not end after the song's end,
// because the closing event is placed there without sorting.
constexpr int TICKS_PER_BEAT = 96;  // divisible by 2, 3, 4, 6, 8, 12, 24: every step grid fits
constexpr long MICROSECONDS_PER_MINUTE = 60000000;

// The tick counts from the start of the song, and bytes holds the whole message without its time
// gap.
struct Event {
    long tick;
    int order;  // at one tick: set-up first, note-offs before note-ons, so re-struck notes sound
    std::vector<unsigned char> bytes;
};

// Cuts the value into groups of 7 bits, lowest first, and writes them in reverse with the high bit
// set on all but the last: 200 becomes 0x81 0x48. Zero still gives one byte. The buffer has room
// for values below 2 to the 35th.
void PutVarLen(std::vector<unsigned char>& out, unsigned long value)
{
    unsigned char buffer[5];
    int count = 0;
    do {
        buffer[count++] = static_cast<unsigned char>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1) out.push_back(static_cast<unsigned char>(buffer[--count] | 0x80));
    out.push_back(buffer[0]);
}

// Most significant byte first; 500000 in three bytes is 07 A1 20.
void PutBig(std::vector<unsigned char>& out, unsigned long value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

std::vector<unsigned char> Meta(int type, const std::vector<unsigned char>& data)
{
    std::vector<unsigned char> bytes = {0xFF, static_cast<unsigned char>(type)};
    PutVarLen(bytes, data.size());
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

std::vector<unsigned char> Text(const std::string& s)
{
    return std::vector<unsigned char>(s.begin(), s.end());
}

// Every track ends with its end-of-track at the song's end, so a looping player restarts on the beat.
void PutTrack(std::vector<unsigned char>& file, std::vector<Event> events, long endTick)
{
    // Events equal in tick and order keep the sequence in which they were added.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    events.push_back({endTick, 9, Meta(0x2F, {})});
    std::vector<unsigned char> body;
    long last = 0;
    for (const Event& e : events) {
        // The gap is cast to unsigned, so ticks must not decrease from one event to the next.
        PutVarLen(body, static_cast<unsigned long>(e.tick - last));
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        last = e.tick;
    }
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    // The length comes before the data, which is why the body is built separately first.
    PutBig(file, body.size(), 4);
    file.insert(file.end(), body.begin(), body.end());
}

}  // namespace

std::vector<unsigned char> WriteMidi(const Tune& tune)
{
    // Four steps per beat give 24 ticks each; five would leave a remainder and throw.
    if (TICKS_PER_BEAT % tune.stepsPerBeat != 0)
        throw std::runtime_error("steps per beat must divide " + std::to_string(TICKS_PER_BEAT));
    const long ticksPerStep = TICKS_PER_BEAT / tune.stepsPerBeat;
    const long endTick = tune.totalSteps * ticksPerStep;

    std::vector<unsigned char> file = {'M', 'T', 'h', 'd'};
    PutBig(file, 6, 4);
    PutBig(file, 1, 2);
    // The extra track is the one holding tempo and metre.
    PutBig(file, tune.channels.size() + 1, 2);
    PutBig(file, TICKS_PER_BEAT, 2);

    std::vector<Event> conductor;
    std::vector<unsigned char> tempo;
    // Stored as microseconds per beat: a tempo of 120 gives 500000.
    PutBig(tempo, static_cast<unsigned long>(MICROSECONDS_PER_MINUTE / tune.tempo), 3);
    conductor.push_back({0, 0, Meta(0x51, tempo)});
    // The metre's lower number is stored as a power of two, so 2 means quarter notes.
    conductor.push_back({0, 0, Meta(0x58, {static_cast<unsigned char>(tune.beatsPerBar), 2, 24, 8})});
    PutTrack(file, conductor, endTick);

    for (std::size_t c = 0; c < tune.channels.size(); ++c) {
        const TuneChannel& channel = tune.channels[c];
        // Channels 1 to 16 are sent as 0 to 15 in the low half of the status byte.
        const unsigned char status = static_cast<unsigned char>(channel.number - 1);
        const bool drums = channel.number == DRUM_CHANNEL;
        std::vector<Event> events;
        events.push_back({0, 0, Meta(0x03, Text(channel.name))});
        if (!drums) events.push_back({0, 0, {static_cast<unsigned char>(0xC0 | status), static_cast<unsigned char>(channel.program)}});
        events.push_back({0, 0, {static_cast<unsigned char>(0xB0 | status), 7, static_cast<unsigned char>(channel.volume)}});
        events.push_back({0, 0, {static_cast<unsigned char>(0xB0 | status), 10, static_cast<unsigned char>(channel.pan)}});
        for (const TuneNote& n : tune.notes) {
            if (n.channel != static_cast<int>(c)) continue;
            long on = n.step * ticksPerStep;
            // Multiplying before dividing keeps the precision: 2 steps of 24 ticks at gate 90
            // sound for 43 ticks.
            long ticks = n.length * ticksPerStep * channel.gate / 100;
            // At 24 steps per beat and gate 10, one step works out at 0 ticks; the minimum of 1
            // keeps the note-off after its note-on.
            long off = on + std::max(1L, ticks);
            unsigned char key = static_cast<unsigned char>(n.key);
            events.push_back({on, 2, {static_cast<unsigned char>(0x90 | status), key, static_cast<unsigned char>(n.velocity)}});
            events.push_back({off, 1, {static_cast<unsigned char>(0x80 | status), key, 0}});
        }
        PutTrack(file, events, endTick);
    }
    return file;
}
