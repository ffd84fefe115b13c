// What the log and the player are told about the player's own files.
#include "session/file_reports.h"

#include <algorithm>

#include "platform/display/notice.h"
#include "platform/files/player_file_save.h"
#include "platform/run/log.h"

namespace {

// The files already said on screen to be put aside: once a run is enough.
std::vector<std::string> toldAside;

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void LogFileComplaints(const char* kind, const std::string& path, const std::vector<std::string>& complaints,
                       const char* outcome)
{
    const std::size_t logged = std::min(complaints.size(), MAX_LOGGED_COMPLAINTS);
    for (std::size_t i = 0; i < logged; ++i) {
        WriteLog("\t%s file '%s', %s: %s\n", kind, path.c_str(), complaints[i].c_str(), outcome);
    }
    if (complaints.size() > logged) {
        WriteLog("\t%s file '%s': %zu more lines that could not be used\n", kind, path.c_str(),
                 complaints.size() - logged);
    }
}

bool ReportPlayerFileSave(const char* kind, const std::string& path, const PlayerFileSave& save)
{
    if (!save.keptAside.empty()) {
        WriteLog("\t%s file '%s' was not the game's own: kept as '%s'\n", kind, path.c_str(), save.keptAside.c_str());
        if (std::find(toldAside.begin(), toldAside.end(), path) == toldAside.end()) {
            toldAside.push_back(path);
            ShowNotice(NameOf(path) + " was not the game's own: kept as " + NameOf(save.keptAside));
        }
    }
    if (!save.saved) {
        // The log names the whole path: an installed game's files are in the player's folders.
        ReportFailedSave(std::string(kind) + " not saved: " + save.why,
                         std::string(kind) + " file '" + path + "' not saved: " + save.why);
        return false;
    }
    if (save.written != path) {
        WriteLog("\t%s saved to '%s', where the link '%s' leads\n", kind, save.written.c_str(), path.c_str());
    }
    return true;
}
