// Scratch files for the fuzz targets: the readers take paths, so each input goes through a real file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A private directory, removed when the fuzzer exits; name is a file name inside it.
std::string ScratchPath(const char* name);

// Replaces the file with exactly these bytes; aborts when that is impossible, since every later
// check would be meaningless.
void WriteScratchFile(const std::string& path, const std::uint8_t* data, std::size_t size);

std::vector<std::uint8_t> ReadScratchFile(const std::string& path);

// Stops the fuzzer with a message: libFuzzer records the input that got here.
[[noreturn]] void FuzzFailure(const char* what);
