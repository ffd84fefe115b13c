// The single-file form of a level pack: a zip archive (.brxpack) of the pack folder's files at its root.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr const char* PACK_ARCHIVE_EXTENSION = ".brxpack";
// Folder entries count too: an archive is refused before a byte of it is inflated.
constexpr std::size_t MAX_PACK_ENTRIES = 100;
// All entries inflated, counted while inflating.
constexpr std::uint64_t MAX_PACK_BYTES = std::uint64_t{64} << 20;
// The archive itself: its entries stored whole, with room for the headers and a comment.
constexpr std::uint64_t MAX_PACK_ARCHIVE_BYTES = MAX_PACK_BYTES + (std::uint64_t{1} << 20);

struct PackFile {
    std::string name;
    std::string bytes;
};

// An entry's time in the archive, as zip stores it (MS-DOS date and time, no time zone).
struct PackArchiveTime {
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
};

// The time every entry gets: SOURCE_DATE_EPOCH's seconds when it holds a whole number (as UTC,
// held to the years zip can store), otherwise 1980-01-01 00:00, the earliest zip knows.
PackArchiveTime PackArchiveTimeFor(const char* sourceDateEpoch);

// The same files give the same bytes: entries sorted by name, each deflated at one level, with
// the same time, mode 0644 and no extra field. False with the reason when libzip fails or a name
// is not a plain pack file name.
bool WritePackArchive(std::vector<PackFile> files, PackArchiveTime time, std::string& archive,
                      std::string& reason);

// Reads an archive held in memory. Every entry must be a regular file at the root under a plain
// pack file name, given once, stored or deflated, not encrypted; at most MAX_PACK_ENTRIES entries
// and MAX_PACK_BYTES inflated in all, counted while inflating. False, with the reason naming the
// entry, for the first fault.
bool ReadPackArchive(const std::string& archive, std::vector<PackFile>& files, std::string& reason);

// The same from a file the player can touch: a regular file of at most MAX_PACK_ARCHIVE_BYTES.
bool ReadPackArchiveFile(const std::string& path, std::vector<PackFile>& files, std::string& reason);
