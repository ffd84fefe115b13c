// The replay file: what is written comes back whole; anything cut, damaged or foreign is refused
// with the byte and the reason.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "session/replay_file.h"

namespace {

// Builds one small replay whose fields are easy to tell apart, encodes it and checks what
// DecodeReplay makes of the bytes: whole, cut short, with one byte changed, or with parts that
// disagree. Commands are stored as runs of equal ticks, and three counts must agree: the ticks in
// the runs, header.ticks and outcome.tick. A test that changes one of them must set the others to
// suit or expect a refusal. The last tests go through ReadReplayFile, for seed files on disk and
// for paths that cannot be read.
Replay SmallReplay()
{
    Replay replay;
    ReplayHeader& header = replay.header;
    header.playRules = 7;
    header.gameVersion = "1.0.0";
    // No two bytes of the digest are equal, from 1 up to 218, so a shifted or swapped byte shows.
    for (std::uint8_t index = 0; index < 32; ++index) {
        header.levelSha256[index] = static_cast<std::uint8_t>(index * 7 + 1);
    }
    header.levelSource = ReplayLevelSource::OWN;
    header.levelIndex = 3;
    header.levelName = "mine.map";
    header.seed = 0xdeadbeef;
    header.startLives = 2;
    header.startHealth = 2;
    header.startScore = 1200;
    header.fromCheckpoint = true;
    header.gameSpeed = 70;
    header.invincible = true;
    const std::uint8_t commands[] = {0, 0, REPLAY_RIGHT, REPLAY_RIGHT | REPLAY_JUMP, REPLAY_PAUSE_PRESSED,
                                     REPLAY_PAUSED, REPLAY_PAUSED, REPLAY_PAUSED | REPLAY_PAUSE_PRESSED, REPLAY_LEFT};
    // Equal neighbours join into one run: these nine commands make seven runs, as the two zeros
    // join and so do the two plain paused ticks.
    for (std::uint8_t command : commands) {
        AppendReplayTick(replay.runs, command);
    }
    // The last command was left, so these start the eighth run, with a length too large for one
    // byte.
    for (int tick = 0; tick < 300; ++tick) {
        AppendReplayTick(replay.runs, REPLAY_RIGHT);
    }
    header.ticks = 9 + 300;
    replay.outcome = {ReplayEnd::EXIT_REACHED, header.ticks, 2300, 1, 2, 1, 1234.5f, 96.0f};
    return replay;
}

bool Decode(const std::vector<std::uint8_t>& bytes, Replay& replay, std::string& reason)
{
    return DecodeReplay(bytes.data(), bytes.size(), replay, reason);
}

TEST(ReplayFileTest, WhatIsWrittenComesBackWhole)
{
    const Replay written = SmallReplay();
    const std::vector<std::uint8_t> bytes = EncodeReplay(written);
    Replay read;
    std::string reason;
    ASSERT_TRUE(Decode(bytes, read, reason)) << reason;
    // Comparing the bytes covers all that is written; the checks after it catch a field that the
    // writer itself leaves out or spoils.
    EXPECT_EQ(EncodeReplay(read), bytes);
    EXPECT_EQ(read.header.levelName, "mine.map");
    EXPECT_EQ(read.header.seed, 0xdeadbeefu);
    EXPECT_EQ(std::memcmp(read.header.levelSha256, written.header.levelSha256, 32), 0);
    EXPECT_EQ(read.outcome.x, 1234.5f);
    ASSERT_EQ(read.runs.size(), 8u);
    EXPECT_EQ(read.runs.back().ticks, 300u);
    // The three paused ticks are no part of the run's time.
    EXPECT_EQ(ReplayPlayTicks(read.runs), 306u);
}

TEST(ReplayFileTest, ACutFileIsRefusedAtEveryLength)
{
    const std::vector<std::uint8_t> bytes = EncodeReplay(SmallReplay());
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        Replay read;
        std::string reason;
        // A copy of just this size, so the bytes past the cut are not there to be read by mistake.
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        ASSERT_FALSE(Decode(cut, read, reason)) << size;
        EXPECT_TRUE(reason.rfind("is damaged at byte ", 0) == 0 || reason.rfind("is not a replay", 0) == 0)
            << size << ": " << reason;
    }
}

TEST(ReplayFileTest, DamagedFieldsAreRefusedWithTheirReason)
{
    const std::vector<std::uint8_t> good = EncodeReplay(SmallReplay());
    // Offsets of the header as written: mark 0, format 8, rules 12, version 16 (6 bytes), digest 22,
    // source 54, index 55, name 59 (9), pack 68 (1), seed 69, lives 73, health 77, score 81,
    // invulnerability 85, figure 89, animation 90, frame 94, frame ticks 98, checkpoint 102,
    // speed 103, invincible 104, infinite 105, ticks 106, runs 110, first run 114.
    struct Damage {
        std::size_t offset;
        std::uint8_t value;
        const char* reason;
    };
    // Messages count bytes from 1, so offset 16 is byte 17. The tick count is stored lowest byte
    // first: 309 is 0x0135, so 0xff at offset 106 makes 0x01ff, 511, more than the runs hold, and
    // 0x01 makes 0x0101, 257, which they overrun. At offset 109 the 0xff lands in the highest
    // byte, giving 4278190389.
    const Damage damages[] = {
        {0, 'X', "is not a replay: it does not begin with a replay's mark"},
        {8, 2, "is not a replay this game reads: it has format 2, this game reads format 1"},
        {16, 200, "is damaged at byte 17: the game's version is longer than 32 bytes"},
        {18, 0x07, "is damaged at byte 18: the game's version holds a control character"},
        {54, 3, "is damaged at byte 55: the level's source 3 is none of shipped, own, pack"},
        {89, 0x20, "is damaged at byte 90: the figure's state at the start has bits no figure has"},
        {102, 2, "is damaged at byte 103: the checkpoint start is neither 0 nor 1"},
        {103, 40, "is damaged at byte 104: a game speed of 40 %"},
        {103, 75, "is damaged at byte 104: a game speed of 75 %"},
        {106, 0xff, "is damaged at byte 131: the runs hold 309 ticks, the header 511"},
        {106, 0x01, "is damaged at byte 131: the runs hold more ticks than the header's 257"},
        {109, 0xff, "is damaged at byte 110: 4278190389 ticks, more than a replay holds"},
        {114, 0x40, "is damaged at byte 115: a command no tick has"},
        {115, 0, "is damaged at byte 116: a run of no ticks"},
    };
    for (const Damage& damage : damages) {
        std::vector<std::uint8_t> bytes = good;
        bytes[damage.offset] = damage.value;
        Replay read;
        std::string reason;
        EXPECT_FALSE(Decode(bytes, read, reason)) << damage.offset;
        EXPECT_EQ(reason, damage.reason) << damage.offset;
    }
}

TEST(ReplayFileTest, TheEndMustMatchTheTicksAndNothingFollowsIt)
{
    Replay replay = SmallReplay();
    std::string reason;
    Replay read;

    replay.outcome.tick = 10;
    EXPECT_FALSE(Decode(EncodeReplay(replay), read, reason));
    EXPECT_NE(reason.find("the outcome's tick 10 is not the last tick"), std::string::npos) << reason;

    replay = SmallReplay();
    // Both counts go down to 308 together, so the outcome still matches the header and it is the
    // runs' 309 ticks that are refused.
    replay.header.ticks -= 1;
    replay.outcome.tick -= 1;
    EXPECT_FALSE(Decode(EncodeReplay(replay), read, reason));
    EXPECT_NE(reason.find("the runs hold more ticks than the header's 308"), std::string::npos) << reason;

    std::vector<std::uint8_t> bytes = EncodeReplay(SmallReplay());
    bytes.push_back(0);
    EXPECT_FALSE(Decode(bytes, read, reason));
    EXPECT_NE(reason.find("bytes after the outcome"), std::string::npos) << reason;
}

TEST(ReplayFileTest, AThreeMinuteRunOfChangingCommandsStaysSmall)
{
    // A walk with a jump about every second and a change of direction every few seconds.
    Replay replay = SmallReplay();
    replay.runs.clear();
    const std::uint32_t ticks = 3 * 60 * 30;
    for (std::uint32_t tick = 0; tick < ticks; ++tick) {
        // At 30 ticks a second this goes eight seconds right, then four left: ticks 240 to 359 of
        // each 360. The jump takes 8 of each 31 ticks, so there are fewer than 380 runs, where a
        // byte for each tick would take 5400 and miss the limit of 2048.
        std::uint8_t command = (tick / 120) % 3 == 2 ? REPLAY_LEFT : REPLAY_RIGHT;
        if (tick % 31 < 8) {
            command |= REPLAY_JUMP;
        }
        AppendReplayTick(replay.runs, command);
    }
    replay.header.ticks = ticks;
    replay.outcome.tick = ticks;
    const std::vector<std::uint8_t> bytes = EncodeReplay(replay);
    EXPECT_LT(bytes.size(), 2048u);
    Replay read;
    std::string reason;
    EXPECT_TRUE(Decode(bytes, read, reason)) << reason;
}

TEST(ReplayFileTest, DigestsGoToHexAndBack)
{
    const Replay replay = SmallReplay();
    const std::string hex = Sha256Hex(replay.header.levelSha256);
    ASSERT_EQ(hex.size(), 64u);
    std::uint8_t back[32] = {};
    ASSERT_TRUE(Sha256FromHex(hex, back));
    EXPECT_EQ(std::memcmp(back, replay.header.levelSha256, 32), 0);
    EXPECT_FALSE(Sha256FromHex(hex.substr(1), back));
    // This one has 64 characters again, so the letter G is what refuses it and not the length, as
    // in the line above.
    EXPECT_FALSE(Sha256FromHex("G" + hex.substr(1), back));
}

}  // namespace

namespace {

// The fuzzer's seeds are written by a script of their own from the format's description: each
// reads, and writes back as the same bytes.
TEST(ReplayFileTest, TheSeedsWrittenFromTheDescriptionRead)
{
    const char* source = std::getenv("BRELLOX_SOURCE_DIR");
    // Stops the test here when the variable is not set, since a std::string must not be made from
    // a null pointer.
    ASSERT_NE(source, nullptr);
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(source) + "/tests/fuzz/corpus/replay")) {
        Replay replay;
        std::string reason;
        ASSERT_TRUE(ReadReplayFile(entry.path().string(), replay, reason)) << entry.path() << " " << reason;
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses round the first iterator keep this from being read as the
        // declaration of a function.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(EncodeReplay(replay), bytes) << entry.path();
        ++seen;
    }
    // An empty folder would let the loop pass without checking anything.
    EXPECT_GT(seen, 0);
}

TEST(ReplayFileTest, AFolderOrAMissingFileIsNoReplay)
{
    Replay replay;
    std::string reason;
    EXPECT_FALSE(ReadReplayFile("/", replay, reason));
    // rfind from position 0 matches only at the very start of the reason.
    EXPECT_EQ(reason.rfind("cannot be read: ", 0), 0u) << reason;
    EXPECT_FALSE(ReadReplayFile("/nonexistent/run.brxreplay", replay, reason));
    EXPECT_EQ(reason.rfind("cannot be read: ", 0), 0u) << reason;
}

}  // namespace
