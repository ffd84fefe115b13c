// A level file held as plain values (the map's LevelData), and whole files read and written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "map/level_bytes.h"

bool ReadBinaryFile(const std::string& path, std::vector<std::uint8_t>& bytes);
