/*
 * Supplies localized sprites from two atlases: merged, which is configured, and spriteAtlas, which
 * Load fetches for a language. Awake registers the container with LocalizedSprites, through which
 * views such as ImageLocalize reach it, and OnDestroy withdraws it. Lookups work without either
 * atlas and then find nothing.
 */
#include "ui/localization/LocalizedSpriteContainer.h"
#include "engine/reflection/Type.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "ui/localization/LocalizedSprites.h"

#include <fmt/format.h>

LocalizedSpriteContainer::LocalizedSpriteContainer(std::vector<std::string> names,
                                                   std::shared_ptr<Engine::SpriteAtlas> mergedAtlas)
    : fileNames(std::move(names)), merged(std::move(mergedAtlas))
{
}

Language LocalizedSpriteContainer::AtlasLanguage(Language language)
{
    // Only the two Chinese variants have a suffix of their own; any other language uses the ENU
    // one.
    return language == Language::CHS || language == Language::CHT ? language : Language::ENU;
}

void LocalizedSpriteContainer::Load(Language language)
{
    const std::string suffix = Engine::EnumToString(AtlasLanguage(language));
    for (const std::string& fileName : fileNames) {
        // For example, the file name "icons" with CHT gives "icons.CHT".
        const std::string path = fmt::format("{}.{}", fileName, suffix);
        spriteAtlas = Engine::Resources::LoadSpriteAtlas(path);
        // A failed load is logged and the loop goes on to the next name.
        if (!spriteAtlas) Engine::Debug::LogError(fmt::format("Failed to load sprite table {}", path), this);
    }
}

std::optional<std::string> LocalizedSpriteContainer::GetSprite(std::string_view spriteName) const
{
    const std::string name(spriteName);
    // The name comes back unchanged, as a sign that an atlas holds it; nullopt means neither does.
    if (merged && merged->Contains(name)) return name;
    if (spriteAtlas && spriteAtlas->Contains(name)) return name;
    return std::nullopt;
}

std::shared_ptr<Engine::Sprite> LocalizedSpriteContainer::SpriteObject(std::string_view spriteName) const
{
    const std::string name(spriteName);
    // Searches in the same order as GetSprite, merged first, so both answer from the same atlas
    // when a name is in the two. Keep the orders in step.
    if (merged && merged->Contains(name)) return merged->GetSprite(name);
    if (spriteAtlas && spriteAtlas->Contains(name)) return spriteAtlas->GetSprite(name);
    return nullptr;
}

void LocalizedSpriteContainer::Awake()
{
    LocalizedSprites::Instance().SetSpriteContainer(Engine::Ref<LocalizedSpriteContainer>(this));
}

void LocalizedSpriteContainer::OnDestroy()
{
    auto& sprites = LocalizedSprites::Instance();
    const auto registered = sprites.SpriteContainer();
    // Clears the registration only if no other container holds it. Otherwise a container that
    // registered before this one was destroyed, as can happen when scenes change, would be lost.
    if (!registered || registered.Get() == this) sprites.SetSpriteContainer(nullptr);
}

ZANDREL_REFLECT(LocalizedSpriteContainer, Engine::MonoBehaviour)
{
    setting("fileNames", &LocalizedSpriteContainer::fileNames);
    setting("merged", &LocalizedSpriteContainer::merged);
}
