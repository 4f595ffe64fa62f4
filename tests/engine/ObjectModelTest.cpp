/*
 * Tests the object model through small components: references that notice destruction, copying of
 * object trees, transform maths, component lookups and activation callbacks. Health can be reached
 * as a component and through an interface that is no engine type, which exercises lookups and
 * references across unrelated bases. Objects come from GameObject::Create or, as templates that
 * searches skip, from CreatePrefab. Destruction waits for a frame, so the fixture's Step has to
 * run before a reference goes dead, whereas activation callbacks run inside the call that causes
 * them.
 */
#include "EngineTestFixture.h"
#include "MathAssertions.h"
#include "engine/MonoBehaviour.h"
#include "engine/Transform.h"

using namespace Engine;

namespace {
// Has no engine base class, so finding it on an object depends on the component's actual type.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual int Hit(int amount) = 0;
};

// Cloneable is given the class itself and its base, and supplies the hook that Instantiate needs
// to copy the component.
class Health : public Cloneable<Health, MonoBehaviour>, public IDamageable {
public:
    int hp = 10;
    int Hit(int amount) override { return hp -= amount; }
};

// Its three references cover the cases a copy has to tell apart: targets inside the copied tree
// are redirected to their copies, and a target outside it stays the same.
class Weapon : public Cloneable<Weapon, MonoBehaviour> {
public:
    float damage = 1.0f;
    std::vector<std::string> modes;
    Ref<Transform> muzzle; // inside the hierarchy: follows the copy
    Ref<Health> owner;     // on a later-created child: follows the copy too
    Ref<GameObject> world; // outside: kept
};

class Plain : public MonoBehaviour {}; // no clone hook
} // namespace

using ObjectModelTest = EngineFixture;

TEST_F(ObjectModelTest, RefToDestroyedObjectTestsFalse)
{
    auto go = GameObject::Create("Target");
    Ref<Health> h = go->AddComponent<Health>();
    // The same component is now held by its class, by the interface and by its base. All three
    // references have to go dead together.
    Ref<IDamageable> asInterface = go->GetComponent<IDamageable>();
    Ref<Component> asBase = h;
    ASSERT_TRUE(h && asInterface && asBase);
    EXPECT_EQ(asInterface->Hit(3), 7);
    EXPECT_TRUE(asBase == h);

    Object::Destroy(go);
    EXPECT_TRUE(h) << "destruction waits for the end of the frame";
    // Runs one frame, at the end of which the pending destruction is carried out.
    Step(1.0f / 60.0f);
    EXPECT_FALSE(go);
    EXPECT_FALSE(h);
    EXPECT_FALSE(asInterface);
    EXPECT_EQ(h.Get(), nullptr);
    EXPECT_TRUE(h == nullptr);
    // Using a dead reference throws and does not touch the destroyed component.
    EXPECT_THROW(h->Hit(1), std::logic_error);

    // The slot is reused by a new object, but the old Ref stays dead.
    auto other = GameObject::Create("Other");
    auto h2 = other->AddComponent<Health>();
    EXPECT_FALSE(h);
    EXPECT_TRUE(h2);
    EXPECT_FALSE(h == h2);
}

TEST_F(ObjectModelTest, InstantiateCopiesSettingsChildrenAndInnerReferences)
{
    auto world = GameObject::Create("World");
    auto car = GameObject::CreatePrefab("Car");
    car->SetTag("Player");
    car->SetLayer(3);
    car->transform().SetLocalPosition({1, 2, 3});
    auto muzzle = GameObject::CreatePrefab("Muzzle");
    // With false the child keeps its local values instead of its world placement.
    muzzle->transform().SetParent(&car->transform(), false);
    muzzle->transform().SetLocalPosition({0, 0, 2});
    auto armor = GameObject::CreatePrefab("Armor");
    armor->transform().SetParent(&car->transform(), false);
    armor->SetActive(false);
    auto weapon = car->AddComponent<Weapon>();
    weapon->damage = 7.5f;
    weapon->modes = {"single", "burst"};
    weapon->muzzle = &muzzle->transform();
    weapon->world = world;
    auto health = armor->AddComponent<Health>();
    health->hp = 42;
    // Health was added after Weapon and sits on the second child, so this reference can be
    // redirected only once its target has been copied as well.
    weapon->owner = health;
    car->AddComponent<Plain>();

    LogCapture log;
    auto copy = Object::Instantiate(*car);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "Car(Clone)");
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->layer(), 3);
    EXPECT_FALSE(copy->isPrefab());
    ExpectNear(copy->transform().position(), {1, 2, 3});
    ASSERT_EQ(copy->transform().childCount(), 2);
    // Children keep their order in the copy: Muzzle at 0 and Armor at 1.
    Transform& copyMuzzle = copy->transform().GetChild(0);
    EXPECT_EQ(copyMuzzle.gameObject().name(), "Muzzle");
    ExpectNear(copyMuzzle.localPosition(), {0, 0, 2});
    Transform& copyArmor = copy->transform().GetChild(1);
    EXPECT_FALSE(copyArmor.gameObject().activeSelf());

    auto w = copy->GetComponent<Weapon>();
    ASSERT_TRUE(w);
    EXPECT_NE(w.Get(), weapon.Get());
    EXPECT_FLOAT_EQ(w->damage, 7.5f);
    EXPECT_EQ(w->modes, (std::vector<std::string>{"single", "burst"}));
    // The copy's reference leads to its own Muzzle and not to the template's.
    EXPECT_EQ(w->muzzle.Get(), &copyMuzzle);
    auto copyHealth = copyArmor.gameObject().GetComponent<Health>();
    ASSERT_TRUE(copyHealth);
    EXPECT_EQ(copyHealth->hp, 42);
    EXPECT_EQ(w->owner.Get(), copyHealth.Get());
    EXPECT_TRUE(w->world == world);
    // The template is untouched.
    EXPECT_EQ(weapon->muzzle.Get(), &muzzle->transform());
    EXPECT_EQ(weapon->owner.Get(), health.Get());

    // A component without the hook is left out of the copy and reported in the log, while the rest
    // of the object is still copied.
    EXPECT_FALSE(copy->GetComponent<Plain>());
    EXPECT_TRUE(log.Contains("has no clone hook"));

    // Component form, under a parent, keeping local placement.
    auto holder = GameObject::Create("Holder");
    holder->transform().SetPosition({10, 0, 0});
    // Passing a component copies its whole object and returns the matching component of the copy.
    // The car's local (1, 2, 3) under a holder at (10, 0, 0) gives (11, 2, 3).
    Ref<Weapon> w2 = Object::Instantiate(*weapon, &holder->transform());
    ASSERT_TRUE(w2);
    EXPECT_EQ(w2->transform().parent(), &holder->transform());
    ExpectNear(w2->transform().position(), {11, 2, 3});
    // The given position replaces the template's own. Turning 90 degrees about Y sends forward to
    // right, so the muzzle's local (0, 0, 2) ends two units along X, at (7, 5, 5).
    Ref<GameObject> placed = Object::Instantiate(*car, Vector3(5, 5, 5), Quaternion::Euler(0, 90, 0));
    ExpectNear(placed->transform().position(), {5, 5, 5});
    ExpectNear(placed->transform().GetChild(0).position(), {7, 5, 5});
}

TEST_F(ObjectModelTest, TransformHierarchyAndPlacement)
{
    auto parent = GameObject::Create("Parent");
    auto child = GameObject::Create("Child");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetPosition({10, 0, 5});

    child->transform().SetParent(&parent->transform()); // keeps world placement
    ExpectNear(child->transform().position(), {10, 0, 5});
    // The child is (0, 0, 5) away from the parent. Undoing the quarter turn gives (-5, 0, 0), and
    // halving it for the parent's scale gives -2.5.
    ExpectNear(child->transform().localPosition(), {-2.5f, 0, 0});
    ExpectNear(child->transform().lossyScale(), {1, 1, 1});

    // Detaching with true puts the world values back into the local ones. Attaching with false
    // then leaves (10, 0, 5) as local, so the child moves in the world: scaled to (20, 0, 10),
    // turned to (10, 0, -20) and shifted to (20, 0, -20).
    child->transform().SetParent(nullptr, true);
    child->transform().SetParent(&parent->transform(), false); // keeps local values
    ExpectNear(child->transform().localPosition(), {10, 0, 5});
    ExpectNear(child->transform().position(), parent->transform().TransformPoint({10, 0, 5}));

    Vector3 p(1, 2, 3);
    ExpectNear(parent->transform().InverseTransformPoint(parent->transform().TransformPoint(p)), p);
    ExpectNear(parent->transform().TransformDirection(Vector3::forward()), Vector3::right());
    ExpectNear(parent->transform().forward(), Vector3::right());
    ExpectNear(parent->transform().right(), Vector3::back());
    // TransformVector applies the scale of 2, while TransformDirection above turns the direction
    // without changing its length.
    ExpectNear(parent->transform().TransformVector(Vector3::forward()), {2, 0, 0});

    // Sibling order and paths.
    auto a = GameObject::Create("A");
    auto b = GameObject::Create("B");
    a->transform().SetParent(&child->transform());
    b->transform().SetParent(&child->transform());
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(child->transform().GetChild(0).gameObject().name(), "B");
    // Moving A to 0 pushes B to 1.
    a->transform().SetSiblingIndex(0);
    EXPECT_EQ(a->transform().GetSiblingIndex(), 0);
    b->transform().SetAsLastSibling();
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
    // The path starts below the object searched from, so the parent's own name is not part of it.
    EXPECT_EQ(parent->transform().Find("Child/B").Get(), &b->transform());
    EXPECT_FALSE(parent->transform().Find("Child/Nope"));
    EXPECT_THROW(child->transform().GetChild(5), std::out_of_range);
    EXPECT_TRUE(a->transform().IsChildOf(parent->transform()));
    EXPECT_EQ(&a->transform().root(), &parent->transform());

    // No cycles.
    LogCapture log;
    parent->transform().SetParent(&a->transform());
    // A refused parent leaves the hierarchy as it was and logs the reason.
    EXPECT_EQ(parent->transform().parent(), nullptr);
    EXPECT_TRUE(log.Contains("Can not set the parent"));

    // Reparenting under an inactive object deactivates.
    struct Flag : MonoBehaviour {
        bool on = false;
        void OnEnable() override { on = true; }
        void OnDisable() override { on = false; }
    };
    auto f = a->AddComponent<Flag>();
    EXPECT_TRUE(f->on);
    auto sleeping = GameObject::Create("Sleeping");
    sleeping->SetActive(false);
    a->transform().SetParent(&sleeping->transform());
    EXPECT_FALSE(f->on);
    EXPECT_FALSE(a->activeInHierarchy());
    // The object's own switch stays on; it is inactive only because of its parent.
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(ObjectModelTest, ComponentQueriesByClassAndInterface)
{
    auto root = GameObject::Create("Root");
    auto mid = GameObject::Create("Mid");
    auto leaf = GameObject::Create("Leaf");
    mid->transform().SetParent(&root->transform());
    leaf->transform().SetParent(&mid->transform());
    // The leaf's component is added before Mid's on purpose: the searches below still give Mid's
    // first, so they do not go by the order in which components were added.
    auto hLeaf = leaf->AddComponent<Health>();
    auto hMid = mid->AddComponent<Health>();
    // This also makes Leaf inactive in the hierarchy, so lookups without the true argument find
    // neither component.
    mid->SetActive(false);

    EXPECT_FALSE(root->GetComponentInChildren<IDamageable>());
    EXPECT_EQ(root->GetComponentInChildren<IDamageable>(true).Get(), hMid.Get());
    EXPECT_EQ(root->GetComponentsInChildren<Health>(true).size(), 2u);
    EXPECT_TRUE(root->GetComponentsInChildren<Health>().empty());
    // The search upwards begins with the object itself, so Leaf's own component wins over Mid's.
    EXPECT_EQ(leaf->GetComponentInParent<Health>(true).Get(), hLeaf.Get());
    EXPECT_FALSE(leaf->GetComponentInParent<Health>());
    EXPECT_EQ(leaf->GetComponentsInParent<IDamageable>(true).size(), 2u);
    EXPECT_FALSE(Object::FindObjectOfType<Health>());
    EXPECT_EQ(Object::FindObjectsOfType<Health>(true).size(), 2u);
    mid->SetActive(true);
    // Creation order: Mid's comes first.
    EXPECT_EQ(Object::FindObjectOfType<IDamageable>().Get(), static_cast<IDamageable*>(hMid.Get()));
    Ref<Health> found;
    EXPECT_TRUE(leaf->TryGetComponent(found));
    EXPECT_EQ(found.Get(), hLeaf.Get());
    EXPECT_EQ(&hLeaf->transform(), &leaf->transform());
    EXPECT_EQ(hLeaf->name(), "Leaf");

    // Find by name, path and tag.
    leaf->SetTag("Enemy");
    EXPECT_EQ(GameObject::Find("Leaf").Get(), leaf.Get());
    EXPECT_EQ(GameObject::Find("Root/Mid/Leaf").Get(), leaf.Get());
    EXPECT_EQ(GameObject::Find("/Root/Mid").Get(), mid.Get());
    // A leading slash ties the path to a root object, and Mid has a parent.
    EXPECT_FALSE(GameObject::Find("/Mid"));
    EXPECT_EQ(GameObject::FindWithTag("Enemy").Get(), leaf.Get());
    // Root and Mid still have the default tag; Leaf has just lost it.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 2u);
    EXPECT_EQ(hLeaf->GetTypeName(), "Health");
    EXPECT_EQ(hLeaf->ToString(), "Leaf (Health)");

    // Prefabs are not found.
    GameObject::CreatePrefab("Ghost")->AddComponent<Health>();
    EXPECT_FALSE(GameObject::Find("Ghost"));
    EXPECT_EQ(Object::FindObjectsOfType<Health>(true).size(), 2u);
}

TEST_F(ObjectModelTest, SetActiveRunsCallbacksInsideTheCallEvenWhenCallbacksReenter)
{
    struct SelfOff : MonoBehaviour {
        int enables = 0, disables = 0;
        void OnEnable() override
        {
            ++enables;
            // The first enable comes from AddComponent and must leave the object on, so only the
            // second one switches it off.
            if (enables == 2) gameObject().SetActive(false);
        }
        void OnDisable() override { ++disables; }
    };
    auto go = GameObject::Create("Flip");
    auto s = go->AddComponent<SelfOff>();
    go->SetActive(false);
    go->SetActive(true); // second OnEnable switches the object off again, inside this call
    // The second enable runs before SetActive(true) returns, and so does the disable it triggers:
    // enables go 1, 2 and disables 1, 2. The inner call has the last word, leaving the object off.
    EXPECT_EQ(s->enables, 2);
    EXPECT_EQ(s->disables, 2);
    EXPECT_FALSE(go->activeSelf());
}
