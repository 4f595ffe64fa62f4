/*
 * Checks how a model loader turns a model name into a child object, through direct calls, through
 * held asynchronous requests and through data binding. The fixture registers small prefabs, a
 * layer table and a log sink, so that each test can compare the shown clone and the logged lines.
 * Setting a name loads at once unless async mode is on and the object is active; then the load
 * runs over engine steps and ends when its request says it is done. The last test leaves the
 * fixture aside and walks the real content folder. Engine state is global, so each test resets it
 * before and after.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/tasks/AsyncController.h"
#include "core/tasks/ResourceLoadOperation.h"
#include "databinding/BindableObject.h"
#include "databinding/DataContext.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/reflection/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "tests/support/TestSupport.h"
#include "ui/widgets/ModelLoaderHelper.h"
#include "ui/widgets/ModelLoaderHelperBinder.h"
#include "ui/widgets/ModelPrefabs.h"

using Engine::GameObject;
using Engine::Ref;

namespace modeltest {

// The source object for the binder test. Its fields are public so that a test can fill them before
// binding, without going through the setters.
class Garage : public Corvane::DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(Garage)
    const std::string& Car() const { return car; }
    // The name passed here has to match the reflected property below, as bindings find the
    // property by that text.
    void SetCar(const std::string& v) { SetProperty(car, v, "Car"); }
    const std::string& Paint() const { return paint; }
    void SetPaint(const std::string& v) { SetProperty(paint, v, "Paint"); }
    std::string car, paint;
};

} // namespace modeltest

ZANDREL_REFLECT(modeltest::Garage, Corvane::DataBinding::BindableObject)
{
    // The binder's path and materialPath use these names.
    prop("Car", &modeltest::Garage::Car, &modeltest::Garage::SetCar);
    prop("Paint", &modeltest::Garage::Paint, &modeltest::Garage::SetPaint);
}

namespace {

using modeltest::Garage;
using PrefabRef = Ref<GameObject>;
using Load = AsyncController::ResourceLoadOperation;

// The loader picks materials by name, so a name is all a test material needs.
std::shared_ptr<Engine::Material> NamedMaterial(const std::string& name)
{
    auto m = std::make_shared<Engine::Material>();
    m->SetName(name);
    return m;
}

// A prefab load that the test finishes by hand.
class HeldRequest : public Load::Request {
public:
    bool IsDone() const override { return done; }
    std::shared_ptr<void> Asset() const override
    {
        // The prefab reference is itself wrapped in a shared pointer, because a request returns
        // its asset untyped. AssetType must name that same wrapped type for the pointer to be read
        // back correctly. Until the request is done the asset is null.
        return done && prefab ? std::make_shared<PrefabRef>(prefab) : nullptr;
    }
    std::type_index AssetType() const override { return typeid(PrefabRef); }
    bool done = false;
    PrefabRef prefab;
};

class ModelLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts from an empty engine, so objects and prefabs from an earlier test cannot change
        // the result.
        Engine::EngineLoop::Reset();
        // The sink writes into this fixture, so it has to be removed in TearDown before the
        // fixture goes away.
        sink = Engine::Debug::AddSink([this](const Engine::LogEntry& e) { log.push_back(e.message); });
        for (const char* name : {"Car01", "Car02", "Cars/Car01"}) {
            // The factory runs later than this loop, so it captures its own copy of the name.
            const std::string n = name;
            Engine::Resources::RegisterPrefab(n, [n] {
                auto root = GameObject::CreatePrefab(n);
                auto body = GameObject::CreatePrefab("Body");
                body->transform().SetParent(&root->transform(), false);
                // The renderer sits on the child and not on the root, so the loader has to search
                // below the clone's root to find it.
                body->AddComponent<Engine::MeshRenderer>();
                return root;
            });
        }
        // A layer's number is its place in this list: "Default" is 0, "UI" is 5 and "Model" is 8.
        // The first test expects that 8.
        ASSERT_TRUE(
            Engine::Physics::ApplySettings(R"({"layers": ["Default", "", "", "", "", "UI", "", "", "Model"]})"));
        host = GameObject::Create("Showroom");
        loader = host->AddComponent<ModelLoaderHelper>();
    }
    void TearDown() override
    {
        // Drops the test's loader, which may refer to variables of a test body that has already
        // ended.
        Load::SetLoader(nullptr);
        Engine::Debug::RemoveSink(sink);
        Engine::EngineLoop::Reset();
    }
    // Counts whole lines that match exactly, so a message with extra text is not counted.
    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
    std::string Shown() const { return loader->modelObject ? loader->modelObject->name() : "<none>"; }

    int sink = 0;
    std::vector<std::string> log;
    Ref<GameObject> host;
    Ref<ModelLoaderHelper> loader;
};

TEST_F(ModelLoaderTest, ChangesModelAtOnceAndKeepsEqualNames)
{
    // The layer name is set before the model, as it is applied to the renderer when the model
    // loads.
    loader->renderLayerName = "Model";
    loader->SetModelName("Car01");
    ASSERT_TRUE(loader->modelObject);
    EXPECT_EQ(Shown(), "Car01(Clone)");
    EXPECT_EQ(loader->modelObject->transform().parent(), &host->transform());
    EXPECT_EQ(loader->modelRender->gameObject().name(), "Body");
    EXPECT_EQ(loader->modelRender->gameObject().layer(), 8);
    EXPECT_EQ(loader->loadedModelName, "Car01");

    // Keeps the reference to compare identity: an equal name must leave the same clone in place,
    // not build another with the same name.
    const Ref<GameObject> first = loader->modelObject;
    loader->SetModelName("Car01");
    EXPECT_EQ(loader->modelObject, first);

    loader->SetModelName("Missing"); // the failed load has removed the previous model
    // The old clone is gone after this step, and a reference to a destroyed object then tests
    // false.
    Engine::Step(0.02f);
    EXPECT_FALSE(first);
    EXPECT_FALSE(loader->modelObject);
    EXPECT_EQ(Count("The template to create is missing: Missing"), 1);
    loader->SetModelName("Missing"); // equal: nothing, not even a retry
    EXPECT_EQ(Count("The template to create is missing: Missing"), 1);

    loader->SetModelName("Car02");
    EXPECT_EQ(Shown(), "Car02(Clone)");
    loader->SetModelName(""); // set directly, an empty name removes the model
    EXPECT_FALSE(loader->modelObject);
    loader->ChangeModel("");
    // The two empty names above log one line between them.
    EXPECT_EQ(Count("model name is null"), 1);
}

TEST_F(ModelLoaderTest, MaterialsApplyOnLoadAndSwapWithoutReloading)
{
    Ref<GameObject> pivot = GameObject::Create("Pivot");
    pivot->transform().SetPosition(Engine::Vector3(0, 1, 2));
    // Settings are made before the component wakes: build it on a template and copy it.
    Ref<GameObject> prefab = GameObject::CreatePrefab("Painted");
    Ref<ModelLoaderHelper> setup = prefab->AddComponent<ModelLoaderHelper>();
    setup->enableMaterial = true;
    // Materials are chosen from this list by name; "Gold" is missing from it on purpose.
    setup->materials = {NamedMaterial("Red"), NamedMaterial("Blue")};
    setup->pivort = Ref<Engine::Transform>(&pivot->transform());
    // Instantiating a component copies its whole object and returns the matching component of the
    // copy.
    Ref<ModelLoaderHelper> live = Engine::Object::Instantiate(*setup);
    ASSERT_TRUE(live);
    // The material name comes first, while there is no model to paint. It is remembered and
    // applied once the model has loaded.
    live->SetMaterialName("Red");
    live->SetModelName("Car01");
    ASSERT_TRUE(live->modelRender);
    EXPECT_EQ(live->modelRender->sharedMaterial()->name(), "Red");
    // The model takes the pivot's position, not that of the loader's object.
    EXPECT_EQ(live->modelObject->transform().position(), Engine::Vector3(0, 1, 2));
    const Ref<GameObject> model = live->modelObject;
    live->SetMaterialName("Blue");
    // The clone is the same object as before, so the new material was put on the existing
    // renderer.
    EXPECT_EQ(live->modelObject, model);
    EXPECT_EQ(live->modelRender->sharedMaterial()->name(), "Blue");
    live->SetMaterialName("Gold"); // not in the list: unchanged
    EXPECT_EQ(live->modelRender->sharedMaterial()->name(), "Blue");
}

TEST_F(ModelLoaderTest, AsyncLoadsFinishInTheirOwnOrderAndInactiveObjectsLoadAtOnce)
{
    std::map<std::string, std::shared_ptr<HeldRequest>> requests;
    // The prefab is found at once, but the request hides it until the test sets done. This lets
    // the test choose the order in which loads finish.
    Load::SetLoader([&](const std::string& path, std::type_index) {
        auto r = std::make_shared<HeldRequest>();
        r->prefab = Engine::Resources::LoadPrefab(path);
        requests[path] = r;
        return r;
    });
    loader->asyncMode = true;
    loader->SetModelName("Car01");
    loader->SetModelName("Car02");
    EXPECT_FALSE(loader->modelObject);
    Engine::Step(0.02f); // both loads start
    ASSERT_EQ(requests.size(), 2u);
    // The second request finishes first. A later name does not cancel an earlier load, so when
    // "Car01" finishes it replaces "Car02", although "Car02" was asked for last.
    requests["Car02"]->done = true;
    Engine::Step(0.02f);
    EXPECT_EQ(Shown(), "Car02(Clone)");
    requests["Car01"]->done = true;
    Engine::Step(0.02f);
    EXPECT_EQ(Shown(), "Car01(Clone)"); // finished last, stays

    // Routines do not run on an inactive object, so async mode is passed over and no step is
    // needed before the check.
    host->SetActive(false);
    loader->SetModelName("Cars/Car01");
    EXPECT_EQ(Shown(), "Cars/Car01(Clone)"); // inactive: no routine, loaded at once
}

TEST_F(ModelLoaderTest, BinderBuildsPathsAndIgnoresEmptyNames)
{
    struct Case {
        std::string root, value, expected;
    };
    // A root is joined with a slash: "Cars" and "Car01" give "Cars/Car01". With an empty root the
    // value is used alone, without a leading slash.
    for (const Case& c : {Case{"Cars", "Car01", "Cars/Car01"}, Case{"", "Car01", "Car01"}}) {
        SCOPED_TRACE(c.expected);
        Ref<GameObject> screen = GameObject::Create("Screen");
        auto context = screen->AddComponent<Corvane::DataBinding::DataContext>();
        Ref<GameObject> view = GameObject::Create("View");
        view->transform().SetParent(&screen->transform(), false);
        Ref<ModelLoaderHelper> helper = view->AddComponent<ModelLoaderHelper>();
        helper->enableMaterial = true;
        Ref<ModelLoaderHelperBinder> binder = view->AddComponent<ModelLoaderHelperBinder>();
        binder->path = "Car";
        binder->materialPath = "Paint";
        binder->assetRootPath = c.root;
        Engine::Step(0.02f); // Start adds the bindings
        auto garage = std::make_shared<Garage>();
        // Filled through the fields before the source is set, so the names reach the helper from
        // the first binding update and not from a change notice.
        garage->car = c.value;
        garage->paint = "Red";
        context->SetSource(Engine::Value(garage));
        EXPECT_EQ(helper->ModelName(), c.expected);
        // The helper's material list is empty here, yet the name is kept.
        EXPECT_EQ(helper->MaterialName(), "Red");
        ASSERT_TRUE(helper->modelObject);
        garage->SetCar(""); // ignored: the model stays
        EXPECT_EQ(helper->ModelName(), c.expected);
        EXPECT_TRUE(helper->modelObject);
        // The next case builds objects with the same names, so this screen and its view are
        // removed first.
        Engine::Object::Destroy(screen);
        Engine::Step(0.02f);
    }

    Ref<GameObject> lone = GameObject::Create("Lone");
    lone->AddComponent<ModelLoaderHelperBinder>();
    Engine::Step(0.02f);
    EXPECT_EQ(Count("Require ModelLoaderHelper Component"), 1);
}

// Uses no fixture, so it resets the engine itself at both ends. The content folder must be set
// before the names are asked for and the prefabs are loaded.
TEST(ModelPrefabsTest, EveryCarAndWingmanOfTheTablesHasAModel)
{
    Engine::EngineLoop::Reset();
    Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
    const std::vector<std::string> names = ModelPrefabs::MenuModelNames();
    // The first and last expected names of each kind are probed, so an empty or shortened list
    // fails here instead of passing through the loop below unchecked.
    for (const char* expected : {"Menu_C1", "Menu_C5", "Menu_W1", "Menu_W3"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    for (const std::string& name : names) {
        EXPECT_TRUE(Engine::Resources::HasPrefab(name)) << name;
        Ref<GameObject> prefab = Engine::Resources::LoadPrefab(name);
        ASSERT_TRUE(prefab) << name;
        EXPECT_TRUE(prefab->isPrefab());
        // The argument includes inactive children in the search.
        EXPECT_TRUE(prefab->GetComponentInChildren<Engine::Renderer>(true)) << name;
        EXPECT_EQ(Engine::Resources::LoadPrefab(name), prefab); // built once
    }
    EXPECT_FALSE(Engine::Resources::LoadPrefab("Menu_Nope"));
    Engine::EngineLoop::Reset();
}

} // namespace
