/*
 * Joins the save texts of player, inventory and state in this fixed order, so member order and
 * number format count towards the digest too.
 */
#include "gamedata/model/DocumentHash.h"

#include "core/util/HashUtility.h"
#include "gamedata/model/DocumentJson.h"

namespace Corvane::Zandrel {

std::string DocumentHash::Of(const Player& player, const Inventory& inventory, const State& state)
{
    std::string text = DocumentJson::ToJson(player);
    text += '\n';
    text += DocumentJson::ToJson(inventory);
    text += '\n';
    text += DocumentJson::ToJson(state);
    text += '\n';
    return HashUtility::GetMD5Hash(text);
}

} // namespace Corvane::Zandrel
