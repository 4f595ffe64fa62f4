#pragma once
// LocalizedSpriteContainer: the scene's per-language sprite atlases. When created it registers
// itself as Localization's sprite container; when destroyed it unregisters (if still registered).
//
// Load(language) loads, for each file name in order, the atlas "{fileName}.{atlasLanguage}" into
// spriteAtlas, where the atlas language is CHS or CHT for those two and ENU for every other
// language; each file name replaces the previous atlas, so the last one decides. A missing atlas is
// logged "Failed to load sprite table {path}". The sprite names inside keep the real language
// ("title-FRA" is looked up in the atlas loaded with the .ENU suffix).
#include "engine/MonoBehaviour.h"
#include "gamedata/text/Language.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Sprite;
class SpriteAtlas;
} // namespace Engine

class LocalizedSpriteContainer : public Engine::Cloneable<LocalizedSpriteContainer, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(LocalizedSpriteContainer)
    LocalizedSpriteContainer() = default;
    explicit LocalizedSpriteContainer(std::vector<std::string> fileNames,
                                      std::shared_ptr<Engine::SpriteAtlas> merged = nullptr);

    // The atlas language of a language: itself for CHS and CHT, ENU otherwise.
    static Language AtlasLanguage(Language language);

    void Load(Language language);
    // The sprite of that name: from merged when it holds it, else from spriteAtlas; none otherwise.
    std::optional<std::string> GetSprite(std::string_view spriteName) const;
    // The sprite itself, searched the same way; null when neither atlas holds it.
    std::shared_ptr<Engine::Sprite> SpriteObject(std::string_view spriteName) const;

    std::vector<std::string> fileNames;
    std::shared_ptr<Engine::SpriteAtlas> merged;
    std::shared_ptr<Engine::SpriteAtlas> spriteAtlas;

protected:
    void Awake() override;
    void OnDestroy() override;
};
