// A tool's output written whole, so that a failure shows, even one the system reports only at the close.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Stores `size` bytes as the whole of `path` and closes it. On any failure, the last buffer that
// goes out at the close included (a full disk), prints "TOOL: cannot write PATH: reason", removes
// a half-written regular file and returns false.
bool WriteOutputFile(const char* tool, const std::string& path, const void* data, std::size_t size);

inline bool WriteOutputFile(const char* tool, const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    return WriteOutputFile(tool, path, bytes.data(), bytes.size());
}

inline bool WriteOutputFile(const char* tool, const std::string& path, const std::string& text)
{
    return WriteOutputFile(tool, path, text.data(), text.size());
}

// For a tool whose output goes to the standard output, which may be redirected into a file:
// flushes it; false with a message when not all of it went out.
bool StandardOutputWritten(const char* tool);
