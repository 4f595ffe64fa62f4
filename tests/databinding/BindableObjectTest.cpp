/*
 * Tests the notification core of data binding: models and assets that announce changes, the
 * handler list behind them, and the command and trigger objects that views react to. Setters go
 * through SetProperty, which compares, stores and then notifies, and Recorder objects or a string
 * log capture what arrives. The BindingEvent tests drive the handler list directly, above all when
 * handlers change it while it is being run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "databinding/AnimatorTrigger.h"
#include "databinding/BindableAsset.h"
#include "databinding/BindableObject.h"
#include "databinding/BooleanEvent.h"
#include "databinding/RelayCommand.h"
#include "engine/math/Color.h"
#include "engine/reflection/Type.h"

using namespace Corvane::DataBinding;

namespace {

// Has no equality operator, so a shared_ptr to it can be compared by identity only.
struct Child {
    int value = 0;
};

// Holds one field for each kind of value that SetProperty has to compare: integer, float, text,
// shared object and colour, plus one stored through a callback.
class TestModel : public BindableObject {
public:
    ZANDREL_OBJECT(TestModel)
    int32_t level = 0;
    float ratio = 0.0f;
    std::string name;
    std::shared_ptr<Child> child;
    Engine::Color color;
    int64_t external = 0; // stands for a value kept in a message

    bool SetLevel(int32_t v) { return SetProperty(level, v, "Level"); }
    bool SetRatio(float v) { return SetProperty(ratio, v, "Ratio"); }
    bool SetName(std::string v) { return SetProperty(name, std::move(v), "Name"); }
    bool SetChild(std::shared_ptr<Child> v) { return SetProperty(child, std::move(v), "Child"); }
    bool SetColor(Engine::Color v) { return SetProperty(color, v, "Color"); }
    bool SetExternal(int64_t v)
    {
        // This form compares the current value with v and leaves the storing to the callback. It
        // serves values that can't be assigned through a plain field reference.
        return SetProperty(
            external, v, [this](const int64_t& x) { external = x * 1; }, "External");
    }
    void NotifyAll() { NotifyAllPropertiesChanged(); }
};

class TestAsset : public BindableAsset {
public:
    bool SetCount(int v) { return SetProperty(count, v, "Count"); }
    int count = 0;
};

// The defaulted comparison covers sender and name, so whole call lists can be compared at once. An
// empty name records an "all properties" notification.
struct Call {
    INotifyPropertyChanged* sender;
    std::optional<std::string> name;
    bool operator==(const Call&) const = default;
};

// Records each notification, with a snapshot of the model's level at that moment.
struct Recorder {
    std::vector<Call> calls;
    std::vector<int32_t> levelsSeen;
    TestModel* model = nullptr;
    void On(INotifyPropertyChanged* sender, PropertyName name)
    {
        Call& call = calls.emplace_back(Call{sender, std::nullopt});
        // Copied into an owned string, so the record stays valid after the notification returns.
        if (name) call.name = std::string(*name);
        if (model) levelsSeen.push_back(model->level);
    }
    // Handlers made by separate calls are equal, as they share object and method. The recorder
    // must outlive its subscription, since the handler points to it.
    PropertyChangedHandler Handler() { return PropertyChangedHandler(this, &Recorder::On); }
};

} // namespace

ZANDREL_REFLECT(TestModel, Corvane::DataBinding::BindableObject)
{
    // Only "Level" is reflected. The other setters announce their names as plain strings, which
    // needs no registration.
    prop("Level", &TestModel::level);
}

namespace {

TEST(BindableObjectTest, SetPropertyAnnouncesOnlyChangesAndStoresFirst)
{
    auto model = std::make_shared<TestModel>();
    Recorder a, b;
    // With a model set, each recorder also notes the level during the callback, which shows
    // whether the value was stored before the notification went out.
    a.model = b.model = model.get();
    model->AddPropertyChanged(a.Handler());
    model->AddPropertyChanged(b.Handler());

    auto shared = std::make_shared<Child>();
    // NaN is unequal to itself under ==, so a plain comparison would announce it on each write.
    // The second NaN step below expects silence.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Step {
        const char* what;
        std::function<bool()> set;
        bool changed;
        const char* name;
    };
    // The steps run in order on one model, and each relies on the state the earlier ones left.
    // "int again" is silent because "int new" already stored 3. "object equal fields" counts as a
    // change although both children hold 0, because the pointers differ.
    const std::vector<Step> steps{
        {"int same", [&] { return model->SetLevel(0); }, false, "Level"},
        {"int new", [&] { return model->SetLevel(3); }, true, "Level"},
        {"int again", [&] { return model->SetLevel(3); }, false, "Level"},
        {"float new", [&] { return model->SetRatio(0.5f); }, true, "Ratio"},
        {"float NaN", [&] { return model->SetRatio(nan); }, true, "Ratio"},
        {"float NaN again", [&] { return model->SetRatio(nan); }, false, "Ratio"},
        {"text same", [&] { return model->SetName(""); }, false, "Name"},
        {"text new", [&] { return model->SetName("car"); }, true, "Name"},
        {"object new", [&] { return model->SetChild(shared); }, true, "Child"},
        {"object same", [&] { return model->SetChild(shared); }, false, "Child"},
        {"object equal fields", [&] { return model->SetChild(std::make_shared<Child>()); }, true, "Child"},
        {"colour same", [&] { return model->SetColor(Engine::Color()); }, false, "Color"},
        {"colour new", [&] { return model->SetColor(Engine::Color::red()); }, true, "Color"},
        {"external same", [&] { return model->SetExternal(0); }, false, "External"},
        {"external new", [&] { return model->SetExternal(9); }, true, "External"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Cleared per step, so that a stray or doubled notification is charged to the step that
        // caused it.
        a.calls.clear();
        b.calls.clear();
        EXPECT_EQ(step.set(), step.changed);
        // A change must give exactly one call with the model as sender; an unchanged value must
        // give none.
        const std::vector<Call> expected =
            step.changed ? std::vector<Call>{{model.get(), step.name}} : std::vector<Call>{};
        EXPECT_EQ(a.calls, expected);
        EXPECT_EQ(b.calls, expected);
    }
    EXPECT_EQ(model->level, 3);
    EXPECT_EQ(model->name, "car");
    EXPECT_EQ(model->external, 9);
    // Each handler saw the new level already stored.
    EXPECT_EQ(a.levelsSeen.front(), 3);
}

TEST(BindableObjectTest, NotifyAllUsesNoNameAndPublicFormsDoTheSame)
{
    TestModel model;
    Recorder r;
    model.AddPropertyChanged(r.Handler());
    model.NotifyAll();
    model.PubNotifyAllPropertiesChanged();
    model.PubNotifyPropertyChanged("Level");
    // Both ways of announcing everything arrive with no name, so a handler must treat an empty
    // name as "any property may have changed".
    EXPECT_EQ(r.calls, (std::vector<Call>{{&model, std::nullopt}, {&model, std::nullopt}, {&model, "Level"}}));
}

TEST(BindableObjectTest, AssetAnnouncesTooAndCopiesStartWithoutHandlers)
{
    TestAsset asset;
    Recorder r;
    asset.AddPropertyChanged(r.Handler());
    EXPECT_TRUE(asset.SetCount(2));
    EXPECT_FALSE(asset.SetCount(2));
    EXPECT_EQ(r.calls, (std::vector<Call>{{&asset, "Count"}}));

    TestModel model;
    model.AddPropertyChanged(r.Handler());
    // The handler is on the source model only. Level goes from 0 to 1 on the copy, a real change,
    // so the silence shows that subscriptions are not copied.
    TestModel copy(model);
    r.calls.clear();
    copy.SetLevel(1);
    EXPECT_TRUE(r.calls.empty());
}

TEST(BindableObjectTest, ModelsAreReflectedObjectsThatAnnounce)
{
    auto model = std::make_shared<TestModel>();
    Engine::Value boxed(model);
    ASSERT_EQ(boxed.GetKind(), Engine::Value::Kind::Object);
    EXPECT_TRUE(boxed.GetType()->Implements(Engine::Type::Of<INotifyPropertyChanged>()));
    EXPECT_TRUE(boxed.GetType()->IsSubclassOf(Engine::Type::Of<BindableObject>()));
    // The cast goes sideways from the reflected object to the interface and shares ownership with
    // the boxed value.
    auto notifier = std::dynamic_pointer_cast<INotifyPropertyChanged>(boxed.AsObject());
    ASSERT_TRUE(notifier);
    EXPECT_EQ(notifier.get(), static_cast<INotifyPropertyChanged*>(model.get()));
}

// ---- BindingEvent ----

class BindingEventTest : public ::testing::Test {
public:
    BindingEvent ev;
    std::vector<std::string> log;
    // The handlers in these tests ignore the sender or merely record it, so null will do.
    INotifyPropertyChanged* const sender = nullptr;

    // Each call makes a new callable, equal only to its own copies. A test that wants to remove a
    // handler must keep the returned one, because a second Named("a") won't match.
    PropertyChangedHandler Named(std::string tag)
    {
        return PropertyChangedHandler([this, tag](INotifyPropertyChanged*, PropertyName) { log.push_back(tag); });
    }
};

TEST_F(BindingEventTest, DuplicatesRunTwiceAndRemoveTakesTheFirstEqual)
{
    auto a = Named("a");
    auto b = Named("b");
    ev.Add(a);
    ev.Add(b);
    ev.Add(a);
    // Adding or removing null changes nothing: the log below is still a, b, a.
    ev.Add(nullptr);
    ev.Remove(nullptr);
    ev.Invoke(sender, "X");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
    log.clear();
    // Takes out one entry, the first match, so a, b, a becomes b, a and the later duplicate stays.
    ev.Remove(a);
    ev.Invoke(sender, "X");
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
    log.clear();
    ev.Remove(Named("a")); // a different callable, though it does the same: not equal
    ev.Invoke(sender, "X");
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
}

TEST_F(BindingEventTest, MemberHandlersAreEqualBySameObjectAndMethod)
{
    Recorder r1, r2;
    EXPECT_EQ(PropertyChangedHandler(&r1, &Recorder::On), PropertyChangedHandler(&r1, &Recorder::On));
    EXPECT_NE(PropertyChangedHandler(&r1, &Recorder::On), PropertyChangedHandler(&r2, &Recorder::On));
    ev.Add(r1.Handler());
    ev.Add(r2.Handler());
    ev.Remove(PropertyChangedHandler(&r1, &Recorder::On));
    ev.Invoke(sender, "X");
    EXPECT_TRUE(r1.calls.empty());
    EXPECT_EQ(r2.calls.size(), 1u);
    // A null object gives an empty handler, which tests as false, and not one that would call
    // through null.
    EXPECT_FALSE(PropertyChangedHandler(static_cast<Recorder*>(nullptr), &Recorder::On));

    // Callables: equal only to their own copies, whatever their type.
    PropertyChangedHandler f([](INotifyPropertyChanged*, PropertyName) {});
    PropertyChangedHandler g([](INotifyPropertyChanged*, PropertyName) {});
    // A copy keeps the identity of its callable, while g, written with the same body, is a
    // different one.
    const PropertyChangedHandler fCopy = f;
    EXPECT_EQ(f, fCopy);
    EXPECT_NE(f, g);
    EXPECT_NE(f, Named("x"));
    EXPECT_NE(Named("x"), Named("x"));
}

// Changes to the list made by a handler while a notification runs.
TEST_F(BindingEventTest, ChangesDuringANotificationNeverMakeALaterHandlerMissIt)
{
    // Each case changes the list from inside b and gives the calls expected in that notification
    // and in the one after it.
    struct Case {
        const char* what;
        // The handler list is a, b, c, d; `b` does `action` when it runs the first time.
        std::function<void(BindingEventTest&, PropertyChangedHandler&, PropertyChangedHandler&, PropertyChangedHandler&,
                           PropertyChangedHandler&)>
            action;
        std::vector<std::string> first;  // what the first notification calls
        std::vector<std::string> second; // and the next one
    };
    // A removal before the running position must not shift the next handler out of its turn: with
    // a gone, c still runs after b. Additions go to the end and run in the same notification. That
    // is why the last case logs b twice: the list becomes a, c, d, b, and the new b is reached
    // after d.
    const std::vector<Case> cases{
        {"b removes itself",
         [](auto& t, auto&, auto& b, auto&, auto&) { t.ev.Remove(b); },
         {"a", "b", "c", "d"},
         {"a", "c", "d"}},
        {"b removes the earlier a",
         [](auto& t, auto& a, auto&, auto&, auto&) { t.ev.Remove(a); },
         {"a", "b", "c", "d"},
         {"b", "c", "d"}},
        {"b removes a and itself",
         [](auto& t, auto& a, auto& b, auto&, auto&) { t.ev.Remove(a), t.ev.Remove(b); },
         {"a", "b", "c", "d"},
         {"c", "d"}},
        // A handler taken out before its turn is not called any more (its owner may be gone).
        {"b removes the later c",
         [](auto& t, auto&, auto&, auto& c, auto&) { t.ev.Remove(c); },
         {"a", "b", "d"},
         {"a", "b", "d"}},
        {"b adds e",
         [](auto& t, auto&, auto&, auto&, auto&) { t.ev.Add(t.Named("e")); },
         {"a", "b", "c", "d", "e"},
         {"a", "b", "c", "d", "e"}},
        {"b removes itself and re-adds itself",
         [](auto& t, auto&, auto& b, auto&, auto&) { t.ev.Remove(b), t.ev.Add(b); },
         {"a", "b", "c", "d", "b"},
         {"a", "c", "d", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The event and the log belong to the fixture and are shared by the cases, so both start
        // empty each time.
        ev.Clear();
        log.clear();
        auto a = Named("a");
        auto cc = Named("c");
        auto d = Named("d");
        // Limits the action to b's first run. Without it the case that removes and re-adds b would
        // append a new b on each run, and the notification would never end.
        bool done = false;
        // Declared before it is assigned, because the lambda refers to b itself and passes it to
        // the action.
        PropertyChangedHandler b;
        b = PropertyChangedHandler([&](INotifyPropertyChanged*, PropertyName) {
            log.push_back("b");
            if (!done) {
                done = true;
                c.action(*this, a, b, cc, d);
            }
        });
        for (auto* h : {&a, &b, &cc, &d}) ev.Add(*h);
        ev.Invoke(sender, "X");
        EXPECT_EQ(log, c.first);
        log.clear();
        ev.Invoke(sender, "X");
        EXPECT_EQ(log, c.second);
    }
}

TEST_F(BindingEventTest, NestedNotificationsEachReachEveryHandler)
{
    std::vector<std::string> seen;
    bool nested = false;
    ev.Add(PropertyChangedHandler([&](INotifyPropertyChanged*, PropertyName n) {
        seen.push_back("a:" + std::string(n.value_or("*")));
        // Only the first call starts an inner notification; otherwise the handler would recurse
        // without end.
        if (!nested) {
            nested = true;
            ev.Invoke(sender, "Inner");
        }
    }));
    ev.Add(PropertyChangedHandler(
        [&](INotifyPropertyChanged*, PropertyName n) { seen.push_back("b:" + std::string(n.value_or("*"))); }));
    ev.Invoke(sender, std::nullopt);
    // The inner notification runs to its end, through a and b, before the outer one goes on to b
    // with its own empty name.
    EXPECT_EQ(seen, (std::vector<std::string>{"a:*", "a:Inner", "b:Inner", "b:*"}));
}

// ---- commands and one-shot signals ----

TEST(RelayCommandTest, CallbacksAndDefaults)
{
    // The inner catch checks the message and rethrows, so that the outer macro can still check the
    // exception type.
    EXPECT_THROW(
        {
            try {
                RelayCommand bad(nullptr);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "execute");
                throw;
            }
        },
        std::invalid_argument);

    int runs = 0;
    RelayCommand plain([&] { ++runs; });
    // Without a callback for it, CanExecute answers true.
    EXPECT_TRUE(plain.CanExecute());
    plain.CancelExecute(); // no cancel callback: nothing
    plain.Execute();
    EXPECT_EQ(runs, 1);

    int cancels = 0;
    // The callbacks are, in order, execute, can-execute and cancel.
    RelayCommand guarded([&] { ++runs; }, [] { return false; }, [&] { ++cancels; });
    ICommand& command = guarded;
    EXPECT_FALSE(command.CanExecute());
    command.Execute(); // the caller checks CanExecute, the command does not
    command.CancelExecute();
    // One run came from plain and one from guarded, which ran although its CanExecute is false.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(cancels, 1);
}

TEST(AnimatorTriggerTest, SetAndResetRaiseTheirOwnHandlers)
{
    AnimatorTrigger trigger;
    trigger.SetTrigger(); // nobody listens: nothing
    int sets = 0, resets = 0;
    auto s1 = trigger.SetEvent.Subscribe([&] { ++sets; });
    auto s2 = trigger.SetEvent.Subscribe([&] { ++sets; });
    auto r1 = trigger.ResetEvent.Subscribe([&] { ++resets; });
    trigger.SetTrigger();
    EXPECT_EQ(sets, 2);
    EXPECT_EQ(resets, 0);
    trigger.ResetTrigger();
    EXPECT_EQ(resets, 1);
    s1.Reset();
    trigger.SetTrigger();
    // Resetting s1 ended that subscription alone, so the third set adds one call (2 + 1) and s2
    // stays active.
    EXPECT_EQ(sets, 3);

    BooleanEvent fly;
    std::vector<bool> got;
    auto f = fly.Subscribe([&](bool v) { got.push_back(v); });
    fly.Raise(true);
    fly.Raise(false);
    EXPECT_EQ(got, (std::vector<bool>{true, false}));
}

} // namespace
