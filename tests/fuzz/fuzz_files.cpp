// Scratch files for the fuzz targets, in one private directory per fuzzer process.
#include "fuzz_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/scratch_dir.h"

std::string ScratchPath(const char* name)
{
    // In memory where there is such a folder: the high-score writer syncs every save to disk.
    static const TempFolder folder("fuzz", std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "");
    return folder.Path() + "/" + name;
}

void WriteScratchFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        FuzzFailure("cannot write a scratch file");
    }
    // An empty input skips fwrite, so data may be null then; the file still ends up existing with
    // no bytes.
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    // fclose comes first so that the file is closed even after a short write, and because buffered
    // bytes may fail only here.
    if (std::fclose(file) != 0 || !written) {
        FuzzFailure("cannot write a scratch file");
    }
}

std::vector<std::uint8_t> ReadScratchFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        FuzzFailure("cannot read back a scratch file");
    }
    std::uint8_t chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    std::fclose(file);
    return bytes;
}

void FuzzFailure(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    // abort runs no atexit handlers, so a directory made by ScratchPath stays behind with its
    // files.
    std::abort();
}
