/*
 * Checks the reflection layer on a small family of classes, interfaces and enums. The tables after
 * the classes list properties, methods and interfaces by name; Type looks them up, and
 * PropertyInfo and MethodInfo then read, write or call them on an object with boxed Values. These
 * lower-level calls throw std::invalid_argument on a bad object or value, while the Reflection
 * helpers log unknown names and return an empty or false result. The later tests cover enum text
 * conversion and handles that are resolved again through a slot table.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/reflection/Reflection.h"

using namespace Engine;

namespace ReflTest {

// The gap between 2 and 20 leaves values such as 7 without a name, and the enums below serve
// similar edge cases: Block has no member for bit 8, and Tiny fills its 8-bit range up to 255.
ZANDREL_ENUM(Fruit, int32_t, (None, 0)(Apple, 1)(Pear, 2)(Plum, 20))
ZANDREL_FLAGS_ENUM(Block, int32_t, (Dead, 1)(Settlement, 2)(Revive, 4)(Paused, 32))
ZANDREL_ENUM(Tiny, uint8_t, (Zero, 0)(Max, 255))

class IHealth {
public:
    ZANDREL_TYPE(IHealth)
    virtual ~IHealth() = default;
    virtual int32_t Hp() const = 0;
};

// SportsCar inherits IHealth through both Car and this class. Without virtual inheritance it would
// hold two IHealth parts, and converting it to IHealth would be ambiguous.
class IArmoured : public virtual IHealth { // interfaces shared in a diamond are virtual bases
public:
    ZANDREL_TYPE(IArmoured)
};

// Has no base and no interface, as the negative case for assignability.
class Unrelated {
public:
    ZANDREL_TYPE(Unrelated)
};

class Part : public IReflectable {
public:
    ZANDREL_OBJECT(Part)
    const std::string& Label() const { return label_; }
    void SetLabel(std::string v) { label_ = std::move(v); }

private:
    std::string label_ = "wheel";
};

class Car : public IReflectable, public virtual IHealth {
public:
    ZANDREL_OBJECT(Car)
    int32_t Level() const { return level_; }
    void SetLevel(int32_t v) { level_ = v; }
    Fruit Kind() const { return kind_; }
    void SetKind(Fruit f) { kind_ = f; }
    float Speed() const { return speed_; }
    // The returned pointer shares the Part with the car, so a change made through it is seen by
    // the car as well.
    std::shared_ptr<Part> Front() const { return front_; }
    void SetFront(std::shared_ptr<Part> p) { front_ = std::move(p); }
    int32_t Hp() const override { return 100; }

    void Start() { ++starts; }
    // The sum is formed in 64 bits, narrowed to 32, and then level_ is added: with level_ at 1,
    // Add(2, 3) gives 6.
    int32_t Add(int32_t a, int64_t b) { return static_cast<int32_t>(a + b) + level_; }
    std::string Describe(const std::string& prefix) const { return prefix + std::to_string(level_); }

    int starts = 0;

protected:
    // The tests count on this start value: Describe("L") gives "L1", and Bump by 4 gives 5.
    int32_t level_ = 1;
    Fruit kind_ = Fruit::Apple;
    float speed_ = 2.5f;
    std::shared_ptr<Part> front_ = std::make_shared<Part>();
};

class SportsCar : public Car, public IArmoured {
public:
    ZANDREL_OBJECT(SportsCar)
    bool Turbo() const { return turbo_; }
    void SetTurbo(bool t) { turbo_ = t; }
    // Differs from Car's 100, so a read through the interface shows that the most derived override
    // runs.
    int32_t Hp() const override { return 150; }

private:
    bool turbo_ = false;
};

// Derived without a table of its own: reports its listed base.
class PlainSportsCar : public SportsCar {};

ZANDREL_REFLECT_INTERFACE(IHealth)
{
    prop("Hp", &IHealth::Hp);
}
ZANDREL_REFLECT_INTERFACE(IArmoured)
{
    implements<IHealth>();
}
ZANDREL_REFLECT(Unrelated) {}
ZANDREL_REFLECT(Part)
{
    prop("Label", &Part::Label, &Part::SetLabel);
}
ZANDREL_REFLECT(Car)
{
    implements<IHealth>();
    prop("Level", &Car::Level, &Car::SetLevel);
    prop("Kind", &Car::Kind, &Car::SetKind);
    prop("Speed", &Car::Speed);
    prop("Front", &Car::Front, &Car::SetFront);
    // A lambda can stand in for a getter. It takes the object as its parameter, and without a
    // setter the property cannot be written.
    prop("Twice", [](const Car& c) { return c.Level() * 2; });
    method("Start", &Car::Start);
    method("Add", &Car::Add);
    method("Describe", &Car::Describe);
    // The first parameter is the object itself, so callers pass just one boxed argument, the
    // amount.
    method("Bump", [](Car& c, int32_t by) { c.SetLevel(c.Level() + by); });
}
// Naming Car as base makes its entries reachable from SportsCar, so this table lists just what is
// new.
ZANDREL_REFLECT(SportsCar, Car)
{
    implements<IArmoured>();
    prop("Turbo", &SportsCar::Turbo, &SportsCar::SetTurbo);
}

} // namespace ReflTest

using namespace ReflTest;

TEST(Reflection, NamesAndKinds)
{
    const Type& car = Type::Of<Car>();
    EXPECT_EQ(car.Name(), "Car");
    EXPECT_EQ(car.FullName(), "ReflTest.Car");
    EXPECT_EQ(car.Kind(), TypeKind::Class);
    EXPECT_EQ(Type::Of<IHealth>().Kind(), TypeKind::Interface);
    EXPECT_EQ(Type::Of<Fruit>().Kind(), TypeKind::Enum);
    EXPECT_EQ(Type::Of<int32_t>().FullName(), "System.Int32");
    EXPECT_EQ(Type::Of<std::string>().Name(), "String");
    EXPECT_EQ(Type::Of<SportsCar>().BaseType(), &car);

    // The registry accepts the full name as well as the short one.
    EXPECT_EQ(TypeRegistry::Find("ReflTest.SportsCar"), &Type::Of<SportsCar>());
    EXPECT_EQ(TypeRegistry::Find("SportsCar"), &Type::Of<SportsCar>());
    EXPECT_EQ(TypeRegistry::Find("ReflTest.Fruit"), &Type::Of<Fruit>()); // registered at start-up
    EXPECT_EQ(TypeRegistry::Find("System.Double"), &Type::Of<double>());
    EXPECT_EQ(TypeRegistry::Find("sportscar"), nullptr); // exact names only
    EXPECT_EQ(TypeRegistry::Find("NoSuchType"), nullptr);

    SportsCar s;
    PlainSportsCar plain;
    const IReflectable& asBase = s;
    EXPECT_EQ(&asBase.GetType(), &Type::Of<SportsCar>()); // exact run-time type through a base
    // PlainSportsCar has no ZANDREL_OBJECT line, so it inherits the GetType of SportsCar.
    EXPECT_EQ(&plain.GetType(), &Type::Of<SportsCar>());
}

TEST(Reflection, PropertiesByExactNameWithDeclaredTypes)
{
    SportsCar car;
    const Type& t = car.GetType();
    ASSERT_NE(t.FindProperty("Level"), nullptr); // inherited from Car
    EXPECT_EQ(t.FindProperty("level"), nullptr);
    EXPECT_EQ(t.FindProperty("Missing"), nullptr);

    EXPECT_EQ(&t.FindProperty("Level")->DeclaredType(), &Type::Of<int32_t>());
    EXPECT_EQ(&t.FindProperty("Kind")->DeclaredType(), &Type::Of<Fruit>());
    // The declared type is the pointed-to class, not the shared_ptr around it.
    EXPECT_EQ(&t.FindProperty("Front")->DeclaredType(), &Type::Of<Part>());
    EXPECT_EQ(&t.FindProperty("Turbo")->DeclaredType(), &Type::Of<bool>());
    // A property found through SportsCar still names Car, whose table lists it, as its declaring
    // type.
    EXPECT_EQ(&t.FindProperty("Level")->DeclaringType(), &Type::Of<Car>());
    EXPECT_FALSE(t.FindProperty("Speed")->CanWrite());
    EXPECT_TRUE(t.FindProperty("Level")->CanWrite());

    const PropertyInfo* level = t.FindProperty("Level");
    level->SetValue(car, Value(7));
    EXPECT_EQ(car.Level(), 7);
    EXPECT_EQ(level->GetValue(car), Value(7));
    // Computed from the level set just above: 7 * 2 = 14.
    EXPECT_EQ(t.FindProperty("Twice")->GetValue(car), Value(14));
    level->SetValue(car, Value(int16_t(3))); // widening is accepted
    EXPECT_EQ(car.Level(), 3);
    level->SetValue(car, Value()); // null writes the default
    EXPECT_EQ(car.Level(), 0);
    EXPECT_THROW(level->SetValue(car, Value("x")), std::invalid_argument);
    // An int64_t is refused here because 2^40 does not fit in the int32_t property.
    EXPECT_THROW(level->SetValue(car, Value(int64_t(1) << 40)), std::invalid_argument);
    // The value has the right type; the write fails because Speed was listed without a setter.
    EXPECT_THROW(t.FindProperty("Speed")->SetValue(car, Value(1.0f)), std::invalid_argument);

    t.FindProperty("Kind")->SetValue(car, Value(Fruit::Plum));
    EXPECT_EQ(car.Kind(), Fruit::Plum);
    t.FindProperty("Kind")->SetValue(car, Value(2)); // integral value into an enum property
    EXPECT_EQ(car.Kind(), Fruit::Pear);

    // An unrelated object does not have the property.
    Part part;
    // A PropertyInfo checks the object it is given: Part does not derive from Car, so reading
    // Level from it throws.
    EXPECT_THROW(level->GetValue(part), std::invalid_argument);
}

TEST(Reflection, DottedWalkThroughObjectValuedProperties)
{
    auto car = std::make_shared<Car>();
    Value front = car->GetType().FindProperty("Front")->GetValue(*car);
    ASSERT_EQ(front.GetKind(), Value::Kind::Object);
    EXPECT_EQ(front.GetType(), &Type::Of<Part>());
    const PropertyInfo* label = front.GetType()->FindProperty("Label");
    EXPECT_EQ(label->GetValue(front), Value("wheel"));
    // The box refers to the same Part the car holds, so the new label shows up through
    // car->Front().
    label->SetValue(front, Value("tyre"));
    EXPECT_EQ(car->Front()->Label(), "tyre");

    // Null empties the shared_ptr, and an empty pointer is boxed as a null Value rather than as an
    // object of type Part.
    car->GetType().FindProperty("Front")->SetValue(*car, Value());
    EXPECT_EQ(car->Front(), nullptr);
    EXPECT_TRUE(car->GetType().FindProperty("Front")->GetValue(*car).IsNull());
}

TEST(Reflection, InterfacePropertiesReachedThroughTheObject)
{
    SportsCar s;
    const PropertyInfo* hp = Type::Of<IHealth>().FindProperty("Hp");
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->GetValue(s), Value(150));
    // IArmoured lists no property of its own. The lookup goes on to IHealth and returns the very
    // same PropertyInfo.
    EXPECT_EQ(Type::Of<IArmoured>().FindProperty("Hp"), hp); // through the base interface
}

TEST(Reflection, AssignabilityThroughBaseAndInterface)
{
    const Type& car = Type::Of<Car>();
    const Type& sports = Type::Of<SportsCar>();
    const Type& health = Type::Of<IHealth>();
    const Type& armoured = Type::Of<IArmoured>();
    EXPECT_TRUE(car.IsAssignableFrom(car));
    EXPECT_TRUE(car.IsAssignableFrom(sports));
    EXPECT_FALSE(sports.IsAssignableFrom(car));
    EXPECT_TRUE(health.IsAssignableFrom(car));
    EXPECT_TRUE(health.IsAssignableFrom(sports));   // via the base's interface
    EXPECT_TRUE(health.IsAssignableFrom(armoured)); // interface inheritance
    EXPECT_TRUE(armoured.IsAssignableFrom(sports));
    EXPECT_FALSE(armoured.IsAssignableFrom(car));
    EXPECT_FALSE(health.IsAssignableFrom(Type::Of<Unrelated>()));
    EXPECT_TRUE(Type::Of<Value>().IsAssignableFrom(car)); // Object takes everything
    // Assignability follows identity, bases and interfaces, not number conversion. SetValue may
    // still widen an int16_t into an int32_t property.
    EXPECT_FALSE(Type::Of<int64_t>().IsAssignableFrom(Type::Of<int32_t>()));
    EXPECT_TRUE(sports.IsSubclassOf(car));
    // A type is assignable from itself but is not its own subclass.
    EXPECT_FALSE(car.IsSubclassOf(car));
}

TEST(Reflection, MethodsByNameWithBoxedArguments)
{
    SportsCar car;
    const Type& t = car.GetType();
    ASSERT_NE(t.FindMethod("Start"), nullptr);
    EXPECT_EQ(t.FindMethod("start"), nullptr);
    t.FindMethod("Start")->Invoke(car);
    EXPECT_EQ(car.starts, 1);

    const MethodInfo* add = t.FindMethod("Add");
    EXPECT_EQ(add->ParameterCount(), 2u);
    EXPECT_EQ(&add->ParameterType(1), &Type::Of<int64_t>());
    EXPECT_EQ(add->ReturnType(), &Type::Of<int32_t>());
    // A null return type marks a void method.
    EXPECT_EQ(t.FindMethod("Start")->ReturnType(), nullptr);
    // 2 + 3 plus the starting level of 1.
    EXPECT_EQ(add->Invoke(car, {Value(2), Value(int64_t(3))}), Value(6));
    EXPECT_EQ(t.FindMethod("Describe")->Invoke(car, {Value("L")}), Value("L1"));
    t.FindMethod("Bump")->Invoke(car, {Value(4)});
    EXPECT_EQ(car.Level(), 5);

    // Add takes two parameters, so a single argument is refused. The next call has the right
    // count, but its text cannot become an int32_t.
    EXPECT_THROW(add->Invoke(car, {Value(1)}), std::invalid_argument);
    EXPECT_THROW(add->Invoke(car, {Value("a"), Value(1)}), std::invalid_argument);
}

TEST(Reflection, UnknownNamesAreLoggedAndSkipped)
{
    LogCapture log;
    Car car;
    EXPECT_FALSE(Reflection::Invoke(car, "NoSuchMethod").has_value());
    EXPECT_TRUE(log.Contains("Failed to find method NoSuchMethod in ReflTest.Car"));
    EXPECT_FALSE(Reflection::GetProperty(car, "Nope").has_value());
    EXPECT_TRUE(log.Contains("Failed to find property Nope in ReflTest.Car"));
    // PropertyInfo::SetValue would throw on this text; the helper returns false and leaves the
    // level at 1.
    EXPECT_FALSE(Reflection::SetProperty(car, "Level", Value("bad")));
    EXPECT_EQ(car.Level(), 1);

    log.Clear();
    // The last argument turns off the log entry, while the empty result still reports the failure.
    EXPECT_FALSE(Reflection::Invoke(car, "NoSuchMethod", {}, false).has_value());
    EXPECT_EQ(log.Entries().size(), 0u);

    auto r = Reflection::Invoke(car, "Start");
    ASSERT_TRUE(r.has_value());
    // A void call that worked gives a filled optional holding a null Value, which keeps it apart
    // from the empty optional for an unknown method.
    EXPECT_TRUE(r->IsNull());
    EXPECT_EQ(car.starts, 1);
}

TEST(ReflectionEnum, NamesValuesAndParsing)
{
    EXPECT_EQ(EnumName(Fruit::Plum), "Plum");
    // EnumName gives an empty string for a value without a member, where EnumToString falls back
    // to the number.
    EXPECT_EQ(EnumName(static_cast<Fruit>(7)), "");
    EXPECT_EQ(EnumToString(static_cast<Fruit>(7)), "7");
    EXPECT_EQ(EnumToString(static_cast<Fruit>(-3)), "-3");
    EXPECT_EQ(EnumParse<Fruit>("Pear"), Fruit::Pear);
    EXPECT_EQ(EnumParse<Fruit>(" Pear "), Fruit::Pear);
    EXPECT_EQ(EnumParse<Fruit>("pear"), std::nullopt); // case-sensitive
    EXPECT_EQ(EnumParse<Fruit>("20"), Fruit::Plum);
    EXPECT_EQ(EnumParse<Fruit>("42"), static_cast<Fruit>(42)); // not a member, still a value
    EXPECT_EQ(EnumParse<Fruit>(""), std::nullopt);
    // Numeric text must fit the underlying type: uint8_t ends at 255, so 256 and -1 are refused
    // instead of wrapping round.
    EXPECT_EQ(EnumParse<Tiny>("256"), std::nullopt); // outside the underlying width
    EXPECT_EQ(EnumParse<Tiny>("-1"), std::nullopt);
    EXPECT_EQ(EnumParse<Tiny>("255"), Tiny::Max);

    EXPECT_EQ(EnumToString(Block::Dead | Block::Revive), "Dead, Revive");
    // 1 | 8 = 9, and bit 8 has no name. One unnamed bit makes the whole value print as a number,
    // not as "Dead" plus a rest.
    EXPECT_EQ(EnumToString(Block::Dead | static_cast<Block>(8)), "9");
    EXPECT_EQ(EnumToString(static_cast<Block>(0)), "0");
    // The order of names does not matter: 4 | 1 and 1 | 4 are both 5.
    EXPECT_EQ(EnumParse<Block>("Revive, Dead"), Block::Dead | Block::Revive);
    EXPECT_TRUE(HasFlag(Block::Dead | Block::Paused, Block::Paused));

    const Type& t = Type::Of<Fruit>();
    EXPECT_EQ(t.EnumMembers().size(), 4u);
    EXPECT_EQ(t.EnumUnderlyingType(), &Type::Of<int32_t>());
    EXPECT_EQ(Type::Of<Tiny>().EnumUnderlyingType(), &Type::Of<uint8_t>());
    EXPECT_EQ(t.EnumNameOf(2), "Pear");
    EXPECT_EQ(t.EnumValueOf("Plum"), 20);
    EXPECT_EQ(t.EnumValueOf("plum"), std::nullopt);
    EXPECT_TRUE(Type::Of<Block>().IsFlagsEnum());
    EXPECT_EQ(Value(Fruit::Pear).ToString(), "Pear");
    EXPECT_EQ(Value::FromEnum(t, 5).ToString(), "5");
    EXPECT_EQ(Value(Fruit::Pear).GetType(), &t);
}

// Declared outside any namespace, so the full name of its enum starts with the struct's own name.
struct Holder {
    ZANDREL_NESTED_ENUM(Mode, int32_t, (OneWay, 0)(TwoWay, 1)(OneWayToSource, 2))
};

TEST(ReflectionEnum, NestedEnumUsesPlusInItsFullName)
{
    EXPECT_EQ(Type::Of<Holder::Mode>().FullName(), "Holder+Mode");
    EXPECT_EQ(Type::Of<Holder::Mode>().Name(), "Mode");
    EXPECT_EQ(EnumParse<Holder::Mode>("TwoWay"), Holder::Mode::TwoWay);
}

namespace {
// A stand-in for an object table: slot 1 holds `liveCar` while generation 1 is current.
Car* liveCar = nullptr;
uint32_t currentGeneration = 1;
// Gives the object for a matching slot and generation, and null for any other pair. A handle that
// kept an old generation can therefore never reach a later object in the same slot.
IReflectable* ResolveTestSlot(uint32_t slot, uint32_t generation)
{
    return slot == 1 && generation == currentGeneration ? liveCar : nullptr;
}
} // namespace

TEST(Reflection, HandlesReadAsNullOnceTheObjectIsGone)
{
    Car car;
    car.SetLevel(9);
    liveCar = &car;
    currentGeneration = 1;
    // The handle stores slot, generation and resolver rather than a pointer to the car.
    Value handle(ObjectHandle{1, 1, &ResolveTestSlot});
    EXPECT_FALSE(handle.IsNull());
    EXPECT_EQ(handle.GetType(), &Type::Of<Car>());
    EXPECT_EQ(Type::Of<Car>().FindProperty("Level")->GetValue(handle), Value(9));
    EXPECT_EQ(handle, Value(ObjectHandle{1, 1, &ResolveTestSlot}));
    // A Car handle prints as the full name of its type.
    EXPECT_EQ(handle.ToString(), "ReflTest.Car");

    // The car itself still exists on the stack; the changed generation alone is enough to make the
    // handle read as null.
    currentGeneration = 2; // the object was destroyed, its slot reused
    EXPECT_TRUE(handle.IsNull());
    EXPECT_EQ(handle.GetType(), nullptr);
    EXPECT_EQ(handle, Value());
    EXPECT_EQ(handle.ToString(), "");
    // Reading a property needs an object, so a dead handle throws, while converting it to another
    // type simply gives null.
    EXPECT_THROW(Type::Of<Car>().FindProperty("Level")->GetValue(handle), std::invalid_argument);
    EXPECT_TRUE(ChangeType(handle, Type::Of<Car>()).IsNull());
    // The global must not keep pointing at the local car after this test returns.
    liveCar = nullptr;
}
