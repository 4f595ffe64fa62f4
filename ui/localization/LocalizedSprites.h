#pragma once
// LocalizedSprites: the localised sprites of the current language, from the scene's registered
// LocalizedSpriteContainer. The texts live in Localization (gamedata/text); this is the view layer's
// half: it follows Localization's language and reloads the container's atlases after every change.
//
//   LocalizedSprites::Instance().GetSprite("title")   -> "title-FRA" while French is current
//
// One instance per process, main thread only.
#include "engine/Ref.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class LocalizedSpriteContainer;

class LocalizedSprites {
public:
    static LocalizedSprites& Instance();

    // The sprite Localization::GetLocalizedImageName(spriteName) from the registered container; loads
    // the container's atlases first when the language changed since. None without a container (logged
    // "Sprite container is null" once per change) or when the sprite is not there.
    std::optional<std::string> GetSprite(std::string_view spriteName);
    Engine::Ref<LocalizedSpriteContainer> SpriteContainer() const { return spriteContainer; }
    // Registers a container (or none) and clears the loaded flag.
    void SetSpriteContainer(Engine::Ref<LocalizedSpriteContainer> container);
    // Whether the container was loaded for the current language.
    bool SpriteContainerLoaded() const;

private:
    void LoadSpriteContainer();

    bool loaded = false;
    uint64_t loadedStamp = 0;
    Engine::Ref<LocalizedSpriteContainer> spriteContainer;
};
