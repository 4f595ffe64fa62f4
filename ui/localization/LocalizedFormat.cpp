/*
 * Passes the bound value as the only format argument, so patterns can refer to {0} alone, and
 * leaves the culture's rules to the engine's composite formatter.
 */
#include "ui/localization/LocalizedFormat.h"

#include "databinding/binders/BinderBase.h"
#include "engine/Format.h"
#include "engine/reflection/Value.h"

#include <array>

namespace LocalizedFormat {

std::string Fill(std::string_view culture, std::string_view pattern, const Engine::Value& value)
{
    const std::array<Engine::FormatArg, 1> args{Corvane::DataBinding::BinderBase::ToFormatArg(value)};
    return Engine::Format::CompositeList(culture, pattern, args);
}

} // namespace LocalizedFormat
