// Whole level files read and written for the tools.
#include "level_data.h"

#include <fstream>
#include <iterator>

// An empty file gives true with no bytes; LevelFromBytes then turns it down as too short. When the
// file cannot be opened, bytes is left alone.
bool ReadBinaryFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
