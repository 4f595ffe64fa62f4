/*
 * Checks that prefabs survive the trip between JSON text and object trees, and that bad text is
 * refused. A probe component registered here through the reflection macros carries the value
 * forms, and a fixture puts prefab files into a temporary content folder. The cases load those
 * files through Resources, which keeps what it has built, or hand text straight to
 * PrefabJson::Read. Many then write the tree again and compare whole strings, so the JSON literals
 * have to match the writer's member order, spacing and line breaks exactly.
 */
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
#include "engine/detail/PrefabValues.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Rect.h"
#include "engine/reflection/Type.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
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
// Enums are saved by member name: "Angry" reads as 2, while the text "1" is refused although 1 is
// the number of Busy.
ZANDREL_ENUM(Mood, int32_t, (Calm, 0)(Busy, 1)(Angry, 2))
ZANDREL_FLAGS_ENUM(Senses, int32_t, (None, 0)(Sight, 1)(Hearing, 2)(Smell, 4))

struct Record {
    // Reflected field by field, so in a list each record becomes an object of its own, and a field
    // missing from the text keeps the initial value given here.
    ZANDREL_TYPE(Record)
    std::string id;
    // The first record of kShop gives no weight and reads as 1; the second gives 0.5.
    float weight = 1.0f;
    // A Ref inside a struct inside a list must be redirected when the prefab is copied, just like
    // a Ref held directly by the component.
    Ref<GameObject> who;
};

// The initial values are part of the tests: a setting that still has its initial value is left out
// of the written text, so changing one here changes what the text comparisons expect.
class Probe : public Cloneable<Probe, MonoBehaviour> {
public:
    ZANDREL_OBJECT(Probe)
    float speed = 1.0f;
    int32_t count = 0;
    // Narrower than the JSON integer it is read from: 200 fits, 300 is refused as out of range of
    // Byte rather than wrapped to 44.
    uint8_t level = 0;
    bool flag = false;
    std::string label;
    Color tint = Color::white();
    Vector3 offset;
    // Read from three Euler angles in degrees or from four quaternion components; the length of
    // the list decides which.
    Quaternion turn = Quaternion::identity();
    Rect area;
    // A key is [time, value] or [time, value, inTangent, outTangent]. JSON has no number for
    // infinity, so an infinite tangent is the text "Infinity".
    AnimationCurve curve;
    Mood mood = Mood::Calm;
    // Flags are saved as member names joined by a comma and a space: "Sight, Smell" is 1 | 4,
    // which is 5.
    Senses senses = Senses::None;
    // A sprite from a loaded atlas is saved as the atlas path plus the sprite name; one known only
    // by its name is saved as that name alone.
    std::shared_ptr<Sprite> sprite;
    // Saved as a name, which the pair of functions registered in SetUp turns into a clip and back.
    std::shared_ptr<AudioClip> clip;
    // Saved as a path of child names that starts at the root of the prefab text, not at the object
    // holding the component; "." is the root itself.
    Ref<GameObject> target;
    // A Ref to a component adds a colon and the type name to the object's path, as in
    // "Title:Image".
    Ref<Image> icon;
    // Declared as the base type, but the text names the actual one, "Items:RectTransform".
    Ref<Transform> anchor;
    // Points into a different prefab, so it is saved as {"prefab": path} and still points to that
    // shared template after the owner is copied.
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
    setting("id", &Record::id);
    setting("weight", &Record::weight);
    setting("who", &Record::who);
}
ZANDREL_REFLECT(Probe, MonoBehaviour)
{
    // kShop lists its properties in the same order as these registrations, and the written text is
    // compared with it character by character, so reordering them means reordering kShop too.
    setting("speed", &Probe::speed);
    setting("count", &Probe::count);
    setting("level", &Probe::level);
    setting("flag", &Probe::flag);
    setting("label", &Probe::label);
    setting("tint", &Probe::tint);
    setting("offset", &Probe::offset);
    setting("turn", &Probe::turn);
    setting("area", &Probe::area);
    setting("curve", &Probe::curve);
    setting("mood", &Probe::mood);
    setting("senses", &Probe::senses);
    setting("sprite", &Probe::sprite);
    setting("clip", &Probe::clip);
    setting("target", &Probe::target);
    setting("icon", &Probe::icon);
    setting("anchor", &Probe::anchor);
    setting("external", &Probe::external);
    setting("items", &Probe::items);
    setting("numbers", &Probe::numbers);
    setting("names", &Probe::names);
    setting("records", &Probe::records);
    // Registered with prop instead of setting: reflection knows the member but it is not saved,
    // and text that names it is refused as an unknown property of Probe.
    prop("runtimeOnly", &Probe::runtimeOnly);
}

// A record held by reference, as hit boxes hold theirs: its settings are its saved form.
class HitRecord : public IReflectable {
public:
    ZANDREL_OBJECT(HitRecord)
    float power = 1.0f;
    Mood mood = Mood::Calm;
    Ref<GameObject> who;
    Vector3 where; // stamped at run time
};
ZANDREL_REFLECT(HitRecord)
{
    setting("power", &HitRecord::power);
    setting("mood", &HitRecord::mood);
    setting("who", &HitRecord::who);
    // Not a setting, so a record text with "where" in it is refused as an unknown field of
    // HitRecord.
    prop("where", &HitRecord::where);
}
// Holds its record through a shared_ptr, so the reader has to cope with three cases: an object of
// fields, an explicit null, and no member at all.
class Hitter : public Cloneable<Hitter, MonoBehaviour> {
public:
    ZANDREL_OBJECT(Hitter)
    std::shared_ptr<HitRecord> record = std::make_shared<HitRecord>();
};
ZANDREL_REFLECT(Hitter, MonoBehaviour)
{
    // The initial value is a fresh record, not null. A null record must therefore be written as
    // "record": null, because leaving it out would read back as a fresh one.
    setting("record", &Hitter::record);
}
} // namespace PrefabTest

using PrefabTest::Probe;

namespace {

// Creates missing folders and replaces a file that already exists, which lets a case reuse one
// path for many texts. Binary mode keeps line breaks as they are, and the temporary stream closes
// the file at the end of the statement, before anything loads it.
void Write(const fs::path& p, const std::string& text)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// For looking up single members only: the parsed object sorts its keys and forgets the spacing, so
// layout has to be checked on the text itself. Throws when the text is not JSON.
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

// Compares addresses, so an equal object in another copy does not count. Components are searched
// too, since a Ref may point to an Image or a transform as well as to a GameObject.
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

// Gives every case its own content folder with one atlas, one small prefab and the large kShop
// prefab, plus a way to find audio clips by name.
class PrefabJsonTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Has to be read before the folder is switched, as TearDown puts this value back.
        previous = Resources::ContentFolder();
        Resources::SetContentFolder(dir.Str());
        // Two sprites are enough for the atlas tests: "gold" is found, while "ruby" must fail
        // inside an atlas that does exist.
        Write(dir.Path() / "Resources/Atlases/Icons.spriteatlas.json", R"(["gold","diamond"])");
        Write(dir.Path() / "Resources/Common/Marker.json", R"({"name": "Marker"})");
        Write(dir.Path() / "Resources/UI/Shop.json", kShop);
        PrefabJson::RegisterAssetType(
            Type::Of<AudioClip>(),
            [](const std::string& name) {
                // Just two names resolve. The empty Value for other names is what the reader
                // reports as "no AudioClip 'Nope'".
                return name == "Click" || name == "Boom" ? Value::From(std::make_shared<AudioClip>(name, 0.5f))
                                                         : Value();
            },
            [](const Value& v) -> std::optional<std::string> {
                // Two checks are needed: the conversion may give nothing, and the pointer it gives
                // may itself be null. In both cases there is no name to write.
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

    // Takes the path as Resources names it, without folder or extension: "UI/Bad" becomes
    // Resources/UI/Bad.json. A template that is already loaded does not change when its file does.
    void Put(const std::string& path, const std::string& text)
    {
        Write(dir.Path() / "Resources" / (path + ".json"), text);
    }

    // A member of the fixture, so the folder exists before SetUp writes into it and is still there
    // while TearDown runs.
    TestSupport::TempDir dir{"zandrel-prefab"};
    std::string previous;
};

// Follows kShop all the way round: text to template, a check of the values by form, then back to
// the identical text.
TEST_F(PrefabJsonTest, AFileLoadsIntoATemplateThatWritesBackTheSameText)
{
    // Must exist before the load, both to show the first message if the load fails and to prove at
    // the end that no error was logged.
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
    // The two bytes are the UTF-8 form of é, so the label comes through the JSON parser unchanged.
    EXPECT_EQ(probe->label, "Shop \xc3\xa9");
    EXPECT_EQ(probe->mood, PrefabTest::Mood::Angry);
    EXPECT_EQ(probe->senses, PrefabTest::Senses::Sight | PrefabTest::Senses::Smell);
    EXPECT_EQ(probe->area, Rect(0, 0, 64, 32));
    // The second key is [1, 1, 2, "Infinity"]: time 1, value 1, incoming tangent 2, outgoing
    // tangent infinite.
    EXPECT_TRUE(std::isinf(probe->curve.keys().at(1).outTangent));
    EXPECT_EQ(probe->curve.postWrapMode(), WrapMode::Loop);
    ASSERT_TRUE(probe->sprite);
    // Compares pointers: the prefab must share the atlas's own sprite, not hold one that merely
    // looks the same.
    EXPECT_EQ(probe->sprite, Resources::LoadSpriteAtlas("Atlases/Icons")->GetSprite("gold"));
    ASSERT_TRUE(probe->clip);
    EXPECT_EQ(probe->clip->name(), "Click");
    // Items is the second child, after Title. Both of its children are called Item, so
    // "Items/Item" means index 0 and "Items/Item[1]" means index 1.
    Transform& items = shop->transform().GetChild(1);
    EXPECT_EQ(probe->target.Get(), &items.GetChild(1).gameObject());
    EXPECT_EQ(probe->anchor.Get(), &items);
    EXPECT_EQ(probe->icon.Get(), shop->transform().GetChild(0).gameObject().GetComponent<Image>().Get());
    EXPECT_EQ(probe->external, Resources::LoadPrefab("Common/Marker"));
    ASSERT_EQ(probe->items.size(), 3u);
    EXPECT_EQ(probe->items[0].Get(), &items.GetChild(0).gameObject());
    // The third entry is ".", so the list holds a Ref back to the root that owns it.
    EXPECT_EQ(probe->items[2], shop);
    ASSERT_EQ(probe->records.size(), 2u);
    EXPECT_EQ(probe->records[0].who.Get(), &shop->transform().GetChild(0).gameObject());
    EXPECT_FLOAT_EQ(probe->records[0].weight, 1.0f);
    EXPECT_FLOAT_EQ(probe->records[1].weight, 0.5f);

    // The cast is valid because the text gives Title a "rectTransform" member; an object with
    // "transform" or neither must not be cast this way.
    auto& title = static_cast<RectTransform&>(shop->transform().GetChild(0));
    EXPECT_FALSE(title.gameObject().activeSelf());
    EXPECT_EQ(title.anchoredPosition(), Vector2(0, -10.5f));
    EXPECT_EQ(shop->tag(), "Menu");
    EXPECT_EQ(shop->layer(), 5);

    EXPECT_EQ(PrefabJson::Write(*shop), kShop);
    EXPECT_EQ(log.CountOf(LogType::Error), 0u);
}

// Instantiating must redirect Refs that point into the prefab to the matching objects of the copy
// and leave Refs to other prefabs alone.
TEST_F(PrefabJsonTest, CopiesPointIntoThemselvesAndAChangedCopyWritesAndReadsBackEqual)
{
    Ref<GameObject> shop = Resources::LoadPrefab("UI/Shop");
    ASSERT_TRUE(shop);
    Ref<GameObject> marker = Resources::LoadPrefab("Common/Marker");
    // Two copies, so that a Ref of one copy leading into the other would be noticed as well as one
    // left in the template.
    std::vector<Ref<GameObject>> copies = {Object::Instantiate(shop), Object::Instantiate(shop)};
    for (const auto& copy : copies) {
        auto probe = copy->GetComponent<Probe>();
        ASSERT_TRUE(probe);
        // The fields are Refs to different classes; casting them to const Object* gives the list
        // one element type so that one loop can check them.
        for (const Object* ref :
             {static_cast<const Object*>(probe->target.Get()), static_cast<const Object*>(probe->icon.Get()),
              static_cast<const Object*>(probe->anchor.Get()),
              static_cast<const Object*>(probe->records[0].who.Get())}) {
            ASSERT_NE(ref, nullptr);
            EXPECT_TRUE(Inside(*copy, ref)) << ref->name();
            // The other half of the check: a Ref that was copied as it stood would still lead into
            // the template.
            EXPECT_FALSE(Inside(*shop, ref)) << ref->name();
        }
        for (const auto& item : probe->items) EXPECT_TRUE(Inside(*copy, item.Get()));
        EXPECT_EQ(probe->external, marker) << "a Ref to another prefab stays";
    }
    EXPECT_NE(copies[0]->GetComponent<Probe>()->target, copies[1]->GetComponent<Probe>()->target);

    // An unchanged copy writes the template's text (but for the copy's name).
    copies[1]->SetName("Shop");

    EXPECT_EQ(PrefabJson::Write(*copies[1]), kShop);

    // A changed copy: its text reads into an equal tree.
    auto probe = copies[0]->GetComponent<Probe>();
    probe->speed = 9.0f;
    probe->target = Ref<GameObject>(&copies[0]->transform().GetChild(0).gameObject());
    // Drops the "." entry, so two items are left to be read back.
    probe->items.pop_back();
    copies[0]->transform().GetChild(0).gameObject().GetComponent<Text>()->SetText("Sale");
    static_cast<RectTransform&>(copies[0]->transform().GetChild(1)).SetAnchoredPosition(Vector2(0.1f, 0.2f));
    GameObject::CreatePrefab("Loose")->transform().SetParent(&copies[0]->transform().GetChild(1), false);
    // Taken after all the changes above. From here on the text is the reference, and both the
    // values and a second writing are checked against it.
    const std::string text = PrefabJson::Write(*copies[0]);
    std::string error;
    Ref<GameObject> again = PrefabJson::Read(text, "Copy.json", &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(PrefabJson::Write(*again), text);
    auto read = again->GetComponent<Probe>();
    EXPECT_FLOAT_EQ(read->speed, 9.0f);
    EXPECT_EQ(read->target.Get(), &again->transform().GetChild(0).gameObject());
    EXPECT_EQ(read->items.size(), 2u);
    EXPECT_EQ(again->transform().GetChild(0).gameObject().GetComponent<Text>()->text(), "Sale");
    EXPECT_EQ(static_cast<RectTransform&>(again->transform().GetChild(1)).anchoredPosition(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(again->transform().GetChild(1).childCount(), 3);
    // The 4 is the z that kShop gives Items: setting a Vector2 changes x and y only. 0.1f has to
    // come out as 0.1, not as the longer decimal of the nearest float.
    EXPECT_NE(text.find("[0.1, 0.2, 4]"), std::string::npos) << "the shortest decimals that give the same place";
}

// A rotation read from a prefab writes a text that reads back into bit for bit the same rotation:
// plain angles stay plain angles, a turn or a negative angle keeps the quaternion's sign, and a
// rotation no Euler text rebuilds (a roll folded into the yaw at 90 degrees, arbitrary floats) is
// written as its four components.
TEST_F(PrefabJsonTest, ARotationWritesATextThatReadsBackToTheSameRotation)
{
    struct Case {
        const char* rotation;
        const char* written; // nullptr: four components
    };
    // The sign is why 360 and -90 must stay as given. A turn of 360 has w = cos(180) = -1, where 0
    // would give +1. For -90, z is -0.7071 and w 0.7071, while 270 gives the opposite signs. The
    // last case is a plain 45 degree turn about z, yet it is given as four components and expected
    // as four.
    const Case cases[] = {
        {"[2, 0, 45]", "[2,0,45]"},        {"[0, 0, -90]", "[0,0,-90]"},
        {"[0, 0, 360]", "[0,0,360]"},      {"[12.5, 190, 33.25]", "[12.5,190,33.25]"},
        {"[90, 30, 20]", nullptr},         {"[-1234.567, 0.001, 98765.4]", nullptr},
        {"[0.1, 0.2, 0.3, 0.9]", nullptr}, {"[0, 0, 0.38268343, 0.9238795]", nullptr},
    };
    for (const Case& c : cases) {
        const std::string text =
            std::string(R"({"name": "Turned", "transform": {"localRotation": )") + c.rotation + "}}";
        std::string error;
        Ref<GameObject> first = PrefabJson::Read(text, "Turned.json", &error);
        ASSERT_TRUE(first) << c.rotation << ": " << error;
        const std::string written = PrefabJson::Write(*first);
        // Going through the parser drops the writer's spacing, which is why the expected forms
        // have no blanks: dump() gives [2,0,45].
        const auto form = Parsed(written)["transform"]["localRotation"];
        if (c.written)
            EXPECT_EQ(form.dump(), c.written) << c.rotation;
        else
            EXPECT_EQ(form.size(), 4u) << c.rotation << " gives " << form.dump();
        Ref<GameObject> again = PrefabJson::Read(written, "Turned.json", &error);
        ASSERT_TRUE(again) << c.rotation << ": " << error;
        // Compared component by component with exact equality, because a quaternion and its
        // negative describe the same orientation but must not pass as the same here.
        const Quaternion a = first->transform().localRotation(), b = again->transform().localRotation();
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w) << c.rotation;
        EXPECT_EQ(PrefabJson::Write(*again), written) << c.rotation;
        Object::DestroyImmediate(first);
        Object::DestroyImmediate(again);
    }
    // A rotation property reads and writes the same forms.
    for (const char* form : {"[2, 0, 45]", "[90, 30, 20]", "[0.1, 0.2, 0.3, 0.9]"}) {
        // Calls the value functions directly, with no prefab tree around them, so a Quaternion
        // property is covered as well as the transform's own rotation.
        const Value read =
            detail::ReadPrefabValue(nlohmann::json::parse(form), Type::Of<Quaternion>(), Value(), {}, "/r");
        const auto written = detail::WritePrefabValue(read, Type::Of<Quaternion>(), {});
        const Value back = detail::ReadPrefabValue(written, Type::Of<Quaternion>(), Value(), {}, "/r");
        const Quaternion a = *read.To<Quaternion>(), b = *back.To<Quaternion>();
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w) << form;
    }
}

// Each faulty text must give a null prefab, exactly one error that names the spot, and no objects
// left over from the part that was already built.
TEST_F(PrefabJsonTest, BadDataRefusesTheWholePrefabWithOneErrorAtItsPointer)
{
    // Loaded up front because several cases nest or reference it. Built for the first time inside
    // the loop, it would stay loaded and raise the count of live objects.
    ASSERT_TRUE(Resources::LoadPrefab("Common/Marker"));
    // Seventy objects, each the only child of the one before, around an empty innermost object.
    const std::string deep = [] {
        std::string s;
        for (int i = 0; i < 70; ++i) s += R"({"children": [)";
        s += "{}";
        for (int i = 0; i < 70; ++i) s += "]}";
        return s;
    }();
    std::string deepPointer;
    // The error is expected 65 steps below the root, although the text goes 70 deep: the reader
    // stops at the first object past its limit.
    for (int i = 0; i < 65; ++i) deepPointer += "/children/0";
    struct Case {
        std::string text;
        std::string error;
    };
    // Each expected error is what follows the file name in the message. Where there is a place to
    // name, it starts with a JSON pointer counted from 0, so a fault in the fourth child is under
    // /children/3.
    const std::vector<Case> cases = {
        {R"({"name": )", "not valid JSON"},
        {R"([])", "the root: expected an object"},
        {R"({"name": "A", "colour": 1})", "/colour: unknown member"},
        {R"({"name": 5})", "/name: expected a text"},
        {R"({"layer": 40})", "/layer: expected a layer number from 0 to 31"},
        {R"({"active": "yes"})", "/active: expected true or false"},
        {R"({"components": [{"type": "Nope"}]})", "/components/0/type: unknown component type 'Nope'"},
        {R"({"components": [{"type": "Sprite"}]})", "/components/0/type: unknown component type 'Sprite'"},
        {R"({"components": [{"type": "RectTransform"}]})",
         "/components/0/type: the transform is given by \"transform\" or \"rectTransform\""},
        {R"({"components": [{"type": "Probe", "props": {"sped": 1}}]})",
         "/components/0/props/sped: unknown property of Probe"},
        {R"({"components": [{"type": "Probe", "props": {"runtimeOnly": 1}}]})",
         "/components/0/props/runtimeOnly: unknown property of Probe"},
        {R"({"components": [{"type": "Probe", "props": {"name": "x"}}]})",
         "/components/0/props/name: unknown property of Probe"},
        {R"({"children": [{}, {}, {}, {"components": [{"type": "Image", "props": {"fillAmount": "full"}}]}]})",
         "/children/3/components/0/props/fillAmount: expected a number"},
        {R"({"components": [{"type": "Probe", "props": {"level": 300}}]})",
         "/components/0/props/level: integer out of range of Byte"},
        {R"({"components": [{"type": "Probe", "props": {"count": 1.5}}]})",
         "/components/0/props/count: expected an integer"},
        {R"({"components": [{"type": "Probe", "props": {"mood": "Sleepy"}}]})",
         "/components/0/props/mood: 'Sleepy' is not a member of Mood"},
        {R"({"components": [{"type": "Probe", "props": {"mood": "1"}}]})",
         "/components/0/props/mood: '1' is not a member of Mood"},
        {R"({"components": [{"type": "Probe", "props": {"offset": [1, 2]}}]})",
         "/components/0/props/offset: expected a list of 3 numbers"},
        {R"({"components": [{"type": "Probe", "props": {"tint": [1, 1, "red", 1]}}]})",
         "/components/0/props/tint/2: expected a number"},
        {R"({"components": [{"type": "Probe", "props": {"speed": 1e300}}]})",
         "/components/0/props/speed: number out of range"},
        {R"({"components": [{"type": "Probe", "props": {"target": "Nope/Item"}}]})",
         "/components/0/props/target: Ref path 'Nope/Item' leads nowhere"},
        {R"({"components": [{"type": "Probe", "props": {"icon": "."}}]})",
         "/components/0/props/icon: '.' is a GameObject, not an Image"},
        {R"({"components": [{"type": "Probe", "props": {"icon": ".:Nope"}}]})",
         "/components/0/props/icon: Ref path '.:Nope' leads nowhere"},
        {R"({"components": [{"type": "Probe", "props": {"target": "A/[2"}}]})",
         "/components/0/props/target: malformed Ref path 'A/[2'"},
        {R"({"components": [{"type": "Probe", "props": {"target": 3}}]})",
         "/components/0/props/target: expected a Ref path or null"},
        {R"({"components": [{"type": "Probe", "props": {"external": {"prefab": "Common/Marker", "ref": "X"}}}]})",
         "/components/0/props/external/ref: Ref path 'X' leads nowhere in Common/Marker"},
        {R"({"components": [{"type": "Probe", "props": {"items": ["."  , 4]}}]})",
         "/components/0/props/items/1: expected a Ref path or null"},
        {R"({"components": [{"type": "Probe", "props": {"sprite": {"atlas": "Atlases/Icons", "sprite": "ruby"}}}]})",
         "/components/0/props/sprite/sprite: no sprite 'ruby' in atlas 'Atlases/Icons'"},
        {R"({"components": [{"type": "Probe", "props": {"sprite": {"atlas": "Atlases/Nope", "sprite": "gold"}}}]})",
         "/components/0/props/sprite/atlas: no sprite atlas 'Atlases/Nope'"},
        {R"({"components": [{"type": "Probe", "props": {"clip": "Nope"}}]})",
         "/components/0/props/clip: no AudioClip 'Nope'"},
        {R"({"components": [{"type": "Probe", "props": {"records": [{"idd": "x"}]}}]})",
         "/components/0/props/records/0/idd: unknown field of Record"},
        {R"({"components": [{"type": "Probe", "props": {"curve": {"keys": [[0]]}}}]})",
         "/components/0/props/curve/keys/0: expected a key [time, value] or [time, value, inTangent, outTangent]"},
        {R"({"rectTransform": {"localPosition": [0, 0, 0]}})",
         "/rectTransform/localPosition: unknown member of a rect transform (its place is anchoredPosition)"},
        {R"({"transform": {}, "rectTransform": {}})",
         "/rectTransform: an object has a transform or a rect transform, not both"},
        {R"({"transform": {"localScale": [1, 1]}})", "/transform/localScale: expected a list of 3 numbers"},
        {R"({"children": {}})", "/children: expected a list of objects"},
        {R"({"children": [{"prefab": "UI/Nope"}]})", "/children/0/prefab: no prefab 'UI/Nope'"},
        {R"({"children": [{"prefab": "Common/Marker", "overrides": [{"path": "X", "active": false}]}]})",
         "/children/0/overrides/0/path: path 'X' leads nowhere in the nested prefab"},
        {R"({"children": [{"prefab": "Common/Marker", "overrides": [{"path": ".:Transform", "active": false}]}]})",
         "/children/0/overrides/0/active: unknown member"},
        {R"({"children": [{"prefab": "Common/Marker", "rectTransform": {}}]})",
         "/children/0/rectTransform: the object has a plain transform"},
        {deep, deepPointer + ": objects nested too deeply"},
    };
    for (const Case& c : cases) {
        // Every round overwrites the same path. This relies on a failed load not being remembered,
        // or the next round would not read its own text.
        Put("UI/Bad", c.text);
        // Counted after the file is written and before the load, so the comparison below covers
        // just what this load created.
        const size_t live = detail::ObjectSlots::LiveCount();
        // A new capture for each round; a shared one would add up the errors of earlier cases and
        // break the check for exactly one.
        LogCapture log;
        EXPECT_FALSE(Resources::LoadPrefab("UI/Bad")) << c.text;
        const auto errors = log.Messages();
        ASSERT_EQ(errors.size(), 1u) << c.text;
        // rfind from position 0 tests only the start of the message, so the parser's own details
        // may follow "not valid JSON".
        EXPECT_EQ(errors[0].rfind("Prefab UI/Bad.json: " + c.error, 0), 0u) << errors[0];
        EXPECT_EQ(detail::ObjectSlots::LiveCount(), live) << "nothing of it is left: " << c.text;
    }
}

// A nested prefab is saved as its path plus what differs from it. The case covers changes to its
// root, overrides further in, and added components and children.
TEST_F(PrefabJsonTest, ANestedPrefabTakesOverridesAndWritesBackAsItsPathAndTheDifferences)
{
    Put("UI/Button", R"({
  "name": "Button",
  "rectTransform": {"sizeDelta": [200, 60]},
  "components": [
    {"type": "Image"},
    {"type": "Probe", "props": {"icon": ".:Image", "target": "Label", "speed": 2}}
  ],
  "children": [
    {"name": "Label", "rectTransform": {}, "components": [{"type": "Text", "props": {"text": "OK"}}]}
  ]
})");
    // Two kinds of path meet here. Override paths use the nested prefab's own names, so
    // "Label:Text" still works after the entry before it renames Label to Caption. Refs use the
    // final names and start at the outer root: "Yes/Caption", and "No/Extra" even though the Probe
    // holding it sits on No.
    const std::string dialog = R"({
  "name": "Dialog",
  "rectTransform": {},
  "components": [
    {
      "type": "Probe",
      "props": {
        "target": "Yes/Caption",
        "icon": "No:Image"
      }
    }
  ],
  "children": [
    {
      "prefab": "UI/Button",
      "name": "Yes",
      "rectTransform": {
        "anchoredPosition": [-100, 0]
      },
      "overrides": [
        {
          "path": "Label",
          "name": "Caption",
          "active": false
        },
        {
          "path": "Label:Text",
          "props": {
            "text": "Yes"
          }
        }
      ]
    },
    {
      "prefab": "UI/Button",
      "name": "No",
      "components": [
        {
          "type": "Text"
        }
      ],
      "overrides": [
        {
          "path": ".:Probe",
          "props": {
            "speed": 3,
            "target": "No/Extra"
          }
        }
      ],
      "children": [
        {
          "name": "Extra"
        }
      ]
    }
  ]
}
)";
    Put("UI/Dialog", dialog);
    LogCapture log;
    Ref<GameObject> d = Resources::LoadPrefab("UI/Dialog");
    ASSERT_TRUE(d) << (log.Messages().empty() ? "" : log.Messages().front());
    GameObject& yes = d->transform().GetChild(0).gameObject();
    GameObject& no = d->transform().GetChild(1).gameObject();
    EXPECT_EQ(yes.name(), "Yes");
    EXPECT_EQ(yes.nestedPrefab(), "UI/Button");
    EXPECT_EQ(yes.transform().GetChild(0).gameObject().name(), "Caption");
    EXPECT_FALSE(yes.transform().GetChild(0).gameObject().activeSelf());
    EXPECT_EQ(yes.transform().GetChild(0).gameObject().GetComponent<Text>()->text(), "Yes");
    // Both buttons come from one prefab, so this shows that the override on Yes did not leak into
    // No.
    EXPECT_EQ(no.transform().GetChild(0).gameObject().GetComponent<Text>()->text(), "OK");
    EXPECT_EQ(static_cast<RectTransform&>(yes.transform()).sizeDelta(), Vector2(200, 60))
        << "the nested prefab's own values";
    // The text for Yes gives only anchoredPosition; it is laid over the button's transform and
    // does not replace it, so the size checked above survives.
    EXPECT_EQ(static_cast<RectTransform&>(yes.transform()).anchoredPosition(), Vector2(-100, 0));
    auto yesProbe = yes.GetComponent<Probe>();
    EXPECT_EQ(yesProbe->icon, yes.GetComponent<Image>()) << "the nested copy's Refs point into it";
    EXPECT_EQ(yesProbe->target.Get(), &yes.transform().GetChild(0).gameObject());
    auto noProbe = no.GetComponent<Probe>();
    EXPECT_FLOAT_EQ(noProbe->speed, 3.0f);
    // Added children come after the nested prefab's own: Label stays at 0 and Extra is 1.
    EXPECT_EQ(noProbe->target.Get(), &no.transform().GetChild(1).gameObject());
    EXPECT_TRUE(no.GetComponent<Text>());
    auto top = d->GetComponent<Probe>();
    EXPECT_EQ(top->target.Get(), &yes.transform().GetChild(0).gameObject());
    // Set from the outer prefab and pointing at a component that the nested one brought in, so the
    // nested tree has to exist before this Ref is resolved.
    EXPECT_EQ(top->icon, no.GetComponent<Image>());

    EXPECT_EQ(PrefabJson::Write(*d), dialog);
    Ref<GameObject> copy = Object::Instantiate(d);
    copy->SetName("Dialog");
    EXPECT_EQ(PrefabJson::Write(*copy), dialog) << "a copy keeps what was nested";

    // A nested copy whose shape changed is written out whole.
    GameObject::CreatePrefab("Added")->transform().SetParent(&copy->transform().GetChild(0).GetChild(0), false);
    // The new object sits under the label of Yes, so that button can no longer be told as a list
    // of overrides, while No is untouched and keeps its short form.
    const std::string changed = PrefabJson::Write(*copy);
    const auto json = Parsed(changed);
    EXPECT_FALSE(json["children"][0].contains("prefab"));
    EXPECT_EQ(json["children"][1]["prefab"], "UI/Button");
    std::string error;
    Ref<GameObject> again = PrefabJson::Read(changed, "Changed.json", &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(PrefabJson::Write(*again), changed);

    // Bad data in an override is refused at its pointer.
    Put("UI/Dialog",
        R"({"children": [{"prefab": "UI/Button", "overrides": [{"path": "Label:Text", "props": {"text": 1}}]}]})");
    // Drops the loaded templates. Without it LoadPrefab would return the Dialog built earlier and
    // the new file would not be read.
    Resources::Reset();
    log.Clear();
    EXPECT_FALSE(Resources::LoadPrefab("UI/Dialog"));
    ASSERT_EQ(log.Messages().size(), 1u);
    // The pointer leads to the override in the outer file, not to the Text component in UI/Button,
    // since that is where the wrong value stands.
    EXPECT_EQ(log.Messages()[0], "Prefab UI/Dialog.json: /children/0/overrides/0/props/text: expected a text");
}

// Covers a reflected object behind a shared_ptr: its fields are read in place, and a fault in one
// is reported under the property's own pointer.
TEST_F(PrefabJsonTest, ARecordHeldByReferenceReadsAndWritesItsSettings)
{
    using PrefabTest::Hitter;
    const std::string text = R"({
  "name": "Box",
  "components": [
    {
      "type": "Hitter",
      "props": {
        "record": {
          "power": 2.5,
          "who": "Part"
        }
      }
    }
  ],
  "children": [
    {
      "name": "Part"
    }
  ]
})";
    std::string error;
    Ref<GameObject> box = PrefabJson::Read(text, "Box.json", &error);
    ASSERT_TRUE(box) << error;
    auto hitter = box->GetComponent<Hitter>();
    ASSERT_TRUE(hitter && hitter->record);
    EXPECT_FLOAT_EQ(hitter->record->power, 2.5f);
    EXPECT_EQ(hitter->record->mood, PrefabTest::Mood::Calm) << "what the text leaves out keeps the type's default";
    EXPECT_EQ(hitter->record->who.Get(), &box->transform().GetChild(0).gameObject());
    // The literal ends at the last brace, while the writer closes its text with a line break.
    EXPECT_EQ(PrefabJson::Write(*box), text + "\n");
    hitter->record = nullptr;
    EXPECT_NE(PrefabJson::Write(*box).find(R"("record": null)"), std::string::npos);

    struct Case {
        const char* record;
        const char* error;
    };
    const Case cases[] = {
        {R"("strong")", "/components/0/props/record: expected an object of the fields of HitRecord"},
        {R"({"where": [1, 2, 3]})", "/components/0/props/record/where: unknown field of HitRecord"},
        {R"({"mood": "Sleepy"})", "/components/0/props/record/mood"},
        {R"({"who": "Nowhere"})", "/components/0/props/record/who: Ref path 'Nowhere' leads nowhere"},
    };
    // Each text is wrapped in the smallest prefab that holds a Hitter, so the pointers all start
    // with /components/0/props/record.
    for (const Case& c : cases) {
        const std::string bad =
            std::string(R"({"components": [{"type": "Hitter", "props": {"record": )") + c.record + "}}]}";
        std::string message;
        EXPECT_FALSE(PrefabJson::Read(bad, "Bad.json", &message)) << c.record;
        EXPECT_NE(message.find(c.error), std::string::npos) << message;
    }
    std::string message;
    Ref<GameObject> none =
        PrefabJson::Read(R"({"components": [{"type": "Hitter", "props": {"record": null}}]})", "None.json", &message);
    ASSERT_TRUE(none) << message;
    // An explicit null must replace the fresh record that a new Hitter starts with.
    EXPECT_FALSE(none->GetComponent<Hitter>()->record);
}

// Covers a loop through nested children, where A holds B and B holds A one level further down, and
// a prefab that refers to itself through a plain Ref.
TEST_F(PrefabJsonTest, ANestingCycleIsRefused)
{
    Put("UI/A", R"({"name": "A", "children": [{"prefab": "UI/B"}]})");
    Put("UI/B", R"({"name": "B", "children": [{"name": "Deep", "children": [{"prefab": "UI/A"}]}]})");
    Put("UI/Self",
        R"({"name": "Self", "components": [{"type": "Probe", "props": {"external": {"prefab": "UI/Self"}}}]})");
    // Taken before any of these loads, so half-built trees of A, B or Self left behind by the
    // refusal would show up in the last count.
    const size_t live = detail::ObjectSlots::LiveCount();
    LogCapture log;
    EXPECT_FALSE(Resources::LoadPrefab("UI/A"));
    EXPECT_FALSE(Resources::LoadPrefab("UI/Self"));
    const auto errors = log.Messages();
    // Two loads, two errors: the failure of B inside A is not logged by itself but carried in A's
    // message, so that message holds a pointer for each file on the way.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Prefab UI/A.json: /children/0/prefab: Prefab UI/B.json: /children/0/children/0/prefab: "
                         "nesting cycle: UI/A > UI/B > UI/A");
    EXPECT_EQ(errors[1], "Prefab UI/Self.json: /components/0/props/external/prefab: nesting cycle: UI/Self > UI/Self");
    EXPECT_EQ(detail::ObjectSlots::LiveCount(), live);
    EXPECT_FALSE(Resources::LoadPrefab("UI/B")) << "B nests A, which nests B";
}

// A prefab can come from a file or from a function registered under the same path; the function
// has precedence.
TEST_F(PrefabJsonTest, ARecipeWinsOverAFileAndAsyncLoadsReadFiles)
{
    EXPECT_TRUE(Resources::HasPrefab("UI/Shop"));
    EXPECT_FALSE(Resources::HasPrefab("UI/Nope"));
    EXPECT_FALSE(Resources::LoadPrefab("UI/Nope"));
    auto request = Resources::LoadPrefabAsync("UI/Shop");
    // The request is only looked at after the engine has advanced a step, which gives the
    // asynchronous load time to finish.
    Step(0.1f);
    ASSERT_TRUE(request->prefab());
    EXPECT_EQ(request->prefab()->name(), "Shop");

    // Registered after the file's template was already loaded, so the recipe has to win over that
    // one too, not just over a file not read yet.
    Resources::RegisterPrefab("UI/Shop", [] { return GameObject::CreatePrefab("FromCode"); });
    EXPECT_EQ(Resources::LoadPrefab("UI/Shop")->name(), "FromCode");
    // Replaces the recipe with null, so that the function above is not left registered under this
    // path for later cases.
    Resources::RegisterPrefab("UI/Shop", nullptr);
}

// Unlike reading, which hands back an error text, writing throws when a value cannot be expressed.
TEST_F(PrefabJsonTest, WritingRefusesWhatHasNoForm)
{
    // Created in the scene and not under the prefab root, so no path from the root can name it.
    Ref<GameObject> scene = GameObject::Create("Elsewhere");
    Ref<GameObject> root = GameObject::CreatePrefab("Root");
    auto probe = root->AddComponent<Probe>();
    probe->target = scene;
    // The message names the place as object path, component type and property: ".:Probe.target" is
    // the target of the Probe on the root.
    EXPECT_EQ(TestSupport::ThrownMessage([&] { PrefabJson::Write(*root); }),
              ".:Probe.target: points to 'Elsewhere', outside the prefab");
    // Cleared so that the sprite set next is the one thing the following write can object to.
    probe->target = {};
    probe->sprite = Sprite::Create(std::make_shared<Texture2D>(4, 4), Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f));
    EXPECT_NE(TestSupport::ThrownMessage([&] { PrefabJson::Write(*root); }).find("is of no loaded sprite atlas"),
              std::string::npos);
    // This sprite has a name but no atlas, and that is enough: it is written as plain text instead
    // of an object with atlas and sprite.
    probe->sprite = std::make_shared<Sprite>("byName", nullptr, SpriteGeometry());
    EXPECT_NE(PrefabJson::Write(*root).find(R"("sprite": "byName")"), std::string::npos) << "a sprite known by name";
}

// Every component class that prefabs can name: its settings have a form, and a template holding it
// writes, reads and writes again to the same text.
TEST_F(PrefabJsonTest, EveryListedComponentRoundTripsWithItsSettings)
{
    size_t checked = 0;
    for (const Type* type : TypeRegistry::All()) {
        if (!Type::Of<Component>().IsAssignableFrom(*type) || !type->CanCreateInstance()) continue;
        // Transforms are skipped because they have members of their own in the text; listed under
        // "components" they are refused.
        if (Type::Of<Transform>().IsAssignableFrom(*type)) continue;
        for (const PropertyInfo* p : type->GetProperties()) {
            // Members registered as prop do not reach the text, so they may be of types that have
            // no form.
            if (!p->IsSaved()) continue;
            EXPECT_TRUE(PrefabJson::HasForm(p->SavedType())) << type->Name() << "." << p->Name();
        }
        Ref<GameObject> root = GameObject::CreatePrefab("Root");
        ASSERT_TRUE(root->AddComponent(*type)) << type->Name();
        // The component is fresh, so this checks that initial values agree between writing and
        // reading; a mismatch would show up as a different second text.
        const std::string text = PrefabJson::Write(*root);
        std::string error;
        Ref<GameObject> again = PrefabJson::Read(text, type->Name() + ".json", &error);
        ASSERT_TRUE(again) << error;
        EXPECT_EQ(PrefabJson::Write(*again), text) << type->Name();
        ++checked;
    }
    // Guards the loop itself: if the registry were empty or the filters skipped too much, the
    // checks above would pass without testing anything.
    EXPECT_GT(checked, 40u);
}

// Covers names that contain characters with a meaning in paths, and siblings that can only be told
// apart by number.
TEST_F(PrefabJsonTest, RefPathsEscapeNamesAndCountSiblingsOfTheSameName)
{
    Ref<GameObject> root = GameObject::CreatePrefab("Root");
    auto probe = root->AddComponent<Probe>();
    std::vector<Ref<GameObject>> odd;
    // The first five names would be misread as path syntax unless escaped: the root, a separator,
    // an index, a component and the escape character itself. The three twins need counting.
    for (const char* name : {".", "a/b", "x[1]", "c:d", "back\\slash", "twin", "twin", "twin"}) {
        Ref<GameObject> child = GameObject::CreatePrefab(name);
        child->transform().SetParent(&root->transform(), false);
        odd.push_back(child);
        probe->items.push_back(child);
    }
    // Placed under the child named ".", so its path begins with an escaped step.
    Ref<GameObject> deep = GameObject::CreatePrefab("deep");
    deep->transform().SetParent(&odd[0]->transform(), false);
    probe->target = deep;
    probe->icon = deep->AddComponent<Image>();
    // A second Image on the same object. The first is still written without a number; this one
    // becomes ":Image[1]" further down.
    deep->AddComponent<Image>();
    probe->records.push_back({"second", 1.0f, deep});
    const std::string text = PrefabJson::Write(*root);
    const auto json = Parsed(text)["components"][0]["props"];
    // Backslashes are doubled once by the path and once more by JSON: the name back\slash is the
    // path back\\slash and stands in the text with four. The first twin has no number and the
    // later ones are [1] and [2].
    EXPECT_EQ(json["items"], nlohmann::json::parse(R"(["\\.", "a\\/b", "x\\[1\\]", "c\\:d", "back\\\\slash", "twin",
                                                     "twin[1]", "twin[2]"])"));
    // An ordinary C++ literal compared with the parsed value, so the path here is \./deep with a
    // single backslash.
    EXPECT_EQ(json["target"], "\\./deep");
    EXPECT_EQ(json["icon"], "\\./deep:Image");
    std::string error;
    Ref<GameObject> again = PrefabJson::Read(text, "Odd.json", &error);
    ASSERT_TRUE(again) << error;
    auto read = again->GetComponent<Probe>();
    ASSERT_EQ(read->items.size(), odd.size());
    // The children were attached in the order of the list, so item i must lead to child i; a wrong
    // count among the twins would give a different object.
    for (size_t i = 0; i < odd.size(); ++i)
        EXPECT_EQ(read->items[i].Get(), &again->transform().GetChild(static_cast<int32_t>(i)).gameObject());
    GameObject& readDeep = again->transform().GetChild(0).GetChild(0).gameObject();
    EXPECT_EQ(read->icon, readDeep.GetComponent<Image>());
    EXPECT_EQ(PrefabJson::Write(*again), text);

    // The second component of a kind is [1]; malformed paths are refused.
    probe->icon = deep->GetComponents<Image>()[1];
    EXPECT_EQ(Parsed(PrefabJson::Write(*root))["components"][0]["props"]["icon"], "\\./deep:Image[1]");
    // "." is good only as the whole path; as a step it must be escaped, which is why "./deep" and
    // "deep/." fail. The others have an unclosed, unopened or non-numeric index, text after an
    // index, an empty part, two colons, or a final backslash with nothing to escape.
    for (const char* bad : {"./deep", "deep/.", "a[", "a]", "a[x]", "a[1]b", ":", "a:", "a:B:C", "a\\"}) {
        // dump() quotes and escapes the path, so the JSON stays valid and the refusal comes from
        // the path parser, even for the one ending in a backslash.
        const std::string prefab = std::string(R"({"components": [{"type": "Probe", "props": {"target": )") +
                                   nlohmann::json(bad).dump() + "}}]}";
        EXPECT_FALSE(PrefabJson::Read(prefab, "Bad.json", &error)) << bad;
        EXPECT_NE(error.find("malformed Ref path"), std::string::npos) << bad << ": " << error;
    }
}
