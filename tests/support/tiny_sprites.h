// A stand-in for a sprite datafile built in memory, so drawing tests never depend on the shipped art.
#pragma once

#include <cstdint>
#include <vector>

struct BITMAP;
struct DATAFILE;

// `count` bitmap objects of width by height pixels, ended like a loaded datafile. Object i has its
// left half in TinySpriteColour(i) and its right half in the mask colour, so a mirrored draw shows.
class TinySprites {
public:
    explicit TinySprites(std::int32_t count, std::int32_t width = 32, std::int32_t height = 32);
    ~TinySprites();
    TinySprites(const TinySprites&) = delete;
    TinySprites& operator=(const TinySprites&) = delete;

    DATAFILE* Datafile();

private:
    std::vector<DATAFILE> objects_;
};

// The colour of object i (i below 32), as makecol gives it at the current colour depth.
int TinySpriteColour(std::int32_t index);
