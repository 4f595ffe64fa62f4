#pragma once
// GameTutorialManager (binding source "GameTutorialManager"): the director of the guided tutorial.
// One object, kept across scene loads, serves the start-up, menu and level scenes. It holds the
// tutorial script (tutorialStateConfig); screens and level objects report the points the player
// reaches (AchiveStage, AchiveStep), and the director queues the steps of a stage, shows each one
// as an overlay, pauses the game while it shows and moves on when the player continues. A saving
// step sends its bit to the server so that after a restart its stage resumes after it.
//
// It stands behind the three interfaces of the layers below: the menus' ITutorialManager, the
// server's ITutorialDirector and the level's ITutorialStepDirector. It installs all three when it
// wakes and removes them when it is disabled.
//
// Saving: requests are answered in a later frame, so bits sent and not yet confirmed are kept
// apart (pendingFlag) and go with every later request; a reply clears the pending bits it holds.
// A step that shows nothing (a missing or skipped button, a hollow without target, a message
// without panel) applies no pause, so the game never stands still with nothing to tap.
//
// Buttons register when they start, so the buttons of a panel that opens in the same frame as the
// step (the garage's tabs, the car box) are not there yet: a Button step whose button is missing
// waits for it and shows it in the Update of the frame it registers in, once the whole panel has
// started (lifting it while its panel starts would part its child widgets from their data). An
// optional one gives up after ButtonWaitFrames frames without it and ends as a missing optional
// button does.
//
// A button on a tab that is not shown (its TutorialButton names the tab's switch, tabButton) is
// shown first: the director clicks the switch as a tap would, so the screen's own view model opens
// the tab. A screen's enter action runs before its panel shows, and a panel's components start in
// the frame after it shows, so the click comes in the frame after the switch has shown. A button
// hidden with its tab after it registered is then lifted at once; one that never started registers
// in the next frame and is lifted then. Either way an optional step's wait covers it.
//
// A button on a page of a paged scroll view (one car of the garage's carousel) that is not the page
// shown would be lifted where no finger reaches it: once the view has shown (and started), the
// director first turns it to that page, with the view's own page events (which select what the
// page shows, as a swipe would), and lifts the button in the next frame. A view that is moving
// under a finger comes to rest first; that wait has no time limit.
//
// A button is lifted, and a hollow placed, where the player sees its target: the canvases' layouts
// are brought up to date first (the entries a list made in this frame are placed only in the canvas
// pass, so before it they stand where their template stood), and a target scrolled out of a scroll
// view's viewport is scrolled into it, as far as the list's ends allow.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tasks/Timer.h"
#include "databinding/BindableComponent.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "gamedata/model/ResultCodes.h"
#include "level/input/TutorialStepDirector.h"
#include "meta/tutorial/ITutorialManager.h"
#include "meta/tutorial/TutorialGuideStage.h"
#include "meta/tutorial/TutorialItems.h"
#include "server/rules/ITutorialDirector.h"

namespace Engine {
class Button;
class Camera;
class GameObject;
class HorizontalScrollSnap;
class RectTransform;
class Transform;
} // namespace Engine

namespace Corvane::DataBinding {
class RelayCommand;
}

namespace Corvane::Zandrel {

class TutorialAlphaRaycastImage;

class GameTutorialManager : public Corvane::DataBinding::BindableComponent,
                            public ITutorialManager,
                            public ITutorialDirector,
                            public ITutorialStepDirector {
public:
    ZANDREL_OBJECT(GameTutorialManager)
    static constexpr const char* BindName = "GameTutorialManager";
    // The render layer a lifted button is drawn on.
    static constexpr const char* TutorialLayer = "Tutorial";

    GameTutorialManager();
    ~GameTutorialManager() override;

    // The living director; the loaded scenes are searched once when none was stored.
    static Engine::Ref<GameTutorialManager> Instance();
    // Forgets the director and the search (a new run of the engine).
    static void ResetInstance();

    // Scene settings.
    bool enableDebug = false;
    // The script: set before the director runs, or through ResetScript.
    std::vector<TutorialGuideStage> tutorialStateConfig;
    Engine::Ref<Engine::Transform> buttonNode;
    Engine::Ref<Engine::GameObject> imagePanel;
    Engine::Ref<Engine::Camera> renderCamera;
    Engine::Ref<Engine::RectTransform> canvas;
    Engine::Ref<Engine::GameObject> ignoreTouchMask;
    Engine::Ref<TutorialAlphaRaycastImage> circleHollowMask;
    Engine::Ref<TutorialAlphaRaycastImage> rectangleHollowMask;

    // Replaces the script; a running stage is dropped (nothing of it is saved) and its overlay closed.
    void ResetScript(std::vector<TutorialGuideStage> script);

    // The saved bits as last confirmed by the server.
    uint32_t tutorialFlag = 0;

    // ITutorialManager
    void AchiveStage(GuideStageConfig type) override;
    void AchiveStep(GuideStepConfig type) override;
    void ContinueStep(ButtonConfig type) override;
    void PutButtonToDic(ButtonConfig type, ITutorialButtonItem& button) override;
    void RemoveButtonFromDic(ButtonConfig type) override;
    bool HoldsButton(ButtonConfig type, const ITutorialButtonItem& button) const override;
    void RegisterDisplayObject(DisplayObjectConfig type, ITutorialDisplayObject& object) override;
    void UnRegisterDisplayObject(DisplayObjectConfig type) override;
    void PutModelToDic(TutorialModelConfig type, ITutorialModel& model) override;
    void RemoveModelFromDic(TutorialModelConfig type) override;
    void PutMaskHollowToDic(MaskHollowObjectConfig type, ITutorialMaskHollowObj& hollow) override;
    void RemoveMaskHollowFromDic(MaskHollowObjectConfig type) override;
    bool InTutorialStep() const override { return inTutorialStep; }
    GuideStageConfig CurrentTutorialStage() const override;

    // Ends the current step only when it is a ModelPosition step with that trigger.
    void ContinueStep(GuideStepConfig type);
    // Time scale 1 and 0 (for controls and animation events of the overlay).
    void EnableGameState();
    void PauseGameState();

    // ITutorialDirector
    uint32_t TutorialFlag() const override { return tutorialFlag; }
    void SetTutorialFlag(uint32_t flag) override { tutorialFlag = flag; }
    // ITutorialStepDirector
    Engine::Event<bool>& InTutorialStepCallBack() override { return ITutorialManager::InTutorialStepCallBack; }
    // Hands the rival to the overlay's car highlight, when one is in the scene.
    void SetLeaderboardCar(Engine::Ref<EnemyCar> car) override;

    bool InTutorialStage() const { return inTutorialStage; }
    const TutorialGuideStep* CurrentTutorialStep() const;
    const TutorialGuideStage* CurrentTutorialStageRecord() const { return currentTutorial; }
    const std::string& TuTorialText() const { return tutorialText; }
    const std::string& ImageTutorialName() const { return imageTutorialName; }
    const std::shared_ptr<Corvane::DataBinding::RelayCommand>& NextCommand() const { return nextCommand; }
    // Bits sent and not yet confirmed.
    uint32_t PendingFlag() const { return pendingFlag; }
    // How long an optional Button step waits for its button to register before it ends without it.
    static constexpr int32_t ButtonWaitFrames = 30;
    // Whether the head step waits for its button to register.
    bool WaitsForButton() const { return waitingForButton; }
    // Whether the head step waits for its hollow target to register.
    bool WaitsForHollow() const { return waitingForHollow; }
    // The overlay point of a world point seen by camera (the world point of the same viewport
    // point seen by renderCamera); the point itself when either camera is missing.
    Engine::Vector3 TransWorldPoint(Engine::Vector3 position, const Engine::Camera* camera) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetInTutorialStage(bool value);
    void SetInTutorialStep(bool value);
    void SetTuTorialText(std::string text);
    void SetImageTutorialName(std::string name);
    void StartDelay(const TutorialGuideStep& step);
    void DoTutorialStep();
    // How a step's first frame ends: waiting (for its button, tab or page), shown, or over at once.
    enum class StepStart { Waiting, Started, EndsAtOnce };
    // A Button step: its tab or its page first, a button not registered yet waited for, a button
    // that is to be skipped ends an optional step (any other holds); else its view shows.
    StepStart StartButtonStep(const TutorialGuideStep& step, bool& shown);
    // Finds the step's button; false (and waiting) while its tab or page has to show first.
    bool FindShownButton(const TutorialGuideStep& step);
    // The switch to click before pointing at the button of key: the tab switch of a registered
    // button that is hidden, or of an unregistered one (hidden with its tab since it was made).
    Engine::Ref<Engine::Button> TabOf(ButtonConfig key, const Engine::Ref<ITutorialButtonItem>& registered) const;
    // The paged scroll view whose page holds the button's view node, and that page (none: no view).
    static Engine::Ref<Engine::HorizontalScrollSnap> PageOf(const ITutorialButtonItem& button, int32_t& page);
    // Turns the pending view to its page once it has shown; then shows the head step again.
    void UpdatePendingPage();
    void EnableTextView(const TutorialGuideStep& step, Engine::Vector3 anchor);
    void DisableTextView();
    bool EnableButtonView(const TutorialGuideStep& step);
    void DisabaleButtonView();
    void EnableHintObjectView(const TutorialGuideStep& step, Engine::Vector3 anchor);
    void DisableHintObjView();
    void DisabaleModelHintView();
    bool EnableMaskHollowView(const TutorialGuideStep& step);
    void UpdateModelHint();
    void EndStep();
    void OnSetTriggerTutorialState(TutorialResult result, uint32_t triggerState);
    void Install();
    void Uninstall();

    Timer timer;
    bool delayTimeFlag = false;
    const TutorialGuideStage* currentTutorial = nullptr;
    std::deque<const TutorialGuideStep*> tutorialSteps;
    std::map<ButtonConfig, Engine::Ref<ITutorialButtonItem>> buttonDic;
    std::map<DisplayObjectConfig, std::vector<TutorialDisplayObjectConfig>> displayObjectDic;
    std::map<TutorialModelConfig, Engine::Ref<ITutorialModel>> modelDic;
    std::map<MaskHollowObjectConfig, Engine::Ref<ITutorialMaskHollowObj>> maskHollowObjDic;
    Engine::Ref<Engine::Transform> buttonPreParent;
    Engine::Vector3 buttonPrePosation;
    int32_t buttonPreLayer = 0;
    int32_t nodeSiblingIndex = 0;
    Engine::Ref<ITutorialButtonItem> tutorialButton;
    Engine::Ref<Engine::Transform> liftedNode;
    Engine::Ref<ITutorialModel> tutorialModel;
    Engine::Ref<Engine::GameObject> preHintObject;
    Engine::Ref<Engine::GameObject> preMessageObject;
    std::array<Engine::Vector3, 4> hollowWorldCorner{};
    uint32_t pendingFlag = 0;
    // The head Button step waits for its button; an optional one for buttonWaitFrames more frames.
    bool waitingForButton = false;
    int32_t buttonWaitFrames = 0;
    // The head MaskHollow step waits for its target to register (a list entry registers once its
    // value is bound, which can be frames after the step began).
    bool waitingForHollow = false;
    // The tab switch to click once its screen shows (the head step waits for it), and whether it
    // was shown in the frame before.
    Engine::Ref<Engine::Button> pendingTab;
    bool pendingTabShown = false;
    // The paged view to bring to the head step's button's page first (the step waits for it).
    Engine::Ref<Engine::HorizontalScrollSnap> pendingPageView;
    int32_t pendingPage = -1;
    // The view has shown for a frame (so it has started); the director has turned it to the page.
    bool pendingPageShown = false;
    bool pendingPageAsked = false;
    std::string tutorialText;
    std::string imageTutorialName;
    std::shared_ptr<Corvane::DataBinding::RelayCommand> nextCommand;
    bool inTutorialStage = false;
    bool inTutorialStep = false;
    bool installed = false;
    bool sourceAdded = false;
    Engine::Subscription replySubscription;
    std::vector<Engine::Subscription> overlayControls;
};

} // namespace Corvane::Zandrel
