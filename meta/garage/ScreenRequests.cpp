/*
 * Turns refused or unaffordable purchases into a toast followed by the player screen's
 * add-currency command, and gives callers the server. ShowShortfall works from a reply after a
 * request, CheckBoxPrice before one is made; both go through Toast and OfferCurrency.
 */
#include "meta/garage/ScreenRequests.h"

#include "client/mirrors/PlayerCharacter.h"
#include "databinding/RelayCommand.h"
#include "gamedata/model/Payment.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "meta/menu/InstanceManager.h"
#include "meta/menu/PlayerViewModel.h"
#include "server/clientservice/ClientService.h"
#include "ui/shell/ToastController.h"

namespace Corvane::Zandrel::ScreenRequests {

void Toast(int32_t textID)
{
    // An id without a text gives an empty toast.
    if (auto toasts = ToastController::Instance()) toasts->Show(Localization::Instance().Get(textID).value_or(""));
}

void OfferCurrency(bool diamond)
{
    const auto registry = InstanceManager::Instance();
    if (!registry || !registry->playerViewModel) return;
    const auto& command =
        diamond ? registry->playerViewModel->AddDiamondCommand() : registry->playerViewModel->AddGoldCommand();
    // The player screen's command may still be null, in which case nothing is offered.
    if (command) command->Execute();
}

void ShowShortfall(InventoryResult result)
{
    switch (result) {
    // The general currency shortfall has its own text but shares the gold offer.
    case InventoryResult::NotEnoughCurrency:
        Toast(TranslationID::Store_NotEnoughCurrency);
        OfferCurrency(false);
        break;
    case InventoryResult::NotEnoughDiamond:
        Toast(TranslationID::Store_NotEnoughDiamond);
        OfferCurrency(true);
        break;
    case InventoryResult::NotEnoughGold:
        Toast(TranslationID::Store_NotEnoughGold);
        OfferCurrency(false);
        break;
    default: break;
    }
}

IServerService* Server()
{
    // Null means no server service is present, so callers test the pointer before sending.
    auto& client = ClientService::Instance();
    return client.HasServerService() ? &client.ServerService() : nullptr;
}

bool CheckBoxPrice(const Payment& price)
{
    if (PlayerCharacter::Instance().CheckCurrencyEnough(price.Currency, price.Price)) return true;
    if (price.Currency == CurrencyType::Gold) {
        Toast(TranslationID::Store_NotEnoughGold);
        OfferCurrency(false);
    } else if (price.Currency == CurrencyType::Diamond) {
        Toast(TranslationID::Store_NotEnoughDiamond);
        OfferCurrency(true);
    }
    // Reached for every unaffordable price, including currencies that showed no toast.
    return false;
}

} // namespace Corvane::Zandrel::ScreenRequests
