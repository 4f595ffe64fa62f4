/*
 * Puts materials on enemy car renderers, by the player's selected car id in one component and by
 * chance in the other. The reflection blocks register the fields as settings, and Start and
 * OnEnable only read them. Both set the shared material, so on one renderer the later call wins.
 */
#include "level/enemies/EnemyCarAppearance.h"

#include "client/mirrors/PlayerCharacter.h"
#include "core/util/ArrayExtention.h"
#include "engine/GameObject.h"
#include "engine/reflection/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "gamedata/model/PlayerMessage.h"
#include "level/carvisual/IAppearanceItem.h"

ZANDREL_REFLECT_STRUCT(EnemyCarAppearanceWithCharacter::MaterialConfig)
{
    using S = EnemyCarAppearanceWithCharacter::MaterialConfig;
    setting("RequireCharacterID", &S::RequireCharacterID);
    setting("material", &S::material);
}
ZANDREL_REFLECT(EnemyCarAppearanceWithCharacter, Engine::MonoBehaviour)
{
    setting("materialConfig", &EnemyCarAppearanceWithCharacter::materialConfig);
}
ZANDREL_REFLECT(RandomAppearanceCar, Engine::MonoBehaviour)
{
    setting("appearanceRenderer", &RandomAppearanceCar::appearanceRenderer);
    setting("appearanceMaterials", &RandomAppearanceCar::appearanceMaterials);
}

void EnemyCarAppearanceWithCharacter::Start()
{
    const auto& message = Corvane::Zandrel::PlayerCharacter::Instance().PlayerMsg();
    if (!message) return;
    // Without a selection the id is empty and matches only an entry whose RequireCharacterID is
    // empty too.
    const std::string selected = message->SelectedCharacter().value_or(std::string());
    auto item = gameObject().GetComponent<IAppearanceItem>();
    if (!item) return;
    auto renderer = item->AppearanceRenderer();
    if (!renderer) return;
    for (const auto& entry : materialConfig) {
        if (entry.RequireCharacterID != selected) continue;
        renderer->SetSharedMaterial(entry.material);
        return;
    }
}

void RandomAppearanceCar::OnEnable()
{
    // The empty list is ruled out before the draw, which needs at least one element; the renderer
    // then keeps its current material.
    if (!appearanceRenderer || appearanceMaterials.empty()) return;
    appearanceRenderer->SetSharedMaterial(ArrayExtention::RandomObject(appearanceMaterials));
}
