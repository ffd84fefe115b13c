// Writes samples as a canonical 44-byte-header PCM WAV, 16-bit signed little-endian, mono.
#include <algorithm>
#include <cmath>

#include "platform/files/byte_io.h"
#include "sfx.h"

namespace {

// Copies exactly four characters and no terminator, which is why "fmt " carries its trailing
// space.
void PutTag(std::vector<std::uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::vector<std::uint8_t> WriteWav(const std::vector<double>& samples)
{
    constexpr std::uint16_t BYTES_PER_SAMPLE = 2;
    constexpr double FULL_SCALE = 32767.0;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * BYTES_PER_SAMPLE);
    std::vector<std::uint8_t> out;
    // The writer and PutTag both append to out, so the order of the calls below is the file's
    // layout.
    ByteWriter writer(out);
    PutTag(out, "RIFF");
    // Counts what follows this field: 36 more header bytes plus the data. With 100 samples that is
    // 36 + 200 = 236.
    writer.WriteU32(36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    // The size of the six fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    writer.WriteU32(16);
    writer.WriteU16(1);  // PCM
    writer.WriteU16(1);  // mono
    writer.WriteU32(SAMPLE_RATE);
    writer.WriteU32(SAMPLE_RATE * BYTES_PER_SAMPLE);
    writer.WriteU16(BYTES_PER_SAMPLE);
    writer.WriteU16(8 * BYTES_PER_SAMPLE);
    PutTag(out, "data");
    writer.WriteU32(dataBytes);
    for (double v : samples) {
        // Clamping comes before scaling so that the result fits 16 bits; -1.0 becomes -32767,
        // stored as 0x8001.
        const long s = std::lround(std::clamp(v, -1.0, 1.0) * FULL_SCALE);
        // Two's complement, as the format stores signed samples.
        writer.WriteU16(static_cast<std::uint16_t>(s));
    }
    return out;
}
