#pragma once
// ImageLocalize: the Image of its object shows the current language's sprite of `spriteName`
// ("title" -> "title-FRA" from the registered LocalizedSpriteContainer), at its native size when
// `nativeSize` is set. Without such a sprite the image keeps what it shows.
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <string>

namespace Engine {
class Image;
}

class ImageLocalize : public Engine::Cloneable<ImageLocalize, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ImageLocalize)
    ImageLocalize() = default;
    explicit ImageLocalize(std::string spriteName, bool nativeSize = true)
        : spriteName(std::move(spriteName)), nativeSize(nativeSize)
    {
    }
    ImageLocalize(const ImageLocalize& other)
        : Cloneable(other), spriteName(other.spriteName), nativeSize(other.nativeSize)
    {
    }

    std::string spriteName;
    bool nativeSize = true;
    Engine::Ref<Engine::Image> target;

    void Apply();
    // Editor maintenance: spriteName = the image's main texture name up to its first "-".
    void ModifySetting();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Subscription languageChanged_;
};
