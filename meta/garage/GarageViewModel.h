/*
 * Gives the garage views one object to bind to: the getters and setters are the targets of the
 * property table, and the setters pass their changes on to bindings. The box setters and
 * OpenBoxTrigger are also called by the shared reveal routine, so they have to stay public under
 * these names. Commands and the research model are null until Start has run, while the two
 * triggers exist from construction.
 */
#pragma once
// The garage (binding source "GarageViewModel", screen state "GarageMessageBox"): three tabs (the
// cars, car research, the colours), the research tab's car box opened on "CarBoxMenu" and revealed
// after 1 s and 1.2 s of real time on the car that got the fragments, and the way to the home
// garage building's up-level box. The tab last shown stays when the garage is closed and reopened.
#include <cstdint>
#include <memory>

#include "databinding/BindableComponent.h"
#include "engine/Event.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/ResultCodes.h"
#include "meta/garage/OpenBoxState.h"

namespace Corvane::DataBinding {
// Forward declarations are enough because these types are held only through shared_ptr here, which
// keeps their headers out of this one.
class AnimatorTrigger;
class RelayCommand;
} // namespace Corvane::DataBinding

namespace Corvane::Zandrel {

class CarResearchItemModel;
class CharacterItemModel;
class RewardReplyMessage;

ZANDREL_ENUM(GarageTab, int32_t, (Car, 0)(CarResearch, 1)(Color, 2))

class GarageViewModel : public Engine::Cloneable<GarageViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(GarageViewModel)
    using Command = std::shared_ptr<Corvane::DataBinding::RelayCommand>;
    using Trigger = std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>;
    // Start registers the source under BindName and the enter handler under GarageState;
    // OpenCarBoxPanel pushes CarBoxState.
    static constexpr const char* BindName = "GarageViewModel";
    static constexpr const char* GarageState = "GarageMessageBox";
    static constexpr const char* CarBoxState = "CarBoxMenu";

    GarageViewModel();
    GarageViewModel(const GarageViewModel& other);
    ~GarageViewModel() override;

    static Engine::Ref<GarageViewModel> Instance();

    void OpenTab(GarageTab tab);
    // Returns without opening anything when the price cannot be paid, apart from what the price
    // check itself shows.
    void OpenCarBoxPanel(GachaboxType type);
    void OnEnterGarage();

    bool EnableCarTab() const { return enableCarTab; }
    bool EnableCarResearchTab() const { return enableCarResearchTab; }
    bool EnableColorTab() const { return enableColorTab; }
    // Bound as "CarResearchItemModel".
    const std::shared_ptr<CarResearchItemModel>& ResearchItemModel() const { return research; }
    // The type that the next OpenBoxCommand sends to the server.
    GachaboxType OpenGachaboxType() const { return openGachaboxType; }
    void SetOpenGachaboxType(GachaboxType value);
    // Turns true together with the Opening phase and stays true until the panel is opened again.
    bool OnOpeningBoxAnim() const { return onOpeningBoxAnim; }
    void SetOnOpeningBoxAnim(bool value);
    // Turns true with the Opened phase, 1 + 1.2 = 2.2 s after a successful reply, and goes back to
    // false when the panel is next opened.
    bool ShowBoxReward() const { return showBoxReward; }
    void SetShowBoxReward(bool value);
    bool ShowBoxModel() const { return showBoxModel; }
    void SetShowBoxModel(bool value);
    OpenBoxState BoxState() const { return boxState; }
    void SetBoxState(OpenBoxState value);
    const Trigger& OpenBoxTrigger() const { return openBoxTrigger; }
    const Trigger& PreOpenTrigger() const { return preOpenTrigger; }
    // Null until the first successful box reply; after that it keeps the last rewarded car, since
    // nothing here clears it.
    const std::shared_ptr<CharacterItemModel>& BoxRewardModel() const { return boxRewardModel; }
    // Returned by value because it is looked up on each call; null when there is no
    // CharacterViewModel.
    std::shared_ptr<CharacterItemModel> CurSelectCharacter() const;

    const Command& CarCommand() const { return carCommand; }
    const Command& CarResearchCommand() const { return carResearchCommand; }
    const Command& ColorCommand() const { return colorCommand; }
    const Command& OpenBoxCommand() const { return openBoxCommand; }
    const Command& ExitBoxRewardDetailCommand() const { return exitRewardCommand; }
    const Command& OpenHomeGarageUpLevelCommand() const { return openHomeUpLevelCommand; }
    const Command& CloseCommand() const { return closeCommand; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnBoxReply(InventoryResult result, const std::shared_ptr<RewardReplyMessage>& reply);

    // All false until Start opens the first tab; OpenTab is the one place that changes them.
    bool enableCarTab = false, enableCarResearchTab = false, enableColorTab = false;
    std::shared_ptr<CarResearchItemModel> research;
    // A starting value only; OpenCarBoxPanel sets the real type before the box screen is pushed.
    GachaboxType openGachaboxType = GachaboxType::Normal;
    bool onOpeningBoxAnim = false, showBoxReward = false, showBoxModel = false;
    OpenBoxState boxState = OpenBoxState::Idle;
    Trigger openBoxTrigger, preOpenTrigger;
    std::shared_ptr<CharacterItemModel> boxRewardModel;
    Command carCommand, carResearchCommand, colorCommand, openBoxCommand, exitRewardCommand, openHomeUpLevelCommand,
        closeCommand;
    // boxReply lives from a request to its reply, carChanged from Start to OnDestroy.
    Engine::Subscription boxReply, carChanged;
    bool sourceAdded = false;
};

} // namespace Corvane::Zandrel
