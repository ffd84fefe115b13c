// The order a save reaches the disk in: the temporary's content, then the rename, then the folder.
// fsync and rename are wrapped at link time (see tests/CMakeLists.txt) to record the calls.
#include "platform/files/file_replace.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace {

std::vector<std::string> calls;

std::string WhatIs(int fd)
{
    struct stat status {};
    fstat(fd, &status);
    return S_ISDIR(status.st_mode) ? "fsync folder" : "fsync file";
}

}  // namespace

extern "C" {
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);

int __wrap_fsync(int fd)
{
    calls.push_back(WhatIs(fd));
    return __real_fsync(fd);
}

int __wrap_rename(const char* from, const char* to)
{
    calls.push_back("rename");
    return __real_rename(from, to);
}
}

TEST(FileReplaceOrder, TheTemporaryIsOnDiskBeforeTheRenameAndTheFolderAfterIt)
{
    ScratchDir dir;
    for (bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "replacing a file" : "a new file");
        calls.clear();
        const std::string text = "content\n";
        ASSERT_TRUE(ReplaceFileContents("data/table.txt", text.data(), text.size()));
        const std::vector<std::string> expected = {"fsync file", "rename", "fsync folder"};
        EXPECT_EQ(calls, expected);
    }
}
