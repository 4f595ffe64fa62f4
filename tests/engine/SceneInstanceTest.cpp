#include "engine/SceneInstance.h"
#include "EngineTestFixture.h"
#include "engine/MonoBehaviour.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// A scene singleton in the usual shape: registered in Awake, forgotten when disabled.
class Manager : public Cloneable<Manager, MonoBehaviour> {
public:
    static Ref<Manager> Instance() { return SceneInstance<Manager>::Get({.name = "Manager"}); }

protected:
    void Awake() override { SceneInstance<Manager>::Register(this); }
    void OnDisable() override { SceneInstance<Manager>::Unregister(this); }
};

// One that never registers: found by the search, and kept while it stays active.
class Board : public Cloneable<Board, MonoBehaviour> {
public:
    static Ref<Board> Instance() { return SceneInstance<Board>::Get({.name = "Board", .logLevel = LogType::Error}); }
};

// Searched for at most once until one registers.
class Rare : public Cloneable<Rare, MonoBehaviour> {
public:
    static Ref<Rare> Instance() { return SceneInstance<Rare>::Get({.searchOnce = true}); }
};

// Settings copied through the table; the record is one the copy must own.
struct Record {
    int value = 0;
};

class Tuned : public Cloneable<Tuned, MonoBehaviour> {
public:
    ZANDREL_OBJECT(Tuned)
    Tuned() = default;
    Tuned(const Tuned&) = delete;

    float speed = 1.0f;
    std::vector<std::string> tags;
    Ref<Transform> pivot;
    int runState = 0; // not a setting: a copy starts without it
    std::shared_ptr<Record> record = std::make_shared<Record>();
    int copiedFromCalls = 0;

    void OnCopiedFrom(const Tuned& original)
    {
        ++copiedFromCalls;
        record = std::make_shared<Record>(*original.record);
    }
};

} // namespace

ZANDREL_REFLECT(Tuned, MonoBehaviour)
{
    setting("speed", &Tuned::speed);
    setting("tags", &Tuned::tags);
    setting("pivot", &Tuned::pivot);
    prop("runState", &Tuned::runState);
}

class SceneInstanceTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        SceneInstance<Manager>::Forget();
        SceneInstance<Board>::Forget();
        SceneInstance<Rare>::Forget();
    }
};

TEST_F(SceneInstanceTest, RegisteredInstanceAnswersAndIsForgottenWhenDisabled)
{
    LogCapture log;
    EXPECT_FALSE(Manager::Instance());
    EXPECT_EQ(log.Count("Can not find Manager instance"), 1u);
    EXPECT_EQ(log.CountOf(LogType::Log), 1u);

    auto first = GameObject::Create("First")->AddComponent<Manager>();
    auto second = GameObject::Create("Second")->AddComponent<Manager>();
    // The last one registered answers, not the first one a search would find.
    EXPECT_EQ(Manager::Instance().Get(), second.Get());
    // Still registered while its object is inactive? No: disabling forgets it, and a search finds
    // the other one.
    second->gameObject().SetActive(false);
    EXPECT_EQ(Manager::Instance().Get(), first.Get());
    Object::DestroyImmediate(&first->gameObject());
    EXPECT_FALSE(Manager::Instance());
    EXPECT_EQ(log.Count("Can not find Manager instance"), 2u);
}

TEST_F(SceneInstanceTest, FoundInstanceIsKeptWhileActiveAndTheLineHasItsLevel)
{
    LogCapture log;
    EXPECT_FALSE(Board::Instance());
    EXPECT_EQ(log.CountOf(LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("Can not find Board instance"));

    auto a = GameObject::Create("A")->AddComponent<Board>();
    EXPECT_EQ(Board::Instance().Get(), a.Get());
    EXPECT_EQ(SceneInstance<Board>::Stored().Get(), a.Get());
    // A second panel does not take over from the one found.
    auto b = GameObject::Create("B")->AddComponent<Board>();
    EXPECT_EQ(Board::Instance().Get(), a.Get());
    // An inactive one is no longer what a search would find: the next search finds the other.
    a->gameObject().SetActive(false);
    EXPECT_FALSE(SceneInstance<Board>::Stored());
    EXPECT_EQ(Board::Instance().Get(), b.Get());
    EXPECT_EQ(log.CountOf(LogType::Error), 1u);
}

TEST_F(SceneInstanceTest, SearchOnceAnswersEmptyUntilOneRegistersOrSearchAgain)
{
    LogCapture log;
    EXPECT_FALSE(Rare::Instance());
    auto rare = GameObject::Create("Rare")->AddComponent<Rare>();
    EXPECT_FALSE(Rare::Instance()); // searched once already; it never registered
    SceneInstance<Rare>::SearchAgain();
    EXPECT_EQ(Rare::Instance().Get(), rare.Get());
    SceneInstance<Rare>::Register(rare.Get());
    EXPECT_TRUE(SceneInstance<Rare>::Unregister(rare.Get()));
    EXPECT_FALSE(SceneInstance<Rare>::Unregister(rare.Get()));
    EXPECT_EQ(log.Entries().size(), 0u); // no name: no line
}

TEST_F(SceneInstanceTest, CopyOfANonCopyableComponentGetsItsTableSettings)
{
    auto prefab = GameObject::CreatePrefab("Tuned");
    auto pivot = GameObject::CreatePrefab("Pivot");
    pivot->transform().SetParent(&prefab->transform(), false);
    auto original = prefab->AddComponent<Tuned>();
    original->speed = 4.5f;
    original->tags = {"a", "b"};
    original->pivot = &pivot->transform();
    original->runState = 9;
    original->record->value = 3;

    auto copy = Object::Instantiate(*prefab)->GetComponent<Tuned>();
    ASSERT_TRUE(copy);
    EXPECT_FLOAT_EQ(copy->speed, 4.5f);
    EXPECT_EQ(copy->tags, (std::vector<std::string>{"a", "b"}));
    // A reference into the copied hierarchy follows the copy.
    EXPECT_EQ(copy->pivot.Get(), &copy->transform().GetChild(0));
    EXPECT_EQ(copy->runState, 0);
    EXPECT_EQ(copy->copiedFromCalls, 1);
    EXPECT_EQ(copy->record->value, 3);
    EXPECT_NE(copy->record, original->record);

    // The same copy onto a component made in code.
    auto made = GameObject::Create("Made")->AddComponent<Tuned>();
    CopySettings(*original, *made);
    EXPECT_FLOAT_EQ(made->speed, 4.5f);
    EXPECT_EQ(made->pivot.Get(), &pivot->transform());
}
