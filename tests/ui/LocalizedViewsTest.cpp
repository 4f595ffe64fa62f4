// The localised views on a panel driven headless: texts, bound values, culture formatting, styles,
// sprites, per-language objects, the toast button and the talking figure.
#include "tests/ui/LocalizationFixture.h"

#include "databinding/BindableObject.h"
#include "databinding/DataContext.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/reflection/Type.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/localization/CultureTextBinder.h"
#include "ui/localization/ImageLocalize.h"
#include "ui/localization/LocalizeSelector.h"
#include "ui/localization/LocalizedSpriteContainer.h"
#include "ui/localization/NpcDialogueControl.h"
#include "ui/localization/ShowMessageButtonControl.h"
#include "ui/localization/TextBinder.h"
#include "ui/localization/TextLocalize.h"
#include "ui/localization/TextLocalizeBinder.h"
#include "ui/localization/TextStyle.h"
#include "ui/localization/TextStyleLocalize.h"
#include "ui/shell/ToastController.h"

#include <memory>
#include <string>
#include <vector>

namespace viewstest {

// The panel's source. The raw fields let a test change a value without announcing it.
class Stats : public Corvane::DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(Stats)
    int32_t Count() const { return count; }
    double Distance() const { return distance; }
    const std::string& Name() const { return name; }
    // The property exists but holds an empty value, which is a different case from a path that
    // names no property.
    Engine::Value Missing() const { return Engine::Value(); }
    int32_t count = 7;
    double distance = 1234.5;
    std::string name = "Rex";
};

} // namespace viewstest

// The strings are the paths that the binders are given, such as "Count" or "Distance", so renaming
// one here means changing those paths too. Stats sits in a named namespace and is spelled out in
// full because this block stands outside it.
ZANDREL_REFLECT(viewstest::Stats, Corvane::DataBinding::BindableObject)
{
    prop("Count", &viewstest::Stats::Count);
    prop("Distance", &viewstest::Stats::Distance);
    prop("Name", &viewstest::Stats::Name);
    prop("Missing", &viewstest::Stats::Missing);
}

namespace {

using Engine::GameObject;
using Engine::Ref;
using viewstest::Stats;

// A figure's animator: the trigger "Show" that nothing consumes, so a test can see it was fired.
std::shared_ptr<Engine::AnimatorController> FigureController()
{
    // There is one state and no transition, so once "Show" is set nothing resets it, and GetBool
    // still reads true many frames later.
    return Engine::AnimatorController::FromJson(R"({"name": "Figure",
        "parameters": [{"name": "Show", "type": "Trigger"}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle", "length": 1}]}]})");
}

// Only English has a group. Changing to any other language therefore exercises the case of a style
// that has nothing for the current language.
constexpr const char* LatinOnlyStyle = R"({"enableColor": true, "enableResize": true, "groups": [
    {"languageFlag": "ENU", "style": {"font": "Latin", "fontSize": 30, "resizeMinSize": 10, "resizeMaxSize": 30,
                                      "color": [1, 0, 0, 1]}}]})";

// Replaces the shipped content with five short texts in two languages, so the expected strings can
// be read off right here and do not depend on the real tables.
class LocalizedViewsTest : public LocalizationFixture {
protected:
    void SetUp() override
    {
        // The base goes first: it clears the preferences and selects the shipped content, which
        // would undo the steps below if it ran after them.
        LocalizationFixture::SetUp();
        WriteResource(content.Path(), "Data/Client/Languages_Key.json", R"({"Keys": [
            {"id": 1, "key": "Greeting"}, {"id": 2, "key": "LevelFormat"}, {"id": 3, "key": "LineA"},
            {"id": 4, "key": "LineB"}, {"id": 5, "key": "OnlyEnglish"}]})");
        WriteResource(content.Path(), "Data/Client/Languages_ENU.json", R"({"Values": [
            {"id": 1, "value": "Hello"}, {"id": 2, "value": "Level {0}"}, {"id": 3, "value": "Nice car"},
            {"id": 4, "value": "Drive safe"}, {"id": 5, "value": "Only here"}]})");
        // Id 5 is left out on purpose. A view showing "OnlyEnglish" has to report the missing key
        // in French, and PanelFollowsTheLanguage uses this to detect one that still listens.
        WriteResource(content.Path(), "Data/Client/Languages_FRA.json", R"({"Values": [
            {"id": 1, "value": "Bonjour"}, {"id": 2, "value": "Niveau {0}"}, {"id": 3, "value": "Belle voiture"},
            {"id": 4, "value": "Roulez prudemment"}]})");
        // This is the only atlas in the folder, and it lists the French picture beside the English
        // one, so the image can find both names.
        WriteResource(content.Path(), "Titles.ENU.spriteatlas.json", R"(["title-ENU", "title-FRA"])");
        // Comes after the files are written and drops the instance and the cached resources, so
        // the next Instance() reads the new folder.
        UseContent(content.Path());
        // English is stored explicitly, so the tests start in it by a saved choice and not through
        // the system language.
        Engine::PlayerPrefs::SetInt(Localization::LanguagePrefsKey, static_cast<int32_t>(Language::ENU));
    }

    // A child of the panel with a Text (and the given text).
    Ref<GameObject> TextChild(const std::string& name, const std::string& text = "")
    {
        auto go = GameObject::Create(name);
        // The test must have created the panel before calling this. Being under the panel matters
        // to the binders, which look for their DataContext above them.
        go->transform().SetParent(&panel->transform(), false);
        go->AddComponent<Engine::Text>()->SetText(text);
        return go;
    }
    static std::string TextOf(const Ref<GameObject>& go) { return go->GetComponent<Engine::Text>()->text(); }

    // A member of the fixture lives until after TearDown, so the folder is still there while
    // resources are pointed back at the shipped content.
    TestSupport::TempDir content;
    // Left empty by SetUp; each test that wants children creates its own.
    Ref<GameObject> panel;
};

TEST_F(LocalizedViewsTest, PanelFollowsTheLanguage)
{
    auto& loc = Localization::Instance();
    auto sprites = GameObject::Create("Sprites");
    // Nothing below is handed this container, yet the image gets its sprite from it, so it has to
    // exist before the first frame.
    sprites->AddComponent<LocalizedSpriteContainer>(std::vector<std::string>{"Titles"});

    panel = GameObject::Create("Panel");
    auto context = panel->AddComponent<Corvane::DataBinding::DataContext>();
    auto stats = std::make_shared<Stats>();
    context->SetSource(Engine::Value(stats));

    auto named = TextChild("Named");
    named->AddComponent<Corvane::DataBinding::TextBinder>()->path = "Name";
    auto greeting = TextChild("Greeting");
    greeting->AddComponent<TextLocalize>("Greeting");
    auto level = TextChild("Level");
    // The path gives the value and the key gives the pattern: 7 put into "Level {0}" becomes
    // "Level 7".
    level->AddComponent<TextLocalizeBinder>("Count", "LevelFormat");
    auto distance = TextChild("Distance");
    auto culture = distance->AddComponent<CultureTextBinder>();
    culture->textSourcePath = "Distance";
    // N1 means group separators and one decimal, so 1234.5 reads "1,234.5" in English. The pattern
    // stays the same in every language; only the culture changes.
    culture->textFormatString = "{0:N1}";
    auto styled = TextChild("Styled");
    styled->AddComponent<TextStyleLocalize>(TextStyle::FromJson(LatinOnlyStyle));
    auto image = GameObject::Create("Title");
    image->transform().SetParent(&panel->transform(), false);
    image->AddComponent<Engine::Image>();
    image->AddComponent<ImageLocalize>("title", false);
    // Per-language objects: an English one and the default.
    auto flagEnu = GameObject::Create("flag-ENU");
    auto flagDefault = GameObject::Create("flag-default");
    auto selector = panel->AddComponent<LocalizeSelector>();
    selector->baseName = "flag";
    // The selector looks for the base name plus the language, here "flag-ENU". There is no
    // "flag-FRA", so French has to end up on the default.
    selector->objects = {flagEnu, flagDefault};
    selector->defaultObj = flagDefault;
    // A view that goes inactive after starting, and one that is destroyed.
    auto hidden = TextChild("Hidden");
    hidden->AddComponent<TextLocalize>("Greeting");
    auto gone = TextChild("Gone");
    gone->AddComponent<TextLocalize>("OnlyEnglish");

    // The views fill in their content during this first frame; nothing is checked before it.
    Engine::Step(0.02f);
    EXPECT_EQ(TextOf(named), "Rex");
    EXPECT_EQ(TextOf(greeting), "Hello");
    EXPECT_EQ(TextOf(level), "Level 7");
    EXPECT_EQ(TextOf(distance), "1,234.5");
    const auto& styledText = *styled->GetComponent<Engine::Text>();
    EXPECT_EQ(styledText.font()->name(), "Latin");
    EXPECT_EQ(styledText.fontSize(), 30);
    EXPECT_TRUE(styledText.resizeTextForBestFit());
    EXPECT_EQ(styledText.color(), Engine::Color(1, 0, 0, 1));
    ASSERT_TRUE(image->GetComponent<Engine::Image>()->sprite());
    EXPECT_EQ(image->GetComponent<Engine::Image>()->sprite()->name(), "title-ENU");
    EXPECT_TRUE(flagEnu->activeSelf());
    EXPECT_FALSE(flagDefault->activeSelf());

    // Switched off only after it has started, so it has already begun to listen for language
    // changes.
    hidden->SetActive(false);
    Engine::Object::Destroy(gone);
    // A frame passes between the destroy and the language change, so the object is gone by the
    // time the event is raised.
    Engine::Step(0.02f);
    // Values that change without an announcement: only views that re-read the source see them.
    stats->count = 8;
    stats->name = "Max";
    Engine::LogCapture log;
    // No frame follows this call, so every result below must come about inside the change event
    // itself.
    loc.SetLanguage(Language::FRA);

    EXPECT_EQ(TextOf(named), "Max");
    EXPECT_EQ(TextOf(greeting), "Bonjour");
    // The pattern is the new French one, but the number is the remembered 7 and not the 8 now in
    // the source. The plain TextBinder above does read its source again and shows "Max".
    EXPECT_EQ(TextOf(level), "Niveau 7");
    // Only the end is compared, because the character that French puts between the thousands is
    // some kind of space that depends on the culture data.
    EXPECT_NE(TextOf(distance).find("234,5"), std::string::npos) << TextOf(distance);
    // The style has no French group, so it reports this and leaves the text as it was, still in
    // the Latin font.
    EXPECT_TRUE(log.Contains("Invalid language FRA"));
    EXPECT_EQ(styledText.font()->name(), "Latin");
    EXPECT_EQ(image->GetComponent<Engine::Image>()->sprite()->name(), "title-FRA");
    EXPECT_FALSE(flagEnu->activeSelf());
    EXPECT_TRUE(flagDefault->activeSelf());
    // The text was updated while the object was inactive, so it is right as soon as the object is
    // shown again.
    EXPECT_EQ(TextOf(hidden), "Bonjour");
    // The destroyed view, had it still listened, would have reported its key missing in French.
    EXPECT_FALSE(log.Contains("Invalid key OnlyEnglish"));
}

// The selector switches only the objects it lists: a default outside the list is chosen but never
// switched on.
TEST_F(LocalizedViewsTest, ASelectorNeverSwitchesOnADefaultItDoesNotList)
{
    auto& loc = Localization::Instance();
    panel = GameObject::Create("Panel");
    auto flagEnu = GameObject::Create("flag-ENU");
    auto fallback = GameObject::Create("flag-fallback");
    // Switched off by hand, so if it is ever found active, the selector must have done it.
    fallback->SetActive(false);
    auto selector = panel->AddComponent<LocalizeSelector>();
    selector->baseName = "flag";
    selector->objects = {flagEnu};
    selector->defaultObj = fallback;
    Engine::Step(0.02f);
    EXPECT_TRUE(flagEnu->activeSelf());
    EXPECT_FALSE(fallback->activeSelf());
    loc.SetLanguage(Language::FRA); // no "flag-FRA": the default is chosen
    EXPECT_FALSE(flagEnu->activeSelf()) << "the listed objects are switched off";
    EXPECT_FALSE(fallback->activeSelf()) << "the unlisted default stays as it is";
}

TEST_F(LocalizedViewsTest, MissingPiecesAreReportedAndKeepTheText)
{
    panel = GameObject::Create("Panel");
    // Started before the views are added, so a message counts whether it comes from adding a
    // component or from the first frame.
    Engine::LogCapture log;
    // No Text on the object; no data context above.
    GameObject::Create("NoText")->AddComponent<Corvane::DataBinding::TextBinder>();
    auto orphan = TextChild("Orphan", "kept");
    // The panel has no DataContext in this test, so the search upwards ends without a result.
    orphan->AddComponent<TextLocalizeBinder>("Count", "LevelFormat");
    auto emptyKey = TextChild("EmptyKey", "kept");
    emptyKey->AddComponent<TextLocalize>("");
    auto badKey = TextChild("BadKey", "kept");
    badKey->AddComponent<TextLocalize>("NoSuchKey");
    auto noStyle = TextChild("NoStyle");
    noStyle->AddComponent<TextStyleLocalize>();
    auto noSprite = GameObject::Create("NoSprite");
    noSprite->AddComponent<ImageLocalize>("");
    GameObject::Create("NoBase")->AddComponent<LocalizeSelector>();
    Engine::Step(0.02f);

    // One message for each of the seven views above, in the order they were made, so a missing
    // line points straight at its view.
    for (const char* line : {"Require Text Component", "Failed to find DataContext", "Key is empty",
                             "Invalid key NoSuchKey", "Text style is null", "SpriteName is null", "baseName is null"})
        EXPECT_TRUE(log.Contains(line)) << line;
    // A view that cannot work out its text must leave the old one in place and not blank it.
    for (const auto& go : {orphan, emptyKey, badKey}) EXPECT_EQ(TextOf(go), "kept") << go->name();
}

TEST_F(LocalizedViewsTest, TextBinderFormatsOrClearsAMissingValue)
{
    // With no format, a missing value clears the text. With "[{0}]" the value prints as nothing
    // and the brackets remain, giving "[]". With "#{0:D3}" the count of 7 is padded to three
    // digits, giving "#007".
    struct Case {
        std::string format;
        std::string path;
        std::string shown;
    };
    for (const Case& c :
         std::vector<Case>{{"", "Missing", ""}, {"[{0}]", "Missing", "[]"}, {"#{0:D3}", "Count", "#007"}}) {
        // Each case starts with an empty engine loop, so the panel and binder of the case before
        // do not run along.
        Engine::EngineLoop::Reset();
        panel = GameObject::Create("Panel");
        panel->AddComponent<Corvane::DataBinding::DataContext>()->SetSource(Engine::Value(std::make_shared<Stats>()));
        // The starting text tells the cleared result of the first case apart from a binder that
        // never wrote anything.
        auto go = TextChild("Bound", "before");
        auto binder = go->AddComponent<Corvane::DataBinding::TextBinder>();
        binder->path = c.path;
        binder->formatString = c.format;
        Engine::Step(0.02f);
        EXPECT_EQ(TextOf(go), c.shown) << c.format << " " << c.path;
    }
}

TEST_F(LocalizedViewsTest, ShippedTextStyleCoversLatinAndCjk)
{
    // SetUp chose the small folder, so this goes back to the shipped one. It must come before Load
    // and Instance(), because it drops the cached resources and the instance.
    UseContent(TestSupport::ContentDir());
    const auto style = TextStyle::Load("UI/TextStyle");
    ASSERT_TRUE(style);
    EXPECT_EQ(style->styleDictionary.size(), 8u);
    auto& loc = Localization::Instance();
    auto go = GameObject::Create("Label");
    auto text = go->AddComponent<Engine::Text>();

    loc.SetLanguage(Language::FRA);
    // The style is not told a language; it takes the current one from Localization, so each
    // SetLanguage has to come before its ApplyStyle.
    style->ApplyStyle(*text);
    EXPECT_EQ(text->font()->name(), "NotoSans-Bold");
    EXPECT_EQ(text->fontStyle(), Engine::FontStyle::Bold);
    loc.SetLanguage(Language::JPN);
    style->ApplyStyle(*text);
    EXPECT_EQ(text->font()->name(), "NotoSansCJK-Bold");
    EXPECT_EQ(text->fontSize(), 32);
    EXPECT_EQ(text->resizeTextMinSize(), 20);
    // The same Text was set to bold for French, so Normal here shows that a style writes the value
    // and does not merely leave the old one.
    EXPECT_EQ(text->fontStyle(), Engine::FontStyle::Normal);

    // Malformed assets are refused with the reason.
    for (const char* bad :
         {"[]", R"({"groups": [{"languageFlag": "KLINGON"}]})", R"({"groups": [{"style": {"fontSize": 1.5}}]})",
          R"({"groups": [{"style": {"color": [1]}}]})"})
        EXPECT_THROW(TextStyle::FromJson(bad), std::invalid_argument) << bad;
    // The first group naming a language wins.
    const auto twice = TextStyle::FromJson(R"({"groups": [{"languageFlag": 8, "style": {"fontSize": 1}},
                                                          {"languageFlag": "ENU", "style": {"fontSize": 2}}]})");
    // The flag 8 is bit 3, which is ENU, so both groups name English, once by number and once by
    // name. The size of 1 comes from the first of them.
    EXPECT_EQ(twice->styleDictionary.at(Language::ENU).fontSize, 1);
}

TEST_F(LocalizedViewsTest, MessageButtonShowsTheLocalisedToast)
{
    auto toastHost = GameObject::Create("Toasts");
    auto toasts = toastHost->AddComponent<ToastController>();
    auto go = GameObject::Create("Hint");
    auto button = go->AddComponent<Engine::Button>();
    go->AddComponent<ShowMessageButtonControl>("Greeting");
    // The control needs a frame to start before the click can reach it.
    Engine::Step(0.02f);
    ASSERT_TRUE(button->Click());
    // Must hold before the next line, which reads the first item of the list.
    ASSERT_EQ(toasts->ItemList()->Count(), 1);
    EXPECT_EQ((*toasts->ItemList())[0]->ItemText(), "Hello");
}

TEST_F(LocalizedViewsTest, DialogueChangesEveryThreeToFiveSecondsOfGameTime)
{
    // A fixed seed makes the random waits and lines the same on every run.
    Engine::Random::InitState(1234);
    auto figure = GameObject::Create("Npc");
    auto text = figure->AddComponent<Engine::Text>();
    auto animator = figure->AddComponent<Engine::Animator>(FigureController());
    auto npc = figure->AddComponent<NpcDialogueControl>();
    npc->tranlationIDs = {"LineA", "LineB"};
    npc->textComponent = text;
    npc->animator = animator;
    // Shortest and longest wait in seconds; each new wait is drawn between the two.
    npc->changeDialogueRange = Engine::Vector2(3.0f, 5.0f);

    constexpr float dt = 0.05f;
    // A new line restarts the timer at 0 in the frame it comes.
    std::vector<float> changes;
    // 800 frames of 0.05 are 40 seconds. With the first line by 0.2 and later gaps of at most
    // 5.05, at least seven more lines must follow, which gives the eight required below.
    for (int frame = 0; frame < 800; ++frame) {
        Engine::Step(dt);
        if (npc->timer == 0.0f) changes.push_back(Engine::Time::time());
    }
    ASSERT_GE(changes.size(), 8u);
    // The first line does not wait for three seconds; it comes within the first few frames.
    EXPECT_LE(changes.front(), 0.2f);
    for (size_t i = 1; i < changes.size(); ++i) {
        const float gap = changes[i] - changes[i - 1];
        EXPECT_GE(gap, 3.0f - 1e-3f) << i;
        // A change can only happen on a frame, so a wait of 5 seconds may end up to one dt late.
        // The 1e-3 allows for rounding in the summed float times.
        EXPECT_LE(gap, 5.0f + dt + 1e-3f) << i;
    }
    // The line is picked at random, so either text is right.
    EXPECT_TRUE(text->text() == "Nice car" || text->text() == "Drive safe") << text->text();
    EXPECT_TRUE(animator->GetBool("Show"));

    // Paused game: no line comes however long real time runs.
    Engine::Time::SetTimeScale(0.0f);
    const float duration = npc->changeDialogueDuration;
    const std::string shown = text->text();
    // 400 frames are 20 seconds of real time, four times the longest wait, yet game time stands
    // still.
    for (int frame = 0; frame < 400; ++frame) Engine::Step(dt);
    // The text alone would not prove the pause, since the same line can be picked twice in a row;
    // an unchanged wait shows that no new one was drawn.
    EXPECT_EQ(npc->changeDialogueDuration, duration);
    EXPECT_EQ(text->text(), shown);
}

TEST_F(LocalizedViewsTest, DialogueWithoutLinesKeepsItsText)
{
    auto figure = GameObject::Create("Npc");
    auto text = figure->AddComponent<Engine::Text>("...");
    auto animator = figure->AddComponent<Engine::Animator>(FigureController());
    auto npc = figure->AddComponent<NpcDialogueControl>();
    npc->textComponent = text;
    npc->animator = animator;
    // Both ends are equal, so the random wait can only be 1 second.
    npc->changeDialogueRange = Engine::Vector2(1.0f, 1.0f);
    // 100 frames make 5 seconds, enough for several waits of 1 second to run out.
    for (int frame = 0; frame < 100; ++frame) Engine::Step(0.05f);
    EXPECT_EQ(text->text(), "...");
    EXPECT_FALSE(animator->GetBool("Show"));
    // A wait is drawn even with no lines to show, while the text and the trigger are left alone.
    EXPECT_FLOAT_EQ(npc->changeDialogueDuration, 1.0f);
}

} // namespace
