// The replay file: a fixed header, the runs of equal commands, the outcome, and nothing after it.
#include "session/replay_file.h"

#include <cstring>

#include "platform/files/byte_io.h"
#include "platform/files/untrusted_file.h"

namespace {

// A run's length as a little-endian base-128 number of at most three bytes (up to 2^21 - 1).
constexpr int MAX_COUNT_BYTES = 3;
// Three bytes of seven bits give 21 bits, so 2097151 ticks. AppendReplayTick starts a new run at
// this length, which keeps a count within what Decoder::Count reads.
constexpr std::uint32_t MAX_RUN_TICKS = (1u << (7 * MAX_COUNT_BYTES)) - 1;

// Seven bits a byte, lowest first, with the top bit set while more follow. 300 is 0x12c: its low
// seven bits 0x2c go out as 0xac, and the remaining 2 as 0x02. The count must not exceed
// MAX_RUN_TICKS.
void WriteCount(std::vector<std::uint8_t>& out, std::uint32_t count)
{
    while (count >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(count | 0x80));
        count >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(count));
}

// One length byte, then the text without a terminator, cut at `bound`. The bound must fit that
// byte, so at most 255. `writer` has to be the one made over `out`, since both append to the same
// buffer in turn.
void WriteText(ByteWriter& writer, std::vector<std::uint8_t>& out, const std::string& text, std::size_t bound)
{
    const std::size_t size = text.size() < bound ? text.size() : bound;
    writer.WriteU8(static_cast<std::uint8_t>(size));
    out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(size));
}

// Reads the file's values in order. Each reading method returns true, or writes a message to the
// caller's `reason` and returns false, so calls chained with || stop at the first fault and keep
// its message. The string must outlive the decoder.
class Decoder {
public:
    Decoder(const std::uint8_t* bytes, std::size_t size, std::string& why) : reader(bytes, size), reason(why)
    {
    }

    bool Damaged(const std::string& what) { return DamagedAt(reader.Position(), what); }

    // For a fault at a byte the caller remembered, where the reader may already have moved on.
    bool DamagedAt(std::size_t at, const std::string& what)
    {
        reason = "is damaged at byte " + std::to_string(at) + ": " + what;
        return false;
    }

    bool U8(std::uint8_t& value, const char* what) { return reader.ReadU8(value) || Cut(what); }
    bool U32(std::uint32_t& value, const char* what) { return reader.ReadU32(value) || Cut(what); }
    bool I32(std::int32_t& value, const char* what) { return reader.ReadI32(value) || Cut(what); }
    bool F32(float& value, const char* what) { return reader.ReadF32(value) || Cut(what); }

    bool Flag(bool& value, const char* what)
    {
        std::uint8_t byte = 0;
        if (!U8(byte, what)) {
            return false;
        }
        // Any other byte is refused and not taken as true, so a flag has one spelling for each
        // value.
        if (byte > 1) {
            return Damaged(std::string(what) + " is neither 0 nor 1");
        }
        value = byte == 1;
        return true;
    }

    bool Text(std::string& text, std::size_t bound, const char* what)
    {
        std::uint8_t size = 0;
        if (!U8(size, what)) {
            return false;
        }
        if (size > bound) {
            return Damaged(std::string(what) + " is longer than " + std::to_string(bound) + " bytes");
        }
        // Checked for the whole text at once, which is why the loop below need not test each
        // ReadU8.
        if (reader.Remaining() < size) {
            return Cut(what);
        }
        const std::size_t at = reader.Position();
        text.clear();
        for (std::size_t index = 0; index < size; ++index) {
            std::uint8_t byte = 0;
            reader.ReadU8(byte);
            // Control characters are refused so that a name cannot break a line of a message or
            // log. Bytes from 0x80 up pass, which lets UTF-8 text through.
            if (byte < 0x20 || byte == 0x7f) {
                return DamagedAt(at + index, std::string(what) + " holds a control character");
            }
            text += static_cast<char>(byte);
        }
        return true;
    }

    // The reverse of WriteCount: 0xac 0x02 gives 0x2c plus 2 shifted left by 7, 44 + 256 = 300.
    bool Count(std::uint32_t& count)
    {
        count = 0;
        for (int index = 0; index < MAX_COUNT_BYTES; ++index) {
            std::uint8_t byte = 0;
            if (!U8(byte, "a run's length")) {
                return false;
            }
            count |= static_cast<std::uint32_t>(byte & 0x7f) << (7 * index);
            if ((byte & 0x80) == 0) {
                // A run of zero ticks is refused, since DecodeReplay's limit of runs by ticks
                // counts on at least one tick in each.
                return count != 0 || Damaged("a run of no ticks");
            }
        }
        // Reached when the third byte still announces another.
        return Damaged("a run's length is longer than three bytes");
    }

    bool Bytes(std::uint8_t* out, std::size_t count, const char* what)
    {
        if (reader.Remaining() < count) {
            return Cut(what);
        }
        for (std::size_t index = 0; index < count; ++index) {
            reader.ReadU8(out[index]);
        }
        return true;
    }

    std::size_t Remaining() const { return reader.Remaining(); }
    std::size_t Position() const { return reader.Position(); }

private:
    bool Cut(const char* what)
    {
        reason = "is damaged at byte " + std::to_string(reader.Position()) + ": the file ends inside " + what;
        return false;
    }

    ByteReader reader;
    std::string& reason;
};

// The reads must follow the order of the writes in EncodeReplay exactly: the format has no field
// names, so a swapped pair would shift or mix up values.
bool DecodeHeader(Decoder& in, ReplayHeader& header, std::string& reason)
{
    std::uint8_t magic[sizeof(REPLAY_MAGIC)] = {};
    if (!in.Bytes(magic, sizeof(magic), "the file's mark") || std::memcmp(magic, REPLAY_MAGIC, sizeof(magic)) != 0) {
        // Replaces the decoder's own message: a file too short for the mark is called no replay,
        // not a damaged one.
        reason = "is not a replay: it does not begin with a replay's mark";
        return false;
    }
    if (!in.U32(header.formatVersion, "the format version")) {
        return false;
    }
    // Tested before anything further is read, because the layout of the rest depends on the
    // format.
    if (header.formatVersion != REPLAY_FORMAT_VERSION) {
        reason = "is not a replay this game reads: it has format " + std::to_string(header.formatVersion) +
                 ", this game reads format " + std::to_string(REPLAY_FORMAT_VERSION);
        return false;
    }
    std::uint8_t source = 0;
    std::uint8_t speed = 0;
    if (!in.U32(header.playRules, "the play rules") ||
        !in.Text(header.gameVersion, MAX_REPLAY_VERSION_BYTES, "the game's version") ||
        !in.Bytes(header.levelSha256, sizeof(header.levelSha256), "the level's digest") ||
        !in.U8(source, "the level's source")) {
        return false;
    }
    // Checked as a number before the cast, so the enum never holds a value without a name. This
    // relies on PACK being the highest one; a source added after it needs this test changed.
    if (source > static_cast<std::uint8_t>(ReplayLevelSource::PACK)) {
        return in.Damaged("the level's source " + std::to_string(source) + " is none of shipped, own, pack");
    }
    header.levelSource = static_cast<ReplayLevelSource>(source);
    if (!in.I32(header.levelIndex, "the level's number") ||
        !in.Text(header.levelName, MAX_REPLAY_NAME_BYTES, "the level's name") ||
        !in.Text(header.packId, MAX_REPLAY_PACK_ID_BYTES, "the pack's id") || !in.U32(header.seed, "the seed") ||
        !in.I32(header.startLives, "the lives at the start") || !in.I32(header.startHealth, "the health at the start") ||
        !in.I32(header.startScore, "the score at the start") ||
        !in.I32(header.startInvulnerableTicks, "the invulnerability at the start") ||
        !in.U8(header.startFlags, "the figure's state at the start")) {
        return false;
    }
    if ((header.startFlags & ~REPLAY_START_BITS) != 0) {
        return in.Damaged("the figure's state at the start has bits no figure has");
    }
    if (!in.I32(header.startAnimation, "the animation at the start") ||
        !in.I32(header.startFrame, "the frame at the start") ||
        !in.I32(header.startFrameTicks, "the frame's ticks at the start") || !in.Flag(header.fromCheckpoint, "the checkpoint start") ||
        !in.U8(speed, "the game speed")) {
        return false;
    }
    // Percent in steps of ten, up to 100: 105 and 110 are refused, the first on both counts.
    if (speed < MIN_REPLAY_GAME_SPEED || speed > 100 || speed % 10 != 0) {
        return in.Damaged("a game speed of " + std::to_string(speed) + " %");
    }
    header.gameSpeed = speed;
    if (!in.Flag(header.invincible, "the invincible assist") ||
        !in.Flag(header.infiniteLives, "the infinite lives assist") || !in.U32(header.ticks, "the number of ticks")) {
        return false;
    }
    // This limit also bounds the runs, and with them the memory DecodeReplay reserves.
    if (header.ticks > MAX_REPLAY_TICKS) {
        return in.Damaged(std::to_string(header.ticks) + " ticks, more than a replay holds");
    }
    return true;
}

}  // namespace

bool IsAssistedRun(const ReplayHeader& header)
{
    // One changed setting is enough. A speed of 100 is the normal game.
    return header.gameSpeed != 100 || header.invincible || header.infiniteLives;
}

void AppendReplayTick(std::vector<ReplayRun>& runs, std::uint8_t command)
{
    // Extends the last run while the command stays the same. Commands 4, 4, 4, 0 become two runs,
    // {4, 3} and {0, 1}. A full run is followed by another with the same command.
    if (!runs.empty() && runs.back().command == command && runs.back().ticks < MAX_RUN_TICKS) {
        ++runs.back().ticks;
        return;
    }
    runs.push_back({command, 1});
}

std::uint32_t ReplayPlayTicks(const std::vector<ReplayRun>& runs)
{
    std::uint32_t ticks = 0;
    for (const ReplayRun& run : runs) {
        // Paused ticks are left out here but count in the header's `ticks`, which DecodeReplay
        // compares with the sum over all runs. The two numbers differ once a game was paused.
        if ((run.command & REPLAY_PAUSED) == 0) {
            ticks += run.ticks;
        }
    }
    return ticks;
}

std::vector<std::uint8_t> EncodeReplay(const Replay& replay)
{
    std::vector<std::uint8_t> out;
    // Only a starting size, to spare reallocations: a run takes two to four bytes, one for the
    // command and one to three for the length.
    out.reserve(256 + replay.runs.size() * 3);
    ByteWriter writer(out);
    const ReplayHeader& header = replay.header;
    for (char mark : REPLAY_MAGIC) {
        writer.WriteU8(static_cast<std::uint8_t>(mark));
    }
    writer.WriteU32(header.formatVersion);
    writer.WriteU32(header.playRules);
    WriteText(writer, out, header.gameVersion, MAX_REPLAY_VERSION_BYTES);
    // The digest has a fixed size, so no length byte goes before it.
    out.insert(out.end(), header.levelSha256, header.levelSha256 + sizeof(header.levelSha256));
    writer.WriteU8(static_cast<std::uint8_t>(header.levelSource));
    writer.WriteI32(header.levelIndex);
    WriteText(writer, out, header.levelName, MAX_REPLAY_NAME_BYTES);
    WriteText(writer, out, header.packId, MAX_REPLAY_PACK_ID_BYTES);
    writer.WriteU32(header.seed);
    writer.WriteI32(header.startLives);
    writer.WriteI32(header.startHealth);
    writer.WriteI32(header.startScore);
    writer.WriteI32(header.startInvulnerableTicks);
    writer.WriteU8(header.startFlags);
    writer.WriteI32(header.startAnimation);
    writer.WriteI32(header.startFrame);
    writer.WriteI32(header.startFrameTicks);
    writer.WriteU8(header.fromCheckpoint ? 1 : 0);
    writer.WriteU8(header.gameSpeed);
    writer.WriteU8(header.invincible ? 1 : 0);
    writer.WriteU8(header.infiniteLives ? 1 : 0);
    writer.WriteU32(header.ticks);
    // The number of runs goes first, since nothing marks the end of the list.
    writer.WriteU32(static_cast<std::uint32_t>(replay.runs.size()));
    for (const ReplayRun& run : replay.runs) {
        writer.WriteU8(run.command);
        WriteCount(out, run.ticks);
    }
    const ReplayOutcome& outcome = replay.outcome;
    writer.WriteU8(static_cast<std::uint8_t>(outcome.end));
    writer.WriteU32(outcome.tick);
    writer.WriteI32(outcome.score);
    writer.WriteI32(outcome.lives);
    writer.WriteI32(outcome.health);
    writer.WriteU32(outcome.livesLost);
    writer.WriteF32(outcome.x);
    writer.WriteF32(outcome.y);
    return out;
}

bool DecodeReplay(const std::uint8_t* data, std::size_t size, Replay& replay, std::string& reason)
{
    if (size > MAX_REPLAY_BYTES) {
        reason = "is not a replay: it is larger than any replay";
        return false;
    }
    Decoder in(data, size, reason);
    // Filled apart from `replay`, which is assigned only after the last check, so a refused file
    // leaves the caller's replay unchanged.
    Replay read;
    if (!DecodeHeader(in, read.header, reason)) {
        return false;
    }
    std::uint32_t runCount = 0;
    if (!in.U32(runCount, "the number of runs")) {
        return false;
    }
    // A run has at least one tick, so there cannot be more runs than ticks. Testing this before
    // the reserve keeps a false count from asking for a huge block of memory.
    if (runCount > read.header.ticks) {
        return in.Damaged(std::to_string(runCount) + " runs for " + std::to_string(read.header.ticks) + " ticks");
    }
    read.runs.reserve(runCount);
    std::uint32_t ticks = 0;
    for (std::uint32_t index = 0; index < runCount; ++index) {
        ReplayRun run;
        if (!in.U8(run.command, "a run's command")) {
            return false;
        }
        // First, no bits outside the known ones; second, a paused tick may carry nothing besides
        // the pause press, as no other command acts during a pause in this format.
        if ((run.command & ~(REPLAY_COMMAND_BITS | REPLAY_PAUSED)) != 0 ||
            ((run.command & REPLAY_PAUSED) != 0 && (run.command & ~(REPLAY_PAUSED | REPLAY_PAUSE_PRESSED)) != 0)) {
            return in.Damaged("a command no tick has");
        }
        if (!in.Count(run.ticks)) {
            return false;
        }
        // Compared with what is left and not by adding first, so the sum cannot wrap around. With
        // 100 ticks in the header and 90 read, a run of 20 exceeds the 10 left and is refused.
        if (run.ticks > read.header.ticks - ticks) {
            return in.Damaged("the runs hold more ticks than the header's " + std::to_string(read.header.ticks));
        }
        ticks += run.ticks;
        read.runs.push_back(run);
    }
    // Too many ticks were caught in the loop, so this finds runs that hold too few.
    if (ticks != read.header.ticks) {
        return in.Damaged("the runs hold " + std::to_string(ticks) + " ticks, the header " +
                          std::to_string(read.header.ticks));
    }
    std::uint8_t end = 0;
    ReplayOutcome& outcome = read.outcome;
    if (!in.U8(end, "the outcome")) {
        return false;
    }
    // As with the level's source, the number is checked before the cast, with QUIT as the highest
    // outcome.
    if (end > static_cast<std::uint8_t>(ReplayEnd::QUIT)) {
        return in.Damaged("an outcome that is none of exit, life lost, game over, quit");
    }
    outcome.end = static_cast<ReplayEnd>(end);
    if (!in.U32(outcome.tick, "the outcome's tick") || !in.I32(outcome.score, "the final score") ||
        !in.I32(outcome.lives, "the final lives") || !in.I32(outcome.health, "the final health") ||
        !in.U32(outcome.livesLost, "the lives lost") ||
        !in.F32(outcome.x, "the final position") || !in.F32(outcome.y, "the final position")) {
        return false;
    }
    // A recording ends with its outcome, so the tick stored there has to equal the header's count,
    // pauses included.
    if (outcome.tick != read.header.ticks) {
        return in.Damaged("the outcome's tick " + std::to_string(outcome.tick) + " is not the last tick");
    }
    if (in.Remaining() != 0) {
        return in.Damaged("bytes after the outcome");
    }
    replay = std::move(read);
    return true;
}

bool ReadReplayFile(const std::string& path, Replay& replay, std::string& reason)
{
    UntrustedFile file;
    if (!file.Open(path.c_str(), MAX_REPLAY_BYTES)) {
        // Size gets the same words as in DecodeReplay; other faults carry the file's own reason.
        reason = file.Fault() == UntrustedFileFault::TOO_LARGE ? "is not a replay: it is larger than any replay"
                                                                : "cannot be read: " + file.Reason();
        return false;
    }
    std::string bytes;
    if (!file.ReadRest(bytes)) {
        reason = "cannot be read: " + file.Reason();
        return false;
    }
    return DecodeReplay(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), replay, reason);
}

std::string Sha256Hex(const std::uint8_t (&digest)[32])
{
    static const char DIGITS[] = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t byte : digest) {
        // High half first, so the byte 0xa7 becomes "a7" and 32 bytes become 64 characters.
        hex += DIGITS[byte >> 4];
        hex += DIGITS[byte & 0x0f];
    }
    return hex;
}

// Takes just what Sha256Hex writes: 64 characters, letters in lower case. On a bad character the
// bytes before it are already stored, so `digest` means nothing after false.
bool Sha256FromHex(const std::string& hex, std::uint8_t (&digest)[32])
{
    if (hex.size() != 64) {
        return false;
    }
    for (std::size_t index = 0; index < 32; ++index) {
        int value = 0;
        for (std::size_t half = 0; half < 2; ++half) {
            const char c = hex[index * 2 + half];
            const int nibble = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (nibble < 0) {
                return false;
            }
            // The first character ends up as the high half: "a7" gives 10, then 10 * 16 + 7 = 167.
            value = value * 16 + nibble;
        }
        digest[index] = static_cast<std::uint8_t>(value);
    }
    return true;
}

const char* ReplayEndName(ReplayEnd end)
{
    switch (end) {
    case ReplayEnd::EXIT_REACHED:
        return "exit reached";
    case ReplayEnd::LIFE_LOST:
        return "life lost";
    case ReplayEnd::GAME_OVER:
        return "game over";
    case ReplayEnd::QUIT:
        return "quit";
    }
    // For a value outside the named ones, which a cast can produce. The switch has no default, so
    // a compiler can warn when a new outcome lacks its name.
    return "?";
}
