#include "tools/autoplay/MetaAutoplay.h"

#include "core/numbers/BigNumber.h"
#include "core/numbers/BigNumberUtility.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/TimeSpan.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UITreeDump.h"
#include "meta/tutorial/TutorialAlphaRaycastImage.h"
#include "tools/autoplay/GameControls.h"
#include "tools/autoplay/LevelAutoplay.h"
#include "ui/shell/ScreenManagerEx.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <optional>
#include <utility>

namespace Zandrel::Autoplay {

namespace {

// Frames the plan waits after a press of a tutorial step, for the next step to show.
constexpr int32_t TutorialPause = 45;
// An offline slot delivers once per its level's interval, 5 to 15 minutes of game time in the levels
// a player reaches in the first days: the frames of the longest, with a minute to spare, at 60 a second.
constexpr int32_t OfflinePeriodFrames = 60 * 60 * 16;

// ---- what the screen shows ----

Engine::Ref<Engine::GameObject> Shown(const std::string& path)
{
    auto go = Engine::UIDriver::Find(path);
    return go && go->activeInHierarchy() ? go : Engine::Ref<Engine::GameObject>();
}

bool IsShown(const std::string& path)
{
    return static_cast<bool>(Shown(path));
}

// A button a finger can press now: shown, interactable and not covered.
bool CanPress(const std::string& path)
{
    const auto go = Shown(path);
    if (!go) return false;
    const auto selectable = go->GetComponent<Engine::Selectable>();
    if (selectable && !selectable->IsInteractable()) return false;
    return Engine::UIDriver::IsReachable(path);
}

std::string TextAt(const std::string& path)
{
    const auto go = Shown(path);
    const auto text = go ? go->GetComponent<Engine::Text>() : Engine::Ref<Engine::Text>();
    return text ? text->text() : std::string();
}

// The amount a text shows, its rich-text tags left out ("<quad .../>300" -> 300, "1.2A" -> 1200).
std::optional<double> AmountIn(const std::string& text)
{
    std::string plain;
    bool inTag = false;
    for (char c : text) {
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (!inTag)
            plain += c;
    }
    const auto slash = plain.find('/');
    if (slash != std::string::npos) plain = plain.substr(0, slash);
    while (!plain.empty() && plain.front() == ' ') plain.erase(plain.begin());
    while (!plain.empty() && plain.back() == ' ') plain.pop_back();
    if (plain.empty() || !(std::isdigit(static_cast<unsigned char>(plain.front())))) return std::nullopt;
    return static_cast<double>(Corvane::BigNumberUtility::ConvertStringToBigNumber(plain));
}

// The names of the shown children of the object at a path, in sibling order.
std::vector<std::string> ShownChildren(const std::string& path)
{
    std::vector<std::string> names;
    const auto go = Shown(path);
    if (!go) return names;
    auto& t = go->transform();
    for (int32_t i = 0; i < t.childCount(); ++i) {
        auto& child = t.GetChild(i);
        if (child.gameObject().activeInHierarchy()) names.push_back(child.gameObject().name());
    }
    return names;
}

std::string SceneName()
{
    return Engine::SceneManager::GetActiveScene().name();
}

std::string TopState()
{
    const auto screens = Engine::Object::FindObjectOfType<ScreenManagerEx>();
    return screens ? screens->GetPeekStateName() : std::string();
}

// The open box as the player sees it: one that a screen pushed over it covers is not in front of
// the player until that screen is left.
std::string FrontBox()
{
    const std::string box = OpenMessageBox();
    return box.empty() || Engine::UIDriver::IsReachable(box) ? box : std::string();
}

// The menu takes touches (its event system is on) and nothing glides.
bool MenuReady()
{
    return SceneName() == "MainMenu" && IsShown("EventSystem");
}

double Gold()
{
    return AmountIn(TextAt("HeadPanel/Gold/Value")).value_or(0.0);
}

// A price as a button shows it: the currency's icon, then the amount ("<quad name=ICON_qian .../>300",
// "<quad name=ICON_duihuan .../> x4"). None for a text without a currency icon (a video's "Free").
struct Price {
    std::string currency;
    double amount = 0;
};

std::optional<Price> PriceIn(const std::string& text)
{
    static const std::pair<const char*, const char*> icons[] = {
        {"ICON_qian", "gold"}, {"ICON_zuanshi", "diamond"}, {"ICON_duihuan", "ticket"}};
    for (const auto& [icon, currency] : icons) {
        if (text.find(icon) == std::string::npos) continue;
        std::string rest = text.substr(text.rfind('>') + 1);
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == 'x')) rest.erase(rest.begin());
        const auto amount = AmountIn(rest);
        if (!amount) return std::nullopt;
        return Price{currency, *amount};
    }
    return std::nullopt;
}

// What the player holds of a currency, as the head panel shows it (tickets: the shop's count).
double Holding(const std::string& currency)
{
    if (currency == "gold") return Gold();
    if (currency == "diamond") return AmountIn(TextAt("HeadPanel/Diamond/Value")).value_or(0.0);
    if (currency == "ticket") {
        const auto tickets = PriceIn(TextAt("ShopMessageBox/TicketCount"));
        return tickets ? tickets->amount : 0.0;
    }
    return 0.0;
}

// ---- the plan's steps ----

enum class Status { Running, Done, Miss };

} // namespace

using Step = std::function<Status()>;

struct MetaAutoplayGoals;

struct MetaAutoplay::State {
    Options options;
    // The builder of the goals' steps; the steps refer to it, so it lives as long as the plan.
    std::shared_ptr<MetaAutoplayGoals> goalBuilder;

    struct Running {
        std::string name;
        int32_t budget = 0;
        int32_t frames = 0;
        std::deque<Step> steps;
        std::string detail;
    };

    int32_t day = 0;
    bool started = false;
    bool done = false;
    bool restartPending = false;
    bool midDayDone = false;
    bool releasePending = false;
    std::string lastScene, lastState, lastBox;
    std::vector<std::string> plan; // goals left today
    std::optional<Running> goal;
    std::vector<Goal> goals;
    int32_t misses = 0;
    int32_t refused = 0;
    std::unique_ptr<LevelAutoplay> level;
    std::vector<std::string> levelRuns;
    int32_t stagesToday = 0;
    double knownUpgradePrice = 0;
    std::string lastPressFailure;
    bool planMade = false;
    int32_t continueWait = 0;
    // The hollow on screen had the button inside it pressed.
    bool hollowTargetPressed = false;
    // The level page whose offline slot got a car, until the earnings have been seen.
    std::string placedOn;
    int32_t idleFrames = 0;
    int32_t sinceTutorial = 1000;
    std::deque<Step> insert;
    int32_t signs = 0, cycleComplete = 0, claims = 0, dots = 0, upgrades = 0, buildings = 0, tutorialPresses = 0;

    void Line(const std::string& text) const
    {
        if (options.trace) options.trace(text);
    }
};

MetaAutoplay::MetaAutoplay(Options options) : state(std::make_unique<State>())
{
    state->options = std::move(options);
}

MetaAutoplay::~MetaAutoplay() = default;

const std::vector<MetaAutoplay::Goal>& MetaAutoplay::Goals() const
{
    return state->goals;
}

int32_t MetaAutoplay::Misses() const
{
    return state->misses;
}

int32_t MetaAutoplay::RefusedPresses() const
{
    return state->refused;
}

const std::vector<std::string>& MetaAutoplay::LevelRuns() const
{
    return state->levelRuns;
}

int32_t MetaAutoplay::Day() const
{
    return state->day;
}

void MetaAutoplay::RequestRestart()
{
    state->Line("restart requested");
    state->goal.reset();
    state->insert.clear();
    state->planMade = false;
    state->restartPending = true;
}

bool MetaAutoplay::Press(const std::string& path)
{
    auto& s = *state;
    if (!Engine::UIDriver::Press(path)) {
        ++s.refused;
        s.lastPressFailure = Engine::UIDriver::lastFailure();
        s.Line("press " + path + " refused: " + s.lastPressFailure);
        return false;
    }
    s.Line("press " + path);
    s.releasePending = true;
    s.idleFrames = 0;
    return true;
}

void MetaAutoplay::Release()
{
    auto& s = *state;
    if (!s.releasePending) return;
    s.releasePending = false;
    Engine::UIDriver::Release();
    // The tap is routed in the next frame: its requests are the driver's.
    if (s.options.pressed) s.options.pressed();
}

namespace {

// Presses the widget (a refusal is a miss).
Step Tap(MetaAutoplay& player, std::string path)
{
    return [&player, path] { return player.Press(path) ? Status::Done : Status::Miss; };
}

// Waits until a finger can press the widget (a box that opens glides in first), then presses it.
Step TapWhenReady(MetaAutoplay& player, std::string path)
{
    return [&player, path] {
        if (!CanPress(path)) return Status::Running;
        return player.Press(path) ? Status::Done : Status::Miss;
    };
}

Step Until(std::function<bool()> predicate)
{
    return [predicate = std::move(predicate)] { return predicate() ? Status::Done : Status::Running; };
}

Step Frames(int32_t count)
{
    auto left = std::make_shared<int32_t>(count);
    return [left] { return --*left <= 0 ? Status::Done : Status::Running; };
}

// Waits until the condition has held for a few frames: a screen that just opened shows its buttons'
// states (bound each frame) a frame later, as a player sees them after a glance.
Step UntilSteady(std::function<bool()> predicate)
{
    auto held = std::make_shared<int32_t>(0);
    return [predicate = std::move(predicate), held] {
        *held = predicate() ? *held + 1 : 0;
        return *held >= 3 ? Status::Done : Status::Running;
    };
}

// Waits until the menu takes touches again and the box is on top.
Step UntilBox(const std::string& box)
{
    return UntilSteady([box] { return MenuReady() && FrontBox() == box; });
}

Step UntilState(const std::string& name)
{
    return UntilSteady([name] { return MenuReady() && FrontBox().empty() && TopState() == name; });
}

// The boxes that may open on their own (an announcement, a granted reward) and the button that
// closes each.
const std::vector<std::pair<std::string, std::string>>& ClosingButtons()
{
    static const std::vector<std::pair<std::string, std::string>> buttons = {
        {"EnsureMessageBox", "EnsureMessageBox/Frame/CloseCommand"},
        {"PlayerLevelUpMessageBox", "PlayerLevelUpMessageBox/Frame/CloseLevelUpCommand"},
        {"UnlockMessageBox", "UnlockMessageBox/Frame/CloseCommand"},
        {"UnlockSimpleItemMessageBox", "UnlockSimpleItemMessageBox/Frame/CloseCommand"},
        {"PlayerOffLineMessageBox", "PlayerOffLineMessageBox/Frame/CloseCommand"},
        {"PlayerInfoMessagebox", "PlayerInfoMessagebox/Frame/CloseCommand"},
        {"DailyAndWeeklyMissionMessageBox", "DailyAndWeeklyMissionMessageBox/CloseCommand"},
        {"HomeBuildUpLevelMessageBox", "HomeBuildUpLevelMessageBox/CloseUpLevelPanelCommand"},
        {"MarketSellMessageBox", "MarketSellMessageBox/CloseSellPanelCommand"},
        {"DispatchMessageBox", "DispatchMessageBox/CloseDispatchPanelCommand"},
        {"BreakThroughMessageBox", "BreakThroughMessageBox/CloseBreakThroughCommand"},
        {"EndLessMessageBox", "EndLessMessageBox/CloseEndlessPanelCommand"},
        {"ChooseItemMessageBox", "ChooseItemMessageBox/CloseCommand"},
        {"SettingMessageBox", "SettingMessageBox/Frame/CloseCommand"},
    };
    return buttons;
}

std::string ClosingButtonOf(const std::string& box)
{
    for (const auto& [name, button] : ClosingButtons())
        if (name == box) return button;
    if (IsShown(box + "/CloseCommand")) return box + "/CloseCommand";
    if (IsShown(box + "/Frame/CloseCommand")) return box + "/Frame/CloseCommand";
    return {};
}

// The first button a finger can press inside a hollow (the touches there pass the darkening).
std::string ButtonInHollow(const Corvane::Zandrel::TutorialAlphaRaycastImage& mask)
{
    for (const auto& button : Engine::Object::FindObjectsOfType<Engine::Button>()) {
        if (!button || !button->gameObject().activeInHierarchy()) continue;
        const std::string path = Engine::UITreeDump::PathOf(button->gameObject());
        if (path.rfind("TutorialOverlay", 0) == 0) continue;
        Engine::Vector2 at;
        if (!Engine::UIDriver::ScreenPointOf(path, at) || mask.HitsHollowFilter(at)) continue;
        if (CanPress(path)) return path;
    }
    return {};
}

// The tutorial's overlay: what a player would press while a step shows, or empty.
// `hollowTargetPressed` says whether the hollow on screen had its target pressed: a hollow is
// pressed inside first, as its hint shows, and then continued on its darkening.
std::string TutorialPress(bool& hollowTargetPressed)
{
    if (!IsShown("TutorialOverlay")) return {};
    // A button lifted into the overlay: the first shown button under the container.
    if (const auto node = Shown("TutorialOverlay/ButtonNode")) {
        for (const auto& button : node->GetComponentsInChildren<Engine::Button>(false)) {
            if (!button || !button->gameObject().activeInHierarchy()) continue;
            const std::string path = Engine::UITreeDump::PathOf(button->gameObject());
            if (CanPress(path)) return path;
        }
    }
    bool hollow = false;
    for (const char* path : {"TutorialOverlay/RectangleHollowMask", "TutorialOverlay/CircleHollowMask"}) {
        const auto shown = Shown(path);
        const auto mask = shown ? shown->GetComponent<Corvane::Zandrel::TutorialAlphaRaycastImage>()
                                : Engine::Ref<Corvane::Zandrel::TutorialAlphaRaycastImage>();
        if (!mask) continue;
        hollow = true;
        if (!hollowTargetPressed) {
            const std::string target = ButtonInHollow(*mask);
            if (!target.empty()) {
                hollowTargetPressed = true;
                return target;
            }
        }
        if (CanPress(path)) return path;
    }
    if (!hollow) hollowTargetPressed = false;
    if (CanPress("TutorialOverlay/DialoguePanel/Continue")) return "TutorialOverlay/DialoguePanel/Continue";
    if (CanPress("TutorialOverlay/ImagePanel")) return "TutorialOverlay/ImagePanel";
    return {};
}

} // namespace

// The goals of the plan: each builds its steps when it starts, or none when it does not apply now.
struct MetaAutoplayGoals {
    using Steps = std::deque<Step>;
    MetaAutoplay& p;
    MetaAutoplay::State& s;

    // A step that decides the steps after it when it runs.
    Step Then(std::function<Steps()> decide)
    {
        return [this, decide = std::move(decide)] {
            s.insert = decide();
            return Status::Done;
        };
    }
    Step Detail(std::string text)
    {
        return [this, text = std::move(text)] {
            if (s.goal) s.goal->detail = text;
            return Status::Done;
        };
    }
    // Back on the home panel (the bar's Home, or the close button of the screen on top), which also
    // raises the tutorial's stages.
    Steps Home()
    {
        Steps steps;
        steps.push_back([this] {
            if (!MenuReady() || !FrontBox().empty()) return Status::Running;
            const std::string top = TopState();
            if (top == "HomeMessageBox") return Status::Done;
            for (const std::string& button :
                 {std::string("MainMenuBar/HomeCommand"), top + "/CloseMapCommand", top + "/CloseCommand",
                  top + "/ExitCommand", top + "/Reward/ExitBoxRewardDetailCommand"})
                if (CanPress(button)) {
                    if (!p.Press(button)) return Status::Miss;
                    return Status::Running;
                }
            return Status::Running;
        });
        return steps;
    }
    // Drags the widget by an offset over a few frames (`moves`), as a swipe.
    Step Swipe(std::string path, Engine::Vector2 offset, int32_t moves = 6)
    {
        auto frame = std::make_shared<int32_t>(0);
        auto start = std::make_shared<Engine::Vector2>();
        return [this, path, offset, frame, start, moves] {
            if (*frame == 0) {
                if (!Engine::UIDriver::ScreenPointOf(path, *start) || !Engine::UIDriver::Press(path)) {
                    s.lastPressFailure = Engine::UIDriver::lastFailure();
                    return Status::Miss;
                }
                s.Line("drag " + path);
            } else if (*frame <= moves) {
                Engine::UIDriver::MoveTo(0, *start + offset * (static_cast<float>(*frame) / moves));
            } else {
                Engine::UIDriver::Release();
                return Status::Done;
            }
            ++*frame;
            return Status::Running;
        };
    }
    // Waits until the widgets under the path stand still for a few frames (a page snap has ended).
    static Step UntilStill(std::string path)
    {
        auto still = std::make_shared<int32_t>(0);
        auto last = std::make_shared<std::string>();
        return [path, still, last] {
            std::string where;
            for (const auto& child : ShownChildren(path)) {
                Engine::Vector2 point;
                if (Engine::UIDriver::ScreenPointOf(path + "/" + child, point))
                    where += std::to_string(static_cast<int>(point.x)) + ",";
            }
            *still = where == *last ? *still + 1 : 0;
            *last = where;
            return *still >= 10 && MenuReady() ? Status::Done : Status::Running;
        };
    }
    static void Append(Steps& to, Steps more)
    {
        for (auto& step : more) to.push_back(std::move(step));
    }
    // Closes the box on top (when it has a closing button) and waits for it to go.
    Steps CloseBox(const std::string& box)
    {
        Steps steps;
        const std::string close = ClosingButtonOf(box);
        if (!close.empty()) steps.push_back(TapWhenReady(p, close));
        steps.push_back(Until([box] { return MenuReady() && FrontBox() != box; }));
        return steps;
    }

    Steps SignIn()
    {
        const std::string box = "DailyRewardMessageBox";
        const std::string open = "HomeMessageBox/DailyRewardButton/OpenCommand";
        Steps steps;
        if (FrontBox() != box) {
            if (TopState() != "HomeMessageBox" || !CanPress(open)) return {};
            steps.push_back(TapWhenReady(p, open));
        }
        steps.push_back(UntilBox(box));
        steps.push_back(Then([this, box] {
            Steps next;
            if (CanPress(box + "/SignCommand")) {
                next.push_back(Detail("signed"));
                next.push_back(TapWhenReady(p, box + "/SignCommand"));
                ++s.signs;
                // The signed day's reward flies, then the box closes; a box that stays is closed.
                auto waited = std::make_shared<int32_t>(0);
                next.push_back([this, box, waited] {
                    if (FrontBox() != box) return Status::Done;
                    if (++*waited < 90 || !CanPress(box + "/CloseCommand")) return Status::Running;
                    return p.Press(box + "/CloseCommand") ? Status::Done : Status::Miss;
                });
                next.push_back(Until([box] { return MenuReady() && FrontBox() != box; }));
            } else {
                next.push_back(Detail(IsShown(box + "/AllClaimed") ? "the cycle is complete" : "signed already"));
                if (IsShown(box + "/AllClaimed")) ++s.cycleComplete;
                Append(next, CloseBox(box));
            }
            return next;
        }));
        return steps;
    }

    Steps Missions()
    {
        // The mission button lights no dot for the daily and weekly missions: the player looks into
        // the box from home now and then, once its button shows there.
        const std::string box = "DailyAndWeeklyMissionMessageBox";
        const std::string open = "HomeMessageBox/MissionButton/MissionCommand";
        Steps steps = Home();
        steps.push_back(Then([this, box, open] {
            Steps next;
            if (!CanPress(open)) return next;
            next.push_back(Detail("nothing to claim"));
            next.push_back(TapWhenReady(p, open));
            next.push_back(UntilBox(box));
            for (const char* tab : {"Daily", "Weekly"}) {
                next.push_back(TapWhenReady(p, box + "/Tabs/Switch" + tab + "PanelCommand"));
                next.push_back(Frames(2));
                next.push_back(Then([this, box, tab] { return ClaimAll(box, box + "/" + tab + "Panel"); }));
            }
            Append(next, CloseBox(box));
            return next;
        }));
        return steps;
    }
    // Claims every mission and dot that can be claimed on the panel, one at a time, closing the
    // reward box each claim opens.
    Steps ClaimAll(const std::string& box, const std::string& panel)
    {
        Steps next;
        std::string target;
        for (const auto& id : ShownChildren(panel + "/Missions"))
            if (CanPress(panel + "/Missions/" + id + "/ClaimRewardCommand")) {
                target = panel + "/Missions/" + id + "/ClaimRewardCommand";
                break;
            }
        if (target.empty())
            for (const auto& dot : ShownChildren(panel + "/PointsBar/Dots"))
                if (CanPress(panel + "/PointsBar/Dots/" + dot) &&
                    !IsShown(panel + "/PointsBar/Dots/" + dot + "/Claimed")) {
                    target = panel + "/PointsBar/Dots/" + dot;
                    break;
                }
        if (target.empty()) return next;
        if (target.find("/Dots/") != std::string::npos)
            ++s.dots;
        else
            ++s.claims;
        next.push_back(Detail("claimed"));
        next.push_back(TapWhenReady(p, target));
        next.push_back(Frames(4));
        next.push_back(Then([this, box] {
            Steps close;
            const std::string top = FrontBox();
            if (top != box && !top.empty()) Append(close, CloseBox(top));
            return close;
        }));
        next.push_back(UntilBox(box));
        next.push_back(Then([this, box, panel] { return ClaimAll(box, panel); }));
        return next;
    }

    // A rewarded video for gold, offered by the corner's add-gold button, while gold is short.
    Steps GoldVideo()
    {
        if (Gold() >= std::max(1.0, s.knownUpgradePrice)) return {};
        Steps steps = Home();
        steps.push_back(TapWhenReady(p, "HomeMessageBox/PlayerCorner/AddGoldCommand"));
        steps.push_back(UntilBox("EnsureMessageBox"));
        const double before = Gold();
        steps.push_back([this] {
            for (const char* yes : {"EnsureMessageBox/Frame/Layouts/ViewAd/YesCommand",
                                    "EnsureMessageBox/Frame/Layouts/CancelAndEnsure/YesCommand"})
                if (CanPress(yes)) return p.Press(yes) ? Status::Done : Status::Miss;
            return Status::Running;
        });
        steps.push_back(Until([before] { return MenuReady() && Gold() > before; }));
        steps.push_back(Then([this] {
            Steps close;
            if (!FrontBox().empty()) Append(close, CloseBox(FrontBox()));
            return close;
        }));
        steps.push_back(Detail("watched"));
        return steps;
    }

    Steps UpgradeCar()
    {
        const std::string page = "GarageMessageBox";
        Steps steps;
        steps.push_back(TapWhenReady(p, "MainMenuBar/GarageCommand"));
        steps.push_back(UntilState(page));
        steps.push_back(Frames(2));
        steps.push_back(Then([this, page] {
            Steps next;
            const std::string button = page + "/UpLevelCurCarCommand";
            const auto price = AmountIn(TextAt(button + "/Price"));
            if (price) s.knownUpgradePrice = *price;
            // A car at its break-through cap shows the mark on its up-level button.
            if (IsShown(button + "/BreakThroughMark")) {
                next.push_back(Detail("at its break-through cap"));
            } else if (price && *price <= Gold() && CanPress(button)) {
                ++s.upgrades;
                next.push_back(Detail("upgraded"));
                next.push_back(TapWhenReady(p, button));
                next.push_back(Frames(4));
            } else {
                next.push_back(Detail("not affordable"));
            }
            Append(next, Home());
            return next;
        }));
        return steps;
    }

    Steps Stage()
    {
        if (s.stagesToday >= 2) return {};
        const auto hearts = AmountIn(TextAt("HeadPanel/Heart/Value"));
        if (!hearts || *hearts < 1) return {};
        Steps steps = Home();
        steps.push_back(TapWhenReady(p, "MainMenuBar/MapCommand"));
        steps.push_back(UntilState("LevelMapMenu"));
        // The pages glide into place; the next open level is the last page that shows its name
        // (a locked one shows question marks). A swipe brings it into view when it is not.
        const std::string pages = "LevelMapMenu/LevelPages/Viewport/Pages";
        steps.push_back(UntilStill(pages));
        steps.push_back(Then([this, pages] { return ChooseLevelPage(pages, 0); }));
        steps.push_back(UntilState("StoryMessageBox"));
        steps.push_back([this] {
            if (!p.Press("StoryMessageBox/StartGameCommand")) return Status::Miss;
            LevelAutoplay::Options options;
            options.seed = s.options.seed + static_cast<uint64_t>(s.levelRuns.size());
            options.trace = s.options.trace;
            s.level = std::make_unique<LevelAutoplay>(std::move(options));
            return Status::Done;
        });
        // The goal's steps run only on the menu: the next one sees the menu again once the level
        // player has finished the run (it lets go of the run when the way back has begun).
        steps.push_back(Until([this] { return !s.level && MenuReady(); }));
        steps.push_back(Detail("played"));
        return steps;
    }

    Steps ChooseLevelPage(const std::string& pages, int32_t swipes)
    {
        Steps next;
        std::string open;
        for (const auto& page : ShownChildren(pages)) {
            const std::string name = TextAt(pages + "/" + page + "/Name");
            if (!name.empty() && name.find('?') == std::string::npos) open = page;
        }
        const std::string select = pages + "/" + open + "/SelectCommand";
        if (open.empty() || swipes > 6) {
            next.push_back([] { return Status::Miss; });
            return next;
        }
        if (CanPress(select)) {
            next.push_back(TapWhenReady(p, select));
            return next;
        }
        Engine::Vector2 at, centre;
        Engine::UIDriver::ScreenPointOf(pages + "/" + open, at);
        Engine::UIDriver::ScreenPointOf("LevelMapMenu/LevelPages", centre);
        const float dx = at.x > centre.x ? -400.0f : 400.0f;
        next.push_back(Swipe("LevelMapMenu/LevelPages", Engine::Vector2(dx, 0)));
        next.push_back(UntilStill(pages));
        next.push_back(Then([this, pages, swipes] { return ChooseLevelPage(pages, swipes + 1); }));
        return next;
    }

    // A home building whose up-level box offers the next level (no lock on its button, a gold price
    // the purse holds): the buildings are tried in the order they stand until one gains a level.
    Steps HomeBuilding()
    {
        Steps steps = Home();
        steps.push_back(Then([this] { return TryBuilding(0); }));
        return steps;
    }
    Steps TryBuilding(size_t index)
    {
        static const std::vector<std::string> buildings = {"Headquarters", "Garage",   "UAVResearch", "DefBuild",
                                                           "Market",       "Workshop", "RadarStation"};
        Steps next;
        const std::string box = "HomeBuildUpLevelMessageBox";
        for (; index < buildings.size(); ++index) {
            const std::string building = "HomeMessageBox/Buildings/" + buildings[index];
            if (!CanPress(building + "/ClickCommand")) continue;
            next.push_back(TapWhenReady(p, building + "/ClickCommand"));
            next.push_back(Frames(3));
            next.push_back(Then([this, building, box, index] {
                Steps open;
                const std::string up = building + "/Buttons/OpenUpLevelPanelCommand";
                if (!CanPress(up)) return TryBuilding(index + 1);
                open.push_back(TapWhenReady(p, up));
                open.push_back(UntilBox(box));
                open.push_back(Then([this, box, index] {
                    Steps decide;
                    const std::string price = TextAt(box + "/Price");
                    const auto amount = AmountIn(price);
                    const bool gold = price.find("ICON_qian") != std::string::npos;
                    const bool raised = !IsShown(box + "/UpLevelCommand/Locked") && gold && amount &&
                                        *amount <= Gold() && CanPress(box + "/UpLevelCommand");
                    if (raised) {
                        ++s.buildings;
                        decide.push_back(Detail("raised " + buildingName(index)));
                        decide.push_back(TapWhenReady(p, box + "/UpLevelCommand"));
                        decide.push_back(Frames(4));
                    }
                    decide.push_back(Then([this, box, raised, index] {
                        Steps close;
                        if (FrontBox() == box)
                            Append(close, CloseBox(box));
                        else if (!FrontBox().empty())
                            Append(close, CloseBox(FrontBox()));
                        if (!raised) Append(close, TryBuilding(index + 1));
                        return close;
                    }));
                    return decide;
                }));
                return open;
            }));
            return next;
        }
        next.push_back(Detail("none could gain a level"));
        return next;
    }
    static std::string buildingName(size_t index)
    {
        static const char* names[] = {"Headquarters", "Garage",   "UAVResearch", "DefBuild",
                                      "Market",       "Workshop", "RadarStation"};
        return index < 7 ? names[index] : "?";
    }

    // An affordable shop entry: the shop from the head panel's button, its shelves read from the top
    // (gift packs, the ticket offers, diamonds, gold), and the first entry whose price the player
    // holds is bought. An entry without a price (a rewarded video's "Free") is a video, not a purchase.
    Steps Shop()
    {
        const std::string shop = "ShopMessageBox";
        Steps steps = Home();
        steps.push_back(TapWhenReady(p, "HeadPanel/OpenShopCommand"));
        steps.push_back(UntilState(shop));
        steps.push_back(Then([this, shop] {
            Steps next;
            std::string entry, button;
            for (const char* shelf : {"Gift", "Ticket", "Diamond", "Gold"}) {
                const std::string items = shop + "/" + shelf + "/Items";
                for (const auto& id : ShownChildren(items)) {
                    const std::string click = items + "/" + id + "/ClickCommand";
                    const auto shown = PriceIn(TextAt(click + "/Price"));
                    if (!shown || shown->amount > Holding(shown->currency)) continue;
                    if (IsShown(items + "/" + id + "/SoldOut") || !CanPress(click)) continue;
                    entry = id;
                    button = click;
                    break;
                }
                if (!entry.empty()) break;
            }
            if (entry.empty()) {
                next.push_back(Detail("none affordable"));
            } else {
                // The purse as it shows before the purchase: paying (or a pack's own currency) changes it.
                const auto purse = [] {
                    return std::array<double, 3>{Holding("gold"), Holding("diamond"), Holding("ticket")};
                };
                const auto before = purse();
                next.push_back(TapWhenReady(p, button));
                next.push_back(UntilBox("EnsureMessageBox"));
                next.push_back(TapWhenReady(p, "EnsureMessageBox/Frame/Layouts/CancelAndEnsure/YesCommand"));
                // The purchase masks the menu until the reply; the box then closes with the reward's
                // flight (a refusal leaves a toast and the offer of more currency instead).
                next.push_back(UntilSteady([] {
                    const std::string top = FrontBox();
                    return MenuReady() && top != "EnsureMessageBox" && top != "MaskMessageBox";
                }));
                auto waited = std::make_shared<int32_t>(0);
                next.push_back([this, purse, before, entry, waited] {
                    if (purse() != before) {
                        if (s.goal) s.goal->detail = "bought " + entry;
                        return Status::Done;
                    }
                    if (++*waited < 60) return Status::Running;
                    s.lastPressFailure = "the price of " + entry + " was not paid";
                    return Status::Miss;
                });
                next.push_back(Then([this] { return CloseBoxesOnTop(); }));
            }
            next.push_back(TapWhenReady(p, shop + "/CloseCommand"));
            next.push_back(Until([shop] { return MenuReady() && TopState() != shop; }));
            Append(next, Home());
            return next;
        }));
        return steps;
    }
    // Closes the boxes that opened over the screen, one after another.
    Steps CloseBoxesOnTop()
    {
        Steps next;
        const std::string top = FrontBox();
        if (top.empty() || ClosingButtonOf(top).empty()) return next;
        Append(next, CloseBox(top));
        next.push_back(Then([this] { return CloseBoxesOnTop(); }));
        return next;
    }

    // The furthest open level's page on the map (the last whose name shows), swiped into view until
    // the button under it can be pressed; then the button is pressed and `after` decides what follows.
    Steps PressOnOpenLevelPage(const std::string& button, int32_t swipes, std::function<Steps(std::string)> after)
    {
        const std::string pages = "LevelMapMenu/LevelPages/Viewport/Pages";
        Steps next;
        std::string open;
        for (const auto& page : ShownChildren(pages)) {
            const std::string name = TextAt(pages + "/" + page + "/Name");
            if (!name.empty() && name.find('?') == std::string::npos) open = page;
        }
        const std::string target = pages + "/" + open + "/" + button;
        if (open.empty() || swipes > 6) {
            next.push_back([this] {
                s.lastPressFailure = "no open level page";
                return Status::Miss;
            });
            return next;
        }
        if (CanPress(target)) {
            next.push_back(TapWhenReady(p, target));
            next.push_back(Then([after, page = pages + "/" + open] { return after(page); }));
            return next;
        }
        Engine::Vector2 at, centre;
        Engine::UIDriver::ScreenPointOf(pages + "/" + open, at);
        Engine::UIDriver::ScreenPointOf("LevelMapMenu/LevelPages", centre);
        // A quick swipe (a tenth of a second, whatever the frame time) turns one page.
        const float frame = std::max(Engine::Time::unscaledDeltaTime(), 1e-3f);
        const int32_t moves = std::clamp(static_cast<int32_t>(0.1f / frame), 1, 6);
        next.push_back(Swipe("LevelMapMenu/LevelPages", Engine::Vector2(at.x > centre.x ? -400.0f : 400.0f, 0), moves));
        next.push_back(UntilStill(pages));
        next.push_back(Then([this, button, swipes, after] { return PressOnOpenLevelPage(button, swipes + 1, after); }));
        return next;
    }

    // An owned car that is not in use, on a free offline slot of the furthest open level: the level's
    // page opens the chooser, which lists the cars that may work there; the first is chosen, made
    // ready and put on the first slot that holds no car, and the chooser is closed with its ensure.
    Steps OfflineSlot()
    {
        Steps steps = Home();
        steps.push_back(TapWhenReady(p, "MainMenuBar/MapCommand"));
        steps.push_back(UntilState("LevelMapMenu"));
        steps.push_back(UntilStill("LevelMapMenu/LevelPages/Viewport/Pages"));
        steps.push_back(Then([this] {
            return PressOnOpenLevelPage("OpenChooseOffLineCarCommand", 0,
                                        [this](const std::string& page) { return ChooseOfflineCar(page); });
        }));
        return steps;
    }
    Steps ChooseOfflineCar(const std::string& page)
    {
        const std::string box = "ChooseItemMessageBox";
        Steps steps;
        steps.push_back(UntilBox(box));
        steps.push_back(Then([this, box, page] {
            Steps next;
            // The entries and slots are copies of one template, so a path names them by position.
            std::string car, free;
            for (size_t i = 0; i < ShownChildren(box + "/Cars").size() && car.empty(); ++i)
                if (CanPress(box + "/Cars/#" + std::to_string(i))) car = "#" + std::to_string(i);
            for (size_t i = 0; i < ShownChildren(box + "/Slots").size() && free.empty(); ++i)
                if (TextAt(box + "/Slots/#" + std::to_string(i) + "/Name").empty()) free = "#" + std::to_string(i);
            if (car.empty() || free.empty()) {
                next.push_back(Detail(car.empty() ? "no spare car" : "no free slot"));
                Append(next, CloseBox(box));
                Append(next, Home());
                return next;
            }
            const std::string name = TextAt(box + "/Cars/" + car + "/Name");
            const std::string slot = box + "/Slots/" + free;
            next.push_back(TapWhenReady(p, box + "/Cars/" + car));
            next.push_back(TapWhenReady(p, box + "/SelectInfo/PreparePutCommand"));
            next.push_back(Frames(2));
            next.push_back(TapWhenReady(p, slot));
            // The slot shows the car once the server has put it there.
            next.push_back(UntilSteady([slot, name] { return MenuReady() && TextAt(slot + "/Name") == name; }));
            next.push_back(TapWhenReady(p, box + "/EnsureCommand"));
            next.push_back(Until([box] { return MenuReady() && FrontBox() != box; }));
            // The page shows the level's offline share of its slots.
            next.push_back(UntilSteady([page] {
                std::string ratio = TextAt(page + "/OfflineRatio");
                if (!ratio.empty() && ratio.back() == '%') ratio.pop_back();
                const auto percent = AmountIn(ratio);
                return percent && *percent > 0;
            }));
            next.push_back(Detail("placed " + name));
            next.push_back([this, page] {
                s.placedOn = page;
                return Status::Done;
            });
            Append(next, Home());
            return next;
        }));
        return steps;
    }
    // A car placed on an offline slot earns: the player leaves the game open on the home panel until
    // the gold shown goes up by the slot's delivery (once per the level's interval of game time). From
    // a thousand on the head panel shows gold in hundreds ("2.3A"), which a delivery of a few gold does
    // not move: then the player waits out the longest interval of the early levels.
    Steps OfflineEarn()
    {
        if (s.placedOn.empty()) return {};
        Steps steps = Home();
        auto before = std::make_shared<std::string>();
        auto frames = std::make_shared<int32_t>(0);
        steps.push_back([before] {
            *before = TextAt("HeadPanel/Gold/Value");
            return Status::Done;
        });
        steps.push_back([this, before, frames] {
            ++*frames;
            if (!MenuReady()) return Status::Running;
            const std::string shown = TextAt("HeadPanel/Gold/Value");
            const bool rounded = !before->empty() && !std::isdigit(static_cast<unsigned char>(before->back()));
            if (AmountIn(shown).value_or(0) > AmountIn(*before).value_or(0)) {
                if (s.goal) s.goal->detail = "gold " + *before + " -> " + shown;
            } else if (!rounded || *frames < OfflinePeriodFrames) {
                return Status::Running;
            } else if (s.goal) {
                s.goal->detail = "waited a delivery period (gold " + shown + " shows in hundreds)";
            }
            s.placedOn.clear();
            return Status::Done;
        });
        return steps;
    }

    // The tutorial: back to the home panel (entering it raises the stages), then the overlay's steps
    // as they show, until none has shown for a while.
    Steps Tutorial()
    {
        if (!FrontBox().empty()) return {};
        Steps steps;
        steps.push_back([this] {
            if (!MenuReady()) return Status::Running;
            if (!FrontBox().empty()) return Status::Done; // a box came first; its own goal takes it
            if (CanPress("MainMenuBar/HomeCommand"))
                return p.Press("MainMenuBar/HomeCommand") ? Status::Done : Status::Miss;
            for (const std::string& button :
                 {TopState() + "/CloseMapCommand", TopState() + "/CloseCommand", TopState() + "/ExitCommand",
                  TopState() + "/Reward/ExitBoxRewardDetailCommand"})
                if (CanPress(button)) return p.Press(button) ? Status::Running : Status::Miss;
            return Status::Running;
        });
        auto last = std::make_shared<int32_t>(-1);
        auto quiet = std::make_shared<int32_t>(0);
        steps.push_back([this, last, quiet] {
            if (s.tutorialPresses != *last) {
                *last = s.tutorialPresses;
                *quiet = 0;
            }
            return ++*quiet > 90 ? Status::Done : Status::Running;
        });
        steps.push_back(Then([this] {
            // A stage that moved the player to another screen leaves it there: back home.
            Steps home;
            if (FrontBox() == "DailyRewardMessageBox") return home;
            if (!FrontBox().empty()) Append(home, CloseBox(FrontBox()));
            Append(home, Home());
            return home;
        }));
        return steps;
    }

    Steps Build(const std::string& name)
    {
        if (name == "tutorial") return Tutorial();
        if (name == "home-building") return HomeBuilding();
        if (name == "sign-in") return SignIn();
        if (name == "missions") return Missions();
        if (name == "gold-video") return GoldVideo();
        if (name == "upgrade-car") return UpgradeCar();
        if (name == "shop") return Shop();
        if (name == "offline-slot") return OfflineSlot();
        if (name == "offline-earn") return OfflineEarn();
        if (name == "stage") return s.options.playStages ? Stage() : Steps{};
        return {};
    }
    int32_t Budget(const std::string& name) const
    {
        // A level run is the level player's: it has the run's own length.
        if (name == "stage") return s.options.stageBudget;
        if (name == "missions" || name == "tutorial") return 3600;
        if (name == "shop" || name == "offline-slot") return 1800;
        if (name == "offline-earn") return OfflinePeriodFrames + 600;
        return 900;
    }
};

bool MetaAutoplay::Update()
{
    auto& s = *state;
    if (s.done) return true;
    const std::string scene = SceneName();
    TraceScreen(scene);
    if (s.releasePending) {
        Release();
        return false;
    }
    if (const auto decided = FollowLevelAndRestart()) return *decided;
    if (const auto decided = CheckBudgets(scene)) return *decided;
    if (scene != "MainMenu" || !MenuReady()) return false;
    if (const auto decided = PressTutorial()) return *decided;
    if (const auto decided = TakeNextGoal()) return *decided;
    return StepGoal();
}

// What the player sees change.
void MetaAutoplay::TraceScreen(const std::string& scene)
{
    auto& s = *state;
    if (scene != s.lastScene) {
        s.lastScene = scene;
        s.lastState.clear();
        s.lastBox.clear();
        s.Line("scene " + scene);
    }
    if (scene == "MainMenu") {
        const std::string top = TopState();
        if (!top.empty() && top != s.lastState) s.Line("state " + (s.lastState = top));
        const std::string box = OpenMessageBox();
        if (box != s.lastBox) {
            s.lastBox = box;
            if (!box.empty()) s.Line("box " + box);
        }
    }
}

// A level scene is the level player's; the first day starts; a restart asked for happens.
std::optional<bool> MetaAutoplay::FollowLevelAndRestart()
{
    auto& s = *state;
    if (s.level && s.level->Update()) {
        // A level player plays one stage; it traced its run lines itself.
        const auto& runs = s.level->RunLines();
        s.levelRuns.insert(s.levelRuns.end(), runs.begin(), runs.end());
        s.level.reset();
    }
    if (s.day == 0) {
        s.day = 1;
        s.Line("day 1");
    }
    if (s.restartPending) {
        s.restartPending = false;
        s.level.reset();
        if (s.options.restart) s.options.restart();
        s.lastScene.clear();
        return false;
    }
    return std::nullopt;
}

// The goal in hand counts its frames against its budget; a player with nothing left to press for
// a long while is stuck: that ends the plan.
std::optional<bool> MetaAutoplay::CheckBudgets(const std::string& scene)
{
    auto& s = *state;
    if (s.goal && ++s.goal->frames > s.goal->budget) {
        const bool stage = s.goal->name == "stage";
        Miss("over its budget of " + std::to_string(s.goal->budget) + " frames");
        if (stage && SceneName() != "MainMenu") {
            // A run that does not come back leaves the player nowhere to go on from.
            s.level.reset();
            s.done = true;
            s.Line("plan over: a stage never came back to the main menu");
            return true;
        }
    }
    if (scene == "MainMenu" && !s.goal && ++s.idleFrames > IdleFrames) {
        ++s.misses;
        s.goals.push_back(
            {s.day, "idle", false, s.idleFrames, "nothing to press on " + TopState() + " " + OpenMessageBox()});
        s.Line("goal idle missed: nothing to press");
        Engine::UITreeDump::LogWarning("MetaAutoplay: nothing to press; the screen");
        s.done = true;
        return true;
    }
    return std::nullopt;
}

// A tutorial step that shows comes first; a step that was just pressed leads to the next one,
// which shows on its screen a moment later: the plan waits for it.
std::optional<bool> MetaAutoplay::PressTutorial()
{
    auto& s = *state;
    if (const std::string tutorial = TutorialPress(s.hollowTargetPressed); !tutorial.empty()) {
        // The dialogue takes its continue once its line is out: a tap that did nothing waits a
        // moment before the next.
        const bool dialogue = tutorial.find("DialoguePanel") != std::string::npos;
        if (dialogue && ++s.continueWait < 15) return false;
        s.continueWait = 0;
        ++s.tutorialPresses;
        s.sinceTutorial = 0;
        Press(tutorial);
        return false;
    }
    if (++s.sinceTutorial < TutorialPause) return false;
    return std::nullopt;
}

// Without a goal in hand: a box that opened on its own first (the sign-in box is signed, an
// announcement or reward closed), then the plan's next goal that has steps.
std::optional<bool> MetaAutoplay::TakeNextGoal()
{
    auto& s = *state;
    if (s.goal) return std::nullopt;
    if (!s.goalBuilder) s.goalBuilder = std::make_shared<MetaAutoplayGoals>(MetaAutoplayGoals{*this, s});
    MetaAutoplayGoals& goals = *s.goalBuilder;
    const std::string box = FrontBox();
    if (box == "DailyRewardMessageBox") {
        s.plan.insert(s.plan.begin(), "sign-in");
    } else if (!box.empty()) {
        const std::string close = ClosingButtonOf(box);
        if (!close.empty() && CanPress(close)) Press(close);
        return false;
    }
    while (!s.goal) {
        if (!s.planMade) {
            s.planMade = true;
            // A rewarded video and an upgrade once a day, as a player who plays a little each day.
            s.plan = {"tutorial",      "sign-in",  "missions",     "gold-video",   "upgrade-car", "shop",
                      "home-building", "tutorial", "offline-slot", "offline-earn", "stage",       "tutorial",
                      "missions",      "stage",    "tutorial",     "missions",     "day-end"};
        }
        if (s.plan.empty()) return false;
        const std::string name = s.plan.front();
        s.plan.erase(s.plan.begin());
        if (name == "day-end") return EndDay();
        auto steps = goals.Build(name);
        if (steps.empty()) continue;
        s.goal = State::Running{name, goals.Budget(name), 0, std::move(steps), {}};
        s.idleFrames = 0;
    }
    return std::nullopt;
}

// The goal's next steps, one press per frame; a goal whose steps are all done is reached.
bool MetaAutoplay::StepGoal()
{
    auto& s = *state;
    auto& g = *s.goal;
    while (!g.steps.empty()) {
        const Status status = g.steps.front()();
        if (status == Status::Running) return false;
        if (status == Status::Miss) {
            Miss("a press was refused: " + s.lastPressFailure);
            return false;
        }
        g.steps.pop_front();
        for (auto it = s.insert.rbegin(); it != s.insert.rend(); ++it) g.steps.push_front(std::move(*it));
        s.insert.clear();
        if (s.releasePending) return false;
    }
    s.goals.push_back({s.day, g.name, true, g.frames, g.detail});
    s.Line("goal " + g.name + " reached" + (g.detail.empty() ? "" : ": " + g.detail));
    if (g.name == "stage") {
        ++s.stagesToday;
        if (s.day == s.options.midDayRestart && !s.midDayDone) {
            s.midDayDone = true;
            s.Line("restart in the middle of day " + std::to_string(s.day));
            s.restartPending = true;
        }
    }
    s.goal.reset();
    return false;
}

void MetaAutoplay::Miss(const std::string& why)
{
    auto& s = *state;
    if (!s.goal) return;
    ++s.misses;
    s.goals.push_back({s.day, s.goal->name, false, s.goal->frames, why});
    s.Line("goal " + s.goal->name + " missed: " + why);
    Engine::UITreeDump::LogWarning("MetaAutoplay: " + s.goal->name + " missed; the screen");
    s.goal.reset();
    s.insert.clear();
}

bool MetaAutoplay::EndDay()
{
    auto& s = *state;
    if (s.day >= s.options.days) {
        s.done = true;
        s.Line("plan over: " + std::to_string(s.misses) + " goals missed");
        return true;
    }
    // 08:00 the next morning, and the game started again.
    const Engine::DateTime next = Engine::DateTime::Now().Date().AddDays(1).AddHours(8);
    Engine::Clock::Set(Engine::DateTime::SpecifyKind(next, Engine::DateTimeKind::Local));
    ++s.day;
    s.stagesToday = 0;
    s.midDayDone = false;
    s.planMade = false;
    s.Line("day " + std::to_string(s.day));
    s.restartPending = true;
    return false;
}

} // namespace Zandrel::Autoplay
