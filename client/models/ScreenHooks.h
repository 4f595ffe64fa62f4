#pragma once
// ScreenHooks: the one way an item model reaches a screen. The screens' layer installs a set of
// slots; a model calls a slot through Call, which does nothing while no set (or no such slot) is
// installed, so models work the same without any screen.
//
//   ScreenHooks hooks;
//   hooks.someSlot = [](const std::string& id) { ... };
//   ScreenHooks::Install(std::make_shared<ScreenHooks>(std::move(hooks)));
//   ScreenHooks::Call(&ScreenHooks::someSlot, id);
//
// A slot is a std::function member; each screen that needs one adds it here.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Zandrel {

class Reward;
class WingmanItemModel;

struct ScreenHooks {
    // A car's level or break-through count changed: the car screen announces "CanBreakThrough".
    std::function<void()> carCanBreakThroughChanged;
    // The home screen: choose a building by its kind (0 none), open or close the up-level box.
    std::function<void(int32_t)> homeChooseBuild;
    std::function<void(bool)> homeSwitchUpLevelPanel;
    // The home screen's building of a kind (0 none): its BaseProfitRatio.
    std::function<float(int32_t)> homeBaseProfitRatio;
    // The market's sell box was closed: the tutorial hears of it.
    std::function<void()> homeMarketSellClosed;
    // The player is short of gold or diamonds: the player screen offers more.
    std::function<void()> addGold;
    std::function<void()> addDiamond;
    // The radar station opened the chooser for its current dispatch mission: the screens staff it.
    std::function<void()> dispatchStaff;
    // The wingman screen's model of a wingman id; null when it has none.
    std::function<std::shared_ptr<WingmanItemModel>(const std::string&)> wingmanItemModel;
    // The confirmation box listing granted rewards; its Yes flies them and closes it.
    std::function<void(const std::vector<Reward>&)> rewardConfirm;

    // The installed set; null when none is installed.
    static const ScreenHooks* Installed() { return Holder().get(); }
    // Installs a set (null removes it).
    static void Install(std::shared_ptr<const ScreenHooks> hooks) { Holder() = std::move(hooks); }
    // Calls the slot of the installed set; skipped without a set or with the slot empty.
    template <class F, class... Args> static void Call(F ScreenHooks::*slot, Args&&... args)
    {
        const auto hooks = Holder();
        if (hooks && (*hooks).*slot) ((*hooks).*slot)(std::forward<Args>(args)...);
    }

    // Asks the slot of the installed set for a value; empty without a set or with the slot empty.
    template <class R, class... P, class... Args>
    static std::optional<R> Ask(std::function<R(P...)> ScreenHooks::*slot, Args&&... args)
    {
        const auto hooks = Holder();
        if (hooks && (*hooks).*slot) return ((*hooks).*slot)(std::forward<Args>(args)...);
        return std::nullopt;
    }

private:
    static std::shared_ptr<const ScreenHooks>& Holder()
    {
        static std::shared_ptr<const ScreenHooks> hooks;
        return hooks;
    }
};

} // namespace Corvane::Zandrel
