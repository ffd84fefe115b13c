// artc: the art compiler. `artc build ART_DIR OUT_DIR` turns the sources into BMPs;
// `artc contact DATA_DIR OUT.bmp [LEVEL.bmp]` draws every object of the ten datafiles onto one
// sheet, and level play's HUD over a picture of a level; `artc icons ART_DIR PICTURE OUT_DIR`
// draws the desktop icons from one picture.
#include "art_set.h"
#include "contact_sheet.h"
#include "icon.h"
#include "platform/run/headless.h"

#include <allegro.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> SourcesIn(const fs::path& dir, const std::string& extension) {
    std::vector<fs::path> found;
    if (fs::is_directory(dir))
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == extension) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

bool Build(const fs::path& artDir, const fs::path& outDir) {
    ArtSet art;
    if (!art.palette.Load((artDir / "palette.txt").string())) return false;
    for (const auto& f : SourcesIn(artDir / "fonts", ".fnt")) {
        PixelFont font;
        if (!font.Load(f.string())) return false;
        art.fonts[f.stem().string()] = font;
    }
    for (const auto& f : SourcesIn(artDir / "sprites", ".px"))
        if (!LoadSpriteSheet(f.string(), art)) return false;
    for (const auto& f : SourcesIn(artDir / "scenes", ".scn"))
        if (!RunScene(f.string(), art)) return false;

    fs::create_directories(outDir);
    for (const auto& name : art.outputs)
        if (!SaveBmp(art.pictures.at(name), (outDir / (name + ".bmp")).string())) return false;
    for (const auto& [name, font] : art.fonts)
        if (!SaveFontGridBmp(font.Grid(), (outDir / (name + ".bmp")).string())) return false;
    return true;
}

// The icons need only the palette and the sprite sheets.
bool Icons(const fs::path& artDir, const std::string& picture, const fs::path& outDir) {
    ArtSet art;
    if (!art.palette.Load((artDir / "palette.txt").string())) return false;
    for (const auto& f : SourcesIn(artDir / "sprites", ".px"))
        if (!LoadSpriteSheet(f.string(), art)) return false;
    return DrawIcons(art, picture, outDir.string(), "brellox");
}

}  // namespace

int main(int argc, char** argv) {
    if (!StartHeadless()) {
        std::fprintf(stderr, "artc: cannot start Allegro\n");
        return 1;
    }
    std::string command = argc > 1 ? argv[1] : "";
    bool ok = false;
    if (command == "build" && argc == 4) ok = Build(argv[2], argv[3]);
    else if (command == "contact" && (argc == 4 || argc == 5))
        ok = DrawContactSheet(argv[2], argv[3], argc == 5 ? argv[4] : "");
    else if (command == "icons" && argc == 5) ok = Icons(argv[2], argv[3], argv[4]);
    else std::fprintf(stderr, "usage: artc build ART_DIR OUT_DIR | artc contact DATA_DIR OUT.bmp [LEVEL.bmp]"
                              " | artc icons ART_DIR PICTURE OUT_DIR\n");
    return ok ? 0 : 1;
}
