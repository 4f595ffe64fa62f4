/*
 * Turns a string into positioned quads and answers size queries with the same steps. Parse makes
 * one glyph per code point with its size, width and colour, Break groups the glyphs into lines,
 * and then either the lines are measured or OnPopulateMesh places them in the rect. Nothing is
 * kept between calls: each query parses the text again from the current fields. Markup stays in
 * the glyph list as empty boxes, so a glyph's index equals the character index that CharacterIndex
 * returns. The setters only mark vertices, and layout where the preferred size may change, as
 * dirty.
 */
#include "engine/ui/Text.h"

#include "engine/RichTextColor.h"
#include "engine/reflection/Type.h"
#include "engine/ui/RectTransform.h"

#include <cctype>
#include <cstdlib>
#include <optional>

namespace Engine {

std::shared_ptr<Font> Font::GetDefault()
{
    // Built on first use and then shared by the Text objects that start with it, so it costs one
    // Font however many there are.
    static const auto f = std::make_shared<Font>("Arial");
    return f;
}

namespace {

// One code point of the text with its style and its box width.
struct Glyph {
    size_t byte = 0;     // offset in the text
    char32_t ch = 0;     // the code point (0 for a markup character)
    bool markup = false; // part of a tag: a zero-size box
    bool quad = false;   // the '<' of a quad tag: carries the quad's box
    float size = 14.0f;  // glyph height (quad: its size)
    float width = 0.0f;  // advance
    Color color;
};

// Length in bytes of a UTF-8 sequence, read from its lead byte: 0xE2 gives 3. A stray continuation
// byte or an invalid lead counts as 1, so scans that step by the result always move on.
size_t CodePointLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// Joins the payload bits of a sequence: the bytes C3 A9 give (0x03 << 6) | 0x29 = 0xE9. The caller
// must make sure that len bytes exist from i; continuation bytes are not checked.
char32_t DecodeAt(const std::string& s, size_t i, size_t len)
{
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    if (len == 1) return b(0);
    if (len == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (len == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

// Accepts a number only when it uses up the whole string, so "12px" and an empty string give no
// value.
std::optional<float> ParseNumber(const std::string& v)
{
    if (v.empty()) return std::nullopt;
    char* end = nullptr;
    float f = std::strtof(v.c_str(), &end);
    if (end != v.c_str() + v.size()) return std::nullopt;
    return f;
}

// Attributes name=value separated by white space, as in <quad name=x size=30 />.
std::optional<std::vector<std::pair<std::string, std::string>>> ParseAttributes(const std::string& body)
{
    // A value ends at the next white space, so it cannot contain any, even in quotes. An empty
    // body gives an empty list, which counts as success; text left over with no '=' after it fails
    // the whole tag.
    std::vector<std::pair<std::string, std::string>> out;
    size_t i = 0;
    while (i < body.size()) {
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        if (i >= body.size()) break;
        size_t eq = body.find('=', i);
        if (eq == std::string::npos) return std::nullopt;
        std::string key = body.substr(i, eq - i);
        size_t end = eq + 1;
        while (end < body.size() && !std::isspace(static_cast<unsigned char>(body[end]))) ++end;
        out.emplace_back(key, body.substr(eq + 1, end - eq - 1));
        i = end;
    }
    return out;
}

// Markup open at the current point. Colours and sizes are stacks, so a closing tag brings back the
// enclosing value; bold and italic are depth counts, so nested <b> tags need as many closings.
// Italic does not affect the metrics, but its count decides whether "/i" is a valid tag.
struct Style {
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0, italic = 0;
};

// The glyphs of the text: markup recognised when rich text is on.
std::vector<Glyph> Parse(const std::string& text, bool rich, float baseSize, bool baseBold, Color baseColor)
{
    std::vector<Glyph> glyphs;
    Style st;
    // A size tag is absolute and hides baseSize while open, so a best fit search that varies
    // baseSize does not rescale the text inside it.
    auto size = [&] { return st.sizes.empty() ? baseSize : st.sizes.back(); };
    auto color = [&] { return st.colors.empty() ? baseColor : st.colors.back(); };
    // At size 20 a character advances 10, or 12 when the base style or an open tag makes it bold.
    auto advance = [&](float s) { return s * ((baseBold || st.bold > 0) ? 0.6f : 0.5f); };
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                // Cleared when the tag is not valid. Then only its '<' is emitted as a plain
                // character and scanning resumes right after it, so in "<<b>" the first '<' is
                // shown and "<b>" still works.
                bool ok = true;
                std::optional<Glyph> quadGlyph;
                if (tag == "b") {
                    ++st.bold;
                } else if (tag == "/b" && st.bold > 0) {
                    --st.bold;
                } else if (tag == "i") {
                    ++st.italic;
                } else if (tag == "/i" && st.italic > 0) {
                    --st.italic;
                } else if (tag.rfind("color=", 0) == 0) {
                    auto c = ParseRichTextColor(tag.substr(6));
                    if (c)
                        st.colors.push_back(*c);
                    else
                        ok = false;
                } else if (tag == "/color" && !st.colors.empty()) {
                    st.colors.pop_back();
                } else if (tag.rfind("size=", 0) == 0) {
                    auto n = ParseNumber(tag.substr(5));
                    if (n && *n > 0)
                        st.sizes.push_back(*n);
                    else
                        ok = false;
                } else if (tag == "/size" && !st.sizes.empty()) {
                    st.sizes.pop_back();
                } else if (tag.rfind("quad", 0) == 0 && tag.size() > 5 &&
                           std::isspace(static_cast<unsigned char>(tag[4])) && tag.back() == '/') {
                    auto attrs = ParseAttributes(tag.substr(5, tag.size() - 6));
                    if (!attrs) {
                        ok = false;
                    } else {
                        Glyph q;
                        q.quad = true;
                        // The surrounding text size stands in when the tag gives none. For size=30
                        // width=2 the box is 60 wide and 30 high; other attributes are ignored.
                        q.size = size();
                        float width = 1.0f;
                        for (auto& [k, v] : *attrs) {
                            if (k == "size") {
                                if (auto n = ParseNumber(v)) q.size = *n;
                            } else if (k == "width") {
                                if (auto n = ParseNumber(v)) width = *n;
                            }
                        }
                        q.width = q.size * width;
                        quadGlyph = q;
                    }
                } else {
                    ok = false;
                }
                if (ok) {
                    // One glyph for each code point of the tag, brackets included, keeps the
                    // indices aligned with the text. These glyphs keep ch at 0 and width at 0, so
                    // Break never takes white space inside a tag for a break point. The style has
                    // already been updated, so they carry the state after the tag.
                    for (size_t k = i; k <= close;) {
                        size_t len = CodePointLength(static_cast<unsigned char>(text[k]));
                        Glyph g;
                        g.byte = k;
                        g.markup = true;
                        g.size = size();
                        g.color = color();
                        // The quad's box takes the place of the '<' glyph; the rest of its tag
                        // stays empty markup.
                        if (k == i && quadGlyph) {
                            g = *quadGlyph;
                            g.byte = k;
                            g.markup = false;
                            g.color = color();
                        }
                        glyphs.push_back(g);
                        k += len;
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        size_t len = CodePointLength(static_cast<unsigned char>(text[i]));
        // A sequence cut off by the end of the text is shortened so that DecodeAt stays inside the
        // string.
        if (i + len > text.size()) len = text.size() - i;
        Glyph g;
        g.byte = i;
        g.ch = DecodeAt(text, i, len);
        g.size = size();
        g.width = g.ch == '\n' ? 0.0f : advance(g.size);
        g.color = color();
        glyphs.push_back(g);
        i += len;
    }
    return glyphs;
}

struct Line {
    size_t begin = 0, end = 0; // glyph range
    float width = 0.0f;
    float height = 0.0f;
};

// Breaks the glyphs into lines: at newlines, and at the last space before the width when wrapping.
std::vector<Line> Break(const std::vector<Glyph>& glyphs, float maxWidth, bool wrap, float baseSize, float spacing)
{
    std::vector<Line> lines;
    size_t start = 0;
    // Closes the line [start, end) and begins the next one at end. Markup is left out of the
    // height, and a line with nothing else falls back to baseSize: sizes 20 and 30 with spacing
    // 1.5 give 45, an empty line at base size 20 gives 30.
    auto finish = [&](size_t end) {
        Line l;
        l.begin = start;
        l.end = end;
        float tallest = 0.0f;
        for (size_t k = start; k < end; ++k) {
            l.width += glyphs[k].width;
            if (!glyphs[k].markup) tallest = Mathf::Max(tallest, glyphs[k].size);
        }
        l.height = (tallest > 0.0f ? tallest : baseSize) * spacing;
        lines.push_back(l);
        start = end;
    };
    float x = 0.0f;
    size_t lastSpace = SIZE_MAX;
    for (size_t k = 0; k < glyphs.size(); ++k) {
        const Glyph& g = glyphs[k];
        // The newline glyph belongs to the line it ends, so "a\nb" becomes the ranges [0,2) and
        // [2,3).
        if (g.ch == '\n') {
            finish(k + 1);
            x = 0.0f;
            lastSpace = SIZE_MAX;
            continue;
        }
        // The k > start test leaves at least one glyph on each line, however narrow the rect, so
        // the loop cannot produce empty lines. Spaces and zero-width glyphs never start a wrap; a
        // space may hang past the edge. The small tolerance absorbs rounding when a line fits
        // exactly.
        if (wrap && x + g.width > maxWidth + 1e-3f && k > start && g.width > 0.0f && g.ch != ' ') {
            // The cut falls after the last space, or before this glyph when the line has none. For
            // "aa bb" with glyphs 5 wide and a limit of 20, the last b would reach 25, so the
            // first line takes "aa " and the next begins at the first b.
            size_t cut = lastSpace != SIZE_MAX && lastSpace >= start ? lastSpace + 1 : k;
            finish(cut);
            x = 0.0f;
            // The glyphs after the cut move to the new line, so the pen restarts at their summed
            // width, this glyph included: 10 in the "aa bb" case.
            for (size_t j = start; j <= k; ++j) x += glyphs[j].width;
            lastSpace = SIZE_MAX;
            continue;
        }
        if (g.ch == ' ') lastSpace = k;
        x += g.width;
    }
    // Empty text still gets one line of base height. A trailing newline adds no further line,
    // because start has already reached the end.
    if (start < glyphs.size() || lines.empty()) finish(glyphs.size());
    return lines;
}

float TotalHeight(const std::vector<Line>& lines)
{
    float h = 0.0f;
    for (const auto& l : lines) h += l.height;
    return h;
}

float WidestLine(const std::vector<Line>& lines)
{
    float w = 0.0f;
    for (const auto& l : lines) w = Mathf::Max(w, l.width);
    return w;
}
} // namespace

void Text::SetText(std::string t)
{
    // Setting the same string again costs no rebuild.
    if (t == text_) return;
    text_ = std::move(t);
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetFont(std::shared_ptr<Font> f)
{
    font_ = std::move(f);
    SetAllDirty();
}

void Text::SetFontSize(int32_t s)
{
    if (s == fontSize_) return;
    fontSize_ = s;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetFontStyle(FontStyle s)
{
    fontStyle_ = s;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetLineSpacing(float s)
{
    lineSpacing_ = s;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetSupportRichText(bool r)
{
    richText_ = r;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetAlignment(TextAnchor a)
{
    alignment_ = a;
    // Alignment shifts the lines without changing their size, so the layout stays valid.
    SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m)
{
    hOverflow_ = m;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode m)
{
    vOverflow_ = m;
    SetVerticesDirty();
}

void Text::SetResizeTextForBestFit(bool b)
{
    bestFit_ = b;
    // The preferred sizes are computed from fontSize_ alone, so the best fit settings affect only
    // the mesh and leave the layout untouched.
    SetVerticesDirty();
}

void Text::SetResizeTextMinSize(int32_t s)
{
    minSize_ = s;
    SetVerticesDirty();
}

void Text::SetResizeTextMaxSize(int32_t s)
{
    maxSize_ = s;
    SetVerticesDirty();
}

namespace {
bool IsBold(FontStyle s)
{
    return s == FontStyle::Bold || s == FontStyle::BoldAndItalic;
}
} // namespace

int32_t Text::cachedFontSize() const
{
    if (!bestFit_) return fontSize_;
    Rect r = rectTransform().rect();
    bool wrap = hOverflow_ == HorizontalWrapMode::Wrap;
    // Tries sizes from the largest down and returns the first that fits, with a full parse and
    // break for each. The minimum is returned untested, also when maxSize_ is not above it, so the
    // text may still overflow at that size.
    for (int32_t size = maxSize_; size > minSize_; --size) {
        auto glyphs = Parse(text_, richText_, static_cast<float>(size), IsBold(fontStyle_), color());
        auto lines = Break(glyphs, r.width, wrap, static_cast<float>(size), lineSpacing_);
        // Wrapped text counts as fitting in width, so only its height can reject a size.
        bool fitsWidth = wrap || WidestLine(lines) <= r.width + 1e-3f;
        if (fitsWidth && TotalHeight(lines) <= r.height + 1e-3f) return size;
    }
    return minSize_;
}

float Text::preferredWidth() const
{
    auto glyphs = Parse(text_, richText_, static_cast<float>(fontSize_), IsBold(fontStyle_), color());
    // The zero width limit is never read, since wrapping is off; explicit newlines still split the
    // text.
    return WidestLine(Break(glyphs, 0.0f, false, static_cast<float>(fontSize_), lineSpacing_));
}

float Text::preferredHeight() const
{
    auto glyphs = Parse(text_, richText_, static_cast<float>(fontSize_), IsBold(fontStyle_), color());
    bool wrap = hOverflow_ == HorizontalWrapMode::Wrap;
    // Depends on the rect's present width when wrapping, so the width has to be settled before the
    // height is asked for.
    return TotalHeight(Break(glyphs, rectTransform().rect().width, wrap, static_cast<float>(fontSize_), lineSpacing_));
}

int32_t Text::CharacterIndex(const std::string& text, size_t byteOffset)
{
    int32_t n = 0;
    // Steps by the same lengths as Parse and counts markup too: in "<b>x", byte 3 gives index 3,
    // whose vertices start at 18. An offset inside a multi-byte character counts that character as
    // passed.
    for (size_t i = 0; i < text.size() && i < byteOffset; i += CodePointLength(static_cast<unsigned char>(text[i])))
        ++n;
    return n;
}

void Text::OnPopulateMesh(VertexHelper& vh)
{
    vh.Clear();
    Rect r = GetPixelAdjustedRect();
    auto size = static_cast<float>(cachedFontSize());
    bool wrap = hOverflow_ == HorizontalWrapMode::Wrap;
    auto glyphs = Parse(text_, richText_, size, IsBold(fontStyle_), color());
    auto lines = Break(glyphs, r.width, wrap, size, lineSpacing_);
    int a = static_cast<int>(alignment_);
    // Relies on the numbering of TextAnchor, three columns per row: MiddleRight is 5, so column 2
    // and row 1.
    int column = a % 3, row = a / 3;
    float total = TotalHeight(lines);
    // Y grows upwards and lines are placed downwards from top. In a rect from 0 to 100 with 40 of
    // text, top is 100, 70 or 40 for the upper, middle and lower rows.
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + total / 2.0f : r.yMin() + total;
    for (const Line& line : lines) {
        float bottom = top - line.height;
        // Stops at the first line that passes the lower edge, so a shorter line after it is
        // dropped as well.
        if (vOverflow_ == VerticalWrapMode::Truncate && bottom < r.yMin() - 1e-3f) break;
        float x = column == 0 ? r.xMin() : column == 1 ? r.center().x - line.width / 2.0f : r.xMax() - line.width;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Glyph& g = glyphs[k];
            // Spaces, newlines and markup emit a quad like any other glyph; skipping one would
            // shift the index of all that follow.
            float w = g.markup ? 0.0f : g.width;
            float h = g.markup ? 0.0f : g.size;
            std::array<UIVertex, 4> q;
            Vector3 tl(x, bottom + h, 0), tr(x + w, bottom + h, 0), br(x + w, bottom, 0), bl(x, bottom, 0);
            Vector3 corners[4] = {tl, tr, br, bl};
            Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (int c = 0; c < 4; ++c) {
                q[c].position = corners[c];
                q[c].color = g.color;
                q[c].uv0 = uvs[c];
            }
            vh.AddUIVertexQuad(q);
            x += g.width;
        }
        top = bottom;
    }
}

ZANDREL_REFLECT(Text, MaskableGraphic)
{
    setting("text", &Text::text, &Text::SetText);
    setting("font", &Text::font, &Text::SetFont);
    setting("fontSize", &Text::fontSize, &Text::SetFontSize);
    setting("fontStyle", &Text::fontStyle, &Text::SetFontStyle);
    setting("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing);
    setting("supportRichText", &Text::supportRichText, &Text::SetSupportRichText);
    setting("alignment", &Text::alignment, &Text::SetAlignment);
    setting("horizontalOverflow", &Text::horizontalOverflow, &Text::SetHorizontalOverflow);
    setting("verticalOverflow", &Text::verticalOverflow, &Text::SetVerticalOverflow);
    setting("resizeTextForBestFit", &Text::resizeTextForBestFit, &Text::SetResizeTextForBestFit);
    setting("resizeTextMinSize", &Text::resizeTextMinSize, &Text::SetResizeTextMinSize);
    setting("resizeTextMaxSize", &Text::resizeTextMaxSize, &Text::SetResizeTextMaxSize);
    method("SetText", &Text::SetText);
}

// The setters behind these settings only store their value; unlike those of Text they mark nothing
// dirty.
ZANDREL_REFLECT(TextMesh, Component)
{
    setting("text", &TextMesh::text, &TextMesh::SetText);
    setting("color", &TextMesh::color, &TextMesh::SetColor);
    setting("fontSize", &TextMesh::fontSize, &TextMesh::SetFontSize);
    setting("characterSize", &TextMesh::characterSize, &TextMesh::SetCharacterSize);
    setting("anchor", &TextMesh::anchor, &TextMesh::SetAnchor);
}

} // namespace Engine
