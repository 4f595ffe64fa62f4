/*
 * Checks reflection and SendMessage on live engine objects, using two small behaviours whose
 * tables map strings to member functions. Each test builds its objects in the engine fixture,
 * reaches them by name, and then looks at the plain counters and fields to see what really ran.
 * Object references travel inside Value boxes that follow the life of the object they point to.
 */
#include "EngineTestFixture.h"
#include "engine/MonoBehaviour.h"
#include "engine/reflection/Reflection.h"

using namespace Engine;

namespace ReflObjects {

class Receiver : public MonoBehaviour {
public:
    ZANDREL_OBJECT(Receiver)
    void Ping() { ++pings; }
    void Take(int32_t v) { total += v; }
    // SendMessage must turn this exception into a log entry instead of passing it to the caller.
    void Boom() { throw std::runtime_error("boom"); }
    Ref<GameObject> Target() const { return target; }
    void SetTarget(Ref<GameObject> t) { target = std::move(t); }

    int pings = 0;
    int total = 0;
    Ref<GameObject> target;
};

// Has the same method name as Receiver but counts tenfold, so the totals show which of the two was
// called. It has no Ping, which lets a message reach just one of the components.
class Other : public MonoBehaviour {
public:
    ZANDREL_OBJECT(Other)
    void Take(int32_t v) { total += 10 * v; }
    int total = 0;
};

ZANDREL_REFLECT(Receiver, MonoBehaviour)
{
    method("Ping", &Receiver::Ping);
    method("Take", &Receiver::Take);
    method("Boom", &Receiver::Boom);
    prop("Target", &Receiver::Target, &Receiver::SetTarget);
}
ZANDREL_REFLECT(Other, MonoBehaviour)
{
    method("Take", &Other::Take);
}

} // namespace ReflObjects

using namespace ReflObjects;
using ReflectionObjectsTest = EngineFixture;

TEST_F(ReflectionObjectsTest, EngineObjectsReportTheirExactType)
{
    auto go = GameObject::Create("Car");
    Ref<Receiver> r = go->AddComponent<Receiver>();
    // Types are compared by address: a type has a single Type object, so identity is equality.
    EXPECT_EQ(&go->GetType(), &Type::Of<GameObject>());
    EXPECT_EQ(&r->GetType(), &Type::Of<Receiver>());
    EXPECT_TRUE(Type::Of<Behaviour>().IsAssignableFrom(r->GetType()));
    EXPECT_TRUE(Type::Of<Component>().IsAssignableFrom(r->GetType()));
    EXPECT_EQ(Type::Of<Object>().FullName(), "Engine.Object");
    // Inherited engine properties by name.
    EXPECT_EQ(Reflection::GetProperty(*r, "name"), Value("Car"));
    EXPECT_EQ(Reflection::GetProperty(*r, "enabled"), Value(true));
    EXPECT_TRUE(Reflection::SetProperty(*go, "tag", Value("Player")));
    EXPECT_EQ(go->tag(), "Player");
    EXPECT_EQ(Value::From(go).ToString(), "Car (GameObject)");
}

TEST_F(ReflectionObjectsTest, RefPropertiesBoxAsHandlesThatDieWithTheObject)
{
    auto go = GameObject::Create("Holder");
    auto target = GameObject::Create("Target");
    Ref<Receiver> r = go->AddComponent<Receiver>();
    const PropertyInfo* p = r->GetType().FindProperty("Target");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(&p->DeclaredType(), &Type::Of<GameObject>());

    p->SetValue(*r, Value::From(target));
    EXPECT_EQ(r->target, target);
    Value v = p->GetValue(*r);
    EXPECT_EQ(v.GetType(), &Type::Of<GameObject>());
    EXPECT_EQ(Type::Of<GameObject>().FindProperty("name")->GetValue(v), Value("Target")); // a dotted walk

    Object::Destroy(target);
    Step(1.0f / 60.0f);
    // The box was filled before the destroy and still turns null, so it looks the object up when
    // asked.
    EXPECT_TRUE(v.IsNull());
    // The test never clears r->target; the getter's reference reads as null because its object is
    // dead.
    EXPECT_TRUE(p->GetValue(*r).IsNull());
}

TEST_F(ReflectionObjectsTest, SendMessageCallsEveryReceiverByName)
{
    LogCapture log;
    auto go = GameObject::Create("Bridge");
    Ref<Receiver> r = go->AddComponent<Receiver>();
    Ref<Other> o = go->AddComponent<Other>();

    go->SendMessage("Ping");
    EXPECT_EQ(r->pings, 1);
    // One boxed 2 reaches both components: Receiver adds 2, Other adds 10 * 2 = 20.
    o->SendMessage("Take", Value(2)); // through a component: the whole object
    EXPECT_EQ(r->total, 2);
    EXPECT_EQ(o->total, 20);

    go->SendMessage("Boom"); // logged, not thrown
    EXPECT_TRUE(log.Contains("boom"));

    go->SendMessage("Nobody");
    EXPECT_TRUE(log.Contains("SendMessage Nobody has no receiver!"));
    // The warning just logged contains "Nobody" and would fail the next check if it stayed.
    log.Clear();
    go->SendMessage("Nobody", SendMessageOptions::DontRequireReceiver);
    EXPECT_FALSE(log.Contains("Nobody"));

    go->SetActive(false);
    go->SendMessage("Ping");
    // Still 1 from the first Ping: an inactive object gets no message.
    EXPECT_EQ(r->pings, 1);
}
