#pragma once
// TextStyle: per-language text styles (font, size, best-fit range, font style, colour), a data asset
// read from JSON:
//
//   {"enableColor": true, "enableFontStyle": false, "enableResize": true,
//    "groups": [{"languageFlag": "ENU, FRA, DEU, SPA, POR",
//                "style": {"font": "Roboto", "fontSize": 30, "resizeMinSize": 20, "resizeMaxSize": 30,
//                          "fontStyle": "Bold", "color": [1, 1, 1, 1]}}]}
//
// languageFlag is a LanguageFlag: member names separated by commas, or the integer. Every member
// is optional (a style's colour defaults to opaque white, its font style to Normal). A language
// listed by two groups takes the first group's style.
#include "gamedata/text/Language.h"

#include "engine/math/Color.h"
#include "engine/ui/Text.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TextStyle {
public:
    struct Style {
        std::shared_ptr<Engine::Font> font;
        int32_t fontSize = 0;
        int32_t resizeMinSize = 0;
        int32_t resizeMaxSize = 0;
        Engine::FontStyle fontStyle = Engine::FontStyle::Normal;
        Engine::Color color = Engine::Color::white();
    };
    struct Group {
        LanguageFlag languageFlag{};
        Style style;
    };

    bool enableColor = false;
    bool enableFontStyle = false;
    bool enableResize = false;
    std::vector<Group> groups;
    std::map<Language, Style> styleDictionary;

    // Builds styleDictionary anew from the groups (none without groups).
    void BuildStyles();
    // The current language's style applied to the text: font size and font always, then best fit
    // (enableResize), colour (enableColor) and font style (enableFontStyle). A language without a
    // style logs the warning "Invalid language {name}" and changes nothing.
    void ApplyStyle(Engine::Text& text) const;

    // Parses the JSON form and builds the styles; throws std::invalid_argument naming the problem.
    static std::shared_ptr<TextStyle> FromJson(std::string_view json);
    // The asset at a resource path; null when missing, or malformed (logged "Text style {path}: {why}").
    static std::shared_ptr<TextStyle> Load(const std::string& path);
};
