// Loading a datafile only after its size and digest match the build's manifest and its objects fit.
#include "platform/files/datafile_check.h"

#include <allegro.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "platform/files/sha256.h"
#include "platform/files/untrusted_file.h"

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

// A line per datafile: a few kB at most.
constexpr std::uint64_t MANIFEST_MAX_BYTES = 64 * 1024;
// No datafile of the game comes near this; a manifest line promising more is not believed.
constexpr long long DATAFILE_MAX_BYTES = 256LL * 1024 * 1024;

// The size and digest the manifest gives for the entry; false, with the reason, when the manifest
// cannot be read or has no usable line for it.
bool FindManifestLine(const std::string& manifestPath, const std::string& entryName, long long& size,
                      std::string& digest, std::string& reason)
{
    std::string text;
    if (!ReadUntrustedFile(manifestPath.c_str(), MANIFEST_MAX_BYTES, text, reason)) {
        return false;
    }
    std::istringstream manifest(text);
    std::string line;
    while (std::getline(manifest, line)) {
        std::istringstream fields(line);
        std::string name;
        if (fields >> name >> size >> digest && name == entryName && size >= 0 && size <= DATAFILE_MAX_BYTES) {
            return true;
        }
    }
    reason = "it has no line for " + entryName;
    return false;
}

// The bytes of the datafile when they have the manifest's size and digest, read once, so the
// bytes checked are the bytes loaded.
bool ReadVouchedBytes(const char* path, std::vector<std::uint8_t>& bytes)
{
    std::string manifestPath;
    std::string entryName;
    long long size = -1;
    std::string digest;
    std::string reason;
    if (!ManifestEntryFor(path, manifestPath, entryName) ||
        !FindManifestLine(manifestPath, entryName, size, digest, reason)) {
        return false;
    }
    // The size first: a file cut short or swapped for another is refused without reading it.
    UntrustedFile file;
    if (!file.Open(path, static_cast<std::uint64_t>(size)) || file.Size() != static_cast<std::uint64_t>(size)) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    if (!file.ReadExactly(bytes.data(), bytes.size())) {
        return false;
    }
    // Nothing past the size: a file that grew since it was opened is not the one vouched for.
    std::uint8_t extra = 0;
    if (file.ReadExactly(&extra, 1)) {
        return false;
    }
    Sha256 sum;
    sum.Add(bytes.data(), bytes.size());
    return sum.HexDigest() == digest;
}

// The library's loader takes only a path: a private memory file of the checked bytes gives it one
// that nothing else can change.
DATAFILE* LoadDatafileFromBytes(const std::vector<std::uint8_t>& bytes)
{
    int fd = memfd_create("brellox-datafile", MFD_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            close(fd);
            return nullptr;
        }
        done += static_cast<std::size_t>(wrote);
    }
    const std::string name = "/proc/self/fd/" + std::to_string(fd);
    DATAFILE* data = load_datafile(name.c_str());
    close(fd);
    return data;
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
    std::vector<std::uint8_t> bytes;
    return ReadVouchedBytes(path, bytes);
}

bool DatafileManifestProblem(const char* path, std::string& message)
{
    std::string manifestPath;
    std::string entryName;
    long long size = -1;
    std::string digest;
    std::string reason;
    if (!ManifestEntryFor(path, manifestPath, entryName) ||
        FindManifestLine(manifestPath, entryName, size, digest, reason)) {
        return false;
    }
    message = "Couldn't use the list of datafiles '" + manifestPath + "': " + reason +
              ". Rebuild the game or reinstall it.";
    return true;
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
    std::vector<std::uint8_t> bytes;
    if (!ReadVouchedBytes(path, bytes)) {
        return nullptr;
    }
    DATAFILE* data = LoadDatafileFromBytes(bytes);
    if (data != nullptr && !DatafileHoldsLayout(data, layout)) {
        unload_datafile(data);
        return nullptr;
    }
    return data;
}
