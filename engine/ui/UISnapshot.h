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
// A screen without any canvas says "no canvas" in its middle.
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
    // The screen now. A screen larger than kMaxSide on a side is refused (logged, empty picture).
    static UIPicture Render();
    // Renders and writes a PNG; false, with a logged error, when it cannot be written.
    static bool WritePng(const std::string& file);
    static bool WritePng(const UIPicture& picture, const std::string& file);
    // The regular font ("" goes back to the known system paths); a bold face beside it is used for
    // bold text. A missing file draws text as boxes.
    static void SetFontFile(const std::string& path);
    // The font file in use, "" when none is found.
    static std::string FontFile();
    static constexpr int32_t kMaxSide = 8192;
};

} // namespace Engine
