/*
 * Swaps an Image's sprite to match the current language. Start finds the Image, subscribes to
 * language changes and calls Apply, which also runs on each later change until OnDestroy.
 */
#include "ui/localization/ImageLocalize.h"
#include "engine/reflection/Type.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "gamedata/text/Localization.h"
#include "ui/localization/LocalizedSpriteContainer.h"
#include "ui/localization/LocalizedSprites.h"

void ImageLocalize::Start()
{
    target = gameObject().GetComponent<Engine::Image>();
    languageChanged_ = Localization::Instance().LanguageChanged.Subscribe([this] { Apply(); });
    Apply();
}

void ImageLocalize::OnDestroy()
{
    // The subscribed lambda captures this, so it must not outlive the component.
    languageChanged_.Reset();
}

void ImageLocalize::Apply()
{
    if (spriteName.empty()) {
        Engine::Debug::LogWarning("SpriteName is null", this);
        return;
    }
    auto& sprites = LocalizedSprites::Instance();
    // Two steps: the base name is resolved to a sprite name, then the container supplies the
    // sprite for it. A failure in either leaves the image untouched.
    const auto name = sprites.GetSprite(spriteName);
    if (!name || !target) return;
    const auto container = sprites.SpriteContainer();
    auto sprite = container ? container->SpriteObject(*name) : nullptr;
    if (!sprite) return;
    target->SetSprite(std::move(sprite));
    // Must follow SetSprite, since the size is that of the sprite now shown.
    if (nativeSize) target->SetNativeSize();
}

void ImageLocalize::ModifySetting()
{
    const auto image = gameObject().GetComponent<Engine::Image>();
    if (!image) return;
    const auto texture = image->mainTexture();
    if (!texture) return;
    const std::string& name = texture->name();
    // Without a "-", find returns npos and substr keeps the whole name.
    spriteName = name.substr(0, name.find('-'));
}

ZANDREL_REFLECT(ImageLocalize, Engine::MonoBehaviour)
{
    setting("spriteName", &ImageLocalize::spriteName);
    setting("nativeSize", &ImageLocalize::nativeSize);
}
