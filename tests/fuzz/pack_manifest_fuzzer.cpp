// Fuzzes the pack manifest reader: any text is read or refused with its faults named; a manifest
// that reads passes the writer's own checks and is written as text that reads back the same.
#include <string>
#include <vector>

#include "fuzz_files.h"
#include "session/packs/pack_manifest.h"

namespace {

// Each input goes through the reader twice, once as text in memory and once through a scratch
// file, and both must agree on the verdict and the fields. A refused input ends there, while an
// accepted one goes on to the rule checks and then the round trip through the writer.
// LLVMFuzzerInitialize has to set the path before the first input, and every run overwrites that
// one file.
std::string manifestPath;

// A field added to PackManifest must be added here too, or the file comparison will not notice a
// difference in it.
bool SameFields(const PackManifest& a, const PackManifest& b)
{
    return a.id == b.id && a.version == b.version && a.title == b.title && a.author == b.author &&
           a.licence == b.licence && a.description == b.description && a.levels == b.levels;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    manifestPath = ScratchPath("pack.ini");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    PackManifest manifest;
    std::vector<std::string> faults;
    const bool read = ParsePackManifest(text, manifest, faults);
    // True with one fault fails here, and so does false with none.
    if (read != faults.empty()) {
        FuzzFailure("a manifest was refused without a fault, or read with one");
    }
    WriteScratchFile(manifestPath, data, size);
    PackManifest fromFile;
    std::vector<std::string> fileFaults;
    if (ReadPackManifestFile(manifestPath, fromFile, fileFaults) != read ||
        (read && !SameFields(fromFile, manifest))) {
        FuzzFailure("the file reads differently from its text");
    }
    if (!read) {
        return 0;
    }
    if (!PackManifestFaults(manifest).empty()) {
        FuzzFailure("a manifest that reads breaks the writer's rules");
    }
    if (manifest.levels.empty() || manifest.levels.size() > MAX_PACK_LEVELS || !IsPackId(manifest.id)) {
        FuzzFailure("a manifest read outside its bounds");
    }
    for (const std::string& level : manifest.levels) {
        // The last test looks only at the start of the name: "..x" trips it, "a..x" does not.
        if (!IsPackLevelName(level) || level.find('/') != std::string::npos || level.find("..") == 0) {
            FuzzFailure("a level name that could leave the pack's folder");
        }
    }
    const std::string written = FormatPackManifest(manifest);
    PackManifest again;
    if (!ParsePackManifest(written, again, faults) || !SameFields(again, manifest) ||
        FormatPackManifest(again) != written) {
        FuzzFailure("a written manifest reads back differently");
    }
    return 0;
}
