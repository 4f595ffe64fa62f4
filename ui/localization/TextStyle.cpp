/*
 * Reads text styles from JSON and applies the one for the current language. FromJson fills the
 * groups through the Read helpers, then BuildStyles spreads them into a dictionary with one entry
 * per language, which is all that ApplyStyle consults. Malformed input leaves FromJson as
 * std::invalid_argument; Load turns that into a log entry and null.
 */
#include "ui/localization/TextStyle.h"

#include "engine/JsonInteger.h"
#include "engine/Log.h"
#include "engine/PrefabJson.h"
#include "engine/Resources.h"
#include "engine/reflection/Type.h"
#include "gamedata/text/Localization.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

using Json = nlohmann::json;

// A missing member counts as false, but one of another type, such as 1 or "true", is rejected
// instead of converted.
bool ReadBool(const Json& j, const char* member)
{
    const auto it = j.find(member);
    if (it == j.end()) return false;
    if (!it->is_boolean()) throw std::invalid_argument(std::string(member) + " must be true or false");
    return it->get<bool>();
}

int32_t ReadInt(const Json& j, const char* member)
{
    const auto it = j.find(member);
    // Zero stands for a missing member, so a style without fontSize carries 0 and ApplyStyle
    // passes that on to the text.
    return it == j.end() ? 0 : Engine::ReadInteger<int32_t>(*it, member);
}

LanguageFlag ReadLanguageFlag(const Json& j)
{
    const auto it = j.find("languageFlag");
    // An empty flag, not an error: the group is kept in the list.
    if (it == j.end()) return LanguageFlag{};
    if (it->is_string()) {
        const auto flag = Engine::EnumParse<LanguageFlag>(it->get<std::string>());
        if (!flag) throw std::invalid_argument("unknown languageFlag " + it->get<std::string>());
        return *flag;
    }
    // The integer form is cast as it is, without a check against the named members as in the
    // string form.
    return static_cast<LanguageFlag>(Engine::ReadInteger<int32_t>(*it, "languageFlag"));
}

TextStyle::Style ReadStyle(const Json& j)
{
    TextStyle::Style style;
    if (!j.is_object()) throw std::invalid_argument("style must be an object");
    if (const auto font = j.find("font"); font != j.end()) {
        if (!font->is_string()) throw std::invalid_argument("font must be a name");
        // Built from the name alone; a style without a font keeps a null pointer, which ApplyStyle
        // hands to SetFont.
        style.font = std::make_shared<Engine::Font>(font->get<std::string>());
    }
    style.fontSize = ReadInt(j, "fontSize");
    style.resizeMinSize = ReadInt(j, "resizeMinSize");
    style.resizeMaxSize = ReadInt(j, "resizeMaxSize");
    if (const auto fs = j.find("fontStyle"); fs != j.end()) {
        static const std::map<std::string, Engine::FontStyle> names{
            {"Normal", Engine::FontStyle::Normal},
            {"Bold", Engine::FontStyle::Bold},
            {"Italic", Engine::FontStyle::Italic},
            {"BoldAndItalic", Engine::FontStyle::BoldAndItalic}};
        // A value that is not a string is treated like an unknown name, so both end in the same
        // error; dump() can print either.
        const auto found = fs->is_string() ? names.find(fs->get<std::string>()) : names.end();
        if (found == names.end()) throw std::invalid_argument("unknown fontStyle " + fs->dump());
        style.fontStyle = found->second;
    }
    if (const auto c = j.find("color"); c != j.end()) {
        if (!c->is_array() || c->size() != 4) throw std::invalid_argument("color must be [r, g, b, a]");
        // Checked before the conversion below, so a wrong element gives this message and not the
        // JSON library's own.
        for (const auto& part : *c)
            if (!part.is_number()) throw std::invalid_argument("color must be [r, g, b, a]");
        style.color =
            Engine::Color((*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(), (*c)[3].get<float>());
    }
    return style;
}

} // namespace

void TextStyle::BuildStyles()
{
    // Entries are copies of the group styles, so a later change to groups takes effect only after
    // another call.
    styleDictionary.clear();
    // emplace leaves an existing entry alone, which makes the first group win: with FRA in groups
    // 0 and 1, the style of group 0 stays.
    for (const Group& group : groups)
        for (const Language language : Localization::ConvertLanguageFlag(group.languageFlag))
            styleDictionary.emplace(language, group.style);
}

void TextStyle::ApplyStyle(Engine::Text& text) const
{
    const Language language = Localization::Instance().Language();
    const auto found = styleDictionary.find(language);
    // Returning before the first setter keeps the text entirely as it was, not half restyled.
    if (found == styleDictionary.end()) {
        Engine::Debug::LogWarning("Invalid language " + Engine::EnumToString(language));
        return;
    }
    const Style& style = found->second;
    text.SetFontSize(style.fontSize);
    text.SetFont(style.font);
    // A cleared flag leaves the text's own setting in place; best fit is switched on here but
    // never off.
    if (enableResize) {
        text.SetResizeTextForBestFit(true);
        text.SetResizeTextMinSize(style.resizeMinSize);
        text.SetResizeTextMaxSize(style.resizeMaxSize);
    }
    if (enableColor) text.SetColor(style.color);
    if (enableFontStyle) text.SetFontStyle(style.fontStyle);
}

std::shared_ptr<TextStyle> TextStyle::FromJson(std::string_view json)
{
    try {
        const Json root = Json::parse(json);
        if (!root.is_object()) throw std::invalid_argument("a text style is an object");
        auto style = std::make_shared<TextStyle>();
        style->enableColor = ReadBool(root, "enableColor");
        style->enableFontStyle = ReadBool(root, "enableFontStyle");
        style->enableResize = ReadBool(root, "enableResize");
        if (const auto groups = root.find("groups"); groups != root.end()) {
            if (!groups->is_array()) throw std::invalid_argument("groups must be a list");
            for (const Json& g : *groups) {
                if (!g.is_object()) throw std::invalid_argument("a group must be an object");
                Group group;
                group.languageFlag = ReadLanguageFlag(g);
                if (const auto s = g.find("style"); s != g.end()) group.style = ReadStyle(*s);
                style->groups.push_back(std::move(group));
            }
        }
        // Needed before the style is handed out, as ApplyStyle reads the dictionary and not the
        // groups.
        style->BuildStyles();
        return style;
    } catch (const Json::exception& e) {
        // Turns the library's parse and type errors into the one exception type callers expect;
        // the std::invalid_argument thrown above passes by this handler unchanged.
        throw std::invalid_argument(e.what());
    }
}

std::shared_ptr<TextStyle> TextStyle::Load(const std::string& path)
{
    const auto text = Engine::Resources::LoadText(path);
    // A missing resource gives null without a log entry here; only malformed text is logged below.
    if (!text) return nullptr;
    try {
        return FromJson(*text);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Text style " + path + ": " + e.what());
        return nullptr;
    }
}

namespace {
// Prefabs name a text style by its resource path.
[[maybe_unused]] const bool textStyleForm = [] {
    // Runs during static initialisation, as the initialiser of textStyleForm. The reader returns
    // an empty value for a missing resource but, unlike Load, lets the parse exception through to
    // its caller. The last function gives no path for any style.
    Engine::PrefabJson::RegisterAssetType(
        Engine::Type::Of<TextStyle>(),
        [](const std::string& path) -> Engine::Value {
            const auto text = Engine::Resources::LoadText(path);
            if (!text) return {};
            return Engine::Value::From(TextStyle::FromJson(*text));
        },
        [](const Engine::Value&) -> std::optional<std::string> { return std::nullopt; });
    // The value itself is not used; it only gives the constant something to be initialised with.
    return true;
}();
} // namespace
