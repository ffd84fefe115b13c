// A folder on a full file system: a tiny tmpfs mounted in a mount namespace of the test process
// alone, so that it goes away with the process whatever happens. Only root can make one.
#pragma once

#include <string>

class FullFolder {
public:
    // Mounts the tmpfs at `path`, made when missing; empty and with room until Fill.
    explicit FullFolder(const std::string& path);
    ~FullFolder();
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    // False when no such folder could be made (not root, no mount namespaces): skip the test.
    bool Ready() const { return mounted; }
    // Takes every byte still free; files already there stay readable.
    void Fill();

private:
    std::string path;
    bool mounted = false;
};
