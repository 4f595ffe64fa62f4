#pragma once
// SpriteNameConverter: a scene component that turns a sprite name into a sprite of its atlases.
// Sprites are known by name in this engine (an Image shows a sprite name), so the result is the
// name of the sprite chosen, as text:
//   - null value: nullSprite; empty name: emptySprite;
//   - the name, when an atlas of spriteAltas (searched in order) holds a sprite of that name;
//   - missingSprite otherwise (also when there are no atlases).
// A fallback setting left empty stands for "no sprite" and gives null.
// ConvertBack gives a sprite's name (null for null); a value that is not a sprite throws
// std::invalid_argument. The component registers itself with ValueConverterProvider under
// converterName when it is created and unregisters when it is destroyed; set converterName
// through the constructor (AddComponent<SpriteNameConverter>("ItemIcon")) or in a scene recipe.
#include <memory>
#include <string>
#include <vector>

#include "databinding/IValueConverter.h"
#include "engine/MonoBehaviour.h"

namespace Engine {
class SpriteAtlas;
}

namespace Corvane::DataBinding {

class SpriteNameConverter : public Engine::Cloneable<SpriteNameConverter, Engine::MonoBehaviour>,
                            public IValueConverter {
public:
    ZANDREL_OBJECT(SpriteNameConverter)
    explicit SpriteNameConverter(std::string converterName = "SpriteNameConverter")
        : converterName(std::move(converterName))
    {
    }
    SpriteNameConverter(const SpriteNameConverter& other);

    // Settings.
    std::string converterName;
    std::vector<std::shared_ptr<Engine::SpriteAtlas>> spriteAltas;
    std::string missingSprite;
    std::string nullSprite;
    std::string emptySprite;

    std::string Name() const override { return converterName; }
    Engine::Value Convert(const Engine::Value& value, const Engine::Type* targetType) override;
    Engine::Value ConvertBack(const Engine::Value& value, const Engine::Type* targetType) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<IValueConverter> registered;
};

} // namespace Corvane::DataBinding
