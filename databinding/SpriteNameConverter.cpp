/*
 * Chooses the sprite name to show for a bound value and offers itself to bindings through the
 * converter registry between Awake and OnDestroy. Convert settles null first, then empty text,
 * then the atlas search, and falls back to the missing sprite last. Awake and OnDestroy share the
 * registered handle.
 */
#include "databinding/SpriteNameConverter.h"

#include <stdexcept>

#include "databinding/ValueConversionAttribute.h"
#include "databinding/ValueConverterProvider.h"
#include "engine/Format.h"
#include "engine/Resources.h"
#include "engine/reflection/Convert.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::DataBinding::SpriteNameConverter, Engine::Behaviour)
{
    using C = Corvane::DataBinding::SpriteNameConverter;
    setting("converterName", &C::converterName);
    setting("spriteAltas", &C::spriteAltas);
    setting("missingSprite", &C::missingSprite);
    setting("nullSprite", &C::nullSprite);
    setting("emptySprite", &C::emptySprite);
}

namespace Corvane::DataBinding {

namespace {
// The false leaves autoRegistration off, so the registry's start-up pass skips this class and
// Register accepts it from Awake.
[[maybe_unused]] const bool kSpriteNameConverterAttributes =
    AttributeRegistry::Add<SpriteNameConverter>(std::make_shared<ValueConversionAttribute>(false));

Engine::Value SpriteOrNull(const std::string& name)
{
    return name.empty() ? Engine::Value() : Engine::Value(name);
}
} // namespace

// The registered handle is left out on purpose: a clone starts without one and gets a handle to
// itself in Awake. The atlases are shared with the original, not duplicated.
SpriteNameConverter::SpriteNameConverter(const SpriteNameConverter& other)
    : Engine::Cloneable<SpriteNameConverter, Engine::MonoBehaviour>(other), IValueConverter(other),
      converterName(other.converterName), spriteAltas(other.spriteAltas), missingSprite(other.missingSprite),
      nullSprite(other.nullSprite), emptySprite(other.emptySprite)
{
}

Engine::Value SpriteNameConverter::Convert(const Engine::Value& value, const Engine::Type*)
{
    if (value.IsNull()) return SpriteOrNull(nullSprite);
    const std::string* text = value.AsString();
    // A value that is not text is formatted first, so a number can pick a sprite by its text form.
    const std::string name = text ? *text : Engine::ToText(value, Engine::Format::Current());
    if (name.empty()) return SpriteOrNull(emptySprite);
    for (const auto& atlas : spriteAltas)
        if (atlas && atlas->Contains(name)) return Engine::Value(name);
    return SpriteOrNull(missingSprite);
}

Engine::Value SpriteNameConverter::ConvertBack(const Engine::Value& value, const Engine::Type*)
{
    if (value.IsNull()) return Engine::Value();
    if (!value.AsString())
        throw std::invalid_argument("Unable to cast object of type '" + value.GetType()->FullName() + "' to a sprite.");
    return value;
}

void SpriteNameConverter::Awake()
{
    // The handle is kept so that OnDestroy can tell that Awake ran. converterName has to stay the
    // same from here until OnDestroy, which looks the entry up by that name.
    registered = ValueConverterProvider::ComponentConverter(Engine::Ref<IValueConverter>(this));
    ValueConverterProvider::Instance().Register(converterName, registered);
}

void SpriteNameConverter::OnDestroy()
{
    if (!registered) return;
    ValueConverterProvider::Instance().Unregister(converterName, registered);
    registered.reset();
}

} // namespace Corvane::DataBinding
