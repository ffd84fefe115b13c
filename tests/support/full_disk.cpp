// A full folder for the tests of saves that fail: tmpfs of a few pages in a private mount namespace.
#include "support/full_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace {

// Room for the few files a test copies in before it fills the rest.
const char* const TMPFS_OPTIONS = "size=256k,mode=0777";

}  // namespace

FullFolder::FullFolder(const std::string& folder) : path(folder)
{
    if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0) {
        return;
    }
    // Nothing mounted here may reach the machine's own mounts.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return;
    }
    std::filesystem::create_directories(path);
    mounted = mount("tmpfs", path.c_str(), "tmpfs", 0, TMPFS_OPTIONS) == 0;
}

FullFolder::~FullFolder()
{
    if (mounted) {
        umount2(path.c_str(), MNT_DETACH);
    }
}

void FullFolder::Fill()
{
    const int fd = open((path + "/.filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    const std::vector<char> block(4096, 'f');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    // A last partial page.
    while (write(fd, block.data(), 1) > 0) {
    }
    close(fd);
}
