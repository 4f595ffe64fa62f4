#pragma once
// Text: a graphic that lays out a string. Headless metric (no font files): every character is
// 0.5 x its size wide (0.6 x when bold), a line is as high as its largest character size x
// lineSpacing, glyph boxes sit on the line's bottom. Rich text (supportRichText): <b>, <i>,
// <color=#RRGGBB[AA] | name>, <size=N> with their closing tags, and <quad name=... size=N
// width=W .../> (a box size x W wide and size high); a tag that does not parse, or a closing tag
// with nothing open of its kind, is shown as plain characters.
// Geometry: six vertices per character of the text (per Unicode code point), markup included, in
// text order: the quad of a character's box as top-left, top-right, bottom-right, bottom-right,
// bottom-left, top-left; markup characters give a zero-size box at the pen; a <quad> tag's box
// stands at the index of its '<'. Lines wrap at spaces (or inside a word too long) when
// horizontalOverflow is Wrap; with verticalOverflow Truncate the characters from the first line
// that does not fit get no vertices. Best fit picks the largest size in
// [resizeTextMinSize, resizeTextMaxSize] at which the text fits.
// Reflected: "text", "fontSize", "color", "supportRichText".
#include "engine/reflection/Enum.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace Engine {

class Font {
public:
    explicit Font(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    static std::shared_ptr<Font> GetDefault();

private:
    std::string name_;
};

ZANDREL_ENUM(FontStyle, int32_t, (Normal, 0)(Bold, 1)(Italic, 2)(BoldAndItalic, 3))
ZANDREL_ENUM(TextAnchor, int32_t,
             (UpperLeft, 0)(UpperCenter, 1)(UpperRight, 2)(MiddleLeft, 3)(MiddleCenter, 4)(MiddleRight, 5)(
                 LowerLeft, 6)(LowerCenter, 7)(LowerRight, 8))
ZANDREL_ENUM(HorizontalWrapMode, int32_t, (Wrap, 0)(Overflow, 1))
ZANDREL_ENUM(VerticalWrapMode, int32_t, (Truncate, 0)(Overflow, 1))

class Text : public Cloneable<Text, MaskableGraphic> {
public:
    ZANDREL_OBJECT(Text)
    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> f);
    int32_t fontSize() const { return fontSize_; }
    void SetFontSize(int32_t s);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool r);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return hOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return vOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m);
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool b);
    int32_t resizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(int32_t s);
    int32_t resizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextMaxSize(int32_t s);
    // The size used by the last layout (best fit's choice, else fontSize).
    int32_t cachedFontSize() const;

    // Unwrapped width of the widest line; height of the lines wrapped to the rect's width.
    float preferredWidth() const override;
    float preferredHeight() const override;
    // The number of characters (code points) of a text up to a byte offset: the vertex stream's
    // character index of that byte (stream index = 6 x it).
    static int32_t CharacterIndex(const std::string& text, size_t byteOffset);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::string text_;
    std::shared_ptr<Font> font_ = Font::GetDefault();
    int32_t fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int32_t minSize_ = 10;
    int32_t maxSize_ = 40;
};

// 3D text in the world (no layout): what it shows and how.
class TextMesh : public Cloneable<TextMesh, Component> {
public:
    ZANDREL_OBJECT(TextMesh)
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    int32_t fontSize() const { return fontSize_; }
    void SetFontSize(int32_t s) { fontSize_ = s; }
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float s) { characterSize_ = s; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor a) { anchor_ = a; }

private:
    std::string text_;
    int32_t fontSize_ = 0;
    float characterSize_ = 1.0f;
    Color color_ = Color::white();
    TextAnchor anchor_ = TextAnchor::UpperLeft;
};

} // namespace Engine
