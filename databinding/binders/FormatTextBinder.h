#pragma once
// FormatTextBinder: the text on its object shows `formatString` formatted with two bound texts:
// `path1` -> Text1 (index 0) and `path2` -> Text2 (index 1), each bound only when set. A value
// is kept as its text form (null for null); an index whose path is not set formats as empty.
#include <map>
#include <optional>
#include <string>

#include "databinding/binders/BinderBase.h"
#include "engine/ui/Text.h"

namespace Corvane::DataBinding {

class FormatTextBinder : public Engine::Cloneable<FormatTextBinder, WidgetBinder<Engine::Text>> {
public:
    ZANDREL_OBJECT(FormatTextBinder)
    FormatTextBinder() = default;
    FormatTextBinder(const FormatTextBinder& other);

    std::string path1;
    std::string path2;
    std::string formatString;

    void SetText1(const Engine::Value& value) { SetText(0, value); }
    void SetText2(const Engine::Value& value) { SetText(1, value); }

protected:
    void CreateBindings() override;

private:
    void SetText(int index, const Engine::Value& value);
    std::map<int, std::optional<std::string>> texts;
};

} // namespace Corvane::DataBinding
