// The .brxpack archive: the same files give the same bytes, fixed in every header field that could
// differ, and read back as written.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "session/packs/pack_archive.h"

namespace {

// The names stand in reverse order, so a sorted archive holds FILES[2], FILES[1], FILES[0]; the
// test that reads an archive back counts on this. The maps' \x01 and NUL bytes must survive too,
// so contents go by length and not by a terminator.
const std::vector<PackFile> FILES = {
    {"pack.ini", "id = x\n"},
    {"b.map", std::string(5000, '\x01') + "tail"},
    {"a.map", std::string(3000, '\0')},
};

std::string Archive(std::vector<PackFile> files, PackArchiveTime time = PackArchiveTimeFor(nullptr))
{
    std::string archive;
    std::string reason;
    EXPECT_TRUE(WritePackArchive(std::move(files), time, archive, reason)) << reason;
    return archive;
}

// Builds the number from its highest byte down, so the bytes 50 4b 01 02 give 0x02014b50. Without
// the cast to unsigned char, a byte such as 0xff would fill the upper bits with ones where char is
// signed. The caller keeps at + width inside the string.
std::uint32_t Little(const std::string& bytes, std::size_t at, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

struct Header {
    std::string name;
    std::uint32_t method, time, date, extraLength, externalAttributes, madeBy;
};

// The central directory's entries, read by hand rather than by the library under test.
std::vector<Header> CentralHeaders(const std::string& archive)
{
    // The end record closes the archive, so the search runs from the back; its bytes 16 to 19 hold
    // the offset of the first central entry.
    const std::size_t end = archive.rfind(std::string("PK\x05\x06", 4));
    std::size_t at = Little(archive, end + 16, 4);
    std::vector<Header> headers;
    // The end record follows the last entry and has another signature, which stops the loop.
    while (Little(archive, at, 4) == 0x02014b50) {
        const std::uint32_t nameLength = Little(archive, at + 28, 2);
        const std::uint32_t extra = Little(archive, at + 30, 2);
        const std::uint32_t comment = Little(archive, at + 32, 2);
        // The local header has its own extra field, whose length may differ from the central one.
        // Adding the two lets a single zero prove both empty.
        const std::uint32_t local = Little(archive, at + 42, 4);
        headers.push_back({archive.substr(at + 46, nameLength), Little(archive, at + 10, 2), Little(archive, at + 12, 2),
                           Little(archive, at + 14, 2), extra + Little(archive, local + 28, 2),
                           Little(archive, at + 38, 4), Little(archive, at + 4, 2)});
        at += 46 + nameLength + extra + comment;
    }
    return headers;
}

TEST(PackArchive, TheSameFilesGiveTheSameBytesInAnyOrder)
{
    const std::string first = Archive(FILES);
    EXPECT_EQ(Archive(FILES), first);
    EXPECT_EQ(Archive({FILES[2], FILES[0], FILES[1]}), first);
    // A changed byte is a changed archive: nothing but the files decides.
    std::vector<PackFile> changed = FILES;
    // Only the last byte changes, "tail" to "taiX", so names and sizes stay the same.
    changed[1].bytes.back() = 'X';
    EXPECT_NE(Archive(changed), first);
}

TEST(PackArchive, EveryEntryIsSortedDeflatedPlainAndOfOneTime)
{
    const PackArchiveTime time = PackArchiveTimeFor("1700000000");  // 2023-11-14 22:13:20 UTC
    const std::vector<Header> headers = CentralHeaders(Archive(FILES, time));
    ASSERT_EQ(headers.size(), 3u);
    const char* names[] = {"a.map", "b.map", "pack.ini"};
    for (std::size_t i = 0; i < headers.size(); ++i) {
        EXPECT_EQ(headers[i].name, names[i]);
        EXPECT_EQ(headers[i].method, 8u) << "deflated";
        // Zip packs a date as years since 1980, month and day: 43, 11 and 14 give 22382. The time
        // below counts seconds in twos, so 20 seconds are stored as 10.
        EXPECT_EQ(headers[i].date, ((2023u - 1980u) << 9) | (11u << 5) | 14u);
        EXPECT_EQ(headers[i].time, (22u << 11) | (13u << 5) | 10u);
        EXPECT_EQ(headers[i].extraLength, 0u) << "no extra field, local or central";
        // The upper half holds the Unix mode: a regular file, rw-r--r--.
        EXPECT_EQ(headers[i].externalAttributes >> 16, 0100644u);
        EXPECT_EQ(headers[i].madeBy >> 8, 3u) << "made on Unix";
    }
    EXPECT_NE(Archive(FILES, time), Archive(FILES));
}

TEST(PackArchive, TheEntryTimeComesFromSourceDateEpochOrIsTheFirstDayZipKnows)
{
    struct Case {
        const char* epoch;
        std::uint16_t date;
        std::uint16_t time;
    };
    constexpr std::uint16_t FIRST_DAY = (1 << 5) | 1;
    // A null, empty, malformed or negative text falls back to the first day instead of failing. At
    // the far end the year field stops at 127, which is 2107, and 29 stands for 58 seconds.
    const Case cases[] = {
        {nullptr, FIRST_DAY, 0},
        {"", FIRST_DAY, 0},
        {"soon", FIRST_DAY, 0},
        {"12x", FIRST_DAY, 0},
        {"-5", FIRST_DAY, 0},
        {"0", FIRST_DAY, 0},  // 1970 is before zip's first year
        {"315532800", FIRST_DAY, 0},  // 1980-01-01 00:00:00
        {"315532801", FIRST_DAY, 0},  // seconds are kept in twos
        {"1700000000", ((2023 - 1980) << 9) | (11 << 5) | 14, (22 << 11) | (13 << 5) | 10},
        {"99999999999", (127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},  // past 2107: its last second
    };
    for (const Case& c : cases) {
        const PackArchiveTime time = PackArchiveTimeFor(c.epoch);
        EXPECT_EQ(time.dosDate, c.date) << (c.epoch ? c.epoch : "unset");
        EXPECT_EQ(time.dosTime, c.time) << (c.epoch ? c.epoch : "unset");
    }
}

TEST(PackArchive, WhatIsWrittenReadsBack)
{
    std::vector<PackFile> files;
    std::string reason;
    ASSERT_TRUE(ReadPackArchive(Archive(FILES), files, reason)) << reason;
    // The indexes below need all three files, so a wrong count ends the test here.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].name, "a.map");
    EXPECT_EQ(files[0].bytes, FILES[2].bytes);
    EXPECT_EQ(files[1].bytes, FILES[1].bytes);
    EXPECT_EQ(files[2].bytes, FILES[0].bytes);
}

TEST(PackArchive, OnlyPlainNamesGiveOnceAreWritten)
{
    std::string archive;
    std::string reason;
    EXPECT_FALSE(WritePackArchive({{"../x.map", "x"}}, PackArchiveTimeFor(nullptr), archive, reason));
    EXPECT_NE(reason.find("'../x.map'"), std::string::npos) << reason;
    // The two entries differ in their bytes, so it is the name alone that clashes.
    EXPECT_FALSE(WritePackArchive({{"a.map", "x"}, {"a.map", "y"}}, PackArchiveTimeFor(nullptr), archive, reason));
    EXPECT_NE(reason.find("twice"), std::string::npos) << reason;
}

}  // namespace
