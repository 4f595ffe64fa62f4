#include "engine/PrefabJson.h"
#include "EngineTestFixture.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Rect.h"
#include "engine/reflection/Type.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestSupport.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using namespace Engine;
namespace fs = std::filesystem;

// A component with a setting of every value form.
namespace PrefabTest {
ZANDREL_ENUM(Mood, int32_t, (Calm, 0)(Busy, 1)(Angry, 2))
ZANDREL_FLAGS_ENUM(Senses, int32_t, (None, 0)(Sight, 1)(Hearing, 2)(Smell, 4))

struct Record {
    ZANDREL_TYPE(Record)
    std::string id;
    float weight = 1.0f;
    Ref<GameObject> who;
};

class Probe : public Cloneable<Probe, MonoBehaviour> {
public:
    ZANDREL_OBJECT(Probe)
    float speed = 1.0f;
    int32_t count = 0;
    uint8_t level = 0;
    bool flag = false;
    std::string label;
    Color tint = Color::white();
    Vector3 offset;
    Quaternion turn = Quaternion::identity();
    Rect area;
    AnimationCurve curve;
    Mood mood = Mood::Calm;
    Senses senses = Senses::None;
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<AudioClip> clip;
    Ref<GameObject> target;
    Ref<Image> icon;
    Ref<Transform> anchor;
    Ref<GameObject> external;
    std::vector<Ref<GameObject>> items;
    std::vector<int32_t> numbers;
    std::vector<std::string> names;
    std::vector<Record> records;
    float runtimeOnly = 0.0f;
};
} // namespace PrefabTest

namespace PrefabTest {
ZANDREL_REFLECT_STRUCT(Record)
{
    prop("id", &Record::id);
    prop("weight", &Record::weight);
    prop("who", &Record::who);
}
ZANDREL_REFLECT(Probe, MonoBehaviour)
{
    prop("speed", &Probe::speed);
    prop("count", &Probe::count);
    prop("level", &Probe::level);
    prop("flag", &Probe::flag);
    prop("label", &Probe::label);
    prop("tint", &Probe::tint);
    prop("offset", &Probe::offset);
    prop("turn", &Probe::turn);
    prop("area", &Probe::area);
    prop("curve", &Probe::curve);
    prop("mood", &Probe::mood);
    prop("senses", &Probe::senses);
    prop("sprite", &Probe::sprite);
    prop("clip", &Probe::clip);
    prop("target", &Probe::target);
    prop("icon", &Probe::icon);
    prop("anchor", &Probe::anchor);
    prop("external", &Probe::external);
    prop("items", &Probe::items);
    prop("numbers", &Probe::numbers);
    prop("names", &Probe::names);
    prop("records", &Probe::records);
    prop("runtimeOnly", &Probe::runtimeOnly).Unsaved();
}
} // namespace PrefabTest

using PrefabTest::Probe;

namespace {

void Write(const fs::path& p, const std::string& text)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

nlohmann::json Parsed(const std::string& text)
{
    return nlohmann::json::parse(text);
}

// Every object of the tree, depth first.
void Collect(GameObject& go, std::vector<GameObject*>& out)
{
    out.push_back(&go);
    for (Transform* t : go.transform().children()) Collect(t->gameObject(), out);
}

bool Inside(GameObject& root, const Object* obj)
{
    std::vector<GameObject*> all;
    Collect(root, all);
    for (GameObject* go : all) {
        if (go == obj) return true;
        for (size_t i = 0; i < go->componentCount(); ++i)
            if (go->GetComponentAtIndex(i) == obj) return true;
    }
    return false;
}

// The prefab of the round-trip cases: a rect tree with a probe that points into it, written the way
// the writer writes it (defaults left out, lists of numbers on one line).
const char* const kShop = R"({
  "name": "Shop",
  "tag": "Menu",
  "layer": 5,
  "rectTransform": {
    "anchorMin": [0, 0],
    "anchorMax": [1, 1],
    "sizeDelta": [0, 0]
  },
  "components": [
    {
      "type": "Probe",
      "props": {
        "speed": 2.5,
        "count": -3,
        "level": 200,
        "flag": true,
        "label": "Shop é",
        "tint": [1, 0.5, 0.25, 1],
        "offset": [1, 2, 3],
        "turn": [0, 90, 0],
        "area": [0, 0, 64, 32],
        "curve": {
          "keys": [
            [0, 0],
            [1, 1, 2, "Infinity"]
          ],
          "postWrapMode": "Loop"
        },
        "mood": "Angry",
        "senses": "Sight, Smell",
        "sprite": {
          "atlas": "Atlases/Icons",
          "sprite": "gold"
        },
        "clip": "Click",
        "target": "Items/Item[1]",
        "icon": "Title:Image",
        "anchor": "Items:RectTransform",
        "external": {
          "prefab": "Common/Marker"
        },
        "items": ["Items/Item", "Items/Item[1]", "."],
        "numbers": [1, 2, 3],
        "names": ["a", "b/c"],
        "records": [
          {
            "id": "first",
            "who": "Title"
          },
          {
            "weight": 0.5
          }
        ]
      }
    }
  ],
  "children": [
    {
      "name": "Title",
      "active": false,
      "rectTransform": {
        "anchorMin": [0, 1],
        "anchorMax": [1, 1],
        "pivot": [0.5, 1],
        "sizeDelta": [-20, 80],
        "anchoredPosition": [0, -10.5]
      },
      "components": [
        {
          "type": "Image",
          "props": {
            "color": [1, 1, 1, 0.5],
            "raycastTarget": false
          }
        },
        {
          "type": "Text",
          "props": {
            "text": "Shop",
            "fontSize": 40
          }
        }
      ]
    },
    {
      "name": "Items",
      "rectTransform": {
        "anchoredPosition": [12.25, -300, 4],
        "localRotation": [0, 0, 45],
        "localScale": [2, 2, 1]
      },
      "children": [
        {
          "name": "Item"
        },
        {
          "name": "Item",
          "transform": {
            "localPosition": [0, 1.5, 0]
          }
        }
      ]
    }
  ]
}
)";

} // namespace

class PrefabJsonTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        previous = Resources::ContentFolder();
        Resources::SetContentFolder(dir.Str());
        Write(dir.Path() / "Resources/Atlases/Icons.spriteatlas.json", R"(["gold","diamond"])");
        Write(dir.Path() / "Resources/Common/Marker.json", R"({"name": "Marker"})");
        Write(dir.Path() / "Resources/UI/Shop.json", kShop);
        PrefabJson::RegisterAssetType(
            Type::Of<AudioClip>(),
            [](const std::string& name) {
                return name == "Click" || name == "Boom" ? Value::From(std::make_shared<AudioClip>(name, 0.5f))
                                                         : Value();
            },
            [](const Value& v) -> std::optional<std::string> {
                auto clip = v.To<std::shared_ptr<AudioClip>>();
                if (!clip || !*clip) return std::nullopt;
                return (*clip)->name();
            });
    }
    void TearDown() override
    {
        Resources::SetContentFolder(previous);
        EngineFixture::TearDown();
    }

    void Put(const std::string& path, const std::string& text)
    {
        Write(dir.Path() / "Resources" / (path + ".json"), text);
    }

    TestSupport::TempDir dir{"zandrel-prefab"};
    std::string previous;
};

TEST_F(PrefabJsonTest, AFileLoadsIntoATemplateThatWritesBackTheSameText)
{
    LogCapture log;
    Ref<GameObject> shop = Resources::LoadPrefab("UI/Shop");
    ASSERT_TRUE(shop) << (log.Messages().empty() ? "" : log.Messages().front());
    EXPECT_TRUE(shop->isPrefab());
    EXPECT_EQ(Resources::LoadPrefab("UI/Shop"), shop) << "built once";
    EXPECT_EQ(Resources::PrefabPathOf(*shop), "UI/Shop");
    EXPECT_TRUE(Resources::HasPrefab("UI/Shop"));

    auto probe = shop->GetComponent<Probe>();
    ASSERT_TRUE(probe);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->level, 200);
    EXPECT_EQ(probe->label, "Shop \xc3\xa9");
    EXPECT_EQ(probe->mood, PrefabTest::Mood::Angry);
    EXPECT_EQ(probe->senses, PrefabTest::Senses::Sight | PrefabTest::Senses::Smell);
    EXPECT_EQ(probe->area, Rect(0, 0, 64, 32));
    EXPECT_TRUE(std::isinf(probe->curve.keys().at(1).outTangent));
    EXPECT_EQ(probe->curve.postWrapMode(), WrapMode::Loop);
    ASSERT_TRUE(probe->sprite);
    EXPECT_EQ(probe->sprite, Resources::LoadSpriteAtlas("Atlases/Icons")->GetSprite("gold"));
    ASSERT_TRUE(probe->clip);
    EXPECT_EQ(probe->clip->name(), "Click");
    Transform& items = shop->transform().GetChild(1);
    EXPECT_EQ(probe->target.Get(), &items.GetChild(1).gameObject());
    EXPECT_EQ(probe->anchor.Get(), &items);
    EXPECT_EQ(probe->icon.Get(), shop->transform().GetChild(0).gameObject().GetComponent<Image>().Get());
    EXPECT_EQ(probe->external, Resources::LoadPrefab("Common/Marker"));
    ASSERT_EQ(probe->items.size(), 3u);
    EXPECT_EQ(probe->items[0].Get(), &items.GetChild(0).gameObject());
    EXPECT_EQ(probe->items[2], shop);
    ASSERT_EQ(probe->records.size(), 2u);
    EXPECT_EQ(probe->records[0].who.Get(), &shop->transform().GetChild(0).gameObject());
    EXPECT_FLOAT_EQ(probe->records[0].weight, 1.0f);
    EXPECT_FLOAT_EQ(probe->records[1].weight, 0.5f);

    auto& title = static_cast<RectTransform&>(shop->transform().GetChild(0));
    EXPECT_FALSE(title.gameObject().activeSelf());
    EXPECT_EQ(title.anchoredPosition(), Vector2(0, -10.5f));
    EXPECT_EQ(shop->tag(), "Menu");
    EXPECT_EQ(shop->layer(), 5);

    EXPECT_EQ(PrefabJson::Write(*shop), kShop);
    EXPECT_EQ(log.CountOf(LogType::Error), 0u);
}
