#include "engine/ui/UISnapshot.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldPass.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IClipRegion.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/detail/UIDrawOrder.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <nlohmann/json.hpp>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace Engine {

// Packs a pixel as 0xRRGGBBAA, so opaque red is 0xFF0000FF. Outside the picture the result is 0,
// which is also what a fully transparent black pixel gives.
uint32_t UIPicture::Pixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // Rows are packed without padding, four bytes a pixel: in a picture 100 wide, (3, 2) starts at
    // byte (2 * 100 + 3) * 4 = 812.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

namespace {

constexpr Color kBackground(0.11f, 0.12f, 0.14f, 1.0f);

// Where Debian (fonts-dejavu-core) and other systems put the regular face.
constexpr const char* kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/local/share/fonts/DejaVuSans.ttf",
};
// Faces tried for characters the main font lacks (CJK texts), when installed.
constexpr const char* kFallbackFontPaths[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/arphic/uming.ttc",
};

// ---- fonts ----

void ClearGlyphs();

// Finds and opens the font faces on first use. Callers may get a null face when no font was found,
// so they test available() before measuring or drawing.
class Fonts {
public:
    // Only drops the old faces and notes the path; the next query opens the file. An empty path
    // brings back the built-in list.
    void SetRequested(std::string path)
    {
        Unload();
        requested_ = std::move(path);
    }
    const std::string& path()
    {
        Load();
        return path_;
    }
    // The face for a code point: bold when asked and present, else regular, else a fallback that
    // has it; nullptr without any font.
    FT_Face FaceFor(char32_t cp, bool bold)
    {
        Load();
        FT_Face main = bold && bold_ ? bold_ : regular_;
        if (!main) return nullptr;
        // ASCII is taken to be in the main face without a lookup. When no fallback has the
        // character either, the main face is returned and draws its missing-glyph shape.
        if (cp < 0x80 || FT_Get_Char_Index(main, cp) != 0) return main;
        for (FT_Face f : fallbacks_)
            if (FT_Get_Char_Index(f, cp) != 0) return f;
        return main;
    }
    bool available()
    {
        Load();
        return regular_ != nullptr;
    }

private:
    // Returns null for a file that is absent or cannot be opened. The error_code overload keeps a
    // failing file check from throwing. Each face opened is recorded in faces_ for release.
    FT_Face Open(const std::string& file)
    {
        std::error_code ec;
        if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return nullptr;
        FT_Face face = nullptr;
        if (FT_New_Face(library_, file.c_str(), 0, &face) != 0) return nullptr;
        faces_.push_back(face);
        return face;
    }
    void Load()
    {
        if (loaded_) return;
        // Set before anything can fail, so a missing font is searched for and warned about once,
        // not at every glyph.
        loaded_ = true;
        // The library outlives Unload, so a later font change opens new faces without starting
        // FreeType again.
        if (!library_ && FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            Debug::LogWarning("UISnapshot: FreeType did not start; text is drawn as boxes");
            return;
        }
        std::vector<std::string> candidates;
        // A requested file replaces the built-in list. If it cannot be opened, no other regular
        // face is tried and text becomes boxes.
        if (!requested_.empty())
            candidates.push_back(requested_);
        else
            candidates.assign(std::begin(kFontPaths), std::end(kFontPaths));
        for (const auto& c : candidates) {
            if ((regular_ = Open(c))) {
                path_ = c;
                break;
            }
        }
        if (!regular_) {
            std::string looked;
            for (const auto& c : candidates) looked += (looked.empty() ? "" : ", ") + c;
            Debug::LogWarning("UISnapshot: no font file (looked for " + looked + "); text is drawn as boxes");
            return;
        }
        // "DejaVuSans.ttf" beside "DejaVuSans-Bold.ttf"; any other font draws bold as regular.
        std::filesystem::path p(path_);
        bold_ = Open((p.parent_path() / (p.stem().string() + "-Bold" + p.extension().string())).string());
        for (const char* f : kFallbackFontPaths)
            if (FT_Face face = Open(f)) fallbacks_.push_back(face);
    }
    void Unload()
    {
        // The glyph cache goes first because its keys hold face pointers. A new face could be
        // given the address of a released one and would then find the old font's glyphs.
        ClearGlyphs();
        for (FT_Face f : faces_) FT_Done_Face(f);
        faces_.clear();
        fallbacks_.clear();
        regular_ = bold_ = nullptr;
        path_.clear();
        loaded_ = false;
    }

    FT_Library library_ = nullptr;
    std::string requested_;
    std::string path_;
    bool loaded_ = false;
    FT_Face regular_ = nullptr;
    FT_Face bold_ = nullptr;
    std::vector<FT_Face> fallbacks_;
    // Owns the open faces. regular_, bold_ and fallbacks_ point to entries of this list and must
    // not be released separately.
    std::vector<FT_Face> faces_;
};

Fonts& TheFonts()
{
    static auto* fonts = new Fonts();
    return *fonts;
}

// ---- painting ----

// A clip in picture pixels: columns [x0, x1), rows [y0, y1).
struct PixelClip {
    // Empty when a start reaches or passes its end. The default value is therefore empty.
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    PixelClip Intersect(const PixelClip& o) const
    {
        // Clips that do not overlap give crossed bounds: columns [0, 10) and [20, 30) become x0 =
        // 20, x1 = 10, which empty() recognises.
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

// A vertex in picture coordinates (x right, y down, pixel centres at .5).
struct Vertex {
    Vector2 p;
    Color color;
    Vector2 uv;
};

// Coordinates a glyph or label may be placed at: far from the picture or not a number, nothing is
// drawn (a float that large cannot become a pixel index).
bool Placeable(float v)
{
    return std::isfinite(v) && std::fabs(v) < 1e6f;
}

Color Mul(Color a, Color b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Writes into a picture it does not own, whose size must not change meanwhile. The clip starts
// empty, so nothing but Fill has an effect before SetClip is called.
class Painter {
public:
    explicit Painter(UIPicture& picture) : pic_(picture) {}

    PixelClip full() const { return {0, 0, pic_.width, pic_.height}; }
    // Cutting the clip to the picture here is what keeps the pixel writes below inside the buffer.
    void SetClip(PixelClip c) { clip_ = c.Intersect(full()); }
    const PixelClip& clip() const { return clip_; }
    // Picture coordinates of a screen point (origin bottom-left).
    Vector2 FromScreen(Vector2 s) const { return {s.x, static_cast<float>(pic_.height) - s.y}; }
    // Turning y over swaps the vertical edges: in a picture 600 high, a screen rect from y 100 to
    // 150 covers rows 450 to 500. The result may reach outside the picture until it is
    // intersected.
    PixelClip ClipOfScreenRect(const Rect& r) const
    {
        auto h = static_cast<float>(pic_.height);
        return {static_cast<int32_t>(std::lround(r.xMin())), static_cast<int32_t>(std::lround(h - r.yMax())),
                static_cast<int32_t>(std::lround(r.xMax())), static_cast<int32_t>(std::lround(h - r.yMin()))};
    }

    void Fill(Color c)
    {
        // Ignores the clip and makes each pixel opaque. The blends below leave alpha alone, so it
        // stays 255.
        const Color32 c32 = c;
        for (size_t i = 0; i + 3 < pic_.rgba.size(); i += 4) {
            pic_.rgba[i] = c32.r;
            pic_.rgba[i + 1] = c32.g;
            pic_.rgba[i + 2] = c32.b;
            pic_.rgba[i + 3] = 255;
        }
    }

    // Tests the clip for each pixel, so callers may pass any coordinates.
    void Blend(int32_t x, int32_t y, Color c)
    {
        if (x < clip_.x0 || y < clip_.y0 || x >= clip_.x1 || y >= clip_.y1) return;
        float a = Mathf::Clamp01(c.a);
        if (a <= 0.0f) return;
        uint8_t* p = At(x, y);
        // Source over destination in one channel: white at alpha 0.5 over 0 gives 127.5, which
        // rounds to 128.
        auto mix = [a](uint8_t dst, float src) {
            float v = Mathf::Clamp01(src) * 255.0f * a + static_cast<float>(dst) * (1.0f - a);
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
        };
        p[0] = mix(p[0], c.r);
        p[1] = mix(p[1], c.g);
        p[2] = mix(p[2], c.b);
    }

    // One colour for many pixels, blended in integers.
    struct Ink {
        // Alpha runs to 256 and not 255, so the shift by 8 divides exactly. The channels are
        // multiplied by alpha once here. At full alpha white is 255 * 256, and adding 128 before
        // the shift still gives 255.
        explicit Ink(Color c)
            : alpha(static_cast<uint32_t>(std::lround(Mathf::Clamp01(c.a) * 256.0f))),
              r(static_cast<uint32_t>(std::lround(Mathf::Clamp01(c.r) * 255.0f)) * alpha),
              g(static_cast<uint32_t>(std::lround(Mathf::Clamp01(c.g) * 255.0f)) * alpha),
              b(static_cast<uint32_t>(std::lround(Mathf::Clamp01(c.b) * 255.0f)) * alpha)
        {
        }
        uint32_t alpha, r, g, b;
    };
    // Has no clip test, for speed in the inner loop. The caller must stay inside the clip, as
    // Triangle does by cutting its loop bounds to it.
    void Blend(int32_t x, int32_t y, const Ink& ink)
    {
        uint8_t* p = At(x, y);
        const uint32_t keep = 256 - ink.alpha;
        p[0] = static_cast<uint8_t>((ink.r + p[0] * keep + 128) >> 8);
        p[1] = static_cast<uint8_t>((ink.g + p[1] * keep + 128) >> 8);
        p[2] = static_cast<uint8_t>((ink.b + p[2] * keep + 128) >> 8);
    }

    // A triangle with colours (and texture coordinates when tex is given) interpolated. Pixels on an
    // edge shared by two triangles are drawn by one of them only.
    void Triangle(Vertex a, Vertex b, Vertex c, const Texture2D* tex)
    {
        // Twice the signed area of the triangle p0, p1, p. Its sign tells on which side of the
        // edge p lies.
        auto edge = [](Vector2 p0, Vector2 p1, Vector2 p) {
            return (p1.x - p0.x) * (p.y - p0.y) - (p1.y - p0.y) * (p.x - p0.x);
        };
        float area = edge(a.p, b.p, c.p);
        // Rejects triangles without area, which would divide by zero below, and those with
        // infinite or NaN corners.
        if (!std::isfinite(area) || std::fabs(area) < 1e-6f) return;
        if (a.color.a <= 0.0f && b.color.a <= 0.0f && c.color.a <= 0.0f) return;
        // The usual case, one colour and no texture, blends without interpolating.
        const bool flat = !tex && a.color == b.color && b.color == c.color;
        const Ink ink(a.color);
        // Swapping two corners reverses the winding, so from here on all three weights of an
        // inside pixel are positive, whichever way the triangle was given.
        if (area < 0.0f) {
            std::swap(b, c);
            area = -area;
        }
        // Decides pixels lying exactly on an edge. Two neighbours walk their shared edge in
        // opposite directions, so the test holds for just one of them. Otherwise a translucent
        // quad would show a darker or brighter diagonal.
        auto owns = [](float w, Vector2 from, Vector2 to) {
            if (w != 0.0f) return w > 0.0f;
            return to.y > from.y || (to.y == from.y && to.x > from.x);
        };
        float minX = std::min({a.p.x, b.p.x, c.p.x}), maxX = std::max({a.p.x, b.p.x, c.p.x});
        float minY = std::min({a.p.y, b.p.y, c.p.y}), maxY = std::max({a.p.y, b.p.y, c.p.y});
        // The end bounds are exclusive, hence the + 1. Cutting to the clip here is what allows the
        // unchecked blend in the loop.
        int32_t x0 = std::max(clip_.x0, static_cast<int32_t>(std::floor(std::max(minX, -1.0f))));
        int32_t x1 = std::min(clip_.x1, static_cast<int32_t>(std::ceil(std::min(maxX, 1e6f))) + 1);
        int32_t y0 = std::max(clip_.y0, static_cast<int32_t>(std::floor(std::max(minY, -1.0f))));
        int32_t y1 = std::min(clip_.y1, static_cast<int32_t>(std::ceil(std::min(maxY, 1e6f))) + 1);
        // The edge functions change by a constant along a row: evaluated at each row's start, then stepped.
        const float d0 = -(c.p.y - b.p.y), d1 = -(a.p.y - c.p.y), d2 = -(b.p.y - a.p.y);
        for (int32_t y = y0; y < y1; ++y) {
            const Vector2 start(static_cast<float>(x0) + 0.5f, static_cast<float>(y) + 0.5f);
            float w0 = edge(b.p, c.p, start), w1 = edge(c.p, a.p, start), w2 = edge(a.p, b.p, start);
            for (int32_t x = x0; x < x1; ++x, w0 += d0, w1 += d1, w2 += d2) {
                if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
                if ((w0 == 0.0f || w1 == 0.0f || w2 == 0.0f) &&
                    (!owns(w0, b.p, c.p) || !owns(w1, c.p, a.p) || !owns(w2, a.p, b.p)))
                    continue;
                if (flat) {
                    Blend(x, y, ink);
                    continue;
                }
                // Each weight belongs to the corner opposite its edge: w0 comes from edge b-c, so
                // w0 / area is the share of a. The three shares add up to one.
                float l0 = w0 / area, l1 = w1 / area, l2 = w2 / area;
                Color col(
                    a.color.r * l0 + b.color.r * l1 + c.color.r * l2, a.color.g * l0 + b.color.g * l1 + c.color.g * l2,
                    a.color.b * l0 + b.color.b * l1 + c.color.b * l2, a.color.a * l0 + b.color.a * l1 + c.color.a * l2);
                if (tex) {
                    Vector2 uv = a.uv * l0 + b.uv * l1 + c.uv * l2;
                    // The texture is multiplied by the interpolated vertex colour, so tint and
                    // fading apply to textured triangles too.
                    col = Mul(col, tex->GetPixelBilinear(uv.x, uv.y));
                }
                Blend(x, y, col);
            }
        }
    }

    // Pixels whose centres lie in [x0, x1) x [y0, y1), picture coordinates.
    void FillRect(float x0, float y0, float x1, float y1, Color c)
    {
        // Rounding the edges selects pixels by their centres: 2.4 to 5.6 becomes 2 to 6, columns
        // 2, 3, 4 and 5. Rects that share an edge meet without a gap or a column drawn twice.
        int32_t ix0 = static_cast<int32_t>(std::lround(x0)), ix1 = static_cast<int32_t>(std::lround(x1));
        int32_t iy0 = static_cast<int32_t>(std::lround(y0)), iy1 = static_cast<int32_t>(std::lround(y1));
        for (int32_t y = std::max(iy0, clip_.y0); y < std::min(iy1, clip_.y1); ++y)
            for (int32_t x = std::max(ix0, clip_.x0); x < std::min(ix1, clip_.x1); ++x) Blend(x, y, c);
    }

    // A one-pixel frame just inside the rect.
    void Frame(float x0, float y0, float x1, float y1, Color c)
    {
        FillRect(x0, y0, x1, y0 + 1, c);
        FillRect(x0, y1 - 1, x1, y1, c);
        // The vertical sides leave out the first and last row, already drawn above, so a
        // translucent frame is not blended twice at its corners.
        FillRect(x0, y0 + 1, x0 + 1, y1 - 1, c);
        FillRect(x1 - 1, y0 + 1, x1, y1 - 1, c);
    }

    // A rendered 8-bit coverage bitmap with its top-left at (left, top).
    void Coverage(const FT_Bitmap& bm, int32_t left, int32_t top, Color c)
    {
        for (unsigned int row = 0; row < bm.rows; ++row) {
            // Rows are stepped by the pitch, which can differ from the width. Coverage scales the
            // colour's alpha, and zero coverage is skipped.
            const unsigned char* line = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
            for (unsigned int col = 0; col < bm.width; ++col) {
                unsigned char cov = line[col];
                if (cov == 0) continue;
                Blend(left + static_cast<int32_t>(col), top + static_cast<int32_t>(row),
                      Color(c.r, c.g, c.b, c.a * static_cast<float>(cov) / 255.0f));
            }
        }
    }

private:
    uint8_t* At(int32_t x, int32_t y)
    {
        return &pic_.rgba[(static_cast<size_t>(y) * static_cast<size_t>(pic_.width) + static_cast<size_t>(x)) * 4];
    }
    UIPicture& pic_;
    PixelClip clip_;
};

// ---- icons ----

struct IconShape {
    // Points and sizes are fractions of the icon's side, with (0, 0) at the top left and y down. A
    // radius of 0.5 round (0.5, 0.5) fills the square's width.
    enum class Kind { Circle, Rect, Polygon, Line } kind = Kind::Circle;
    std::vector<Vector2> points; // circle: centre; rect: two corners; line: two ends; polygon: corners
    float size = 0.0f;           // circle: radius; rect: corner radius; line: width
    Color color;
};

// An icon can be found by its own name or through a sprite pattern. The less<> comparison lets a
// string_view be looked up without building a string.
struct IconTable {
    std::map<std::string, std::vector<IconShape>, std::less<>> icons;
    std::vector<std::pair<std::string, std::string>> sprites; // pattern, icon
};

IconTable& Icons()
{
    static auto* table = new IconTable();
    return *table;
}

// Accepts #RRGGBB or #RRGGBBAA in either letter case, and leaves out alone on failure.
bool ParseHexColor(const nlohmann::json& j, Color& out)
{
    if (!j.is_string()) return false;
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    uint32_t v = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        const int d = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
        if (d < 0) return false;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    // Six digits get an opaque alpha byte: #FF8000 becomes 0xFF8000FF, so one unpacking serves
    // both lengths.
    if (s.size() == 7) v = (v << 8) | 0xFF;
    out = Color(static_cast<float>((v >> 24) & 0xFF) / 255.0f, static_cast<float>((v >> 16) & 0xFF) / 255.0f,
                static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f);
    return true;
}

// Succeeds only for an array of exactly count numbers. On failure out may hold the numbers read
// before the bad one.
bool ReadNumbers(const nlohmann::json& j, size_t count, std::vector<float>& out)
{
    if (!j.is_array() || j.size() != count) return false;
    out.clear();
    for (const auto& v : j) {
        if (!v.is_number()) return false;
        out.push_back(v.get<float>());
    }
    return true;
}

// Fills the table as it reads and stops at the first error, which can leave it half filled. Pass a
// fresh table and use it only when the result is true.
bool ParseIconTable(const std::string& text, IconTable& table, std::string& error)
{
    // With exceptions turned off, malformed text gives a discarded value, tested in the next line.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("icons") || !json["icons"].is_object()) {
        error = "the icon table is not a JSON object with \"icons\"";
        return false;
    }
    for (const auto& item : json["icons"].items()) {
        const std::string& name = item.key();
        const auto& shapes = item.value();
        if (!shapes.is_array()) {
            error = "icon \"" + name + "\" is not a list of shapes";
            return false;
        }
        std::vector<IconShape> list;
        for (const auto& j : shapes) {
            IconShape shape;
            std::vector<float> n;
            const auto bad = [&](const char* what) {
                error = "icon \"" + name + "\": " + what;
                return false;
            };
            if (!j.is_object() || !j.contains("color") || !ParseHexColor(j["color"], shape.color))
                return bad("a shape without a colour (#RRGGBB or #RRGGBBAA)");
            // The keys are tried in this order, so a shape that has both "circle" and "rect" is a
            // circle.
            if (j.contains("circle")) {
                if (!ReadNumbers(j["circle"], 3, n)) return bad("\"circle\" needs [cx, cy, r]");
                shape.kind = IconShape::Kind::Circle;
                shape.points = {{n[0], n[1]}};
                shape.size = n[2];
            } else if (j.contains("rect")) {
                if (!ReadNumbers(j["rect"], 4, n)) return bad("\"rect\" needs [x0, y0, x1, y1]");
                shape.kind = IconShape::Kind::Rect;
                shape.points = {{n[0], n[1]}, {n[2], n[3]}};
                shape.size = j.value("radius", 0.0f);
            } else if (j.contains("line")) {
                if (!ReadNumbers(j["line"], 4, n)) return bad("\"line\" needs [x0, y0, x1, y1]");
                shape.kind = IconShape::Kind::Line;
                shape.points = {{n[0], n[1]}, {n[2], n[3]}};
                shape.size = j.value("width", 0.08f);
            } else if (j.contains("polygon") && j["polygon"].is_array() && j["polygon"].size() >= 3) {
                shape.kind = IconShape::Kind::Polygon;
                for (const auto& p : j["polygon"]) {
                    if (!ReadNumbers(p, 2, n)) return bad("a \"polygon\" corner needs [x, y]");
                    shape.points.push_back({n[0], n[1]});
                }
            } else {
                return bad("a shape is none of circle, rect, line, polygon (3 corners or more)");
            }
            list.push_back(std::move(shape));
        }
        table.icons[name] = std::move(list);
    }
    if (json.contains("sprites")) {
        if (!json["sprites"].is_array()) {
            error = "the icon table's \"sprites\" is not a list of [pattern, icon] pairs";
            return false;
        }
        for (const auto& pair : json["sprites"]) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                error = "the icon table's \"sprites\" is not a list of [pattern, icon] pairs";
                return false;
            }
            const std::string icon = pair[1].get<std::string>();
            // Icons are read before the sprite pairs, so any valid name is known by now. IconFor
            // relies on this check: it uses the icon found for a pattern without testing for a
            // miss.
            if (!table.icons.count(icon)) {
                error = "the icon table's \"sprites\" names an icon it does not have: " + icon;
                return false;
            }
            table.sprites.emplace_back(pair[0].get<std::string>(), icon);
        }
    }
    return true;
}

// '*' matches any run of characters.
bool Matches(std::string_view pattern, std::string_view name)
{
    // Compares one character at a time. A star tries each possible rest of the name, the empty one
    // included, so "btn_*" matches both "btn_" and "btn_ok".
    if (pattern.empty()) return name.empty();
    if (pattern[0] == '*') {
        for (size_t i = 0; i <= name.size(); ++i)
            if (Matches(pattern.substr(1), name.substr(i))) return true;
        return false;
    }
    return !name.empty() && pattern[0] == name[0] && Matches(pattern.substr(1), name.substr(1));
}

// An icon named exactly like the sprite wins over the patterns, and among those the first listed
// match counts. The pointer goes into the shared table and must not be kept across a change of it.
const std::vector<IconShape>* IconFor(std::string_view sprite)
{
    const IconTable& table = Icons();
    if (auto it = table.icons.find(sprite); it != table.icons.end()) return &it->second;
    for (const auto& [pattern, icon] : table.sprites)
        if (Matches(pattern, sprite)) return &table.icons.find(icon)->second;
    return nullptr;
}

// A convex outline filled as a fan.
void FillConvex(Painter& painter, const std::vector<Vector2>& outline, Color color)
{
    // The triangles share the first corner: four points give 0-1-2 and 0-2-3. Fewer than three
    // points draw nothing.
    for (size_t i = 1; i + 1 < outline.size(); ++i)
        painter.Triangle({outline[0], color, {}}, {outline[i], color, {}}, {outline[i + 1], color, {}}, nullptr);
}

// Adds steps + 1 points with both ends included; steps must be above zero. As y points down,
// angles run clockwise on the picture: 0 is right and 90 is down.
void AddArc(std::vector<Vector2>& out, Vector2 centre, float r, float from, float to, int steps)
{
    for (int i = 0; i <= steps; ++i) {
        const float a = (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * Mathf::Deg2Rad;
        out.push_back({centre.x + std::cos(a) * r, centre.y + std::sin(a) * r});
    }
}

// A rectangle with rounded corners, picture coordinates.
void FillRoundedRect(Painter& painter, float x0, float y0, float x1, float y1, float r, Color color)
{
    // The radius is held to half the shorter side, at which the ends become round. The corners
    // must come in order, x0 <= x1 and y0 <= y1, or the clamp would get crossed limits.
    r = std::clamp(r, 0.0f, std::min(x1 - x0, y1 - y0) * 0.5f);
    std::vector<Vector2> outline;
    if (r < 0.5f) {
        outline = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    } else {
        // Larger corners get more segments: a radius of 10 takes 5 steps, within 2 to 8.
        const int steps = std::clamp(static_cast<int>(r / 2.0f), 2, 8);
        // The arcs run clockwise from the top-left corner. The straight sides come from joining
        // the end of one arc to the start of the next.
        AddArc(outline, {x0 + r, y0 + r}, r, 180.0f, 270.0f, steps);
        AddArc(outline, {x1 - r, y0 + r}, r, 270.0f, 360.0f, steps);
        AddArc(outline, {x1 - r, y1 - r}, r, 0.0f, 90.0f, steps);
        AddArc(outline, {x0 + r, y1 - r}, r, 90.0f, 180.0f, steps);
    }
    FillConvex(painter, outline, color);
}

// An icon fitted in the square of side `side` with its top-left at (x, y); alpha scales its colours.
void DrawIcon(Painter& painter, const std::vector<IconShape>& shapes, float x, float y, float side, float alpha)
{
    const auto at = [&](Vector2 p) { return Vector2(x + p.x * side, y + p.y * side); };
    for (const IconShape& s : shapes) {
        Color c = s.color;
        c.a *= alpha;
        switch (s.kind) {
        case IconShape::Kind::Circle: {
            const float r = s.size * side;
            std::vector<Vector2> outline;
            // About one side per pixel of radius, from 12 to 40: a radius of 20 gives 20 sides.
            AddArc(outline, at(s.points[0]), r, 0.0f, 360.0f, std::clamp(static_cast<int>(r), 12, 40));
            FillConvex(painter, outline, c);
            break;
        }
        case IconShape::Kind::Rect: {
            const Vector2 a = at(s.points[0]), b = at(s.points[1]);
            // The two corners may be given in any order in the table, so they are sorted before
            // the call.
            FillRoundedRect(painter, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y),
                            s.size * side, c);
            break;
        }
        case IconShape::Kind::Line: {
            const Vector2 a = at(s.points[0]), b = at(s.points[1]);
            Vector2 d = b - a;
            const float len = d.magnitude();
            // A line without length has no direction, and dividing by len below would fail.
            if (len < 1e-4f) break;
            // The perpendicular of the line scaled to half its width, so adding and subtracting it
            // at both ends gives the four corners.
            const Vector2 n = Vector2(-d.y, d.x) * (s.size * side * 0.5f / len);
            FillConvex(painter, {a + n, b + n, b - n, a - n}, c);
            break;
        }
        case IconShape::Kind::Polygon: {
            std::vector<Vector2> outline;
            for (const Vector2& p : s.points) outline.push_back(at(p));
            FillConvex(painter, outline, c);
            break;
        }
        }
    }
}

// An icon fitted in a box, centred, as large as the box's shorter side.
void DrawIconInBox(Painter& painter, const std::vector<IconShape>& shapes, float x0, float y0, float x1, float y1,
                   float alpha)
{
    const float side = std::min(x1 - x0, y1 - y0);
    // The negated test also refuses a NaN side.
    if (!(side > 1.0f) || !Placeable(x0) || !Placeable(y0)) return;
    // The spare length is split evenly: in a box of 100 x 40 the side is 40 and the icon starts at
    // x = 30.
    DrawIcon(painter, shapes, (x0 + x1 - side) * 0.5f, (y0 + y1 - side) * 0.5f, side, alpha);
}

// ---- text ----

// One character's box in picture coordinates and how it is drawn.
struct GlyphBox {
    char32_t cp = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // y0 top, y1 bottom
    Color color;
    bool bold = false;
    bool quad = false;
    std::string quadName; // the quad tag's name=
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

// The code points of a text as the layout counts them: one per UTF-8 sequence, a stray byte alone.
std::vector<std::pair<char32_t, size_t>> CodePoints(const std::string& s)
{
    // Each entry pairs a code point with the byte offset where it starts; DrawText uses the offset
    // to look for a tag in the original text.
    std::vector<std::pair<char32_t, size_t>> out;
    size_t i = 0;
    while (i < s.size()) {
        auto lead = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of the sequence. Bytes C3 A9 make two: (0x03 << 6) | 0x29
        // = 0xE9.
        size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text is shortened to the bytes that remain, so the
        // reads below stay inside the string.
        if (i + len > s.size()) len = s.size() - i;
        auto b = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k])); };
        char32_t cp = len == 1   ? b(0)
                      : len == 2 ? ((b(0) & 0x1F) << 6) | (b(1) & 0x3F)
                      : len == 3 ? ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F)
                                 : ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
        out.emplace_back(cp, i);
        i += len;
    }
    return out;
}

// Rendered glyphs and advances, kept while the fonts stay loaded: the window draws the same texts
// every frame. A glyph is told apart by its face, code point, size, squeeze (in hundredths) and pen
// offset (in quarters of a pixel).
struct GlyphKey {
    FT_Face face;
    char32_t cp;
    int32_t px, squeeze, offset;
    auto operator<=>(const GlyphKey&) const = default;
};
struct CachedGlyph {
    // Stays false when FreeType could not render the glyph. That entry is cached as well, so the
    // failure is not repeated every frame.
    bool ok = false;
    int32_t left = 0, top = 0;
    FT_Bitmap bitmap{};
    // Owns the coverage bytes that bitmap.buffer points to.
    std::vector<unsigned char> pixels;
};
struct GlyphCache {
    std::map<GlyphKey, CachedGlyph> glyphs;
    std::map<GlyphKey, float> advances;
    void Clear()
    {
        glyphs.clear();
        advances.clear();
    }
};
GlyphCache& Glyphs()
{
    static auto* cache = new GlyphCache();
    return *cache;
}
// Applies to the glyphs and the advances separately. A full map is emptied as a whole and fills
// again with what is still being drawn.
constexpr size_t kMaxCachedGlyphs = 8192;

void ClearGlyphs()
{
    Glyphs().Clear();
}

// Natural advance of a glyph at a pixel size, in pixels.
float Advance(FT_Face face, char32_t cp, int32_t px)
{
    auto& cache = Glyphs().advances;
    const GlyphKey key{face, cp, px, 0, 0};
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    float advance = 0.0f;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px)) == 0) {
        // Drawing leaves a squeeze set on the face, and a transform also alters the advance, so it
        // is reset before measuring.
        FT_Set_Transform(face, nullptr, nullptr);
        // FreeType gives the advance in 64ths of a pixel. A character that cannot be loaded has
        // advance 0, and that too is cached.
        if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0) advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    }
    if (cache.size() >= kMaxCachedGlyphs) cache.clear();
    cache.emplace(key, advance);
    return advance;
}

// Draws one glyph with its pen at (penX, baseline), squeezed horizontally by sx.
void DrawGlyph(Painter& painter, FT_Face face, char32_t cp, int32_t px, float penX, float baseline, float sx,
               Color color)
{
    // Squeeze and pen position are rounded to coarse steps so that nearly equal placements share
    // one bitmap. A pen at 10.3 gives whole 10 and offset 1, a quarter pixel; 10.9 gives offset 4,
    // a full pixel.
    const auto squeeze = static_cast<int32_t>(std::lround(sx * 100.0f));
    const float whole = std::floor(penX);
    const auto offset = static_cast<int32_t>(std::lround((penX - whole) * 4.0f));
    const GlyphKey key{face, cp, px, squeeze, offset};
    auto& cache = Glyphs().glyphs;
    auto it = cache.find(key);
    if (it == cache.end()) {
        CachedGlyph glyph;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px)) == 0) {
            // FreeType takes the matrix in 16.16 fixed point, where 0x10000 is one, and the shift
            // in 64ths of a pixel, so a quarter is 16. The rounded squeeze is used so that the
            // bitmap agrees with its key.
            FT_Matrix m{static_cast<FT_Fixed>(static_cast<float>(squeeze) / 100.0f * 65536.0f), 0, 0, 0x10000};
            FT_Vector delta{static_cast<FT_Pos>(offset * 16), 0};
            FT_Set_Transform(face, &m, &delta);
            if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0) {
                const FT_GlyphSlot g = face->glyph;
                glyph.ok = true;
                glyph.left = g->bitmap_left;
                glyph.top = g->bitmap_top;
                glyph.bitmap.rows = g->bitmap.rows;
                glyph.bitmap.width = g->bitmap.width;
                glyph.bitmap.pitch = static_cast<int>(g->bitmap.width);
                glyph.pixels.resize(static_cast<size_t>(g->bitmap.rows) * g->bitmap.width);
                // The slot's bitmap is overwritten by the next load, so the rows are copied out,
                // packed to the width without the source's padding.
                for (unsigned int row = 0; row < g->bitmap.rows; ++row)
                    std::copy_n(g->bitmap.buffer + static_cast<ptrdiff_t>(row) * g->bitmap.pitch, g->bitmap.width,
                                glyph.pixels.data() + static_cast<size_t>(row) * g->bitmap.width);
            }
        }
        if (cache.size() >= kMaxCachedGlyphs) cache.clear();
        it = cache.emplace(key, std::move(glyph)).first;
        // Set only after the glyph is in the map, so that it points into the stored vector. Map
        // entries do not move, so the pointer holds until the entry is removed.
        it->second.bitmap.buffer = it->second.pixels.data();
    }
    const CachedGlyph& glyph = it->second;
    if (!glyph.ok) return;
    // bitmap_top counts upwards from the baseline while rows run downwards, hence the subtraction.
    painter.Coverage(glyph.bitmap, static_cast<int32_t>(whole) + glyph.left,
                     static_cast<int32_t>(std::lround(baseline)) - glyph.top, color);
}

// A run of glyphs on one line: their boxes follow each other at one height.
void DrawRun(Painter& painter, const std::vector<GlyphBox>& run, bool playerLook)
{
    if (run.empty()) return;
    float height = run.front().height();
    // The pixel size of the font is taken from the height of the boxes. All boxes of a run have
    // nearly the same height, so the first one stands for the rest.
    auto px = static_cast<int32_t>(std::lround(height));
    if (px < 1) return;
    auto& fonts = TheFonts();
    float natural = 0.0f;
    std::vector<float> advances;
    for (const auto& g : run) {
        // The face is used below without a null test, so a font must be available; DrawText
        // returns before this point when there is none.
        FT_Face face = fonts.FaceFor(g.cp, g.bold);
        advances.push_back(g.quad ? g.width() : Advance(face, g.cp, px));
        natural += advances.back();
    }
    float boxes = run.back().x1 - run.front().x0;
    // Fits the font's own advances to the laid-out width. Boxes 90 wide for 100 of natural advance
    // give 0.9. With boxes of 50 the squeeze stops at 0.6, and the resulting 60 pixels are
    // centred, starting 5 before the first box.
    float sx = natural > 0.0f ? std::clamp(boxes / natural, 0.6f, 1.4f) : 1.0f;
    float pen = run.front().x0 + (boxes - natural * sx) * 0.5f;
    FT_Face first = fonts.FaceFor(run.front().cp, run.front().bold);
    // The size is set again before the metrics are read, because other glyphs may have left a
    // different one on this face.
    FT_Set_Pixel_Sizes(first, 0, static_cast<FT_UInt>(px));
    float descender = std::fabs(static_cast<float>(first->size->metrics.descender) / 64.0f);
    // One baseline serves the whole run, so characters from a fallback face line up. The descender
    // is limited to 30 % of the height.
    float baseline = run.front().y1 - std::min(descender, height * 0.3f);
    for (size_t i = 0; i < run.size(); ++i) {
        const GlyphBox& g = run[i];
        if (g.quad) {
            const auto* icon = playerLook ? IconFor(g.quadName) : nullptr;
            if (icon)
                DrawIconInBox(painter, *icon, pen, g.y0, pen + advances[i] * sx, g.y1, 1.0f);
            else
                painter.FillRect(pen, g.y0, pen + advances[i] * sx, g.y1, g.color);
        } else if (g.cp != ' ' && g.cp != '\t') {
            // Blanks draw nothing but still move the pen below.
            DrawGlyph(painter, fonts.FaceFor(g.cp, g.bold), g.cp, px, pen, baseline, sx, g.color);
        }
        pen += advances[i] * sx;
    }
    FT_Set_Transform(first, nullptr, nullptr);
}

// Draws the boxes of a text's vertex stream (six vertices per code point) with the font.
// The name= of the <quad ...> tag that starts at `at`.
std::string QuadName(const std::string& text, size_t at)
{
    const size_t end = text.find('>', at);
    const size_t key = text.find("name=", at);
    // A "name=" found after the closing '>' belongs to later text, not to this tag.
    if (key == std::string::npos || (end != std::string::npos && key > end)) return {};
    size_t from = key + 5, to = from;
    const bool quoted = from < text.size() && (text[from] == '"' || text[from] == '\'');
    if (quoted) ++from, to = from;
    // A quoted name ends at the same quote that opened it, which sits just before from, so it may
    // hold spaces. An unquoted one ends at a space or a slash. The tag's end stops both: <quad
    // name=coin size=20> gives "coin".
    while (to < text.size() && to != end && (quoted ? text[to] != text[from - 1] : text[to] != ' ' && text[to] != '/'))
        ++to;
    return text.substr(from, to - from);
}

void DrawText(Painter& painter, const Text& text, const std::vector<Vertex>& stream, bool playerLook)
{
    auto cps = CodePoints(text.text());
    std::vector<GlyphBox> boxes;
    // Code point k owns vertices 6k to 6k + 5, and the loop ends when either list runs out. The
    // count must agree with the layout's, or characters would be drawn in their neighbours' boxes.
    for (size_t k = 0; k < cps.size() && 6 * k + 5 < stream.size(); ++k) {
        // The quad's corners: top-left, top-right, bottom-right (then bottom-right, bottom-left, top-left).
        const Vertex* q = &stream[6 * k];
        GlyphBox g;
        g.cp = cps[k].first;
        // Vertices 0, 1, 2 and 4 are the four distinct corners; 3 and 5 repeat two of them.
        g.x0 = std::min({q[0].p.x, q[1].p.x, q[2].p.x, q[4].p.x});
        g.x1 = std::max({q[0].p.x, q[1].p.x, q[2].p.x, q[4].p.x});
        g.y0 = std::min({q[0].p.y, q[1].p.y, q[2].p.y, q[4].p.y});
        g.y1 = std::max({q[0].p.y, q[1].p.y, q[2].p.y, q[4].p.y});
        if (!Placeable(g.x0) || !Placeable(g.x1) || !Placeable(g.y0) || !Placeable(g.y1)) continue;
        // Characters whose quad has no area are dropped, as are line breaks and heights too large
        // to render.
        if (g.width() <= 0.01f || g.height() <= 0.01f || g.height() > 2048.0f || g.cp == '\n') continue;
        g.color = q[0].color;
        // Boldness is judged from the shape of the box alone: 12 x 20 is 0.6 and drawn bold, 10 x
        // 20 is 0.5 and drawn regular.
        g.bold = g.width() / g.height() > 0.55f;
        g.quad = g.cp == '<' && text.text().compare(cps[k].second, 6, "<quad ") == 0;
        if (g.quad) g.quadName = QuadName(text.text(), cps[k].second);
        boxes.push_back(g);
    }
    if (!TheFonts().available()) {
        // Without a font each visible character becomes a block, narrowed by 12 % of its width at
        // the sides and lowered by as much at the top, so that neighbours stay apart.
        for (const auto& g : boxes) {
            float inset = g.width() * 0.12f;
            if (g.cp != ' ') painter.FillRect(g.x0 + inset, g.y0 + inset, g.x1 - inset, g.y1, g.color);
        }
        return;
    }
    std::vector<GlyphBox> run;
    for (const auto& g : boxes) {
        if (!run.empty()) {
            const GlyphBox& last = run.back();
            // A run goes on while baseline and height agree and each box starts where the last
            // ended. Each run gets its own squeeze, so a gap or a change of size must start a new
            // one.
            bool sameLine = std::fabs(g.y1 - last.y1) < 0.05f && std::fabs(g.height() - last.height()) < 0.05f &&
                            std::fabs(g.x0 - last.x1) < 0.05f;
            if (!sameLine) {
                DrawRun(painter, run, playerLook);
                run.clear();
            }
        }
        run.push_back(g);
    }
    // Draws the run still open after the loop; an empty one is ignored.
    DrawRun(painter, run, playerLook);
}

// A label in the natural advances of the font, its top-left at (x, top).
void DrawLabel(Painter& painter, const std::string& label, float x, float top, int32_t px, Color color)
{
    auto& fonts = TheFonts();
    if (!fonts.available() || px < 4) return;
    float pen = x;
    for (auto [cp, at] : CodePoints(label)) {
        (void)at;
        FT_Face face = fonts.FaceFor(cp, false);
        // The size is set for each character, since the face can change and Advance or DrawGlyph
        // skip setting it when their result is cached.
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
        float ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
        DrawGlyph(painter, face, cp, px, pen, top + ascender, 1.0f, color);
        pen += Advance(face, cp, px);
        FT_Set_Transform(face, nullptr, nullptr);
    }
}

// ---- graphics ----

// A light colour of its own for every sprite name, so that different sprites look different.
Color ShadeOf(const std::string& name)
{
    // Hashes the bytes of the name, so a sprite keeps its shade from one picture to the next. Two
    // names can still share a hue.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    // The hue runs from 0 to just under 6, one unit per sixth of the colour circle, which selects
    // the branch below.
    float hue = static_cast<float>(h % 360u) / 60.0f;
    float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    Color rgb = hue < 1   ? Color(1, x, 0)
                : hue < 2 ? Color(x, 1, 0)
                : hue < 3 ? Color(0, 1, x)
                : hue < 4 ? Color(0, x, 1)
                : hue < 5 ? Color(x, 0, 1)
                          : Color(1, 0, x);
    // Lifts each channel from 0..1 to 0.62..0.95, so no shade is dark.
    auto soft = [](float v) { return 0.62f + 0.33f * v; };
    return {soft(rgb.r), soft(rgb.g), soft(rgb.b), 1.0f};
}

float Luminance(Color c)
{
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// The clip of a graphic's object: every enabled clip region on it and above it; empty when a
// region there hides the object's own graphics.
PixelClip ClipOf(const Painter& painter, const GameObject& go, bool& hidden)
{
    // Starts from the whole picture and narrows while climbing to the root; it can end up empty.
    PixelClip clip = painter.full();
    hidden = false;
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        const GameObject& at = t->gameObject();
        for (size_t i = 0; i < at.componentCount(); ++i) {
            Component* c = at.GetComponentAtIndex(i);
            auto* region = dynamic_cast<IClipRegion*>(c);
            if (!region) continue;
            // A disabled region does not clip. One that is not a Behaviour has no enabled state
            // and counts as it is.
            if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
            // Only a region on the graphic's own object can hide it here; those above merely
            // narrow the clip.
            if (&at == &go && !region->ShowsOwnGraphic()) hidden = true;
            if (const RectTransform* rt = region->ClipRectTransform())
                clip = clip.Intersect(painter.ClipOfScreenRect(detail::ScreenRectOf(*rt)));
        }
    }
    return clip;
}

void DrawGraphic(Painter& painter, Graphic& g, bool playerLook)
{
    auto renderer = g.GetComponent<CanvasRenderer>();
    if (!renderer || renderer->cull()) return;
    const auto& source = g.vertexStream();
    if (source.empty()) return;
    bool hidden = false;
    PixelClip clip = ClipOf(painter, g.gameObject(), hidden);
    if (hidden || clip.empty()) return;
    // Set for each graphic, because the painter keeps the last clip and the label code at the end
    // of this function narrows it.
    painter.SetClip(clip);

    Color tint = renderer->GetColor();
    // The renderer's colour and the canvas groups' fading are folded into one tint, applied to
    // each vertex. A graphic faded out completely is skipped before any projection.
    tint.a *= CanvasGroup::GroupAlpha(g.gameObject());
    if (tint.a <= 0.0f) return;
    const Matrix4x4 toWorld = g.rectTransform().localToWorldMatrix();
    auto canvas = g.canvas();
    const Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    std::vector<Vertex> stream;
    stream.reserve(source.size());
    for (const UIVertex& v : source) {
        // From local to world, through the canvas's camera to the screen, then turned over into
        // picture rows. The colours are tinted in the same pass.
        Vector3 world = toWorld.MultiplyPoint3x4(v.position);
        stream.push_back(
            {painter.FromScreen(RectTransformUtility::WorldToScreenPoint(cam, world)), Mul(v.color, tint), v.uv0});
    }

    if (auto* text = dynamic_cast<Text*>(&g)) {
        DrawText(painter, *text, stream, playerLook);
        return;
    }
    // Held for the whole function, as the raw texture pointer below comes from the sprite.
    std::shared_ptr<Sprite> sprite;
    if (auto* image = dynamic_cast<Image*>(&g)) sprite = image->activeSprite();
    const Texture2D* texture = nullptr;
    bool labelled = false;
    if (sprite) {
        auto* t = sprite->texture().get();
        if (t && t->isReadable() && t->width() > 0 && t->height() > 0)
            texture = t;
        else
            labelled = true;
    } else if (auto* t = dynamic_cast<Texture2D*>(g.mainTexture().get()); t && t->isReadable()) {
        texture = t;
    }
    if (labelled && playerLook) {
        // What a player reads: the sprite's icon, or a plain rounded shape in the image's colour.
        float x0 = stream[0].p.x, x1 = x0, y0 = stream[0].p.y, y1 = y0;
        for (const auto& v : stream) {
            x0 = std::min(x0, v.p.x), x1 = std::max(x1, v.p.x);
            y0 = std::min(y0, v.p.y), y1 = std::max(y1, v.p.y);
        }
        if (!Placeable(x0) || !Placeable(x1) || !Placeable(y0) || !Placeable(y1)) return;
        Color fill = stream[0].color;
        if (const auto* icon = IconFor(sprite->name())) {
            // Of the image's colour only the alpha reaches the icon, which has colours of its own.
            DrawIconInBox(painter, *icon, x0, y0, x1, y1, fill.a);
            return;
        }
        // A white image (the colour its sprite's pixels would have given it) gets a muted shade of
        // its own, so that panels stay apart and white text on them stays readable.
        if (fill.r > 0.9f && fill.g > 0.9f && fill.b > 0.9f) {
            const Color shade = ShadeOf(sprite->name());
            // Maps the 0.62..0.95 of ShadeOf down to 0.28..0.55, dark enough for white text.
            const auto mute = [](float v) { return 0.18f + 0.45f * (v - 0.62f) / 0.33f * 0.6f + 0.1f; };
            fill = Color(mute(shade.r), mute(shade.g), mute(shade.b), fill.a);
        }
        // The corner radius is a fifth of the shorter side, at most 14: a 100 x 40 panel gets 8.
        FillRoundedRect(painter, x0, y0, x1, y1, std::min(14.0f, std::min(x1 - x0, y1 - y0) * 0.2f), fill);
        return;
    }
    // White leaves the vertex colours unchanged, so both cases share the loop below.
    Color shade = labelled ? ShadeOf(sprite->name()) : Color::white();
    // Three vertices make a triangle; one or two left over at the end are ignored.
    for (size_t i = 0; i + 2 < stream.size(); i += 3) {
        Vertex a = stream[i], b = stream[i + 1], c = stream[i + 2];
        a.color = Mul(a.color, shade);
        b.color = Mul(b.color, shade);
        c.color = Mul(c.color, shade);
        painter.Triangle(a, b, c, texture);
    }
    if (!labelled) return;
    // The sprite's box: a darker frame round the drawn area and the sprite's name in its corner.
    float x0 = stream[0].p.x, x1 = x0, y0 = stream[0].p.y, y1 = y0;
    for (const auto& v : stream) {
        x0 = std::min(x0, v.p.x), x1 = std::max(x1, v.p.x);
        y0 = std::min(y0, v.p.y), y1 = std::max(y1, v.p.y);
    }
    Color fill = Mul(stream[0].color, shade);
    if (fill.a <= 0.02f) return;
    painter.Frame(x0, y0, x1, y1, Color(fill.r * 0.55f, fill.g * 0.55f, fill.b * 0.55f, fill.a));
    float h = y1 - y0, w = x1 - x0;
    if (h < 10.0f || w < 16.0f || !Placeable(x0) || !Placeable(y0)) return;
    // The label takes 22 % of the height, held to 9..16 pixels: a box 50 high gets 11.
    auto px = static_cast<int32_t>(std::clamp(h * 0.22f, 9.0f, 16.0f));
    // Dark letters on a light fill and white ones on a dark fill, faded together with the image.
    Color ink = Luminance(fill) > 0.5f ? Color(0.1f, 0.1f, 0.12f, fill.a * 0.85f) : Color(1, 1, 1, fill.a * 0.85f);
    PixelClip box{static_cast<int32_t>(std::lround(x0)) + 1, static_cast<int32_t>(std::lround(y0)) + 1,
                  static_cast<int32_t>(std::lround(x1)) - 1, static_cast<int32_t>(std::lround(y1)) - 1};
    // One pixel in from the sides, so a long name is cut off before it runs over the frame.
    painter.SetClip(clip.Intersect(box));
    DrawLabel(painter, sprite->name(), x0 + 3.0f, y0 + 2.0f, px, ink);
}

} // namespace

UIPicture UISnapshot::Render()
{
    return Render(Options{});
}

UIPicture UISnapshot::Render(const Options& options)
{
    UIPicture pic;
    RenderInto(pic, options);
    return pic;
}

// Takes the caller's picture so that its buffer can be reused: at an unchanged size the resize
// allocates nothing.
void UISnapshot::RenderInto(UIPicture& pic, const Options& options)
{
    const int32_t w = Screen::width(), h = Screen::height();
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        Debug::LogError("UISnapshot: the screen is " + std::to_string(w) + " x " + std::to_string(h) +
                        " pixels; a snapshot needs 1 to " + std::to_string(kMaxSide) + " a side");
        // An empty picture marks the failure, and WritePng tests for it.
        pic = UIPicture();
        return;
    }
    pic.width = w;
    pic.height = h;
    pic.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    Painter painter(pic);
    painter.SetClip(painter.full());
    // The world pass fills the picture itself; without a main camera the background stays.
    const bool world = options.world && Camera::main();
    if (world)
        WorldPass::Render(pic);
    else
        painter.Fill(kBackground);
    // Done before the draw order and the vertex streams are read, so that pending UI changes show
    // in this picture.
    Canvas::ForceUpdateCanvases();
    const auto items = detail::CollectUIDrawOrder();
    if (items.empty() && !world) {
        // Said in the picture, so that an empty screen is not taken for a failed drawing.
        auto px = std::max(12, h / 48);
        // Moves left by 2.4 times the text size, about half the width of these nine characters, to
        // centre them roughly. The text size is the height / 48, at least 12.
        DrawLabel(painter, "no canvas", static_cast<float>(w) * 0.5f - static_cast<float>(px) * 2.4f,
                  static_cast<float>(h) * 0.5f - static_cast<float>(px) * 0.5f, px, Color(0.6f, 0.6f, 0.65f, 1.0f));
    }
    // Later items are painted over earlier ones, so the collected order decides what lies on top.
    for (const auto& item : items) {
        GameObject& go = *item.object;
        for (size_t i = 0; i < go.componentCount(); ++i) {
            auto* g = dynamic_cast<Graphic*>(go.GetComponentAtIndex(i));
            if (g && g->isActiveAndEnabled()) DrawGraphic(painter, *g, options.playerLook);
        }
    }
}

bool UISnapshot::WritePng(const std::string& file)
{
    return WritePng(file, Options{});
}

bool UISnapshot::WritePng(const std::string& file, const Options& options)
{
    UIPicture pic = Render(options);
    if (pic.rgba.empty()) return false;
    return WritePng(pic, file);
}

bool UISnapshot::WritePng(const UIPicture& picture, const std::string& file)
{
    // libpng reads width x height x 4 bytes from the buffer, so its size must agree exactly before
    // the call.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4) {
        Debug::LogError("UISnapshot: nothing to write to " + file);
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    // The first 0 keeps the 8-bit samples as they are, and the second, the row stride, lets libpng
    // take the rows as packed.
    if (png_image_write_to_file(&image, file.c_str(), 0, picture.rgba.data(), 0, nullptr) == 0) {
        // The message lives inside the image struct and is read before that is released.
        Debug::LogError("UISnapshot: cannot write " + file + ": " + image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

// Does not check the file. A wrong path shows up as a warning and as boxes at the next drawing
// with text.
void UISnapshot::SetFontFile(const std::string& path)
{
    TheFonts().SetRequested(path);
}

// Loads the fonts if that has not happened yet, so it can log the missing-font warning. Empty when
// no regular face was opened.
std::string UISnapshot::FontFile()
{
    return TheFonts().path();
}

bool UISnapshot::LoadIcons(const std::string& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the icon table " + file;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!ParseIcons(text.str(), error)) {
        // Puts the file's name before the parser's message; the table in use is left as it was.
        error = file + ": " + error;
        return false;
    }
    return true;
}

bool UISnapshot::ParseIcons(const std::string& json, std::string& error)
{
    // Parsed into a separate table and swapped in only on success, so a faulty text leaves the
    // icons in use. The new table replaces the old one and is not merged with it.
    IconTable table;
    if (!ParseIconTable(json, table, error)) return false;
    Icons() = std::move(table);
    return true;
}

void UISnapshot::ResetIcons()
{
    Icons() = IconTable();
}

// Follows the same lookup as drawing, patterns included, so true means that a sprite without
// readable pixels is shown as an icon in the player look.
bool UISnapshot::HasIcon(const std::string& spriteName)
{
    return IconFor(spriteName) != nullptr;
}

} // namespace Engine
