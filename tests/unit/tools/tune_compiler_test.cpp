// The tune compiler: the step grid's rules, its error messages and the MIDI bytes it writes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

// The compiler is a build tool, not part of the game library: compile its two units in here.
#include "../../../tools/midi_compiler/midi_writer.cpp"
#include "../../../tools/midi_compiler/tune_parser.cpp"

namespace {

const std::string HEADER =
    "tempo 120\nsteps 2\nmeter 2\n"
    "channel 1 lead program=80\nchannel 2 bass program=33\nchannel 10 drums\n";

// Picks by the channel's place in the header, counted from 0, not by its MIDI number: drums are 2
// here though declared as channel 10. The notes keep the order they have in the tune, which the
// tests index by.
std::vector<TuneNote> NotesOf(const Tune& tune, int channel)
{
    std::vector<TuneNote> notes;
    for (const TuneNote& n : tune.notes) {
        if (n.channel == channel) notes.push_back(n);
    }
    return notes;
}

TEST(TuneParser, HoldsChordsGroupsAccentsAndSharpsBesideComments)
{
    // The lead's two rows join into one line of four steps: C#4 is held through the row break for
    // three steps, and E4 falls on the last. The song plays the pattern twice, the second time 12
    // semitones up, hence 8 steps.
    Tune tune = ParseTune(HEADER +
                              "pattern a   # four steps\n"
                              "lead: C#4 - \n"
                              "lead: - E4!   # a hold may continue the row above\n"
                              "bass: [ C2+G2? . ]*2\n"
                              "drums: k . s h\n"
                              "end\n"
                              "song a a+12\n",
                          "t.tune");
    EXPECT_EQ(tune.totalSteps, 8);
    std::vector<TuneNote> lead = NotesOf(tune, 0);
    ASSERT_EQ(lead.size(), 4u);
    EXPECT_EQ(lead[0].key, 61);
    EXPECT_EQ(lead[0].length, 3);
    EXPECT_EQ(lead[1].key, 64);
    EXPECT_EQ(lead[1].velocity, 120);
    EXPECT_EQ(lead[2].key, 73);  // the second pass is an octave up
    EXPECT_EQ(lead[2].step, 4);
    std::vector<TuneNote> bass = NotesOf(tune, 1);
    // Two notes in the chord, two rounds of the group and two passes of the pattern make 8.
    ASSERT_EQ(bass.size(), 8u);
    EXPECT_EQ(bass[1].key, 43);
    EXPECT_EQ(bass[1].velocity, 64);
    EXPECT_EQ(bass[2].step, 2);
    std::vector<TuneNote> drums = NotesOf(tune, 2);
    ASSERT_EQ(drums.size(), 6u);
    EXPECT_EQ(drums[3].key, 36);  // drums are never transposed
}

struct BadSource {
    const char* body;
    // Counted from the top of the whole source, header included, and kept as text because it is
    // looked up in the message.
    const char* line;
    const char* why;
};

// Names each case after its fault in test lists, instead of the struct's bytes.
void PrintTo(const BadSource& bad, std::ostream* out)
{
    *out << bad.why;
}

class TuneParserErrors : public ::testing::TestWithParam<BadSource> {};

TEST_P(TuneParserErrors, NameTheLineAndTheFault)
{
    const BadSource& bad = GetParam();
    // FAIL records the failure and returns, so an accepted source never reaches the handler below.
    try {
        ParseTune(HEADER + bad.body, "t.tune");
        FAIL() << "accepted: " << bad.body;
    } catch (const std::runtime_error& e) {
        std::string message = e.what();
        EXPECT_NE(message.find(std::string("t.tune:") + bad.line + ":"), std::string::npos) << message;
        EXPECT_NE(message.find(bad.why), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, TuneParserErrors,
    ::testing::Values(BadSource{"pattern a\nlead: C4 - - -\nbass: C2 - -\nend\n", "10", "has 3 steps"},
                      BadSource{"pattern a\nlead: C4 . - -\nend\n", "8", "'-' holds nothing"},
                      BadSource{"pattern a\ndrums: k q9 . .\nend\n", "8", "unknown drum"},
                      BadSource{"pattern a\nlead: C4 - -\nend\n", "9", "whole number"},
                      BadSource{"pattern a\npiano: C4 - - -\nend\n", "8", "no channel named"},
                      BadSource{"pattern a\nlead: [ C4 - - -\nend\n", "8", "not closed"},
                      BadSource{"pattern a\nlead: H4 - - -\nend\n", "8", "not a pitch"},
                      BadSource{"song nothing\n", "7", "no pattern named"},
                      BadSource{"pattern a\nlead: C4 - - -\n", "8", "has no end"}));

// Walks one MTrk chunk: (tick, status, first data byte) of each event, metas as 0xFF and their type.
std::vector<std::vector<long>> Events(const std::vector<unsigned char>& file, int trackIndex)
{
    // The MThd chunk takes 14 bytes: an 8-byte chunk head and 6 of data. Each track before the
    // wanted one is skipped by its own 8-byte head plus the big-endian length held in that head's
    // last four bytes.
    std::size_t pos = 14;
    for (int t = 0; t < trackIndex; ++t) {
        pos += 8 + ((file[pos + 4] << 24) | (file[pos + 5] << 16) | (file[pos + 6] << 8) | file[pos + 7]);
    }
    std::size_t end = pos + 8 + ((file[pos + 4] << 24) | (file[pos + 5] << 16) | (file[pos + 6] << 8) | file[pos + 7]);
    pos += 8;
    std::vector<std::vector<long>> events;
    long tick = 0;
    while (pos < end) {
        // A delta time comes in groups of 7 bits, highest first, with the top bit set on all but
        // the last byte: 0x81 0x40 gives (1 << 7) | 0x40 = 192.
        long delta = 0;
        while (file[pos] & 0x80) delta = (delta << 7) | (file[pos++] & 0x7F);
        delta = (delta << 7) | file[pos++];
        tick += delta;
        unsigned char status = file[pos++];
        if (status == 0xFF) {
            unsigned char type = file[pos++];
            events.push_back({tick, 0xFF, type});
            // Skips the length byte and the data it counts; this holds for metas shorter than 128
            // bytes, whose length fits one byte.
            pos += 1 + file[pos];
        } else {
            events.push_back({tick, status, file[pos]});
            // A program change has one data byte, the notes two. Every event is expected to carry
            // its own status byte.
            pos += (status & 0xF0) == 0xC0 ? 1 : 2;
        }
    }
    return events;
}

TEST(MidiWriter, EveryTrackEndsAtTheSongsEndAndARestruckNoteIsReleasedFirst)
{
    Tune tune = ParseTune(HEADER + "pattern a\nlead: C4 C4 . .\ndrums: k . . .\nend\nsong a\n", "t.tune");
    std::vector<unsigned char> file = WriteMidi(tune);
    ASSERT_EQ(std::string(file.begin(), file.begin() + 4), "MThd");
    EXPECT_EQ(file[11], 4);  // tempo track and three channels
    constexpr long SONG_END = 4 * 48;  // four eighth-note steps at 96 ticks a beat
    for (int track = 0; track < 4; ++track) {
        std::vector<std::vector<long>> events = Events(file, track);
        ASSERT_FALSE(events.empty());
        // 0x2F is the end-of-track meta. The lead's last note stops at step 2, yet its track must
        // still run to tick 192.
        EXPECT_EQ(events.back(), (std::vector<long>{SONG_END, 0xFF, 0x2F})) << "track " << track;
    }
    std::vector<std::vector<long>> lead = Events(file, 1);
    std::vector<std::vector<long>> atSecondStep;
    for (const auto& e : lead) {
        // Step 1 starts at tick 48, where the first C4 ends and the second begins.
        if (e[0] == 48) atSecondStep.push_back(e);
    }
    ASSERT_EQ(atSecondStep.size(), 2u);
    // Order counts here, as both events share a tick and a key: a release after the new note-on
    // would silence the note just struck.
    EXPECT_EQ(atSecondStep[0], (std::vector<long>{48, 0x80, 60}));
    EXPECT_EQ(atSecondStep[1], (std::vector<long>{48, 0x90, 60}));
}

}  // namespace
