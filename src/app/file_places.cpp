// Where the game's data lies and where each player's own files go, settled before the library starts.
#include "app/file_places.h"

#include <allegro.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "editor/model/state.h"
#include "frontend/high_score_table.h"
#include "platform/files/file_replace.h"
#include "platform/run/log.h"
#include "platform/files/untrusted_file.h"
#include "play/level_list.h"
#include "frontend/level_chooser.h"
#include "map/tmx_tilesets.h"
#include "session/player_settings.h"
#include "session/progress.h"
#include "app/run_keeping.h"

#ifndef BRELLOX_INSTALL_DATADIR
#define BRELLOX_INSTALL_DATADIR "/usr/local/share/brellox"
#endif
#ifndef BRELLOX_RELATIVE_DATADIR
#define BRELLOX_RELATIVE_DATADIR "../share/brellox"
#endif

namespace fs = std::filesystem;

std::vector<std::string> folderProblems;

namespace {

constexpr const char* GAME_FOLDER = "brellox";
constexpr const char* DATA_SUBFOLDER = "data";
constexpr const char* SHIPPED_HIGH_SCORES = "data/misc/highscores.dat";
constexpr const char* PACKS_SUBFOLDER = "packs";
constexpr const char* PACK_PLAYER_SUBFOLDER = "packs-progress";
constexpr const char* SHIPPED_PACKS_SUBFOLDER = "game-packs";

std::string Normal(const fs::path& path)
{
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

bool HoldsData(const std::string& folder)
{
    std::error_code ignored;
    return fs::is_directory(fs::path(folder) / DATA_SUBFOLDER, ignored);
}

std::string HomeFolder(const char* home)
{
    if (home != nullptr && home[0] == '/') {
        return home;
    }
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "/";
}

// Folders made for the player's files are private to them, as the XDG rules ask. False with the
// reason when the folder cannot be had or written.
bool MakeFolder(const std::string& folder, std::string& reason)
{
    std::error_code error;
    fs::path path(folder);
    fs::path built;
    for (const fs::path& part : path) {
        built /= part;
        if (!fs::exists(built, error) && mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) {
            reason = std::strerror(errno);
            return false;
        }
    }
    if (!fs::is_directory(path, error)) {
        reason = "it is not a folder";
        return false;
    }
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

// The first run of a player copies the shipped table, through the same safe replacement as every
// save; the copy gets the player's own mode, not the read-only one of the installed file.
bool CopyShippedTable(const std::string& target, std::string& reason)
{
    struct stat existing;
    if (lstat(target.c_str(), &existing) == 0) {
        return true;
    }
    std::string text;
    if (!ReadUntrustedFile(SHIPPED_HIGH_SCORES, HIGH_SCORE_FILE_MAX_BYTES, text, reason)) {
        return false;
    }
    errno = 0;
    if (!ReplaceFileContents(target.c_str(), text.data(), text.size())) {
        reason = errno != 0 ? std::strerror(errno) : "it could not be written";
        return false;
    }
    return true;
}

// On stderr now; in a box once the display is up, unless a later box says the same (the log's).
void NoteFolderProblem(const std::string& what, const std::string& folder, const std::string& reason,
                       bool boxLater = true)
{
    // The path on a line of its own: a long one would push the reason out of the box.
    const std::string text = "Couldn't use " + what + "\n" + folder + "\n" + reason + ".";
    std::fprintf(stderr, "%s\n", text.c_str());
    if (boxLater) {
        folderProblems.push_back(text);
    }
}

}  // namespace

std::vector<DataFolderCandidate> DataFolderCandidates(const std::string& workingFolder,
                                                      const std::string& programFolder)
{
    std::vector<std::string> shareFolders = {Normal(BRELLOX_INSTALL_DATADIR)};
    std::vector<std::string> order = {Normal(workingFolder)};
    if (!programFolder.empty()) {
        shareFolders.push_back(Normal(fs::path(programFolder) / BRELLOX_RELATIVE_DATADIR));
        order.push_back(Normal(programFolder));
        order.push_back(shareFolders.back());
    }
    order.push_back(shareFolders.front());
    std::vector<DataFolderCandidate> candidates;
    for (const std::string& folder : order) {
        bool known = false;
        for (const DataFolderCandidate& candidate : candidates) {
            known = known || candidate.folder == folder;
        }
        if (known) {
            continue;
        }
        bool installed = false;
        for (const std::string& share : shareFolders) {
            installed = installed || share == folder;
        }
        candidates.push_back({folder, installed});
    }
    return candidates;
}

std::string XdgFolder(const char* value, const std::string& home, const char* fallback)
{
    if (value != nullptr && value[0] == '/') {
        return Normal(value);
    }
    return Normal(fs::path(home) / fallback);
}

FilePlaces FindFilePlaces(const std::string& workingFolder, const std::string& programFolder, const char* home,
                          const char* stateHome, const char* dataHome)
{
    FilePlaces places;
    for (const DataFolderCandidate& candidate : DataFolderCandidates(workingFolder, programFolder)) {
        places.tried.push_back(candidate.folder);
        if (HoldsData(candidate.folder)) {
            places.dataFolder = candidate.folder;
            places.perUser = candidate.installed;
            break;
        }
    }
    if (places.perUser) {
        const std::string homeFolder = HomeFolder(home);
        places.stateFolder = Normal(fs::path(XdgFolder(stateHome, homeFolder, ".local/state")) / GAME_FOLDER);
        places.userDataFolder = Normal(fs::path(XdgFolder(dataHome, homeFolder, ".local/share")) / GAME_FOLDER);
    }
    return places;
}

FilePlaces FindOwnFilePlaces()
{
    std::error_code error;
    std::string working = fs::current_path(error).string();
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    std::string programFolder = error ? std::string() : program.parent_path().string();
    FilePlaces places = FindFilePlaces(working, programFolder, std::getenv("HOME"), std::getenv("XDG_STATE_HOME"),
                                       std::getenv("XDG_DATA_HOME"));
    if (places.perUser) {
        places.configFolder =
            Normal(fs::path(XdgFolder(std::getenv("XDG_CONFIG_HOME"), HomeFolder(std::getenv("HOME")), ".config")) /
                   GAME_FOLDER);
    }
    return places;
}

bool SettleFilePlaces(const FilePlaces& places, std::string& error)
{
    if (places.dataFolder.empty()) {
        error = NoDataMessage(places);
        return false;
    }
    if (chdir(places.dataFolder.c_str()) != 0) {
        error = "Couldn't enter the data folder " + places.dataFolder + ": " + std::strerror(errno);
        return false;
    }
    // A Tiled map written anywhere finds the game's tilesets here.
    SetTiledFolder(places.dataFolder + "/data/tiled");
    // The software MIDI driver looks for patches.dat beside the program; an install keeps it here.
    set_allegro_resource_path(10, places.dataFolder.c_str());
    SetPackPlaces(PackPlacesOf(places));
    folderProblems.clear();
    saveRefusal.clear();
    if (!places.perUser) {
        SetProgressPath("data//progress.ini");
        replaysFolder = "data/replays";
        // Saves killed half-way in an earlier run leave their temporaries beside the files.
        SweepSaveLeftovers("data/misc");
        SweepSaveLeftovers("data/levels");
        return true;
    }
    // A folder that cannot be made is named with the reason; the log then fails as specified,
    // and the game falls back to what still works.
    std::string reason;
    if (!MakeFolder(places.stateFolder, reason)) {
        NoteFolderProblem("the folder for the log", places.stateFolder, reason, false);
    }
    SetLogPlace(places.stateFolder + "/log.txt", DescribeFilePlaces(places));
    const std::string levels = places.userDataFolder + "/levels";
    levelDirectory = levels + "/";
    chooserLevelFolder = levels + "/";
    if (MakeFolder(levels, reason)) {
        SetPlayerLevelFolder(levels + "/");
        SweepSaveLeftovers(levels);
    } else {
        NoteFolderProblem("the folder for your levels", levels, reason);
    }
    if (!places.configFolder.empty()) {
        SetSettingsPath(places.configFolder + "/settings.ini");
    }
    SetProgressPath(places.userDataFolder + "/progress.ini");
    replaysFolder = places.userDataFolder + "/replays";
    const std::string table = places.userDataFolder + "/highscores.dat";
    if (MakeFolder(places.userDataFolder, reason) && CopyShippedTable(table, reason)) {
        highScorePath = table;
        SweepSaveLeftovers(places.userDataFolder);
    } else {
        // The shipped table is shown; a new score cannot be kept.
        NoteFolderProblem("the folder for your high scores", places.userDataFolder, reason);
        highScorePath = HIGH_SCORE_PATH;
        // Short enough for one line of the table screen; the box at start named the folder.
        saveRefusal = "your high-score folder is unusable (" + reason + ")";
    }
    return true;
}

PackPlaces PackPlacesOf(const FilePlaces& places)
{
    PackPlaces packs;
    if (places.dataFolder.empty()) {
        return packs;
    }
    const fs::path data = fs::path(places.dataFolder) / DATA_SUBFOLDER;
    const fs::path player = places.perUser ? fs::path(places.userDataFolder) : data;
    packs.packsFolder = Normal(player / PACKS_SUBFOLDER);
    packs.playerFolder = Normal(player / PACK_PLAYER_SUBFOLDER);
    packs.shippedFolder = Normal(data / SHIPPED_PACKS_SUBFOLDER);
    return packs;
}

std::string DescribeFilePlaces(const FilePlaces& places)
{
    if (!places.perUser) {
        return "";
    }
    return "Data folder : " + places.dataFolder + "\n" + "Player's log folder : " + places.stateFolder + "\n" +
           "Player's scores and levels : " + places.userDataFolder + "\n";
}

std::string NoDataMessage(const FilePlaces& places)
{
    std::string text = "Couldn't find the game's data folder \"data\". Looked in:\n";
    for (const std::string& folder : places.tried) {
        text += "  " + folder + "\n";
    }
    return text;
}
