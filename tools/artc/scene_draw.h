// Drawing primitives of the scene scripts, all in whole pixels and without smoothing.
#pragma once

#include "image.h"
#include "pixel_font.h"

#include <string>
#include <vector>

void DrawFrame(Image& img, int x, int y, int w, int h, Rgb c);
void DrawLine(Image& img, int x0, int y0, int x1, int y1, Rgb c);
void DrawEllipse(Image& img, int cx, int cy, int rx, int ry, Rgb c);
// Bands from c0 (row y0) to c1 (row y1), an ordered dither between neighbouring bands.
void DrawBandedGradient(Image& img, int y0, int y1, Rgb c0, Rgb c1, int bands);
// A rolling silhouette filled down to the bottom; treeSpacing > 0 adds round crowns along it.
void DrawHills(Image& img, int seed, int base, int amplitude, int period, Rgb c, bool rim, Rgb rimColour,
               int treeSpacing = 0);
void DrawStars(Image& img, int seed, int count, int x, int y, int w, int h, Rgb c);
void DrawCloud(Image& img, int x, int bottom, int w, Rgb c, Rgb shade);
void DrawPanel(Image& img, int x, int y, int w, int h, Rgb fill, Rgb border, Rgb light, Rgb dark);
// Text at font resolution with a top-to-bottom ink ramp, an 8-way outline and a drop shadow;
// the glyph cell's top-left lands at (1, 1) when outlined, so the caller shifts by one pixel.
Image RenderStyledText(const PixelFont& font, const std::string& text, Rgb ink, Rgb inkBottom, bool outlined,
                       Rgb outline, bool shadowed, Rgb shadow, int dx, int dy);
Rgb Mix(Rgb a, Rgb b, double t);
// A filled polygon; a pixel is inside when its centre is (even-odd rule).
void DrawPolygon(Image& img, const std::vector<int>& xy, Rgb c);
// A 1-pixel ring of colour c on the see-through pixels touching drawn ones (4 or 8 neighbours).
void DrawRing(Image& img, Rgb c, bool diagonal);
// Textures for tiles; each repeats with the box's size, so neighbouring tiles join without seams.
void DrawSpeckle(Image& img, int seed, int x, int y, int w, int h, Rgb c, int count);
void DrawPebbles(Image& img, int seed, int x, int y, int w, int h, Rgb fill, Rgb light, Rgb dark, int count);
// Blocks in running bond: rows of bh pixels, blocks bw wide, every other row shifted by offset.
void DrawBlocks(Image& img, int x, int y, int w, int h, int bw, int bh, int offset, Rgb mortar, Rgb face, Rgb light,
                Rgb dark);
