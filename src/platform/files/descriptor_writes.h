// Writing through an open file descriptor, and making a folder's changes durable.
#pragma once

#include <cstddef>
#include <string>

// Writes all `size` bytes, going on after an interrupted write; false on any other failure.
bool WriteAllBytes(int fd, const void* data, std::size_t size);

// Flushes the folder itself to disk, so that a file renamed or made in it stays there after a
// crash; the working folder for an empty name. Nothing is said when it cannot be opened.
void SyncFolder(const std::string& folder);
