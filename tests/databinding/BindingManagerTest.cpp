/*
 * Tests the registry that pairs data contexts with sources by name. A context registered under a
 * name binds as soon as a source of that name exists, in whichever order the two arrive, and
 * unbinds when the source is removed. The tests watch this through a Meter that receives the Level
 * of a Player or a Hud. The manager is a single shared instance, so it is cleared around each
 * test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "databinding/BindUtility.h"
#include "databinding/BindableObject.h"
#include "databinding/Binding.h"
#include "databinding/BindingManager.h"
#include "databinding/BindingUtility.h"
#include "databinding/DataContext.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"

using namespace Corvane::DataBinding;

namespace bmtest {

class Player : public BindableObject {
public:
    ZANDREL_OBJECT(Player)
    int32_t Level() const { return level; }
    void SetLevel(int32_t v) { SetProperty(level, v, "Level"); }
    // Public, so that a test can change it without an announcement; SetLevel is the form that
    // notifies.
    int32_t level = 0;
};

class Meter : public BindableObject {
public:
    ZANDREL_OBJECT(Meter)
    int32_t Value() const { return value; }
    // Counts each write, even of an equal value, and announces nothing, so tests can tell how
    // often a binding wrote.
    void SetValue(int32_t v)
    {
        ++writes;
        value = v;
    }
    // Starts at -1 to tell "never written" from the 0 that a reset writes.
    int32_t value = -1;
    int writes = 0;
};

// An engine object that is a source.
class Hud : public Engine::Cloneable<Hud, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(Hud)
    int32_t level = 11;
};

} // namespace bmtest

ZANDREL_REFLECT(bmtest::Player, Corvane::DataBinding::BindableObject)
{
    prop("Level", &bmtest::Player::Level, &bmtest::Player::SetLevel);
}
ZANDREL_REFLECT(bmtest::Meter, Corvane::DataBinding::BindableObject)
{
    prop("Value", &bmtest::Meter::Value, &bmtest::Meter::SetValue);
}
ZANDREL_REFLECT(bmtest::Hud, Engine::Behaviour)
{
    prop("Level", &bmtest::Hud::level);
}

namespace {

using bmtest::Hud;
using bmtest::Meter;
using bmtest::Player;

class BindingManagerTest : public ::testing::Test {
protected:
    // The manager outlives the single tests, so registrations and the debug flag left by an
    // earlier one must be dropped.
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        manager().Clear();
        manager().enableDebug = false;
    }
    void TearDown() override
    {
        manager().enableDebug = false;
        Engine::EngineLoop::Reset();
        manager().Clear();
    }
    static BindingManager& manager() { return BindingManager::Instance(); }

    // A data context with one binding Level -> meter.Value (reset on unbind).
    static Engine::Ref<DataContext> Context(const char* name, const std::shared_ptr<Meter>& meter)
    {
        auto dc = Engine::GameObject::Create(name)->AddComponent<DataContext>();
        auto b = std::make_shared<Binding>("Level", Engine::Value(meter), "Value");
        // Makes unbinding visible: the meter goes back to 0 when its context loses the source.
        b->SetFlags(Binding::ControlFlags::ResetTargetValue);
        dc->AddBinding(b);
        return dc;
    }
};

TEST_F(BindingManagerTest, ContextFirstOrSourceFirst)
{
    auto meterA = std::make_shared<Meter>(), meterB = std::make_shared<Meter>();
    auto player = std::make_shared<Player>();
    player->level = 4;

    auto a = Context("A", meterA);
    manager().AddDataContext(a, "PlayerInfo");
    EXPECT_FALSE(a->IsBound());
    manager().AddSource(Engine::Value(player), "PlayerInfo");
    // No frame is stepped in between: AddSource binds the waiting contexts before it returns.
    EXPECT_TRUE(a->IsBound());
    EXPECT_EQ(meterA->value, 4);

    // The other order: the source is already there, so registering the context binds it at once.
    auto b = Context("B", meterB);
    manager().AddDataContext(b, "PlayerInfo");
    EXPECT_TRUE(b->IsBound());
    EXPECT_EQ(meterB->value, 4);
    EXPECT_EQ(manager().GetDataContexts("PlayerInfo").size(), 2u);
    EXPECT_EQ(manager().GetSource("PlayerInfo").AsReflectable(), player.get());
    EXPECT_EQ(manager().GetSourceName(Engine::Value(player)), std::optional<std::string>("PlayerInfo"));

    player->SetLevel(5);
    EXPECT_EQ(meterA->value, 5);
    EXPECT_EQ(meterB->value, 5);

    manager().RemoveSource(Engine::Value(player));
    EXPECT_FALSE(a->IsBound());
    EXPECT_FALSE(b->IsBound());
    // 0 and not 4 shows that the targets were reset when the source went away.
    EXPECT_EQ(meterA->value, 0);
    EXPECT_EQ(meterB->value, 0);
    EXPECT_TRUE(manager().GetSource("PlayerInfo").IsNull());
    EXPECT_EQ(manager().GetDataContexts("PlayerInfo").size(), 2u); // still waiting
}

TEST_F(BindingManagerTest, ContextsWaitingForANameBindInRegistrationOrder)
{
    auto meterA = std::make_shared<Meter>(), meterB = std::make_shared<Meter>();
    // Created as A, B but registered as B, A, so the order checked below can come only from the
    // registration.
    auto a = Context("A", meterA), b = Context("B", meterB);
    manager().AddDataContext(b, "PlayerInfo");
    manager().AddDataContext(a, "PlayerInfo");
    auto player = std::make_shared<Player>();
    manager().AddSource(Engine::Value(player), "PlayerInfo");
    const auto contexts = manager().GetDataContexts("PlayerInfo");
    ASSERT_EQ(contexts.size(), 2u);
    EXPECT_EQ(contexts[0].Get(), static_cast<IDataContext*>(b.Get()));
    EXPECT_EQ(contexts[1].Get(), static_cast<IDataContext*>(a.Get()));

    Engine::LogCapture log;
    // Switched on only for the second round, whose removal and adding write the traced lines.
    manager().enableDebug = true;
    manager().RemoveSource(Engine::Value(player));
    manager().AddSource(Engine::Value(player), "PlayerInfo");
    EXPECT_TRUE(log.Contains("UnbindSource: PlayerInfo"));
    EXPECT_TRUE(log.Contains("BindSource: PlayerInfo"));
    EXPECT_TRUE(log.Contains("AddSource, sourceName=PlayerInfo, source="));
    EXPECT_TRUE(log.Contains("RemoveSource, source="));
}

TEST_F(BindingManagerTest, TakenNamesAndUnknownSources)
{
    auto first = std::make_shared<Player>(), second = std::make_shared<Player>();
    first->level = 1;
    second->level = 2;
    auto meter = std::make_shared<Meter>();
    auto dc = Context("A", meter);
    manager().AddDataContext(dc, "PlayerInfo");
    manager().AddSource(Engine::Value(first), "PlayerInfo");

    Engine::LogCapture log;
    manager().AddSource(Engine::Value(second), "PlayerInfo");
    EXPECT_TRUE(log.Contains("Source PlayerInfo is already added."));
    // The name stays with its first owner, and the waiting context keeps its binding.
    EXPECT_EQ(manager().GetSource("PlayerInfo").AsReflectable(), first.get());
    EXPECT_EQ(meter->value, 1);

    log.Clear();
    // Unlike the manager's own AddSource, which logs a taken name and throws on a null source, the
    // BindUtility form skips both cases quietly.
    BindUtility::AddSource(Engine::Value(second), "PlayerInfo"); // skipped without a message
    BindUtility::AddSource(Engine::Value(), "Other");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(manager().GetSource("PlayerInfo").AsReflectable(), first.get());

    manager().RemoveSource(Engine::Value(second)); // never registered: nothing, no message
    BindUtility::RemoveSource(Engine::Value());
    EXPECT_TRUE(log.Entries().empty());
    // Removal goes by object and not by name: second was never registered, so the binding to first
    // survives.
    EXPECT_TRUE(dc->IsBound());

    // One object is registered under one name.
    manager().AddSource(Engine::Value(first), "Other");
    EXPECT_TRUE(log.Contains("Source Other is already added as PlayerInfo."));
    EXPECT_TRUE(manager().GetSource("Other").IsNull());
}

TEST_F(BindingManagerTest, MisuseThrows)
{
    auto player = std::make_shared<Player>();
    auto dc = Context("A", std::make_shared<Meter>());
    // Each entry pairs a wrong call with the exact exception text it must give. The last one must
    // throw before it registers dc, because the check after the loop registers the same context
    // under the empty name.
    const struct {
        const char* message;
        std::function<void()> call;
    } cases[] = {
        {"name is null", [&] { manager().AddSource(Engine::Value(player), std::nullopt); }},
        {"source is null", [&] { manager().AddSource(Engine::Value(), "PlayerInfo"); }},
        {"source", [&] { manager().RemoveSource(Engine::Value()); }},
        {"source", [&] { manager().RefreshSource(Engine::Value()); }},
        {"name is null", [&] { manager().GetSource(std::nullopt); }},
        {"dataContext is null", [&] { manager().AddDataContext(Engine::Ref<IDataContext>(), "PlayerInfo"); }},
        {"sourceName is null", [&] { manager().AddDataContext(dc, std::nullopt); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.call();
            // Reached only if the call returned normally, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no throw";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // An empty name is a name.
    EXPECT_NO_THROW(manager().AddDataContext(dc, ""));
    EXPECT_EQ(manager().GetDataContexts("").size(), 1u);
}

TEST_F(BindingManagerTest, DataContextRegistrationMistakes)
{
    auto dc = Context("A", std::make_shared<Meter>());
    Engine::LogCapture log;
    manager().AddDataContext(dc, "PlayerInfo");
    manager().AddDataContext(dc, "Other");
    EXPECT_TRUE(log.Contains("DataContext " + dc->ToString() + " is already registered."));
    // A context belongs to one name at a time; the second registration is refused and the first
    // one stays.
    EXPECT_TRUE(manager().GetDataContexts("Other").empty());

    manager().RemoveDataContext(dc);
    EXPECT_TRUE(manager().GetDataContexts("PlayerInfo").empty());
    manager().RemoveDataContext(dc);
    EXPECT_TRUE(log.Contains("DataContext " + dc->ToString() + " is unregistered."));
    EXPECT_NO_THROW(manager().RemoveDataContext(Engine::Ref<IDataContext>()));
    // The two errors are the double registration and the second removal. Removing a null context
    // logs nothing.
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 2u);
}

TEST_F(BindingManagerTest, RemovingAContextClearsItsSource)
{
    auto player = std::make_shared<Player>();
    player->level = 3;
    auto meter = std::make_shared<Meter>();
    auto dc = Context("A", meter);
    manager().AddSource(Engine::Value(player), "PlayerInfo");
    manager().AddDataContext(dc, "PlayerInfo");
    EXPECT_EQ(meter->value, 3);
    manager().RemoveDataContext(dc);
    EXPECT_FALSE(dc->IsBound());
    EXPECT_EQ(meter->value, 0);
    // The context no longer listens, so the meter stays at the 0 written by the reset.
    player->SetLevel(8);
    EXPECT_EQ(meter->value, 0);
}

TEST_F(BindingManagerTest, RefreshPushesCurrentValuesAgainAndClearForgetsEverything)
{
    auto player = std::make_shared<Player>();
    auto meter = std::make_shared<Meter>();
    auto dc = Context("A", meter);
    manager().AddDataContext(dc, "PlayerInfo");
    manager().AddSource(Engine::Value(player), "PlayerInfo");
    // Binding writes once, which is the base for the count after the refresh.
    EXPECT_EQ(meter->writes, 1);
    player->level = 6; // not announced
    // Refreshing unbinds and binds again: the reset writes 0 and the new binding writes 6, so the
    // count goes from 1 to 3. That is how a change nobody announced reaches the target.
    manager().RefreshSource(Engine::Value(player));
    EXPECT_EQ(meter->value, 6);
    EXPECT_EQ(meter->writes, 3);                                        // reset, then the current value
    manager().RefreshSource(Engine::Value(std::make_shared<Player>())); // unknown: nothing
    EXPECT_EQ(meter->writes, 3);

    manager().Clear();
    // Clear also unbinds the contexts it forgets; they don't keep showing the old source.
    EXPECT_FALSE(dc->IsBound());
    EXPECT_TRUE(manager().GetSource("PlayerInfo").IsNull());
    EXPECT_TRUE(manager().GetDataContexts("PlayerInfo").empty());
    EXPECT_FALSE(manager().GetSourceName(Engine::Value(player)));
}

TEST_F(BindingManagerTest, DestroyedObjectsCountAsGone)
{
    auto meter = std::make_shared<Meter>();
    auto dc = Context("A", meter);
    manager().AddDataContext(dc, "Hud");
    auto hudGo = Engine::GameObject::Create("Hud");
    auto hud = hudGo->AddComponent<Hud>();
    // ObjectValue wraps the engine object as a Value, the form in which the manager takes its
    // sources.
    manager().AddSource(BindingUtility::ObjectValue(*hud), "Hud");
    EXPECT_EQ(meter->value, 11);

    // Destroyed without removing itself: the name is free again for a new source.
    Engine::Object::DestroyImmediate(hudGo);
    auto hud2 = Engine::GameObject::Create("Hud2")->AddComponent<Hud>();
    hud2->level = 12;
    Engine::LogCapture log;
    BindUtility::AddSource(*hud2, "Hud");
    EXPECT_TRUE(log.Entries().empty());
    // This check carries the proof. BindUtility::AddSource is quiet about a taken name, so the
    // empty log alone would not show that the new source was accepted.
    EXPECT_EQ(meter->value, 12);

    // A destroyed context is dropped; registering another one works.
    Engine::Object::DestroyImmediate(&dc->gameObject());
    // Nobody called RemoveDataContext; the lookup itself leaves out a context that has been
    // destroyed.
    EXPECT_TRUE(manager().GetDataContexts("Hud").empty());
    auto meter2 = std::make_shared<Meter>();
    auto dc2 = Context("B", meter2);
    manager().AddDataContext(dc2, "Hud");
    EXPECT_EQ(meter2->value, 12);
    BindUtility::RemoveSource(*hud2);
    EXPECT_EQ(meter2->value, 0);
}

} // namespace
