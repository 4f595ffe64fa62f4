#pragma once
// What the garage's and the wingman screen's requests share: the toast, the add-currency offer of
// the player screen, the server when there is one, the price check of a box panel, and the box
// reveal that waits real time (1 s, then 1.2 s), so it runs at any time scale.
#include <cstdint>
#include <memory>

#include "core/tasks/WaitForRealSeconds.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/ResultCodes.h"
#include "meta/garage/OpenBoxState.h"

namespace Corvane::Zandrel {

class IServerService;
class Payment;

namespace ScreenRequests {

void Toast(int32_t textID);
// The player screen's AddDiamondCommand or AddGoldCommand.
void OfferCurrency(bool diamond);
// The toast of a purchase refused for currency (842, 839 or 840), then the matching offer; other
// results show nothing.
void ShowShortfall(InventoryResult result);
IServerService* Server();
// Whether the mirrored player can pay the price; when not, a gold price toasts 840 and offers gold,
// a diamond price toasts 839 and offers diamonds, any other currency shows nothing.
bool CheckBoxPrice(const Payment& price);

// The reveal after a box reply: Opening with the open trigger, then Opened with the reward panel.
template <class Screen> Engine::Routine DelayShowRewardDetail(Engine::Ref<Screen> owner)
{
    co_yield std::make_shared<WaitForRealSeconds>(1.0f);
    if (!owner) co_return;
    owner->SetBoxState(OpenBoxState::Opening);
    if (owner->OpenBoxTrigger()) owner->OpenBoxTrigger()->SetTrigger();
    owner->SetOnOpeningBoxAnim(true);
    co_yield std::make_shared<WaitForRealSeconds>(1.2f);
    if (!owner) co_return;
    owner->SetBoxState(OpenBoxState::Opened);
    owner->SetShowBoxReward(true);
}

} // namespace ScreenRequests
} // namespace Corvane::Zandrel
