#pragma once
// UISnapshot: draws what the enabled canvases show into a picture the size of the Screen, for
// people reviewing screens and failure reports (not for pixel tests). It runs the canvas pass first
// (Canvas::ForceUpdateCanvases), then draws, in the dump's order (UITreeDump), every enabled graphic
// that is not culled, from the geometry it handed its CanvasRenderer (the vertex stream):
//   - vertex colours times the renderer's colour (fades) and the canvas groups' alpha, blended over
//     a dark background;
//   - clipped to the rects of the IClipRegion components on the graphic's object and above it
//     (RectMask2D);
//   - an image's sprite from its texture when that is readable (has pixels); otherwise, as sprite
//     atlases are name lists, a box in the image's colour, shaded by the sprite's name, outlined and
//     labelled with the name;
//   - text with a real font (DejaVu Sans at a known system path, or SetFontFile), each line's glyphs
//     fitted to the boxes the text's layout gave them; without a font file the glyph boxes are
//     filled instead (logged once).
// A screen without any canvas (and without a world drawn under it) says "no canvas" in its middle.
//
// Options: `world` draws the level world first (WorldPass through the main camera), so that the
// canvases lie over the road, the cars and the pickups. `playerLook` draws the picture a player
// reads rather than the review picture: a sprite without pixels is a plain rounded shape in its
// colour, without its name, or the vector icon that the icon table (LoadIcons) gives its name, and a
// <quad name=...> in a text draws that icon too.
//
// The icon table (content/render/Icons.json) is data: "icons" maps an icon to its shapes, drawn in
// order in a unit square (x right, y down): {"circle": [cx, cy, r]}, {"rect": [x0, y0, x1, y1]} with
// an optional "radius", {"polygon": [[x, y], ...]} (convex), {"line": [x0, y0, x1, y1], "width": w},
// each with its "color" ("#RRGGBB" or "#RRGGBBAA"); "sprites" is a list of [pattern, icon] pairs, the
// first whose pattern matches a sprite's name (a '*' matches any run of characters) giving its icon.
// Screen points map to pixels with the origin at the bottom-left, as everywhere in the UI; the
// picture's rows run from the top.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct UIPicture {
    int32_t width = 0;
    int32_t height = 0;
    // Four bytes a pixel (red, green, blue, alpha: always opaque), rows from the top.
    std::vector<uint8_t> rgba;
    // The pixel at column x and row y from the top (0 outside the picture), as 0xRRGGBBAA.
    uint32_t Pixel(int32_t x, int32_t y) const;
};

class UISnapshot {
public:
    struct Options {
        bool world = false;
        bool playerLook = false;
    };
    // The screen now. A screen larger than kMaxSide on a side is refused (logged, empty picture).
    static UIPicture Render();
    static UIPicture Render(const Options& options);
    // The same into a picture whose memory is kept from one call to the next (the window's frame).
    static void RenderInto(UIPicture& picture, const Options& options);
    // Renders and writes a PNG; false, with a logged error, when it cannot be written.
    static bool WritePng(const std::string& file);
    static bool WritePng(const std::string& file, const Options& options);
    static bool WritePng(const UIPicture& picture, const std::string& file);
    // The regular font ("" goes back to the known system paths); a bold face beside it is used for
    // bold text. A missing file draws text as boxes.
    static void SetFontFile(const std::string& path);
    // The font file in use, "" when none is found.
    static std::string FontFile();
    // The icon table. A file that is missing or does not read: false with a one-line error, the
    // table kept as it was.
    static bool LoadIcons(const std::string& file, std::string& error);
    static bool ParseIcons(const std::string& json, std::string& error);
    static void ResetIcons();
    // Whether the table gives a sprite name an icon.
    static bool HasIcon(const std::string& spriteName);
    static constexpr int32_t kMaxSide = 8192;
};

} // namespace Engine
