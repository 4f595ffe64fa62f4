// The scene components of the localisation: sprite container, language controller, the scene relay
// and the three-language manager.
#include "tests/ui/LocalizationFixture.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "ui/localization/GameLanguageManager.h"
#include "ui/localization/LanguageController.h"
#include "ui/localization/LocalizationBehavior.h"
#include "ui/localization/LocalizedSpriteContainer.h"
#include "ui/localization/LocalizedSprites.h"

class LocalizationComponentsTest : public LocalizationFixture {};

// Walks one container through several languages. A lookup turns the plain name into the name for
// the current language, then searches the merged atlas and the atlas loaded for that language.
TEST_F(LocalizationComponentsTest, SpritesComeFromTheAtlasOfTheLanguage)
{
    // Works on a copy of the shipped resources, so the atlases written below never touch the real
    // content folder.
    TestSupport::TempDir content;
    std::filesystem::copy(TestSupport::ContentDir() / "Resources", content.Path() / "Resources",
                          std::filesystem::copy_options::recursive);
    // This atlas also lists the French and Portuguese names but no Spanish one, which the SPA
    // lookup further down depends on.
    WriteResource(content.Path(), "Titles.ENU.spriteatlas.json", R"(["title-ENU", "title-FRA", "title-POR"])");
    WriteResource(content.Path(), "Titles.CHS.spriteatlas.json", R"(["title-CHS"])");
    WriteResource(content.Path(), "Merged.spriteatlas.json", R"(["title-DEU"])");
    UseContent(content.Path());

    Engine::LogCapture log;
    auto& loc = Localization::Instance();
    auto& sprites = LocalizedSprites::Instance();
    // No container registered: none, logged once per language change.
    EXPECT_FALSE(sprites.GetSprite("title").has_value());
    // The repeated call finds the same gap but must not log it again, hence the count of exactly
    // one.
    EXPECT_FALSE(sprites.GetSprite("title").has_value());
    EXPECT_EQ(log.Count("Sprite container is null"), 1u);

    auto go = Engine::GameObject::Create("Sprites");
    // "Missing" comes first on purpose: its failed load is logged and must not keep "Titles" from
    // being loaded.
    auto container = go->AddComponent<LocalizedSpriteContainer>(std::vector<std::string>{"Missing", "Titles"},
                                                                Engine::Resources::LoadSpriteAtlas("Merged"));
    EXPECT_EQ(sprites.SpriteContainer().Get(), container.Get());
    // Registering loads nothing yet. The first GetSprite does, and a language change clears the
    // loaded state so that the next lookup loads again.
    EXPECT_FALSE(sprites.SpriteContainerLoaded());

    EXPECT_EQ(sprites.GetSprite("title"), std::optional<std::string>("title-ENU"));
    EXPECT_TRUE(log.Contains("Failed to load sprite table Missing.ENU"));
    EXPECT_TRUE(sprites.SpriteContainerLoaded());

    // French keeps its own sprite name but searches the ENU atlas.
    loc.SetLanguage(Language::FRA);
    EXPECT_FALSE(sprites.SpriteContainerLoaded());
    EXPECT_EQ(sprites.GetSprite("title"), std::optional<std::string>("title-FRA"));
    EXPECT_EQ(container->spriteAtlas->name(), "Titles.ENU");

    loc.SetLanguage(Language::CHS);
    EXPECT_EQ(sprites.GetSprite("title"), std::optional<std::string>("title-CHS"));
    EXPECT_EQ(container->spriteAtlas->name(), "Titles.CHS");

    // The merged atlas is searched first; a name in neither gives none.
    loc.SetLanguage(Language::DEU);
    // "title-DEU" is listed only in the merged atlas, so finding it proves that atlas is searched.
    EXPECT_EQ(sprites.GetSprite("title"), std::optional<std::string>("title-DEU"));
    loc.SetLanguage(Language::SPA);
    // For Spanish the name becomes "title-SPA", which no atlas lists; the result is empty and not
    // the English sprite.
    EXPECT_FALSE(sprites.GetSprite("title").has_value());
    EXPECT_FALSE(sprites.GetSprite("other").has_value());

    // Destroying the container unregisters it.
    Engine::Object::Destroy(go);
    Engine::Step(0.02f);
    EXPECT_FALSE(sprites.SpriteContainer());
    EXPECT_FALSE(sprites.SpriteContainerLoaded());
}

TEST_F(LocalizationComponentsTest, ShippedLocalisedSpriteAtlasesNameEveryLanguage)
{
    // The combo titles of the HUD: every language finds each title in its atlas.
    auto go = Engine::GameObject::Create("Sprites");
    go->AddComponent<LocalizedSpriteContainer>(std::vector<std::string>{"UI/LocalizedTitles"});
    auto& loc = Localization::Instance();
    auto& sprites = LocalizedSprites::Instance();
    // Opened before the first lookup, which is what loads the atlases, so load errors for each
    // language are counted at the end.
    Engine::LogCapture log;
    for (const Language l : {Language::CHS, Language::CHT, Language::JPN, Language::ENU, Language::FRA, Language::DEU,
                             Language::SPA, Language::POR}) {
        loc.SetLanguage(l);
        for (int i = 1; i <= 7; ++i) {
            const std::string name = "TNT_jili_" + std::to_string(i);
            // The expected name comes from the localisation itself, so the test asks whether the
            // atlas really holds it. Eight languages with seven titles make 56 lookups.
            EXPECT_EQ(sprites.GetSprite(name), std::optional<std::string>(loc.GetLocalizedImageName(name)))
                << name << " " << Engine::EnumToString(l);
        }
    }
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 0u);
}

TEST_F(LocalizationComponentsTest, LanguageControllerStepsThroughItsList)
{
    auto& loc = Localization::Instance();
    ASSERT_EQ(loc.Language(), Language::ENU);
    {
        Engine::LogCapture log;
        // Asking without a controller in the scene gives an empty reference and a log entry; none
        // is created on demand.
        EXPECT_FALSE(LanguageController::Instance());
        EXPECT_TRUE(log.Contains("Can not find LanguageController instance"));
    }

    const std::vector<Language> list{Language::ENU, Language::CHS, Language::FRA, Language::DEU};
    auto go = Engine::GameObject::Create("Languages");
    auto controller = go->AddComponent<LanguageController>(list);
    EXPECT_EQ(LanguageController::Instance().Get(), controller.Get());
    EXPECT_EQ(loc.Language(), Language::ENU); // in the list: no change
    EXPECT_EQ(controller->GetCurrenyLanguageIndex(), 0);

    // One step: the language set before the call, the signed distance, and the list entry it
    // should land on.
    struct Case {
        Language current;
        int32_t offset;
        Language expected;
    };
    // The index wraps in both directions over the four entries. ENU is 0, so -5 lands on 3 (DEU)
    // and 9 on 1 (CHS); an offset of 4 returns to the start. JPN is not in the list and counts as
    // index 0, so one step gives CHS.
    const Case cases[] = {
        {Language::ENU, -1, Language::DEU}, {Language::DEU, 1, Language::ENU},  {Language::ENU, 1, Language::CHS},
        {Language::CHS, 2, Language::DEU},  {Language::FRA, -2, Language::ENU}, {Language::ENU, 4, Language::ENU},
        {Language::ENU, -5, Language::DEU}, {Language::ENU, 9, Language::CHS},  {Language::JPN, 1, Language::CHS},
    };
    for (const Case& c : cases) {
        loc.SetLanguage(c.current);
        EXPECT_EQ(controller->GetNextLanguage(c.offset), c.expected)
            << Engine::EnumToString(c.current) << " " << c.offset;
    }
    loc.SetLanguage(Language::FRA);
    EXPECT_EQ(controller->GetCurrenyLanguageIndex(), 2);
    // Applies the step instead of only computing it: from FRA at index 2 to DEU at index 3.
    controller->DoTestChangeLanguage();
    EXPECT_EQ(loc.Language(), Language::DEU);

    go->SetActive(false);
    Engine::LogCapture log;
    // An inactive controller counts as absent.
    EXPECT_FALSE(LanguageController::Instance());
}

TEST_F(LocalizationComponentsTest, LanguageControllerWithoutTheCurrentLanguageSwitchesToItsFirst)
{
    auto& loc = Localization::Instance();
    int raised = 0;
    // Subscribed before the controller exists, because the switch happens while the component is
    // being added. Exactly one event must come out of it.
    auto sub = loc.LanguageChanged.Subscribe([&] { ++raised; });
    auto go = Engine::GameObject::Create("Languages");
    go->AddComponent<LanguageController>(std::vector<Language>{Language::CHS, Language::CHT});
    EXPECT_EQ(loc.Language(), Language::CHS);
    EXPECT_EQ(raised, 1);
}

TEST_F(LocalizationComponentsTest, SceneRelayReleasesItsSubscribersWithTheScene)
{
    auto& loc = Localization::Instance();
    // The first call creates the object that carries the relay; the later call returns the same
    // one.
    auto relay = LocalizationBehavior::Instance();
    ASSERT_TRUE(relay);
    EXPECT_EQ(relay->gameObject().name(), "LocalizationBehavior");
    EXPECT_EQ(LocalizationBehavior::Instance().Get(), relay.Get());

    int relayed = 0;
    auto sub = relay->LanguageChanged.Subscribe([&] { ++relayed; });
    loc.SetLanguage(Language::CHS);
    EXPECT_EQ(relayed, 1);

    // Counted while the relay is alive. It holds one subscription on the core event, so destroying
    // it must lower the count by exactly one.
    const size_t coreSubscribers = loc.LanguageChanged.SubscriberCount();
    Engine::Object::Destroy(&relay->gameObject());
    Engine::Step(0.02f);
    EXPECT_FALSE(relay);
    EXPECT_EQ(loc.LanguageChanged.SubscriberCount(), coreSubscribers - 1);
    loc.SetLanguage(Language::ENU);
    EXPECT_EQ(relayed, 1);
    // The subscriber did nothing to leave: its handle became inactive when the relay went away
    // with its object.
    EXPECT_FALSE(sub.Active());
}

TEST_F(LocalizationComponentsTest, GameLanguageManagerCyclesThreeLanguages)
{
    TestSupport::TempDir prefs;
    Engine::PlayerPrefs::SetStorageFolder(prefs.Str());
    auto& loc = Localization::Instance();
    auto go = Engine::GameObject::Create("GameLanguage");
    auto manager = go->AddComponent<GameLanguageManager>();
    Engine::Step(0.02f);                      // Start
    EXPECT_EQ(loc.Language(), Language::CHS); // no stored "Language": CHS
    EXPECT_EQ(manager->currentType, Language::CHS);
    EXPECT_EQ(manager->currentName, "简体中文");

    // The argument is the language to step from, in the cycle CHS, CHT, ENU and back to CHS.
    manager->NextLanguage(Language::CHS);
    EXPECT_EQ(manager->currentType, Language::CHT);
    EXPECT_EQ(loc.Language(), Language::CHT);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameLanguageManager::PrefsKey, -1), 1);
    EXPECT_EQ(manager->currentName, "繁體中文");
    EXPECT_FALSE(Engine::PlayerPrefs::IsDirty()); // saved

    // The current language is CHT here, yet the result is CHS, the successor of the ENU passed in.
    // The argument decides, not the current state.
    manager->NextLanguage(Language::ENU);
    EXPECT_EQ(loc.Language(), Language::CHS);
    // Steps backwards and wraps: before CHS comes ENU.
    manager->LastLanguage(Language::CHS);
    EXPECT_EQ(loc.Language(), Language::ENU);
    EXPECT_EQ(manager->currentName, "English");

    manager->SetLanguage(Language::FRA); // not one of the three: nothing happens
    EXPECT_EQ(loc.Language(), Language::ENU);
    // Still the 3 stored for ENU, so the rejected language did not reach the preferences either.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameLanguageManager::PrefsKey, -1), 3);
    // Moves the preferences off the temporary folder before prefs goes out of scope.
    Engine::PlayerPrefs::SetStorageFolder("");
}
