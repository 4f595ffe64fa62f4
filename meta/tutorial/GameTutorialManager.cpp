/*
 * Runs the tutorial script as a queue of steps: AchiveStage chooses a stage and loads its
 * unfinished steps, AchiveStep starts one, DoTutorialStep shows it, and EndStep closes it, sends
 * its progress bit and moves on. Scene objects register under config keys; a step whose button or
 * hollow target is absent leaves a waiting flag that Update polls. Clicks and taps come back
 * through ContinueStep, which also lifts the pause. The stage and the queue are plain pointers
 * into tutorialStateConfig, so they must be emptied before the script is replaced.
 */
#include "meta/tutorial/GameTutorialManager.h"

#include "databinding/BindUtility.h"
#include "databinding/RelayCommand.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "gamedata/text/Localization.h"
#include "level/enemies/EnemyCar.h"
#include "meta/tutorial/TutorialAlphaRaycastImage.h"
#include "meta/tutorial/TutorialButton.h"
#include "meta/tutorial/TutorialCombineAnimator.h"
#include "meta/tutorial/TutorialHintConfig.h"
#include "meta/tutorial/TutorialMaskHollowBase.h"
#include "server/clientservice/ClientService.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

// Besides the bound properties, the two methods that set the time scale are published by name.
ZANDREL_REFLECT(Corvane::Zandrel::GameTutorialManager, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::GameTutorialManager;
    setting("enableDebug", &C::enableDebug);
    prop("TuTorialText", &C::TuTorialText);
    prop("ImageTutorialName", &C::ImageTutorialName);
    prop("NextCommand", &C::NextCommand);
    prop("InTutorialStage", &C::InTutorialStage);
    method("EnableGameState", &C::EnableGameState);
    method("PauseGameState", &C::PauseGameState);
}

namespace Corvane::Zandrel {

namespace {

// Adds an action to a one-shot click action, after what it already holds.
void AddOneShot(std::function<void()>& slot, std::function<void()> action)
{
    if (!slot) {
        slot = std::move(action);
        return;
    }
    // The action held so far is moved into the new function before the slot is overwritten, so
    // neither is lost and the older one runs first.
    slot = [first = std::move(slot), second = std::move(action)] {
        first();
        second();
    };
}

void SetActiveIfDiffers(const Engine::Ref<Engine::GameObject>& go, bool active)
{
    // Accepts an empty reference, and skips the call when the state already fits. That matters for
    // the model hint, which comes through here each frame.
    if (go && go->activeSelf() != active) go->SetActive(active);
}

// The world box of a rectangle node (min and max corners).
void WorldBox(const Engine::RectTransform& rect, Engine::Vector3& min, Engine::Vector3& max)
{
    std::array<Engine::Vector3, 4> c{};
    rect.GetWorldCorners(c);
    // Starts from a real corner rather than from zero, which would stretch the box to the origin.
    // The minimum and maximum over the corners also cover a rotated rectangle; z is left at the
    // first corner's value.
    min = max = c[0];
    for (const auto& p : c) {
        min = Engine::Vector3(std::min(min.x, p.x), std::min(min.y, p.y), min.z);
        max = Engine::Vector3(std::max(max.x, p.x), std::max(max.y, p.y), max.z);
    }
}

// How far to move a span [lo, hi] so that it lies in [viewLo, viewHi] (centred when it is larger).
float IntoSpan(float lo, float hi, float viewLo, float viewHi)
{
    // A node spanning 0 to 300 in a view from 0 to 100 moves by 50 - 150 = -100, which puts the
    // two centres together.
    if (hi - lo > viewHi - viewLo) return (viewLo + viewHi) * 0.5f - (lo + hi) * 0.5f;
    // From here on the span fits, so at most one of the two sides can stick out. A span of 120 to
    // 180 in a view of 0 to 150 moves by -30.
    if (lo < viewLo) return viewLo - lo;
    if (hi > viewHi) return viewHi - hi;
    return 0.0f;
}

// Brings a node where the player sees it: the canvases' layouts are brought up to date (entries a
// list made in this frame are placed only in the canvas pass), then every scroll view the node is
// scrolled in (not a paged one: that turns by its pages) moves its content, as far as its ends
// allow, until the node lies inside its viewport; any motion it had stops.
void BringIntoView(Engine::Transform& node)
{
    Engine::Canvas::ForceUpdateCanvases();
    auto* rect = dynamic_cast<Engine::RectTransform*>(&node);
    // A node that is no rectangle gets the layout pass above and nothing more.
    if (!rect) return;
    bool moved = false;
    // Climbs from the innermost scroll view outwards. The boxes are measured again on each round,
    // so an outer view reacts to where the inner one has just put the node.
    for (Engine::Transform* t = node.parent(); t; t = t->parent()) {
        const auto scroll = t->gameObject().GetComponent<Engine::ScrollRect>();
        if (!scroll || !scroll->isActiveAndEnabled() || !scroll->content ||
            t->gameObject().GetComponent<Engine::HorizontalScrollSnap>())
            continue;
        Engine::RectTransform& content = *scroll->content;
        // Something may sit inside the scroll view but outside its content, as a fixed header
        // does; moving the content would not move it.
        if (&content != &node && !node.IsChildOf(content)) continue;
        Engine::Vector3 min, max, viewMin, viewMax;
        WorldBox(*rect, min, max);
        WorldBox(scroll->viewRect(), viewMin, viewMax);
        // An axis the view does not scroll keeps the offset 0, even when the node sticks out
        // there.
        const Engine::Vector3 by(scroll->horizontal ? IntoSpan(min.x, max.x, viewMin.x, viewMax.x) : 0.0f,
                                 scroll->vertical ? IntoSpan(min.y, max.y, viewMin.y, viewMax.y) : 0.0f, 0.0f);
        if (by.x == 0.0f && by.y == 0.0f) continue;
        content.SetPosition(content.position() + by);
        if (scroll->movementType != Engine::ScrollRect::MovementType::Unrestricted) {
            // Not past the list's ends.
            const Engine::Vector2 at = scroll->normalizedPosition();
            // Written only when outside the range: a position of 1.2 goes back to 1, while one
            // inside keeps the exact offset just computed.
            if (at.x < 0.0f || at.x > 1.0f) scroll->SetHorizontalNormalizedPosition(std::clamp(at.x, 0.0f, 1.0f));
            if (at.y < 0.0f || at.y > 1.0f) scroll->SetVerticalNormalizedPosition(std::clamp(at.y, 0.0f, 1.0f));
        }
        scroll->StopMovement();
        moved = true;
    }
    // A second layout pass, so that positions read by the caller belong to the moved content.
    if (moved) Engine::Canvas::ForceUpdateCanvases();
}

} // namespace

GameTutorialManager::GameTutorialManager() = default;

GameTutorialManager::~GameTutorialManager()
{
    // Covers destruction without a preceding OnDisable: the interfaces hold this object without
    // owning it and would otherwise point at freed memory. After an OnDisable it returns at once.
    Uninstall();
}

Engine::Ref<GameTutorialManager> GameTutorialManager::Instance()
{
    return Engine::SceneInstance<GameTutorialManager>::Get({.searchOnce = true});
}

void GameTutorialManager::ResetInstance()
{
    Engine::SceneInstance<GameTutorialManager>::Forget();
}

void GameTutorialManager::Install()
{
    if (installed) return;
    installed = true;
    // The director is owned by its scene: the interfaces hold it without owning it.
    ITutorialManager::Install(std::shared_ptr<ITutorialManager>(static_cast<ITutorialManager*>(this), [](auto*) {}));
    ITutorialDirector::Install(std::shared_ptr<ITutorialDirector>(static_cast<ITutorialDirector*>(this), [](auto*) {}));
    // The lookup asks for the instance on each call instead of capturing this, so it gives null
    // rather than an old pointer once no director is registered.
    TutorialStepDirectorLookup() = []() -> ITutorialStepDirector* {
        auto director = GameTutorialManager::Instance();
        return director.Get();
    };
}

void GameTutorialManager::Uninstall()
{
    if (!installed) return;
    installed = false;
    // Clears the entry only while it still names this director; another one may have taken the
    // place since, and must stay.
    if (ITutorialManager::Current() == static_cast<ITutorialManager*>(this)) ITutorialManager::Install(nullptr);
    if (ITutorialDirector::Current() == static_cast<ITutorialDirector*>(this)) ITutorialDirector::Install(nullptr);
    TutorialStepDirectorLookup() = nullptr;
}

void GameTutorialManager::Awake()
{
    Engine::SceneInstance<GameTutorialManager>::Register(this);
    Engine::Object::DontDestroyOnLoad(&gameObject());
    // Comes after the registration above, because the step lookup it installs finds the director
    // through Instance().
    Install();
}

void GameTutorialManager::Start()
{
    // The masks draw with copies of their materials, so the shared ones are never changed.
    for (const auto& mask : {circleHollowMask, rectangleHollowMask})
        if (mask) mask->SetMaterial(std::make_shared<Engine::Material>(*mask->material()));
    // The argument has no effect: this overload of ContinueStep ends whatever step is at the head.
    nextCommand = std::make_shared<Corvane::DataBinding::RelayCommand>([this] { ContinueStep(ButtonConfig::None); });
    // The image panel and the darkening images continue their steps with a tap.
    overlayControls.clear();
    // Empty references are skipped. The subscriptions are collected in overlayControls, whose
    // clearing in OnDestroy ends them.
    const auto wire = [this](Engine::Ref<Engine::Button> button) {
        if (button)
            overlayControls.push_back(button->onClick.Subscribe([this] {
                if (nextCommand) nextCommand->Execute();
            }));
    };
    if (imagePanel) wire(imagePanel->GetComponent<Engine::Button>());
    if (circleHollowMask) wire(circleHollowMask->NextButton());
    if (rectangleHollowMask) wire(rectangleHollowMask->NextButton());
    replySubscription = ClientService::Instance().ReplySetTriggerTutorialStateEvent.Subscribe(
        [this](TutorialResult result, uint32_t triggerState) { OnSetTriggerTutorialState(result, triggerState); });
    // Published after nextCommand exists, so that a binding does not read an empty command first.
    BindUtility::AddSource(*this, BindName);
    sourceAdded = true;
}

void GameTutorialManager::OnDisable()
{
    Engine::SceneInstance<GameTutorialManager>::Unregister(this);
    Uninstall();
}

void GameTutorialManager::OnDestroy()
{
    // Both kinds of subscription call back into this object, so they have to end before it is
    // gone.
    replySubscription.Reset();
    overlayControls.clear();
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

GuideStageConfig GameTutorialManager::CurrentTutorialStage() const
{
    return currentTutorial ? currentTutorial->guideStage : GuideStageConfig::None;
}

// Null when no step is left. The pointer leads into the script and stays valid until ResetScript
// replaces it, even after the step has left the queue.
const TutorialGuideStep* GameTutorialManager::CurrentTutorialStep() const
{
    return tutorialSteps.empty() ? nullptr : tutorialSteps.front();
}

void GameTutorialManager::SetInTutorialStage(bool value)
{
    // Listeners hear only real changes. EndStep relies on this when one stage follows another: the
    // value stays true and nothing is raised.
    if (inTutorialStage == value) return;
    inTutorialStage = value;
    NotifyPropertyChanged("InTutorialStage");
    ITutorialManager::InTutorialStageCallBack.Raise(value);
}

void GameTutorialManager::SetInTutorialStep(bool value)
{
    // Between two steps that follow on each other the value goes to false and back to true, so
    // listeners see each step's end and start.
    if (inTutorialStep == value) return;
    inTutorialStep = value;
    ITutorialManager::InTutorialStepCallBack.Raise(value);
}

void GameTutorialManager::SetTuTorialText(std::string text)
{
    SetProperty(tutorialText, std::move(text), "TuTorialText");
}

void GameTutorialManager::SetImageTutorialName(std::string name)
{
    SetProperty(imageTutorialName, std::move(name), "ImageTutorialName");
}

void GameTutorialManager::EnableGameState()
{
    // Sets the scale to 1 and does not restore an earlier value, so a slow motion in progress ends
    // here as well.
    Engine::Time::SetTimeScale(1.0f);
}

void GameTutorialManager::PauseGameState()
{
    Engine::Time::SetTimeScale(0.0f);
}

Engine::Vector3 GameTutorialManager::TransWorldPoint(Engine::Vector3 position, const Engine::Camera* camera) const
{
    // Without both cameras there is nothing to convert, and the point is returned as it is.
    if (!camera || !renderCamera) return position;
    // Goes through the viewport, which both cameras share as a scale: a point in the middle of the
    // source camera's view, at 0.5 and 0.5, lands in the middle of the overlay camera's.
    return renderCamera->ViewportToWorldPoint(camera->WorldToViewportPoint(position));
}

// ---- stages and steps ----

void GameTutorialManager::ResetScript(std::vector<TutorialGuideStage> script)
{
    if (!tutorialSteps.empty()) {
        // Close what the head step shows, then forget the stage.
        DisabaleButtonView();
        DisableHintObjView();
        DisableTextView();
    }
    // The queue and the stage point into the old script, so they are cleared before the assignment
    // below destroys it. The progress bits in tutorialFlag and pendingFlag are kept.
    tutorialSteps.clear();
    currentTutorial = nullptr;
    tutorialModel = {};
    delayTimeFlag = false;
    waitingForButton = false;
    buttonWaitFrames = 0;
    waitingForHollow = false;
    pendingPageView = {};
    pendingPage = -1;
    pendingPageShown = false;
    pendingPageAsked = false;
    tutorialStateConfig = std::move(script);
    // Raised last, when the new script is in place and the old state is gone, because listeners
    // may call back into this object.
    SetInTutorialStep(false);
    SetInTutorialStage(false);
}

void GameTutorialManager::AchiveStage(GuideStageConfig type)
{
    // A running stage is never replaced; the call then just announces the state again. When
    // several entries have the same type, the first one in the script counts.
    if (!currentTutorial) {
        const TutorialGuideStage* stage = nullptr;
        for (const auto& entry : tutorialStateConfig)
            if (entry.guideStage == type) {
                stage = &entry;
                break;
            }
        if (stage) {
            // Index of the last step known to be saved, or -1 when there is none yet; the stage
            // resumes right behind it.
            int index = -1;
            const auto& steps = stage->guideStepList;
            for (size_t i = 0; i < steps.size(); ++i) {
                // Steps without a save flag do not decide where to resume. In a stage whose saving
                // steps are all done, or that has none, nothing is started.
                if (!steps[i].savaFlag) continue;
                if ((tutorialFlag & static_cast<uint32_t>(steps[i].tutorialFlag)) != 0) {
                    index = static_cast<int>(i);
                    continue;
                }
                currentTutorial = stage;
                tutorialSteps.clear();
                // With the steps A, B (saving), C and D (saving), and B's bit set, index is 1 when
                // D is found unsaved, so the queue becomes C and D. C is shown again even if the
                // player had seen it, as it left no bit.
                for (size_t j = static_cast<size_t>(index + 1); j < steps.size(); ++j)
                    tutorialSteps.push_back(&steps[j]);
                break;
            }
        }
    }
    SetInTutorialStage(currentTutorial != nullptr);
}

void GameTutorialManager::StartDelay(const TutorialGuideStep& step)
{
    // A pausing step's delay counts real time; any other counts game time.
    timer = Timer(step.delayTime, step.enablePauseGame);
    // Update runs the timer only while this flag is set.
    delayTimeFlag = true;
}

void GameTutorialManager::SetLeaderboardCar(Engine::Ref<EnemyCar> car)
{
    if (!car) return;
    // The true includes inactive objects, so a mask that has not been shown yet also learns its
    // car.
    for (const auto& mask : Engine::Object::FindObjectsOfType<TutorialMaskHollow_ShowCar>(true))
        if (mask) mask->SetLeaderboardCar(*car);
}

void GameTutorialManager::AchiveStep(GuideStepConfig type)
{
    if (!currentTutorial || tutorialSteps.empty()) return;
    auto found = std::find_if(tutorialSteps.begin(), tutorialSteps.end(),
                              [type](const TutorialGuideStep* step) { return step->guideStep == type; });
    // A step that is not in the queue is ignored, so triggers may fire at any time without harm to
    // the order.
    if (found == tutorialSteps.end()) return;
    if (found != tutorialSteps.begin()) {
        // A step further back starts only when it is marked forceStep. In a queue of A, B and C,
        // forcing C drops A and B; they do not pass through EndStep, so their bits are not sent.
        if (!(*found)->forceStep) return;
        tutorialSteps.erase(tutorialSteps.begin(), found);
    }
    const TutorialGuideStep& head = *tutorialSteps.front();
    // Goes up for the time of the delay. DoTutorialStep takes it down, so without a delay it is
    // lifted again in this same call.
    if (head.ignoreTouch) SetActiveIfDiffers(ignoreTouchMask, true);
    if (head.useDelayTime) {
        StartDelay(head);
        SetInTutorialStep(true);
        return;
    }
    // Set before the step is shown, because a step may end inside DoTutorialStep. The other way
    // round, the flag would be left true after the step was over.
    SetInTutorialStep(true);
    DoTutorialStep();
}

void GameTutorialManager::Update()
{
    // The sequence below matters: a tab or page is dealt with before the button is looked for, and
    // the give-up count comes after that, so a button found in this frame wins over the timeout.
    UpdateModelHint();
    if (waitingForButton && pendingTab && pendingTab->gameObject().activeInHierarchy()) {
        // The switch's screen shows; its components start in the frame after it showed, so the
        // switch is clicked then.
        if (!pendingTabShown) {
            pendingTabShown = true;
        } else {
            pendingTabShown = false;
            // The reference is emptied before the click runs, so the switch is clicked once and
            // whatever the click sets off already sees no pending tab.
            std::exchange(pendingTab, Engine::Ref<Engine::Button>())->Click();
        }
    }
    if (waitingForButton && pendingPage >= 0) UpdatePendingPage();
    // A registered button is not enough: while a tab or page change is outstanding the step has to
    // wait for that first.
    if (const TutorialGuideStep* head = CurrentTutorialStep(); waitingForButton && !pendingTab && pendingPage < 0 &&
                                                               head && head->tutorialType == TutorialType::Button &&
                                                               buttonDic.count(head->buttonConfig)) {
        // The button it waited for has registered (or its tab has just been shown).
        waitingForButton = false;
        buttonWaitFrames = 0;
        DoTutorialStep();
    }
    if (const TutorialGuideStep* head = CurrentTutorialStep(); waitingForHollow && head &&
                                                               head->tutorialType == TutorialType::MaskHollow &&
                                                               maskHollowObjDic.count(head->hollowObjectConfig)) {
        // The hollow's target has registered.
        waitingForHollow = false;
        DoTutorialStep();
    }
    // A count of 0 means no limit. With 1 left, this frame brings it to 0 and the step gives up.
    if (waitingForButton && buttonWaitFrames > 0 && --buttonWaitFrames == 0) {
        // The optional button never came: the step ends without it.
        waitingForButton = false;
        // Emptied so that no button counts as found for the step being ended.
        tutorialButton = {};
        ContinueStep(ButtonConfig::None);
    }
    if (tutorialSteps.empty() || !delayTimeFlag) return;
    timer.Update();
    if (!timer.IsEnd()) return;
    // Cleared before the step runs: it may end at once and start the next step's delay, which sets
    // the flag again and must not be undone here.
    delayTimeFlag = false;
    DoTutorialStep();
}

void GameTutorialManager::DoTutorialStep()
{
    if (tutorialSteps.empty()) return;
    SetActiveIfDiffers(ignoreTouchMask, false);
    const TutorialGuideStep* step = tutorialSteps.front();
    // Tells whether something came on the screen. The pause at the end depends on it, since a
    // stopped game with nothing to tap could not go on.
    bool shown = false;
    bool endsAtOnce = false;
    switch (step->tutorialType) {
    case TutorialType::Text:
        // The zero anchor is never used: EnableTextView places the panel only for steps of other
        // types.
        EnableTextView(*step, Engine::Vector3());
        shown = static_cast<bool>(step->messageNode);
        break;
    case TutorialType::Button: {
        const StepStart start = StartButtonStep(*step, shown);
        // A waiting step leaves before the pause, so the game runs on until the button can be
        // shown.
        if (start == StepStart::Waiting) return;
        endsAtOnce = start == StepStart::EndsAtOnce;
        break;
    }
    case TutorialType::Image:
        SetImageTutorialName(step->imageName);
        SetActiveIfDiffers(imagePanel, true);
        shown = static_cast<bool>(imagePanel);
        break;
    case TutorialType::DisplayObject: {
        auto it = displayObjectDic.find(step->displayObjecConfig);
        if (it == displayObjectDic.end()) return;
        // RegisterDisplayObject hid these objects; each one gets back the state it had then, so
        // one that had been inactive stays so.
        for (const auto& entry : it->second)
            if (entry.displayObject)
                if (auto node = entry.displayObject->ViewNode()) node->SetActive(entry.defaultState);
        endsAtOnce = true;
        break;
    }
    case TutorialType::ModelPosition: {
        auto it = modelDic.find(step->tutorialModelConfig);
        // Without a registered model this is empty, and UpdateModelHint then does nothing. The
        // step ends through the ContinueStep overload that names it.
        tutorialModel = it != modelDic.end() ? it->second : Engine::Ref<ITutorialModel>();
        return; // the hint follows the model from the next frame on; no pause
    }
    case TutorialType::MaskHollow:
        shown = EnableMaskHollowView(*step);
        // Not registered yet: shown when it registers, with nothing (and no pause) until then.
        waitingForHollow = !shown && !maskHollowObjDic.count(step->hollowObjectConfig);
        if (waitingForHollow) return;
        break;
    case TutorialType::None:
        endsAtOnce = true;
        break;
    }
    if (endsAtOnce) {
        // This may start the next step before it returns, so a row of such steps runs nested
        // within one frame. Nothing after it may rely on the step still being the head.
        ContinueStep(ButtonConfig::None);
        return;
    }
    if (step->enablePauseGame && shown) Engine::Time::SetTimeScale(0.0f);
}

// Looks the button up, then either shows it, keeps the step waiting, or reports that it ends at
// once. shown is written only in the case where the button is really tried.
GameTutorialManager::StepStart GameTutorialManager::StartButtonStep(const TutorialGuideStep& step, bool& shown)
{
    if (!FindShownButton(step)) return StepStart::Waiting;
    // Stays true also when FindShownButton emptied the button because its tab must be switched
    // first; Update then clicks the tab and comes back here.
    waitingForButton = !tutorialButton;
    if (!tutorialButton) {
        // Not registered yet: shown when it registers (PutButtonToDic); an optional step gives up
        // after ButtonWaitFrames, any other waits at the head.
        buttonWaitFrames = step.isOptionalButton ? ButtonWaitFrames : 0;
        return StepStart::Waiting;
    }
    if (tutorialButton->ShouldSkip()) {
        tutorialButton = {};
        // Shows nothing, so it holds nothing either.
        return step.isOptionalButton ? StepStart::EndsAtOnce : StepStart::Waiting;
    }
    shown = EnableButtonView(step);
    return StepStart::Started;
}

// Sets tutorialButton for the step. The result false means a page turn has been arranged with its
// own waiting flags; true means the caller decides, and the button may still be empty.
bool GameTutorialManager::FindShownButton(const TutorialGuideStep& step)
{
    auto it = buttonDic.find(step.buttonConfig);
    tutorialButton = it != buttonDic.end() ? it->second : Engine::Ref<ITutorialButtonItem>();
    // A button on a tab that is not shown: the tab's switch first (once its screen shows).
    if (const auto tab = TabOf(step.buttonConfig, tutorialButton)) {
        // Clicked in a later frame, once its screen has shown (Update).
        pendingTab = tab;
        // The first frame in which the tab is seen active only sets this mark; the click follows
        // in the next one.
        pendingTabShown = false;
        tutorialButton = {};
    }
    // A button on a page that is not shown: the view turns to that page first (Update).
    int32_t page = -1;
    // Once a turn has been asked for, the page is not checked again, so a view that cannot reach
    // the page does not cause one turn after another.
    if (const auto view = tutorialButton && !pendingPageAsked ? PageOf(*tutorialButton, page)
                                                              : Engine::Ref<Engine::HorizontalScrollSnap>();
        view && (view->CurrentPage() != page || view->isMoving())) {
        pendingPageView = view;
        pendingPage = page;
        pendingPageShown = false;
        tutorialButton = {};
        // The caller returns at once on false, so the waiting flag is set here. The count of 0
        // keeps an optional step from giving up while the page turns.
        waitingForButton = true;
        buttonWaitFrames = 0;
        return false;
    }
    return true;
}

Engine::Ref<Engine::Button> GameTutorialManager::TabOf(ButtonConfig key,
                                                       const Engine::Ref<ITutorialButtonItem>& registered) const
{
    if (registered) {
        // Only a TutorialButton knows a tab switch; for another kind of item the result is empty.
        const auto* plain = dynamic_cast<const TutorialButton*>(registered.Get());
        const auto node = registered->ViewNode();
        // The switch is needed just while the button is hidden. For a visible one, or one whose
        // node is gone, the code falls to the empty result.
        if (plain && node && !node->gameObject().activeInHierarchy()) return plain->tabButton;
        return {};
    }
    // Not registered: a button hidden with its tab has not started yet.
    for (const auto& button : Engine::Object::FindObjectsOfType<TutorialButton>(true))
        if (button && button->stepType == key && button->tabButton) return button->tabButton;
    return {};
}

// Finds the paged view a button lies in. The page is the ancestor that is a direct child of the
// view's content, and its sibling index is the page number: a button somewhere inside the third
// child gives 2. Without such a view, page stays -1 and the result is empty.
Engine::Ref<Engine::HorizontalScrollSnap> GameTutorialManager::PageOf(const ITutorialButtonItem& button, int32_t& page)
{
    page = -1;
    const auto node = button.ViewNode();
    if (!node) return {};
    for (const Engine::Transform* below = node.Get(); below && below->parent(); below = below->parent()) {
        const Engine::Transform* above = below->parent();
        // The content need not be a direct child of the scroll view, so each level above it is
        // tried.
        for (const Engine::Transform* t = above; t; t = t->parent()) {
            const auto view = t->gameObject().GetComponent<Engine::HorizontalScrollSnap>();
            const auto scroll =
                view ? t->gameObject().GetComponent<Engine::ScrollRect>() : Engine::Ref<Engine::ScrollRect>();
            if (!scroll || scroll->content.Get() != above) continue;
            page = below->GetSiblingIndex();
            return view;
        }
    }
    return {};
}

// Takes several frames: wait until the view is active, let one more frame pass, let any motion
// end, ask for the turn, and wait for that to end. A view that was destroyed skips all this and
// the step goes on.
void GameTutorialManager::UpdatePendingPage()
{
    const auto view = pendingPageView;
    if (view && !view->gameObject().activeInHierarchy()) {
        pendingPageShown = false; // its screen has not shown yet
        return;
    }
    if (view && !pendingPageShown) {
        pendingPageShown = true; // a view that has just shown starts in this frame
        return;
    }
    if (view && view->isMoving()) return; // a swipe comes to rest first
    if (view && view->CurrentPage() != pendingPage && !pendingPageAsked) {
        // Stays set until the step has been tried again, because FindShownButton reads it to leave
        // the page alone.
        pendingPageAsked = true;
        view->SnapToScreen(pendingPage);
        return;
    }
    // On the page (or elsewhere after the turn, or the view is gone): the step shows its button
    // now, or waits for it.
    pendingPageView = {};
    pendingPage = -1;
    pendingPageShown = false;
    DoTutorialStep(); // after the turn the page is not looked at again
    // Reset only after the call above has used it.
    pendingPageAsked = false;
}

void GameTutorialManager::ContinueStep(ButtonConfig type)
{
    (void)type;
    // The scale is restored before the step ends. EndStep may start a following step that pauses
    // the game, and restoring afterwards would undo that pause.
    Engine::Time::SetTimeScale(1.0f);
    if (!tutorialSteps.empty()) EndStep();
}

void GameTutorialManager::ContinueStep(GuideStepConfig type)
{
    const TutorialGuideStep* head = CurrentTutorialStep();
    // A report for a model step counts only while that very step is the head, so a late or
    // repeated one cannot end another step.
    if (!head || head->tutorialType != TutorialType::ModelPosition || head->guideStep != type) return;
    // Reads the head step to learn which hint and message to hide, so it has to run before EndStep
    // removes it.
    DisabaleModelHintView();
    tutorialModel = {};
    EndStep();
}

// Needs a step in the queue; both ContinueStep overloads check that first. It drops the waiting
// state and closes the views, then takes the step off, saves its bit, and starts a follower if one
// is due.
void GameTutorialManager::EndStep()
{
    pendingTab = {};
    pendingTabShown = false;
    pendingPageView = {};
    pendingPage = -1;
    pendingPageShown = false;
    pendingPageAsked = false;
    waitingForButton = false;
    buttonWaitFrames = 0;
    waitingForHollow = false;
    SetInTutorialStep(false);
    // The lifted button goes back to its place now, before a following step can lift another one
    // and overwrite the saved position.
    DisabaleButtonView();
    DisableHintObjView();
    DisableTextView();
    SetActiveIfDiffers(imagePanel, false);
    if (circleHollowMask) SetActiveIfDiffers(Engine::Ref<Engine::GameObject>(&circleHollowMask->gameObject()), false);
    if (rectangleHollowMask)
        SetActiveIfDiffers(Engine::Ref<Engine::GameObject>(&rectangleHollowMask->gameObject()), false);
    delayTimeFlag = false;

    // Points into the script, not into the queue, so it can still be read after the pop.
    const TutorialGuideStep* ended = tutorialSteps.front();
    tutorialSteps.pop_front();
    if (ended->savaFlag) {
        // Bits sent and not yet confirmed go along, so a later reply cannot lose them.
        const uint32_t bit = static_cast<uint32_t>(ended->tutorialFlag);
        // With 1 confirmed, 2 sent but unanswered and 4 new, the request is 7. A success reply
        // replaces tutorialFlag as a whole, so a request with 4 alone would lose the others.
        const uint32_t request = tutorialFlag | pendingFlag | bit;
        // A bit that is already confirmed is not marked as pending again.
        pendingFlag |= bit & ~tutorialFlag;
        // Without a server service nothing is sent, but the bit stays in pendingFlag and goes
        // along with the next request.
        if (ClientService::Instance().HasServerService())
            ClientService::Instance().ServerService().SetTriggerTutorialState(request);
    }
    if (!tutorialSteps.empty()) {
        const TutorialGuideStep& next = *tutorialSteps.front();
        // A follower without a name starts by itself; a named one stays at the head until
        // AchiveStep is called for it.
        if (next.guideStep == GuideStepConfig::None) {
            if (next.useDelayTime) {
                StartDelay(next);
                if (next.ignoreTouch) SetActiveIfDiffers(ignoreTouchMask, true);
                SetInTutorialStep(true);
            } else {
                // The unnamed head is the first match for None, so this starts exactly that step.
                AchiveStep(GuideStepConfig::None);
            }
        }
    } else {
        // AchiveStage picks a stage only when none is running, so this must be cleared before the
        // chained call below.
        currentTutorial = nullptr;
        tutorialSteps.clear();
        if (ended->useAchiveStage) {
            AchiveStage(ended->nextGuideStage);
            // Does nothing when the stage above could not start, for instance because its steps
            // are already saved.
            AchiveStep(ended->nextGuideStep);
        }
    }
    // Set once at the end, so moving from one stage straight to the next does not announce a false
    // in between.
    SetInTutorialStage(currentTutorial != nullptr);
}

void GameTutorialManager::OnSetTriggerTutorialState(TutorialResult result, uint32_t triggerState)
{
    // The bits the reply names are no longer outstanding, whether it succeeded or not. Only a
    // success makes them the saved progress.
    pendingFlag &= ~triggerState;
    if (result == TutorialResult::Success) tutorialFlag = triggerState;
}

// ---- the overlay ----

void GameTutorialManager::EnableTextView(const TutorialGuideStep& step, Engine::Vector3 anchor)
{
    switch (step.tutorialType) {
    case TutorialType::Text:
        break;
    case TutorialType::Button:
    case TutorialType::ModelPosition:
    case TutorialType::MaskHollow:
        // For these types the message is optional; for a text step it is the whole content and
        // needs no flag.
        if (!step.useMessage) return;
        break;
    default:
        return;
    }
    if (!step.messageNode) return;
    if (!step.messageDescs.empty()) {
        const auto pick = static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(step.messageDescs.size())));
        // The index is held to the last entry, so a random value equal to the size cannot read
        // past the end.
        const std::string& key = step.messageDescs[std::min(pick, step.messageDescs.size() - 1)];
        // A key without a translation is shown as it stands rather than as an empty text.
        SetTuTorialText(Localization::Instance().Get(std::string_view(key)).value_or(key));
    }
    // Only messages marked for it are placed at the anchor; others keep their place in the scene.
    // The offset is divided by 100, so 50 moves the panel by 0.5 in world units.
    if (step.tutorialType != TutorialType::Text && step.localizableMessage)
        step.messageNode->transform().SetPosition(anchor + step.messageNodeOffset / 100.0f);
    // The former panel is hidden only if it is a different one, so a panel used by two steps in a
    // row is not switched off between them.
    if (preMessageObject && preMessageObject != step.messageNode && preMessageObject->activeSelf())
        preMessageObject->SetActive(false);
    preMessageObject = step.messageNode;
    SetActiveIfDiffers(preMessageObject, true);
    if (auto speaker = step.messageNode->GetComponent<TutorialCombineAnimator>()) {
        // The speaker gets its text before it starts. A step without descriptions repeats the text
        // set last.
        speaker->SetDialogueMessage(tutorialText);
        speaker->EnableSpeakTutorial(true);
    }
}

void GameTutorialManager::DisableTextView()
{
    // A panel that is not visible has no closing animation to wait for and is just forgotten.
    if (!preMessageObject || !preMessageObject->activeInHierarchy()) {
        preMessageObject = {};
        return;
    }
    if (auto speaker = preMessageObject->GetComponent<TutorialCombineAnimator>()) {
        speaker->EnableSpeakTutorial(false);
        if (!speaker->ComplateSpeakAnimation()) {
            // The panel goes once its speaker has moved out.
            speaker->ComplateAnimAction = [](Engine::GameObject& panel) {
                if (panel.activeSelf()) panel.SetActive(false);
            };
            preMessageObject = {};
            return;
        }
    }
    preMessageObject->SetActive(false);
    preMessageObject = {};
}

bool GameTutorialManager::EnableButtonView(const TutorialGuideStep& step)
{
    ITutorialButtonItem* button = tutorialButton.Get();
    if (!button) return false;
    const auto continueAction = [this] { ContinueStep(ButtonConfig::None); };
    // The click that the player makes on the lifted button is what ends the step. Both button
    // types get the same action, added behind one they may already hold.
    if (auto* plain = dynamic_cast<TutorialButton*>(button)) AddOneShot(plain->ButtonClickCallBack, continueAction);
    if (auto* down = dynamic_cast<TutorialOnPointDownButton*>(button))
        AddOneShot(down->ButtonClickCallBack, continueAction);
    auto node = button->ViewNode();
    if (!node) return false;
    // Where the player sees it now, so the lifted button sits over its place on the screen.
    BringIntoView(*node);
    // Layer, position, parent and sibling index are noted before anything moves;
    // DisabaleButtonView needs them to put the button back.
    buttonPreLayer = node->gameObject().layer();
    buttonPrePosation = node->position();
    buttonPreParent = Engine::Ref<Engine::Transform>(node->parent());
    nodeSiblingIndex = node->GetSiblingIndex();
    liftedNode = node;
    if (buttonNode) {
        SetActiveIfDiffers(Engine::Ref<Engine::GameObject>(&buttonNode->gameObject()), true);
        // The true keeps the world position, so the button does not jump when its parent changes.
        node->SetParent(buttonNode.Get(), true);
    }
    const int32_t layer = Engine::LayerMask::NameToLayer(TutorialLayer);
    // An unknown layer name gives -1; the button then keeps its own layer.
    if (layer >= 0) node->gameObject().SetLayer(layer);
    const auto camera = button->CanvasCamera();
    // The button may have been drawn by another camera, so its old position is converted to the
    // point that covers the same spot in the overlay camera.
    const Engine::Vector3 anchor = TransWorldPoint(buttonPrePosation, camera.Get());
    node->SetPosition(anchor);
    EnableHintObjectView(step, anchor);
    EnableTextView(step, anchor);
    return true;
}

void GameTutorialManager::DisabaleButtonView()
{
    if (liftedNode) {
        // The parent comes first: the sibling index set at the end only has its meaning among the
        // old siblings.
        liftedNode->SetParent(buttonPreParent.Get(), true);
        liftedNode->SetPosition(buttonPrePosation);
        liftedNode->gameObject().SetLayer(buttonPreLayer);
        liftedNode->SetSiblingIndex(nodeSiblingIndex);
    }
    // Emptied so that a second call, as from ResetScript after a step has ended, does not move the
    // button again.
    liftedNode = {};
    tutorialButton = {};
    if (buttonNode) SetActiveIfDiffers(Engine::Ref<Engine::GameObject>(&buttonNode->gameObject()), false);
}

void GameTutorialManager::EnableHintObjectView(const TutorialGuideStep& step, Engine::Vector3 anchor)
{
    switch (step.tutorialType) {
    case TutorialType::ModelPosition:
        break;
    case TutorialType::Button:
    case TutorialType::MaskHollow:
        // A model step always shows its hint; for buttons and hollows it depends on this flag.
        if (!step.useHintObject) return;
        break;
    default:
        return;
    }
    if (!step.hintObject) return;
    if (auto image = step.hintObject->hintImage) {
        // A custom size of zero on both axes stands for "not set", and the image takes the size of
        // its sprite.
        if (step.customHintSize.x == 0.0f && step.customHintSize.y == 0.0f) {
            image->SetNativeSize();
        } else {
            image->rectTransform().SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal,
                                                             step.customHintSize.x);
            image->rectTransform().SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical,
                                                             step.customHintSize.y);
        }
        Engine::Vector3 at = anchor;
        // The offset uses the same scale as the message offset, 100 to one world unit.
        if (step.hintObjectOffset != Engine::Vector3()) at = at + step.hintObjectOffset / 100.0f;
        image->transform().SetPosition(at);
        image->transform().SetLocalScale(Engine::Vector3::one());
    }
    Engine::Ref<Engine::GameObject> hint(&step.hintObject->gameObject());
    // Hides a hint left by an earlier step, but not the one about to be shown again.
    if (preHintObject && preHintObject != hint && preHintObject->activeSelf()) preHintObject->SetActive(false);
    preHintObject = hint;
    SetActiveIfDiffers(preHintObject, true);
}

void GameTutorialManager::DisableHintObjView()
{
    if (preHintObject && preHintObject->activeInHierarchy()) preHintObject->SetActive(false);
    preHintObject = {};
}

void GameTutorialManager::DisabaleModelHintView()
{
    const TutorialGuideStep* head = CurrentTutorialStep();
    // Looks at the head of the queue, so it has an effect only while the model step is still
    // there.
    if (!head || head->tutorialType != TutorialType::ModelPosition) return;
    if (head->hintObject) SetActiveIfDiffers(Engine::Ref<Engine::GameObject>(&head->hintObject->gameObject()), false);
    SetActiveIfDiffers(head->messageNode, false);
}

void GameTutorialManager::UpdateModelHint()
{
    if (!tutorialModel || tutorialSteps.empty()) return;
    const auto node = tutorialModel->NodeTransform();
    if (!node) return;
    const auto camera = tutorialModel->RendererCamera();
    // Taken anew in each frame, so hint and message follow a model that moves or a camera that
    // turns.
    const Engine::Vector3 anchor = TransWorldPoint(node->position(), camera.Get());
    const TutorialGuideStep& head = *tutorialSteps.front();
    EnableHintObjectView(head, anchor);
    EnableTextView(head, anchor);
}

bool GameTutorialManager::EnableMaskHollowView(const TutorialGuideStep& step)
{
    auto it = maskHollowObjDic.find(step.hollowObjectConfig);
    // False covers both an unknown key and a target that is gone. DoTutorialStep tells them apart
    // and waits only for a key that is not registered.
    if (it == maskHollowObjDic.end() || !it->second) return false;
    ITutorialMaskHollowObj& target = *it->second;
    const auto node = target.NodeTransform();
    if (!node) return false;
    // Must happen before any position is read below, as scrolling moves the target.
    BringIntoView(*node);
    auto* clickable = dynamic_cast<TutorialMaskHollowButton*>(&target);
    // A target that can be clicked ends the step itself; for any other, the mask's next button is
    // switched on further down.
    if (clickable) AddOneShot(clickable->ButtonClickCallBack, [this] { ContinueStep(ButtonConfig::None); });
    const auto camera = target.CanvasCamera();
    const Engine::Vector3 anchor = TransWorldPoint(node->position(), camera.Get());

    // The target's screen point and its centre in the overlay canvas.
    Engine::Vector3 viewport = camera ? camera->WorldToViewportPoint(node->position()) : Engine::Vector3();
    Engine::Vector3 screen = node->position();
    if (camera && renderCamera) {
        // The target's own camera may cover another part of the screen, so the pixel position is
        // taken from the overlay camera at the same viewport point.
        screen = renderCamera->ViewportToScreenPoint(viewport);
        screen.z = 0.0f;
    } else if (camera) {
        screen = camera->WorldToScreenPoint(node->position());
        screen.z = 0.0f;
    }
    // Without a canvas to convert into, the screen position itself serves as the centre.
    Engine::Vector2 local(screen.x, screen.y);
    if (canvas)
        Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvas, Engine::Vector2(screen.x, screen.y),
                                                                         renderCamera.Get(), local);
    const Engine::Vector4 center(local.x, local.y, 0.0f, 0.0f);

    node->GetWorldCorners(hollowWorldCorner);
    std::array<Engine::Vector3, 4> corners{};
    for (size_t i = 0; i < 4; ++i)
        corners[i] = camera ? camera->WorldToScreenPoint(hollowWorldCorner[i]) : hollowWorldCorner[i];
    // The corners run from bottom left over top left and top right to bottom right, so 3 against 0
    // gives the width and 1 against 0 the height, in pixels when there is a camera.
    const float w = corners[3].x - corners[0].x;
    const float h = corners[1].y - corners[0].y;
    const float d = std::sqrt(w * w + h * h);
    const Engine::Rect own = node->rect();
    const Engine::Vector2 screenPoint(screen.x, screen.y);

    Engine::Ref<TutorialAlphaRaycastImage> mask;
    if (step.hollowType == TutorialMaskHollowType::Rectangle) {
        mask = rectangleHollowMask;
        if (mask) {
            mask->material()->SetVector("_Center", center);
            // The drawn hole uses the node's own size, matching the centre in canvas units, while
            // the area that lets touches through uses the screen size w and h.
            mask->material()->SetFloat("_Length", own.width);
            mask->material()->SetFloat("_Height", own.height);
            SetActiveIfDiffers(Engine::Ref<Engine::GameObject>(&mask->gameObject()), true);
            mask->SetIgnoreRaycastEventRectangleArea(screenPoint, w, h, step.hollowRaycastType);
        }
    } else {
        mask = circleHollowMask;
        if (mask) {
            mask->material()->SetVector("_Center", center);
            // Half the diagonal, so the circle reaches the corners: a node of 60 by 80 gives a
            // radius of 50. The touch area below uses the same rule on the screen size.
            mask->material()->SetFloat("_Silder", std::sqrt(own.width * own.width + own.height * own.height) / 2.0f);
            SetActiveIfDiffers(Engine::Ref<Engine::GameObject>(&mask->gameObject()), true);
            mask->SetIgoneRaycastEventCircleArea(screenPoint, d / 2.0f, step.hollowRaycastType);
        }
    }
    if (mask) mask->SetNextButtonEnable(clickable == nullptr);
    EnableTextView(step, anchor);
    EnableHintObjectView(step, anchor);
    // True when the player has a way to go on, by the mask or by a click on the target; only then
    // may the step pause the game.
    return mask || clickable;
}

// ---- registrations ----

void GameTutorialManager::PutButtonToDic(ButtonConfig type, ITutorialButtonItem& button)
{
    auto& slot = buttonDic[type];
    // The first button registered under a key keeps it; a later one is ignored until the key is
    // removed.
    if (slot) return;
    slot = Engine::Ref<ITutorialButtonItem>(&button);
    // A head step that waited for it shows it in this frame's Update: the button registers while its
    // screen starts, and lifting it now would take the widgets under it away from their data
    // before they start.
}

// Removes whatever is stored under the key. A button that may have come second can ask HoldsButton
// first, so that it does not remove another one's entry.
void GameTutorialManager::RemoveButtonFromDic(ButtonConfig type)
{
    buttonDic.erase(type);
}

bool GameTutorialManager::HoldsButton(ButtonConfig type, const ITutorialButtonItem& button) const
{
    const auto it = buttonDic.find(type);
    // Compares addresses, so it is true only for the very object that won the key.
    return it != buttonDic.end() && it->second.Get() == &button;
}

// Hides an object that a step will reveal later, unless that step is already behind the player. An
// object no step mentions, or whose step is saved, is neither stored nor changed.
void GameTutorialManager::RegisterDisplayObject(DisplayObjectConfig type, ITutorialDisplayObject& object)
{
    bool needed = false;
    bool decided = false;
    for (const auto& stage : tutorialStateConfig) {
        const auto& steps = stage.guideStepList;
        auto match = std::find_if(steps.begin(), steps.end(),
                                  [type](const TutorialGuideStep& s) { return s.displayObjecConfig == type; });
        if (match == steps.end()) continue;
        // The step itself may not save, so the first saving step from it onwards tells whether the
        // player got past it. If the object's step is second and the fourth one saves, the fourth
        // one's bit decides.
        auto saving = std::find_if(match, steps.end(), [](const TutorialGuideStep& s) { return s.savaFlag; });
        decided = true;
        // With no saving step behind it there is no record of it, so the object is hidden each
        // time. The first stage that mentions the key settles the matter.
        needed = saving == steps.end() || (tutorialFlag & static_cast<uint32_t>(saving->tutorialFlag)) == 0;
        break;
    }
    if (!decided || !needed) return;
    const auto node = object.ViewNode();
    TutorialDisplayObjectConfig entry;
    entry.displayObject = Engine::Ref<ITutorialDisplayObject>(&object);
    // Noted before the object is switched off below; afterwards it would read false for every
    // object.
    entry.defaultState = node && node->activeInHierarchy();
    // Several objects may share a key, and the step reveals them together.
    displayObjectDic[type].push_back(entry);
    if (node) node->SetActive(false);
}

void GameTutorialManager::UnRegisterDisplayObject(DisplayObjectConfig type)
{
    // Drops every object stored under the key, not just one.
    displayObjectDic.erase(type);
}

void GameTutorialManager::PutModelToDic(TutorialModelConfig type, ITutorialModel& model)
{
    auto& slot = modelDic[type];
    // As with buttons, the first model under a key stays until it is removed.
    if (!slot) slot = Engine::Ref<ITutorialModel>(&model);
}

void GameTutorialManager::RemoveModelFromDic(TutorialModelConfig type)
{
    modelDic.erase(type);
}

void GameTutorialManager::PutMaskHollowToDic(MaskHollowObjectConfig type, ITutorialMaskHollowObj& hollow)
{
    auto& slot = maskHollowObjDic[type];
    // A step that waits for this target is not started here; Update finds the entry and shows it.
    if (!slot) slot = Engine::Ref<ITutorialMaskHollowObj>(&hollow);
}

void GameTutorialManager::RemoveMaskHollowFromDic(MaskHollowObjectConfig type)
{
    maskHollowObjDic.erase(type);
}

} // namespace Corvane::Zandrel
