// Selectors: which objects show for a bound value.
#include "BinderFixture.h"

#include "databinding/binders/FillAmountBinder.h"
#include "databinding/binders/ProgressSelectors.h"
#include "databinding/binders/Selectors.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/Image.h"

using namespace Corvane::DataBinding;
using bindertest::BinderTest;
using Engine::Ref;
using Engine::Value;

namespace {

class SelectorsTest : public BinderTest {
protected:
    // The index goes into the name and the list order, so object i matches character i in the
    // result of Shown.
    SceneObjects Objects(const std::string& prefix, int n)
    {
        SceneObjects out;
        for (int i = 0; i < n; ++i) out.push_back(Child(prefix + std::to_string(i)));
        return out;
    }
    // Reads each object's own active flag, not that of its parents, and writes 1 or 0 in list
    // order: "011" means that the first object is hidden.
    static std::string Shown(const SceneObjects& objects)
    {
        std::string s;
        for (const auto& o : objects) s += o->activeSelf() ? '1' : '0';
        return s;
    }
};

} // namespace

TEST_F(SelectorsTest, NumberSelectorsPickTheirConfigs)
{
    struct Case {
        std::string name;
        std::function<void(Engine::GameObject&, const SceneObjects&)> add;
        int32_t level;
        std::string shown; // objects 0, 1, 2
    };
    using TF = IntSelector::TestFunction;
    // Object i goes to the i-th value, so a case may list at most as many values as there are
    // objects, three here.
    auto intSelector = [](TF f, std::vector<int32_t> values) {
        return [f, values](Engine::GameObject& go, const SceneObjects& o) {
            auto s = go.AddComponent<IntSelector>();
            s->path = "Level";
            s->testFunction = f;
            for (size_t i = 0; i < values.size(); ++i) s->configs.push_back({values[i], {o[i]}});
        };
    };
    auto mutex = [](TF f, std::vector<int32_t> values) {
        return [f, values](Engine::GameObject& go, const SceneObjects& o) {
            auto s = go.AddComponent<MutexIntSelector>();
            s->path = "Level";
            s->testFunction = f;
            for (size_t i = 0; i < values.size(); ++i) s->configs.push_back({values[i], {o[i]}});
        };
    };
    // The config value is the left operand: Less with 1, 5, 10 at level 5 shows "100", since 1 < 5
    // alone holds. The mutex form shows the first match and no other, so the order of its configs
    // matters: GreaterEqual with 10, 5, 1 gives "100" although 5 matches too.
    const std::vector<Case> cases = {
        {"Less 1,5,10 at 5", intSelector(TF::Less, {1, 5, 10}), 5, "100"},
        {"GreaterEqual 1,5,10 at 5", intSelector(TF::GreaterEqual, {1, 5, 10}), 5, "011"},
        {"Equal", intSelector(TF::Equal, {1, 5, 10}), 10, "001"},
        {"Always", intSelector(TF::Always, {1, 5, 10}), 0, "111"},
        {"mutex Less 10,5,1 at 5", mutex(TF::Less, {10, 5, 1}), 5, "001"},
        {"mutex GreaterEqual 10,5,1 at 5", mutex(TF::GreaterEqual, {10, 5, 1}), 5, "100"},
        {"an object in two configs, one matching",
         [](Engine::GameObject& go, const SceneObjects& o) {
             auto s = go.AddComponent<IntSelector>();
             s->path = "Level";
             s->testFunction = TF::Equal;
             // Object 1 belongs to both configs. At level 3 the first config fails and the second
             // matches, and the failed one must not hide what the other shows.
             s->configs = {{1, {o[0], o[1]}}, {3, {o[1], o[2]}}};
         },
         3, "011"},
        {"float NotEqual",
         [](Engine::GameObject& go, const SceneObjects& o) {
             auto s = go.AddComponent<FloatSelector>();
             s->path = "Fill";
             s->testFunction = FloatSelector::TestFunction::NotEqual;
             // Fill is 0.25 here, which binary floating point holds exactly, so the exact
             // comparison is reliable. The level of this case plays no part.
             s->configs = {{0.25f, {o[0]}}, {0.5f, {o[1]}}, {1.0f, {o[2]}}};
         },
         0, "011"},
        {"unsupported function", intSelector(static_cast<TF>(42), {1, 5, 10}), 5, "000"},
    };
    for (const Case& c : cases) {
        log.clear();
        model->level = c.level;
        auto objects = Objects("Item", 3);
        auto host = Child("Selector");
        c.add(*host, objects);
        Frames();
        EXPECT_EQ(Shown(objects), c.shown) << c.name;
        for (auto& o : objects) Engine::Object::DestroyImmediate(o);
        Engine::Object::DestroyImmediate(host);
    }
    // The log is cleared at the start of each round, so this counts the last case alone. The case
    // with the unsupported function has to stay at the end of the table.
    EXPECT_EQ(Count("Unsupported function 42"), 3) << "once per config tested";
}

TEST_F(SelectorsTest, FlagAndKeySelectors)
{
    auto objects = Objects("Item", 4);
    auto boolSel = Child("Bool")->AddComponent<BoolSelector>();
    boolSel->path = "On";
    boolSel->inverse = true;
    boolSel->targets = {objects[0]};
    boolSel->inverseTargets = {objects[1]};
    auto key = Child("Key")->AddComponent<StringSelector>();
    key->path = "Icon";
    key->configs = {{"Coin", {objects[2]}}, {"Gem", {objects[3]}}};
    Frames();
    // The first two characters belong to the flag, the last two to the key. On starts true and
    // gives "01" once inverted; Icon starts as "Coin" and gives "10".
    EXPECT_EQ(Shown(objects), "0110") << "inverse: true shows the inverse targets";
    // Targets and inverse targets share one dictionary, with one of each here.
    EXPECT_EQ(boolSel->targetDictionary.size(), 2u);
    model->Put(model->on, false, "On");
    model->Put(model->icon, std::string("Gem"), "Icon");
    EXPECT_EQ(Shown(objects), "1001");
    model->Put(model->icon, std::string("Star"), "Icon");
    EXPECT_EQ(Shown(objects), "1000") << "an unknown key hides every target";
}

TEST_F(SelectorsTest, MultiConditionJoinsItsPaths)
{
    struct Case {
        MultiConditionBinder::CompositeType type;
        // The flag beside a path inverts its value before joining. In the first case Enabled is
        // false but counts as true, so And holds and the target shows.
        std::vector<MultiConditionBinder::PathConfig> paths;
        std::string shown; // targets, inverse targets
    };
    using CT = MultiConditionBinder::CompositeType;
    // On = true, Enabled = false, Hold = false.
    const std::vector<Case> cases = {
        {CT::And, {{"On", false}, {"On", false}, {"Enabled", true}}, "10"},
        {CT::And, {{"On", false}, {"Enabled", false}}, "01"},
        {CT::And, {}, "11"}, // no path: no value ever arrives, nothing changes
        {CT::Or, {{"Enabled", false}, {"Hold", false}}, "01"},
        {CT::Or, {{"Enabled", false}, {"On", false}}, "10"},
    };
    for (const Case& c : cases) {
        auto objects = Objects("Item", 2);
        auto multi = Child("Multi")->AddComponent<MultiConditionBinder>();
        multi->type = c.type;
        multi->paths = c.paths;
        multi->targets = {objects[0]};
        multi->inverseTargets = {objects[1]};
        Frames();
        EXPECT_EQ(Shown(objects), c.shown) << c.paths.size();
        for (auto& o : objects) Engine::Object::DestroyImmediate(o);
        Engine::Object::DestroyImmediate(&multi->gameObject());
    }
    log.clear();
    auto tooMany = Child("TooMany")->AddComponent<MultiConditionBinder>();
    // Six paths are too many: the binder logs one error and binds none of them, rather than the
    // first few.
    tooMany->paths.assign(6, {"On", false});
    Frames();
    EXPECT_EQ(Count("MultiConditionBinder error "), 1);
    EXPECT_TRUE(tooMany->bindingList.empty());
    // Created without a parent, so there is no DataContext above it to find.
    auto loose = Engine::GameObject::Create("Loose")->AddComponent<MultiConditionBinder>();
    loose->paths = {{"On", false}};
    Frames();
    EXPECT_EQ(Count("Failed to find DataContext"), 1);
}

TEST_F(SelectorsTest, ProgressSelectors)
{
    struct Case {
        bool isActive;
        int32_t value;
        std::string shown;
    };
    // The value is the index of the last item reached. With four items, 1 gives "1100" when
    // isActive is true and the opposite, "0011", when it is false; -1 reaches none.
    for (const Case& c :
         {Case{true, 1, "1100"}, Case{true, -1, "0000"}, Case{false, 1, "0011"}, Case{false, -1, "1111"}}) {
        model->level = c.value;
        auto objects = Objects("Star", 4);
        auto s = Child("Progress")->AddComponent<IntProgressSelector>();
        s->path = "Level";
        s->isActive = c.isActive;
        s->targetItems = objects;
        Frames();
        EXPECT_EQ(Shown(objects), c.shown) << c.isActive << " " << c.value;
        for (auto& o : objects) Engine::Object::DestroyImmediate(o);
        Engine::Object::DestroyImmediate(&s->gameObject());
    }

    // The animator form fires only animators inside its array.
    auto controller = Engine::AnimatorController::FromJson(
        R"({"parameters": [{"name": "Pop", "type": "Trigger"}], "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})");
    std::vector<Ref<Engine::Animator>> animators;
    for (int i = 0; i < 3; ++i)
        animators.push_back(Child("Anim" + std::to_string(i))->AddComponent<Engine::Animator>(controller));
    model->level = 1;
    auto s = Child("Progress")->AddComponent<IntProgressAnimatorSelector>();
    s->path = "Level";
    s->parameterName = "Pop";
    s->targetItems = animators;
    Frames();
    auto fired = [&] {
        std::string out;
        // The initialized check comes first, so GetBool is not called on an animator that is not
        // ready; such an animator counts as not fired.
        for (auto& a : animators) out += a->isInitialized() && a->GetBool("Pop") ? '1' : '0';
        return out;
    };
    EXPECT_EQ(fired(), "010") << "the first value fires its own animator only";
    // The controller has one state and no transitions, so nothing uses up a trigger once it is
    // set. Without this reset the next check would see the old one.
    for (auto& a : animators) a->ResetTrigger("Pop");
    model->Put(model->level, 2, "Level");
    EXPECT_EQ(fired(), "010") << "1 fires again; 2 is still hidden (objects follow one value behind)";
    for (auto& a : animators) a->ResetTrigger("Pop");
    // The array ends at index 2, so 7 has no animator of its own. The one that fires belongs to 2,
    // the previous value.
    model->Put(model->level, 7, "Level");
    EXPECT_EQ(fired(), "001") << "indexes past the array fire nothing";
    // The number is kept as it arrived, not clamped to the array.
    EXPECT_EQ(s->intValue, 7);
}

TEST_F(SelectorsTest, ObjectFillViewHidesTheObjectWhenAConditionHolds)
{
    auto view = Child("Fx");
    // The binder sits on an object of its own, so hiding the view does not deactivate the binder,
    // which has to show it again later.
    auto binder = Child("FillView")->AddComponent<ObjectFillViewBinder>();
    binder->sourcePath = "Fill";
    binder->viewObject = view;
    // One matching condition is enough to hide the view. The fill is the left operand here, unlike
    // in IntSelector: 0.3 < 0.5 hides, 1.0 equals 1.0 and hides, and 0.7 meets neither.
    binder->fxViewCondition = {{ObjectFillViewBinder::Condition::Less, 0.5f},
                               {ObjectFillViewBinder::Condition::Equal, 1.0f}};
    model->fill = 0.7f;
    Frames();
    EXPECT_TRUE(view->activeSelf());
    for (float fill : {0.3f, 1.0f}) {
        model->Put(model->fill, fill, "Fill");
        EXPECT_FALSE(view->activeSelf()) << fill;
    }
    model->Put(model->fill, 0.7f, "Fill");
    EXPECT_TRUE(view->activeSelf());
    // The preview image overrides the bound value every frame.
    auto preview = Child("Preview")->AddComponent<Engine::Image>();
    preview->SetFillAmount(0.2f);
    // The model still holds 0.7, which would show the view; the 0.2 of the preview is below 0.5
    // and hides it. No source change is raised, so a frame has to run before the check.
    binder->testInEditorMode = preview;
    Frames();
    EXPECT_FALSE(view->activeSelf());
}
