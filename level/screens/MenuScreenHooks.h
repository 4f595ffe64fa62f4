#pragma once
// The menu screens a level reaches, each found through a lookup that the menu layer installs. An
// empty lookup, or one that answers null, means the screen is not there: no ad offer (the caller
// shows its own "not enough" toast), no ad-reward message. Callers use the answer at once and never
// keep it across frames.
#include <cstdint>
#include <functional>

#include "gamedata/model/Enums.h"

// The rewarded-ad offer for a missing currency (the menu's ad screen).
class IAdShopOffer {
public:
    virtual ~IAdShopOffer() = default;
    // Prepares the offer's reward list and answers whether the offer can be made now (the categories
    // FreeDiamond, FreeStamina, FreeGold and FreeTicket whose ad can still be viewed). Opens no panel.
    virtual bool PopAdShopView(Corvane::Zandrel::AdCategory category, int64_t deltaCurrency) = 0;
};

// The level's ad-reward message.
class IAdRewardMessage {
public:
    virtual ~IAdRewardMessage() = default;
    virtual void ShowAdRewardMessage() = 0;
};

std::function<IAdShopOffer*()>& AdShopOfferLookup();
IAdShopOffer* FindAdShopOffer();
std::function<IAdRewardMessage*()>& AdRewardMessageLookup();
IAdRewardMessage* FindAdRewardMessage();
