/*
 * Answers sprite lookups for the current language and loads the container only when a lookup needs
 * it. Each lookup compares the stamp taken at the last load with Localization's own; a differing
 * stamp or a newly set container makes it load first.
 */
#include "ui/localization/LocalizedSprites.h"

#include "engine/Log.h"
#include "gamedata/text/Localization.h"
#include "ui/localization/LocalizedSpriteContainer.h"

LocalizedSprites& LocalizedSprites::Instance()
{
    static LocalizedSprites instance;
    return instance;
}

bool LocalizedSprites::SpriteContainerLoaded() const
{
    return loaded && loadedStamp == Localization::Instance().LanguageStamp();
}

void LocalizedSprites::SetSpriteContainer(Engine::Ref<LocalizedSpriteContainer> container)
{
    spriteContainer = std::move(container);
    loaded = false;
}

void LocalizedSprites::LoadSpriteContainer()
{
    const Localization& localization = Localization::Instance();
    // Set before the null check, so a missing container is logged once per language stamp and not
    // on every lookup.
    loaded = true;
    loadedStamp = localization.LanguageStamp();
    if (!spriteContainer) {
        Engine::Debug::LogError("Sprite container is null");
        return;
    }
    spriteContainer->Load(localization.Language());
}

std::optional<std::string> LocalizedSprites::GetSprite(std::string_view spriteName)
{
    if (!SpriteContainerLoaded()) LoadSpriteContainer();
    if (!spriteContainer) return std::nullopt;
    return spriteContainer->GetSprite(Localization::Instance().GetLocalizedImageName(spriteName));
}
