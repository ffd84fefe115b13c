// Fuzzes the pack archive reader: any bytes are read or refused without harm; what is read keeps
// every bound (entries, bytes, plain names given once); a pack that passes the install checks is
// written again by the game's writer and reads back file for file.
#include <set>
#include <string>
#include <vector>

#include "fuzz_files.h"
#include "session/packs/pack_archive.h"
#include "session/packs/pack_install.h"
#include "session/packs/pack_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string archive(reinterpret_cast<const char*>(data), size);
    std::vector<PackFile> files;
    std::string reason;
    if (!ReadPackArchive(archive, files, reason)) {
        if (reason.empty() || !files.empty()) {
            FuzzFailure("a refused archive without a reason, or with files kept");
        }
        return 0;
    }
    if (files.size() > MAX_PACK_ENTRIES) {
        FuzzFailure("more entries than a pack may have");
    }
    std::uint64_t total = 0;
    std::set<std::string> names;
    for (const PackFile& file : files) {
        total += file.bytes.size();
        if (!IsPackFileName(file.name) || !names.insert(file.name).second) {
            FuzzFailure("an entry whose name is not plain, or given twice");
        }
    }
    if (total > MAX_PACK_BYTES) {
        FuzzFailure("more bytes than a pack may hold");
    }
    PackManifest manifest;
    if (!CheckPackFiles(files, manifest, reason)) {
        return 0;
    }
    std::string rewritten;
    std::vector<PackFile> again;
    if (!WritePackArchive(files, PackArchiveTimeFor(nullptr), rewritten, reason) ||
        !ReadPackArchive(rewritten, again, reason) || again.size() != files.size()) {
        FuzzFailure("a pack that installs cannot be written again");
    }
    for (const PackFile& file : again) {
        bool found = false;
        for (const PackFile& original : files) {
            found = found || (original.name == file.name && original.bytes == file.bytes);
        }
        if (!found) {
            FuzzFailure("a rewritten pack reads back differently");
        }
    }
    return 0;
}
