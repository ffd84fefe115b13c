// Writes samples as a canonical 44-byte-header PCM WAV, 16-bit signed little-endian, mono.
#include <algorithm>
#include <cmath>

#include "sfx.h"

namespace {

// Builds the WAV file in memory: WriteWav appends the header fields in their fixed order, then the
// samples, using PutTag for four-character tags and PutLittle for numbers, low byte first whatever
// the host's byte order.
void PutLittle(std::vector<unsigned char>& out, unsigned long value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<unsigned char>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::vector<unsigned char> WriteWav(const std::vector<double>& samples)
{
    constexpr int BYTES_PER_SAMPLE = 2;
    constexpr double FULL_SCALE = 32767.0;
    const unsigned long dataBytes = samples.size() * BYTES_PER_SAMPLE;
    std::vector<unsigned char> out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the data.
    PutLittle(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);  // PCM
    PutLittle(out, 1, 2);  // mono
    PutLittle(out, SAMPLE_RATE, 4);
    PutLittle(out, SAMPLE_RATE * BYTES_PER_SAMPLE, 4);
    PutLittle(out, BYTES_PER_SAMPLE, 2);
    PutLittle(out, 8 * BYTES_PER_SAMPLE, 2);
    PutTag(out, "data");
    PutLittle(out, dataBytes, 4);
    for (double v : samples) {
        long s = std::lround(std::clamp(v, -1.0, 1.0) * FULL_SCALE);
        // The mask keeps the two's-complement low 16 bits, so -1 is stored as FF FF.
        PutLittle(out, static_cast<unsigned long>(s) & 0xFFFF, 2);
    }
    return out;
}
