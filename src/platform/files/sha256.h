// SHA-256 of a byte stream, to match a file against the digest the build wrote for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class Sha256 {
public:
    Sha256();
    void Add(const void* data, std::size_t size);
    // The digest as 64 lower-case hex digits; the object is spent afterwards.
    std::string HexDigest();

private:
    void Block(const std::uint8_t* block);

    std::uint32_t state[8];
    std::uint8_t pending[64];
    std::size_t pendingSize = 0;
    std::uint64_t totalBytes = 0;
};

// The digest of bytes in memory, as 64 lower-case hex digits.
std::string Sha256OfBytes(const void* data, std::size_t size);
// The digest of a whole file; false when it cannot be read.
bool Sha256OfFile(const char* path, std::string& hexDigest);
