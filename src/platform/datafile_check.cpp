// Loading a datafile only after its size and digest match the build's manifest and its objects fit.
#include "platform/datafile_check.h"

#include <allegro.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "platform/sha256.h"

const char* const DATAFILE_MANIFEST_NAME = "datafiles.sums";

namespace {

// Paths are spelled with doubled separators ("data//player//dude.dat"); compare them as one.
std::string CollapseSeparators(const char* path)
{
    std::string collapsed;
    for (const char* c = path; *c != '\0'; ++c) {
        if (*c != '/' || collapsed.empty() || collapsed.back() != '/') {
            collapsed += *c;
        }
    }
    return collapsed;
}

// The size and digest the manifest gives for the entry; false when it has no such line.
bool FindManifestLine(const std::string& manifestPath, const std::string& entryName, long long& size,
                      std::string& digest)
{
    std::ifstream manifest(manifestPath);
    std::string line;
    while (std::getline(manifest, line)) {
        std::istringstream fields(line);
        std::string name;
        if (fields >> name >> size >> digest && name == entryName) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool ManifestEntryFor(const char* path, std::string& manifestPath, std::string& entryName)
{
    if (path == nullptr) {
        return false;
    }
    const std::string collapsed = CollapseSeparators(path);
    std::size_t fileSlash = collapsed.find_last_of('/');
    if (fileSlash == std::string::npos || fileSlash == 0) {
        return false;
    }
    std::size_t folderSlash = collapsed.find_last_of('/', fileSlash - 1);
    std::string dataFolder = folderSlash == std::string::npos ? "." : collapsed.substr(0, folderSlash);
    entryName = collapsed.substr(folderSlash == std::string::npos ? 0 : folderSlash + 1);
    manifestPath = dataFolder + "/" + DATAFILE_MANIFEST_NAME;
    return true;
}

bool DatafileMatchesManifest(const char* path)
{
    std::string manifestPath;
    std::string entryName;
    long long size = -1;
    std::string digest;
    if (!ManifestEntryFor(path, manifestPath, entryName) || !FindManifestLine(manifestPath, entryName, size, digest)) {
        return false;
    }
    // The size first: a file cut short or swapped for another is refused without reading it.
    struct stat status;
    if (stat(path, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size != size) {
        return false;
    }
    std::string actual;
    return Sha256OfFile(path, actual) && actual == digest;
}

bool DatafileHoldsLayout(const DATAFILE* data, const DatafileLayout& layout)
{
    if (data == nullptr) {
        return false;
    }
    int count = 0;
    while (data[count].type != DAT_END) {
        ++count;
    }
    for (std::size_t r = 0; r < layout.count; ++r) {
        const DatafileObjectRun& run = layout.runs[r];
        for (int i = run.first; i <= run.last; ++i) {
            if (i < 0 || i >= count || data[i].type != run.kind || data[i].dat == nullptr) {
                return false;
            }
        }
    }
    return true;
}

DATAFILE* LoadCheckedDatafile(const char* path, const DatafileLayout& layout)
{
    if (!DatafileMatchesManifest(path)) {
        return nullptr;
    }
    DATAFILE* data = load_datafile(path);
    if (data != nullptr && !DatafileHoldsLayout(data, layout)) {
        unload_datafile(data);
        return nullptr;
    }
    return data;
}
