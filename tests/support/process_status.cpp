// Reading /proc/self/status.
#include "support/process_status.h"

#include <fstream>
#include <string>

// Scans for the field's name plus a colon, so no longer name matches, and lets stol skip the
// blanks and drop "kB".
long StatusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string wanted = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, wanted.size(), wanted) == 0) {
            return std::stol(line.substr(wanted.size()));
        }
    }
    return -1;
}
