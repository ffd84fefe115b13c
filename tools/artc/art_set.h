// Everything artc has made so far: named pictures (frames, parts, scene pictures) and fonts.
#pragma once

#include "image.h"
#include "pixel_font.h"
#include "source_text.h"

#include <map>
#include <string>
#include <vector>

struct ArtSet {
    Palette palette;
    std::map<std::string, Image> pictures;
    std::map<std::string, PixelFont> fonts;
    // Tilemap characters of the scene scripts, shared by all of them.
    std::map<char, std::string> tileKeys;
    // Names written to the output folder, in the order they were made.
    std::vector<std::string> outputs;

    const Image* Find(const std::string& name) const {
        auto it = pictures.find(name);
        return it == pictures.end() ? nullptr : &it->second;
    }
    // Parts (names starting with '_') are only building blocks and are not written.
    void Add(const std::string& name, const Image& image) {
        if (!pictures.count(name) && name[0] != '_') outputs.push_back(name);
        pictures[name] = image;
    }
};

// Reads one .px sheet of pixel grids and compositions into the set.
bool LoadSpriteSheet(const std::string& path, ArtSet& art);
// Reads one .scn scene script and draws its pictures into the set.
bool RunScene(const std::string& path, ArtSet& art);
