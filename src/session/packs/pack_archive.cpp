// The single-file form of a level pack: a zip archive (.brxpack) of the pack folder's files at its root.
#include "session/packs/pack_archive.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <set>

#include "platform/files/untrusted_file.h"
#include "session/packs/pack_manifest.h"

namespace {

// Turns a list of named files into the bytes of a zip archive and back. Writing sorts and checks
// the names, hands each file to AddEntry, and lets zip_close compress them into a memory source
// that TakeSourceBytes copies out. Reading counts the entries in the raw bytes first, then opens
// the archive with libzip and passes each entry through ReadEntry, which checks name, kind,
// encryption and method before inflating. One set of names and one running total of inflated bytes
// serve all entries of a read. The first fault ends the work and is told in `reason`.
constexpr std::uint32_t PACK_ENTRY_MODE = S_IFREG | 0644;
constexpr std::uint32_t DEFLATE_LEVEL = 9;
constexpr int DOS_FIRST_YEAR = 1980;
// The year has seven bits counted from 1980, so the last one is 1980 + 127.
constexpr int DOS_LAST_YEAR = 2107;
// MS-DOS attributes: the folder bit, for archives made elsewhere.
constexpr std::uint32_t DOS_FOLDER_ATTRIBUTE = 0x10;
constexpr std::size_t INFLATE_CHUNK = 64 * 1024;

// The end-of-central-directory record: its signature, size and where its counts lie.
constexpr std::uint32_t END_RECORD_SIGNATURE = 0x06054b50;
constexpr std::size_t END_RECORD_SIZE = 22;
// The comment's length is a 16-bit field, so the record starts at most this far before the last
// place it fits.
constexpr std::size_t END_RECORD_MAX_COMMENT = 0xFFFF;
constexpr std::size_t END_RECORD_ENTRIES_AT = 10;
constexpr std::size_t END_RECORD_OFFSET_AT = 16;

// Closes whatever libzip handle it holds when the reading or writing ends early.
struct ZipCloser {
    // Null means there is nothing to discard. It must be set back to null after a successful
    // zip_close, which frees the handle itself.
    zip_t* zip = nullptr;
    ~ZipCloser()
    {
        if (zip != nullptr) {
            zip_discard(zip);
        }
    }
};

std::string Quoted(const std::string& name)
{
    return "'" + PrintablePackName(name) + "'";
}

// Reads `width` bytes, at most 4, lowest first; the caller makes sure they lie inside `bytes`. The
// bytes 50 4b 05 06 build up as 06, 0605, 06054b and 06054b50, the end record's signature.
std::uint32_t ReadLittle(const std::string& bytes, std::size_t at, std::size_t width)
{
    std::uint32_t value = 0;
    for (std::size_t i = width; i-- > 0;) {
        // Without the cast a byte from 0x80 up could be sign-extended and set all the higher bits.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Counts the entries before libzip builds its table of them: an archive claiming a million
// entries is refused without the memory for them. A pack never needs zip64's larger counts.
bool CheckEntryCount(const std::string& archive, std::string& reason)
{
    if (archive.size() < END_RECORD_SIZE) {
        return true;  // libzip names what is wrong
    }
    // The last place a whole record fits, so the field reads below stay inside the archive.
    const std::size_t last = archive.size() - END_RECORD_SIZE;
    // An archive of 70000 bytes is searched from 69978 down to 4443; one of 100 bytes from 78 down
    // to 0.
    const std::size_t first = last > END_RECORD_MAX_COMMENT ? last - END_RECORD_MAX_COMMENT : 0;
    // Tests before it decrements, so both `last` and `first` are looked at and an unsigned `at`
    // does not wrap in the body when `first` is 0.
    for (std::size_t at = last + 1; at-- > first;) {
        if (ReadLittle(archive, at, 4) != END_RECORD_SIGNATURE) {
            continue;
        }
        const std::uint32_t entries = ReadLittle(archive, at + END_RECORD_ENTRIES_AT, 2);
        // These all-ones values in the classic record say that the real number is in a zip64
        // record.
        if (entries == 0xFFFF || ReadLittle(archive, at + END_RECORD_OFFSET_AT, 4) == 0xFFFFFFFF) {
            reason = "it is a zip64 archive, which no pack needs";
            return false;
        }
        if (entries > MAX_PACK_ENTRIES) {
            reason = "it has " + std::to_string(entries) + " entries, at most " + std::to_string(MAX_PACK_ENTRIES);
            return false;
        }
        // The signature nearest the end decides; earlier ones are not looked at.
        return true;
    }
    // With no record found, the open in ReadPackArchive is left to refuse the archive.
    return true;
}

// What is wrong with an entry's name; empty when it is a plain pack file name.
std::string NameFault(const std::string& name)
{
    const std::string quoted = "entry " + Quoted(name);
    // The empty test guards name[0], as it guards back() below.
    if (!name.empty() && (name[0] == '/' || name[0] == '\\')) {
        return quoted + " is an absolute path";
    }
    // The added slashes let one search find '..' as a whole part anywhere: '..' becomes '/../' and
    // 'a/..' becomes '/a/../', while 'a..b' does not match.
    const std::string slashed = "/" + name + "/";
    if (slashed.find("/../") != std::string::npos || slashed.find("\\..\\") != std::string::npos ||
        name.find("..\\") != std::string::npos) {
        return quoted + " leaves the pack's folder";
    }
    // Comes before the search for any slash, so that 'art/' is called a folder and not a file in
    // one.
    if (!name.empty() && name.back() == '/') {
        return quoted + " is a folder: a pack holds only files";
    }
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
        return quoted + " is in a folder: a pack holds its files at its root";
    }
    if (!IsPackFileName(name)) {
        return quoted + " is not a plain file name (letters, digits, spaces and . _ - + ( ))";
    }
    return "";
}

// A link, a folder or a device made by a Unix zip tool carries its mode; others mark folders only.
// A mode with no file type (Python's zipfile writes 0600 so) is a file, as Info-ZIP's unzip takes it.
std::string KindFault(zip_t* zip, zip_uint64_t index, const std::string& name)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0) {
        return "entry " + Quoted(name) + " cannot be read: " + zip_strerror(zip);
    }
    // Unix zip tools keep the file's mode in the upper 16 bits: 0x81A40000 gives 0100644, a
    // regular file.
    const std::uint32_t mode = attributes >> 16;
    if (system == ZIP_OPSYS_UNIX && (mode & S_IFMT) != 0) {
        if (S_ISLNK(mode)) {
            return "entry " + Quoted(name) + " is a link";
        }
        if (S_ISDIR(mode)) {
            return "entry " + Quoted(name) + " is a folder: a pack holds only files";
        }
        if (!S_ISREG(mode)) {
            return "entry " + Quoted(name) + " is not a regular file";
        }
    } else if ((attributes & DOS_FOLDER_ATTRIBUTE) != 0) {
        return "entry " + Quoted(name) + " is a folder: a pack holds only files";
    }
    return "";
}

// Inflates one entry, counting what comes out against what the whole archive may still hold.
bool InflateEntry(zip_t* zip, zip_uint64_t index, const zip_stat_t& stat, std::uint64_t& total, PackFile& file,
                  std::string& reason)
{
    // Expects file.name to be set and file.bytes to be empty; the size check at the end compares
    // all of file.bytes with the header.
    zip_file_t* entry = zip_fopen_index(zip, index, 0);
    if (entry == nullptr) {
        reason = "entry " + Quoted(file.name) + " cannot be read: " + zip_strerror(zip);
        return false;
    }
    char chunk[INFLATE_CHUNK];
    zip_int64_t got = 0;
    bool bounded = true;
    while ((got = zip_fread(entry, chunk, sizeof(chunk))) > 0) {
        // `total` runs on from the entries before: after one of 40 MiB, a second of 30 MiB is
        // stopped once the sum passes 64 MiB.
        total += static_cast<std::uint64_t>(got);
        // Checked before the append, so the bytes kept do not pass the limit, whatever size the
        // header claims.
        if (total > MAX_PACK_BYTES) {
            bounded = false;
            break;
        }
        file.bytes.append(chunk, static_cast<std::size_t>(got));
    }
    // Copied before zip_fclose, which frees the entry that owns the text.
    const std::string readFault = got < 0 ? zip_file_strerror(entry) : "";
    // Closed ahead of the returns below, so none of them leaks the entry.
    const int closed = zip_fclose(entry);
    if (!bounded) {
        reason = "entry " + Quoted(file.name) + " inflates past " + std::to_string(MAX_PACK_BYTES >> 20) +
                 " MiB, all a pack may hold";
        return false;
    }
    if (got < 0 || closed != 0) {
        reason = "entry " + Quoted(file.name) + " is damaged: " + (readFault.empty() ? "it does not close" : readFault);
        return false;
    }
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size != file.bytes.size()) {
        reason = "entry " + Quoted(file.name) + " is damaged: it holds " + std::to_string(file.bytes.size()) +
                 " bytes, its header says " + std::to_string(stat.size);
        return false;
    }
    return true;
}

// The cheap checks come first, and an entry is inflated only after passing all of them. `names`
// and `total` must be the same objects for every entry of one archive.
bool ReadEntry(zip_t* zip, zip_uint64_t index, std::set<std::string>& names, std::uint64_t& total, PackFile& file,
               std::string& reason)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The raw flag asks for the name's bytes as stored, without conversion to another character
    // set, so the checks see what the archive holds.
    if (zip_stat_index(zip, index, ZIP_FL_ENC_RAW, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0) {
        reason = "entry " + std::to_string(index + 1) + " cannot be read: " + zip_strerror(zip);
        return false;
    }
    file.name = stat.name;
    reason = NameFault(file.name);
    if (reason.empty()) {
        reason = KindFault(zip, index, file.name);
    }
    if (!reason.empty()) {
        return false;
    }
    if (!names.insert(file.name).second) {
        reason = "entry " + Quoted(file.name) + " is in the archive twice";
        return false;
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
        reason = "entry " + Quoted(file.name) + " is encrypted";
        return false;
    }
    // An entry whose method is not known is refused too.
    if ((stat.valid & ZIP_STAT_COMP_METHOD) == 0 ||
        (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE)) {
        reason = "entry " + Quoted(file.name) + " is compressed other than stored or deflated";
        return false;
    }
    return InflateEntry(zip, index, stat, total, file, reason);
}

// The text is copied before zip_error_fini, which may free it. The error is finished afterwards,
// so a caller uses this once and does not finish it again.
std::string ErrorText(zip_error_t& error)
{
    const std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// The bytes written into a memory source by zip_close.
bool TakeSourceBytes(zip_source_t* source, std::string& bytes, std::string& reason)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The source can be read back only after a successful zip_close has committed what was written
    // to it.
    if (zip_source_stat(source, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0 || zip_source_open(source) != 0) {
        reason = "the archive cannot be read back from memory";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(stat.size));
    const zip_int64_t got = zip_source_read(source, bytes.data(), stat.size);
    zip_source_close(source);
    // A short read is a failure as well; otherwise the rest of `bytes` would be the zeros that
    // resize put there.
    if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size) {
        reason = "the archive cannot be read back from memory";
        return false;
    }
    return true;
}

// One entry, with every field that could differ between two runs set.
bool AddEntry(zip_t* zip, const PackFile& file, PackArchiveTime time, std::string& reason)
{
    // The 0 means libzip neither copies nor frees the bytes. They are read only in zip_close, so
    // `file` must stay alive and unchanged until then.
    zip_source_t* data = zip_source_buffer(zip, file.bytes.data(), file.bytes.size(), 0);
    const zip_int64_t index = data == nullptr ? -1 : zip_file_add(zip, file.name.c_str(), data, ZIP_FL_ENC_GUESS);
    if (index < 0) {
        // A successful zip_file_add takes the source over; after a failed one it is still ours to
        // free.
        if (data != nullptr) {
            zip_source_free(data);
        }
        reason = "libzip: " + std::string(zip_strerror(zip));
        return false;
    }
    const auto at = static_cast<zip_uint64_t>(index);
    // Without a time set here libzip would use the current one, and the same files would give
    // different bytes.
    if (zip_set_file_compression(zip, at, ZIP_CM_DEFLATE, DEFLATE_LEVEL) != 0 ||
        zip_file_set_dostime(zip, at, time.dosTime, time.dosDate, 0) != 0 ||
        zip_file_set_external_attributes(zip, at, 0, ZIP_OPSYS_UNIX, PACK_ENTRY_MODE << 16) != 0 ||
        zip_file_extra_field_delete(zip, at, ZIP_EXTRA_FIELD_ALL, ZIP_FL_CENTRAL | ZIP_FL_LOCAL) < 0) {
        reason = "libzip: " + std::string(zip_strerror(zip));
        return false;
    }
    return true;
}

}  // namespace

PackArchiveTime PackArchiveTimeFor(const char* sourceDateEpoch)
{
    PackArchiveTime time;
    time.dosDate = (1 << 5) | 1;  // 1980-01-01
    if (sourceDateEpoch == nullptr || *sourceDateEpoch == '\0') {
        return time;
    }
    char* end = nullptr;
    const long long seconds = std::strtoll(sourceDateEpoch, &end, 10);
    // strtoll would take leading blanks and a sign, so the first character must be a digit: ' 5'
    // and '+5' get the default, and so does '12x', where `end` stops at the x.
    if (*end != '\0' || seconds < 0 || sourceDateEpoch[0] < '0' || sourceDateEpoch[0] > '9') {
        return time;
    }
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (gmtime_r(&when, &utc) == nullptr) {
        return time;
    }
    const int year = utc.tm_year + 1900;
    if (year < DOS_FIRST_YEAR) {
        return time;
    }
    // Later years are held at 2107-12-31 23:59:58, the last time the fields can hold: the 29
    // stands for 58 seconds.
    if (year > DOS_LAST_YEAR) {
        time.dosDate = static_cast<std::uint16_t>(((DOS_LAST_YEAR - DOS_FIRST_YEAR) << 9) | (12 << 5) | 31);
        time.dosTime = static_cast<std::uint16_t>((23 << 11) | (59 << 5) | 29);
        return time;
    }
    // The year goes in from bit 9, the month from bit 5 and the day from bit 0. For 1700000000,
    // which is 2023-11-14 22:13:20, the date is 43 << 9 | 11 << 5 | 14 = 22382 and the time 22 <<
    // 11 | 13 << 5 | 10 = 45482.
    time.dosDate = static_cast<std::uint16_t>(((year - DOS_FIRST_YEAR) << 9) | ((utc.tm_mon + 1) << 5) | utc.tm_mday);
    // Zip keeps seconds in twos.
    time.dosTime = static_cast<std::uint16_t>((utc.tm_hour << 11) | (utc.tm_min << 5) | (utc.tm_sec / 2));
    return time;
}

bool WritePackArchive(std::vector<PackFile> files, PackArchiveTime time, std::string& archive, std::string& reason)
{
    // Sorting fixes the entries' order and also puts equal names side by side, so the loop need
    // only compare neighbours.
    std::sort(files.begin(), files.end(), [](const PackFile& a, const PackFile& b) { return a.name < b.name; });
    for (std::size_t i = 0; i < files.size(); ++i) {
        const bool twice = i > 0 && files[i].name == files[i - 1].name;
        if (!IsPackFileName(files[i].name) || twice) {
            reason = "no archive can hold a file named " + Quoted(files[i].name) + (twice ? " twice" : "");
            return false;
        }
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (memory == nullptr) {
        reason = "libzip: " + ErrorText(error);
        return false;
    }
    // Kept past zip_close, which writes into it: from here on it is freed once more than taken.
    zip_source_keep(memory);
    ZipCloser closer;
    // A successful open takes one of the two references to `memory`; the other keeps the written
    // bytes readable after zip_close.
    closer.zip = zip_open_from_source(memory, ZIP_TRUNCATE, &error);
    if (closer.zip == nullptr) {
        // Not taken by a failed open: both references are ours.
        zip_source_free(memory);
        zip_source_free(memory);
        reason = "libzip: " + ErrorText(error);
        return false;
    }
    zip_error_fini(&error);
    bool written = true;
    for (const PackFile& file : files) {
        // After a failure the remaining files are skipped, so `reason` keeps the first fault.
        written = written && AddEntry(closer.zip, file, time, reason);
    }
    // The files are compressed and written here. If it fails the handle is still valid, and
    // `closer` discards it.
    if (written && zip_close(closer.zip) != 0) {
        reason = "libzip: " + std::string(zip_strerror(closer.zip));
        written = false;
    }
    if (written) {
        closer.zip = nullptr;
        written = TakeSourceBytes(memory, archive, reason);
    }
    // Gives up the kept reference. After a failure the open handle still has its own, which goes
    // when `closer` discards it.
    zip_source_free(memory);
    return written;
}

bool ReadPackArchive(const std::string& archive, std::vector<PackFile>& files, std::string& reason)
{
    files.clear();
    if (!CheckEntryCount(archive, reason)) {
        return false;
    }
    zip_error_t error;
    zip_error_init(&error);
    // The source only borrows the archive's bytes, so `archive` must outlive `closer`.
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
    if (source == nullptr) {
        reason = "libzip: " + ErrorText(error);
        return false;
    }
    ZipCloser closer;
    closer.zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (closer.zip == nullptr) {
        zip_source_free(source);
        // libzip's own words would be "File already exists".
        if (zip_error_code_zip(&error) == ZIP_ER_EXISTS) {
            zip_error_fini(&error);
            reason = "two of its entries have the same name";
        } else {
            reason = "it is not a pack archive: " + ErrorText(error);
        }
        return false;
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(closer.zip, 0);
    // Checks the count libzip really uses, since CheckEntryCount lets an archive pass when it
    // finds no end record.
    if (count < 0 || static_cast<std::uint64_t>(count) > MAX_PACK_ENTRIES) {
        reason = "it has " + std::to_string(count) + " entries, at most " + std::to_string(MAX_PACK_ENTRIES);
        return false;
    }
    std::set<std::string> names;
    std::uint64_t total = 0;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        PackFile file;
        if (!ReadEntry(closer.zip, index, names, total, file, reason)) {
            // Entries read before the faulty one are dropped, so a failed read leaves no partial
            // pack.
            files.clear();
            return false;
        }
        files.push_back(std::move(file));
    }
    return true;
}

bool ReadPackArchiveFile(const std::string& path, std::vector<PackFile>& files, std::string& reason)
{
    std::string archive;
    // Cleared here too, because a failed file read returns before ReadPackArchive can do it.
    files.clear();
    if (!ReadUntrustedFile(path.c_str(), MAX_PACK_ARCHIVE_BYTES, archive, reason)) {
        return false;
    }
    return ReadPackArchive(archive, files, reason);
}
