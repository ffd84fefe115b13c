// Drawing primitives of the scene scripts, all in whole pixels and without smoothing.
#pragma once

#include "image.h"
#include "pixel_font.h"

#include <string>

void DrawFrame(Image& img, int x, int y, int w, int h, Rgb c);
void DrawLine(Image& img, int x0, int y0, int x1, int y1, Rgb c);
void DrawEllipse(Image& img, int cx, int cy, int rx, int ry, Rgb c);
// Bands from c0 (row y0) to c1 (row y1), an ordered dither between neighbouring bands.
void DrawBandedGradient(Image& img, int y0, int y1, Rgb c0, Rgb c1, int bands);
void DrawHills(Image& img, int seed, int base, int amplitude, int period, Rgb c, bool rim, Rgb rimColour);
void DrawStars(Image& img, int seed, int count, int x, int y, int w, int h, Rgb c);
void DrawCloud(Image& img, int x, int bottom, int w, Rgb c, Rgb shade);
void DrawPanel(Image& img, int x, int y, int w, int h, Rgb fill, Rgb border, Rgb light, Rgb dark);
// Text at font resolution with a top-to-bottom ink ramp, an 8-way outline and a drop shadow;
// the glyph cell's top-left lands at (1, 1) when outlined, so the caller shifts by one pixel.
Image RenderStyledText(const PixelFont& font, const std::string& text, Rgb ink, Rgb inkBottom, bool outlined,
                       Rgb outline, bool shadowed, Rgb shadow, int dx, int dy);
Rgb Mix(Rgb a, Rgb b, double t);
