// The generated tunes and sounds as the game loads them: kinds, parts, loop lengths, levels.
#include <gtest/gtest.h>

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "support/headless.h"

namespace {

// Channel numbers are the low nibble of a status byte, so they run from 0 to 15 and compare
// directly with the set that Walk fills.
constexpr int GM_DRUM_CHANNEL = 9;  // channel 10 counted from 0
// Applies to cases marked as level tunes; the other tunes need only last longer than one second.
constexpr double LEVEL_TUNE_MIN_SECONDS = 30.0;

// What a walk through a loaded tune's tracks finds.
struct TuneFacts {
    std::set<int> channelsWithNotes;
    std::vector<long> trackEnds;  // tick of each used track's end-of-track
    // Starts at the MIDI default of 120 beats a minute, which holds when a tune has no tempo
    // event. A later tempo event replaces an earlier one, so a single tempo stands for the whole
    // tune.
    long microsecondsPerBeat = 500000;
    bool wellFormed = true;
};

// Reads a MIDI variable-length number and leaves p just past it. Bytes carry seven bits each,
// highest first, and a set top bit means another follows: 0x81 0x48 gives 1 * 128 + 72 = 200. At
// end it returns what it has so far.
long ReadVarLen(const unsigned char*& p, const unsigned char* end)
{
    long value = 0;
    while (p < end) {
        unsigned char b = *p++;
        value = (value << 7) | (b & 0x7F);
        if (!(b & 0x80)) break;
    }
    return value;
}

// Steps through each track event by event, adding up delta times, so a track's final tick is its
// length. Slots without data are skipped and add no entry to trackEnds.
TuneFacts Walk(const MIDI* midi)
{
    TuneFacts facts;
    for (const auto& track : midi->track) {
        if (!track.data) continue;
        const unsigned char* p = track.data;
        const unsigned char* end = p + track.len;
        long tick = 0;
        unsigned char running = 0;
        bool ended = false;
        while (p < end && !ended) {
            tick += ReadVarLen(p, end);
            unsigned char status = *p;
            // A byte with its top bit clear is already the first data byte of an event that
            // repeats the last channel status, so p must not move past it.
            if (status & 0x80) ++p; else status = running;
            if (status == 0xFF) {
                unsigned char type = *p++;
                long length = ReadVarLen(p, end);
                // The tempo is three bytes, highest first: 07 A1 20 gives 500000 microseconds a
                // beat.
                if (type == 0x51 && length == 3) facts.microsecondsPerBeat = (p[0] << 16) | (p[1] << 8) | p[2];
                if (type == 0x2F) ended = true;
                p += length;
                continue;
            }
            if (status == 0xF0 || status == 0xF7) {
                p += ReadVarLen(p, end);
                continue;
            }
            running = status;
            int kind = status & 0xF0;
            // p stands on the note number here and p[1] is the velocity. A note-on with velocity 0
            // means note-off, so it does not make a channel count as playing.
            if (kind == 0x90 && p[1] > 0) facts.channelsWithNotes.insert(status & 0x0F);
            // Program change and channel pressure carry one data byte, the other channel messages
            // two; a wrong step would put every later event out of line.
            p += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        }
        // A track that runs out of bytes before its end-of-track event marks the whole tune, yet
        // its last tick is still recorded.
        if (!ended) facts.wellFormed = false;
        facts.trackEnds.push_back(tick);
    }
    return facts;
}

// Names a run of objects in one datafile: firstIndex 23 with count 9 covers objects 23 to 31.
struct TuneCase {
    const char* file;
    int firstIndex;
    int count;
    bool level;
};

class TuneTest : public ::testing::TestWithParam<TuneCase> {};

TEST_P(TuneTest, EveryTuneHasMelodyBassAndDrumsAndEndsEveryTrackTogether)
{
    StartHeadlessAllegro();
    const TuneCase& c = GetParam();
    DATAFILE* data = load_datafile(c.file);
    ASSERT_NE(data, nullptr) << c.file;
    for (int i = c.firstIndex; i < c.firstIndex + c.count; ++i) {
        SCOPED_TRACE(std::string(c.file) + " object " + std::to_string(i));
        ASSERT_EQ(data[i].type, DAT_MIDI);
        const MIDI* midi = static_cast<const MIDI*>(data[i].dat);
        TuneFacts facts = Walk(midi);
        EXPECT_TRUE(facts.wellFormed);
        EXPECT_TRUE(facts.channelsWithNotes.count(GM_DRUM_CHANNEL));
        // With the drum channel required above, three channels leave at least two for melody and
        // bass.
        EXPECT_GE(facts.channelsWithNotes.size(), 3u);
        ASSERT_FALSE(facts.trackEnds.empty());
        // A looping player restarts when the last track ends: equal ends keep the beat across the loop.
        long last = *std::max_element(facts.trackEnds.begin(), facts.trackEnds.end());
        EXPECT_EQ(*std::min_element(facts.trackEnds.begin(), facts.trackEnds.end()), last);
        // Ticks over divisions gives beats, and beats times the tempo gives microseconds. 7680
        // ticks at 120 divisions are 64 beats, or 32 seconds at 500000. The cast comes first so
        // that the division keeps its fraction.
        double seconds = static_cast<double>(last) / midi->divisions * static_cast<double>(facts.microsecondsPerBeat) / 1e6;
        if (c.level) {
            EXPECT_GE(seconds, LEVEL_TUNE_MIN_SECONDS);
        }
        EXPECT_GT(seconds, 1.0);
    }
    unload_datafile(data);
}

INSTANTIATE_TEST_SUITE_P(Datafiles, TuneTest,
                         ::testing::Values(TuneCase{"data//sfx//music.dat", 0, 8, true},
                                           TuneCase{"data//misc//menus.dat", 23, 9, false}));

struct SoundFacts {
    double seconds;
    double peak;  // of full scale
    double rms;
};

// Takes one unsigned 16-bit value per sample, so it fits 16-bit mono sounds, and needs a non-zero
// length and frequency because it divides by both.
SoundFacts Measure(const SAMPLE* s)
{
    SoundFacts facts{static_cast<double>(s->len) / s->freq, 0.0, 0.0};
    const auto* data = static_cast<const unsigned short*>(s->data);
    double power = 0.0;
    for (unsigned long i = 0; i < s->len; ++i) {
        // Moves the midpoint to zero and scales to full range: 0 becomes -1, 32768 becomes 0 and
        // 49152 becomes 0.5.
        double v = (static_cast<double>(data[i]) - 32768.0) / 32768.0;  // Allegro keeps 16-bit data unsigned
        facts.peak = std::max(facts.peak, std::fabs(v));
        power += v * v;
    }
    facts.rms = std::sqrt(power / static_cast<double>(s->len));
    return facts;
}

TEST(SoundEffects, AreShortUnclippedAudibleDistinctAndOfComparableLoudness)
{
    StartHeadlessAllegro();
    DATAFILE* data = load_datafile("data//misc//interface.dat");
    ASSERT_NE(data, nullptr);
    constexpr int FIRST = 5, LAST = 11;
    std::vector<double> loudness;
    // Holds whole waveforms, so two identical sounds collapse into one entry and the size check
    // after the loop fails.
    std::set<std::vector<unsigned short>> distinct;
    for (int i = FIRST; i <= LAST; ++i) {
        SCOPED_TRACE("interface.dat object " + std::to_string(i));
        ASSERT_EQ(data[i].type, DAT_SAMPLE);
        const SAMPLE* s = static_cast<const SAMPLE*>(data[i].dat);
        EXPECT_EQ(s->bits, 16);
        EXPECT_EQ(s->stereo, 0);
        SoundFacts f = Measure(s);
        EXPECT_GT(f.seconds, 0.05);
        EXPECT_LT(f.seconds, 1.5);      // effects overlap play; long tails would smear
        EXPECT_LT(f.peak, 0.95);        // headroom: no clipped sample
        EXPECT_GT(f.rms, 0.02);
        loudness.push_back(f.rms);
        const auto* begin = static_cast<const unsigned short*>(s->data);
        distinct.insert(std::vector<unsigned short>(begin, begin + s->len));
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(LAST - FIRST + 1));
    double quietest = *std::min_element(loudness.begin(), loudness.end());
    double loudest = *std::max_element(loudness.begin(), loudness.end());
    EXPECT_LT(loudest / quietest, 4.0);  // none drowns the others out
    unload_datafile(data);
}

}  // namespace
