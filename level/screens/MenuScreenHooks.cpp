#include "level/screens/MenuScreenHooks.h"

std::function<IAdShopOffer*()>& AdShopOfferLookup()
{
    static std::function<IAdShopOffer*()> lookup;
    return lookup;
}

IAdShopOffer* FindAdShopOffer()
{
    const auto& lookup = AdShopOfferLookup();
    return lookup ? lookup() : nullptr;
}

std::function<IAdRewardMessage*()>& AdRewardMessageLookup()
{
    static std::function<IAdRewardMessage*()> lookup;
    return lookup;
}

IAdRewardMessage* FindAdRewardMessage()
{
    const auto& lookup = AdRewardMessageLookup();
    return lookup ? lookup() : nullptr;
}
