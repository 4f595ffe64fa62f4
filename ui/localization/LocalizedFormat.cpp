#include "ui/localization/LocalizedFormat.h"

#include "databinding/Binding.h"
#include "databinding/BindingUtility.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MonoBehaviour.h"
#include "engine/reflection/Value.h"
#include "engine/ui/Text.h"

#include <array>

namespace LocalizedFormat {

Engine::FormatArg ToFormatArg(const Engine::Value& value)
{
    using Kind = Engine::Value::Kind;
    switch (value.GetKind()) {
    case Kind::Null:
        return Engine::FormatArg();
    case Kind::Bool:
        return Engine::FormatArg(*value.TryGet<bool>());
    case Kind::Int8:
        return Engine::FormatArg(*value.TryGet<int8_t>());
    case Kind::UInt8:
        return Engine::FormatArg(*value.TryGet<uint8_t>());
    case Kind::Int16:
        return Engine::FormatArg(*value.TryGet<int16_t>());
    case Kind::UInt16:
        return Engine::FormatArg(*value.TryGet<uint16_t>());
    case Kind::Int32:
        return Engine::FormatArg(*value.TryGet<int32_t>());
    case Kind::UInt32:
        return Engine::FormatArg(*value.TryGet<uint32_t>());
    case Kind::Int64:
        return Engine::FormatArg(*value.TryGet<int64_t>());
    case Kind::UInt64:
        return Engine::FormatArg(*value.TryGet<uint64_t>());
    case Kind::Float:
        return Engine::FormatArg(*value.TryGet<float>());
    case Kind::Double:
        return Engine::FormatArg(*value.TryGet<double>());
    case Kind::String:
        return Engine::FormatArg(*value.TryGet<std::string>());
    case Kind::DateTime:
        return Engine::FormatArg(*value.TryGet<Engine::DateTime>());
    case Kind::TimeSpan:
        return Engine::FormatArg(*value.TryGet<Engine::TimeSpan>());
    default:
        return value.IsNull() ? Engine::FormatArg() : Engine::FormatArg(value.ToString());
    }
}

std::string ToText(const Engine::Value& value)
{
    return value.IsNull() ? std::string() : value.ToString();
}

std::string Fill(std::string_view culture, std::string_view pattern, const Engine::Value& value)
{
    const std::array<Engine::FormatArg, 1> args{ToFormatArg(value)};
    return Engine::Format::CompositeList(culture, pattern, args);
}

bool BindText(Engine::Ref<Engine::Text>& target, Engine::MonoBehaviour& binder, const std::string& path,
              std::shared_ptr<Corvane::DataBinding::IBinding>& binding,
              Engine::Ref<Corvane::DataBinding::IDataContext>& dataContext)
{
    using Corvane::DataBinding::BindingUtility;
    target = binder.gameObject().GetComponent<Engine::Text>();
    if (!target) {
        Engine::Debug::LogError("Require Text Component", &binder);
        return false;
    }
    binding = std::make_shared<Corvane::DataBinding::Binding>(path, BindingUtility::ObjectValue(binder), "Text");
    BindingUtility::AddBinding(binding, binder.transform(), dataContext);
    return true;
}

} // namespace LocalizedFormat
