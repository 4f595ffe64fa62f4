// Widget binders on one screen: values reach the widgets when the binders start, widget changes
// reach the view model, and missing widgets or data contexts stop a binder with its log line.
#include "BinderFixture.h"

#include "databinding/Binding.h"
#include "databinding/binders/ColorBinder.h"
#include "databinding/binders/FillAmountBinder.h"
#include "databinding/binders/ImageBinder.h"
#include "databinding/binders/ScrollRectBinder.h"
#include "databinding/binders/ScrollbarBinder.h"
#include "databinding/binders/SliderBinder.h"
#include "databinding/binders/SpriteRendererBinder.h"
#include "databinding/binders/ToggleBinder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace Corvane::DataBinding;
using bindertest::BinderTest;
using Engine::Ref;
using Engine::Vector2;

namespace {

// Builds on BinderTest, whose Make, Child, Frames, model and log the tests use; a scroll view
// needs two linked objects, so it gets its own builder.
class WidgetBindersTest : public BinderTest {
protected:
    // A 200 x 200 scroll view over a 600 x 600 content, clamped.
    Ref<Engine::ScrollRect> MakeScroll(const std::string& name)
    {
        auto view = Child(name, Vector2(200, 200));
        auto scroll = view->AddComponent<Engine::ScrollRect>();
        auto content = Child(name + "Content", Vector2(600, 600), &view->transform());
        auto rt = content->GetComponent<Engine::RectTransform>();
        // Anchors and pivot all sit at the top left corner, so the content's offset is measured
        // from there. With 600 units of content in a 200 unit view it can move 400 units along an
        // axis, and a normalized 0.5 means 200 of them.
        rt->SetAnchorMin(Vector2(0, 1));
        rt->SetAnchorMax(Vector2(0, 1));
        rt->SetPivot(Vector2(0, 1));
        scroll->content = rt;
        scroll->movementType = Engine::ScrollRect::MovementType::Clamped;
        // Without inertia the content does not glide on after a move, which would add further
        // position changes in later frames.
        scroll->inertia = false;
        return scroll;
    }
};

} // namespace

TEST_F(WidgetBindersTest, ValuesReachTheWidgetsAndWidgetChangesReachTheModel)
{
    auto fill = Make<FillAmountBinder, Engine::Image>("Fill", [](auto& b, auto&) { b.path = "Fill"; });
    auto icon = Make<ImageBinder, Engine::Image>("Icon", [](auto& b, auto&) { b.path = "Icon"; });
    auto sprite = Make<SpriteRendererBinder, Engine::SpriteRenderer>("Sprite", [](auto& b, auto&) { b.path = "Icon"; });
    auto tint = Make<ColorBinder, Engine::Image>("Tint", [](auto& b, auto&) { b.path = "Tint"; });
    auto toggle = Make<ToggleBinder, Engine::Toggle>("Toggle", [](auto& b, auto& t) {
        b.path = "On";
        // Starts off, so the later isOn() check can pass only if the model's value arrived.
        t.SetIsOn(false);
    });
    auto slider = Make<SliderBinder, Engine::Slider>("Slider", [](auto& b, auto&) {
        b.valuePath = "Volume";
        b.minValuePath = "VolMin";
        b.maxValuePath = "VolMax";
    });
    auto bar = Make<ScrollbarBinder, Engine::Scrollbar>("Bar", [](auto& b, auto&) { b.path = "Bar"; });
    auto view = MakeScroll("View");
    auto scroll = view->gameObject().AddComponent<ScrollRectBinder>();
    scroll->path = "Scroll";
    auto frozen = MakeScroll("Frozen");
    auto oneWay = frozen->gameObject().AddComponent<ScrollRectBinder>();
    oneWay->path = "Scroll";
    // Apart from its name, this view differs from the other in this flag alone, so a difference in
    // writes comes from it.
    oneWay->oneWayBinding = true;
    // Set before the first frame, so the binders find it when they start.
    model->scroll = Vector2(0.5f, 0.5f);
    Frames();

    EXPECT_FLOAT_EQ(fill->target->fillAmount(), 0.25f);
    ASSERT_TRUE(icon->target->sprite());
    EXPECT_EQ(icon->target->sprite()->name(), "Coin");
    ASSERT_TRUE(sprite->target->sprite());
    EXPECT_EQ(sprite->target->sprite()->name(), "Coin");
    EXPECT_EQ(tint->target->color(), Engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(toggle->target->isOn());
    EXPECT_FLOAT_EQ(slider->target->minValue(), 1.0f);
    EXPECT_FLOAT_EQ(slider->target->maxValue(), 5.0f);
    EXPECT_FLOAT_EQ(slider->target->value(), 3.0f);
    EXPECT_FLOAT_EQ(bar->target->value(), 0.5f);
    EXPECT_EQ(view->normalizedPosition(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(frozen->normalizedPosition(), Vector2(0.5f, 0.5f));

    model->Put(model->fill, 0.75f, "Fill");
    // Checked without a frame in between: the change must reach the widget within Put itself.
    EXPECT_FLOAT_EQ(fill->target->fillAmount(), 0.75f) << "a source change moves the widget";

    // The player changes the widgets.
    model->writes.clear();
    // Toggle, slider and bar write back within the setter call, so no frame is stepped before the
    // model is read.
    toggle->target->SetIsOn(false);
    EXPECT_FALSE(model->on);
    slider->target->SetValue(4.5f);
    EXPECT_FLOAT_EQ(model->volume, 4.5f);
    slider->target->SetValue(9.0f);
    EXPECT_FLOAT_EQ(model->volume, 5.0f) << "the slider clamps before it writes back";
    bar->target->SetValue(0.125f);
    EXPECT_FLOAT_EQ(model->bar, 0.125f);
    frozen->SetNormalizedPosition(Vector2(1, 0));
    Frames();
    // Counted before the two-way view moves, so a write here could only come from the one-way
    // view.
    EXPECT_EQ(model->Writes("Scroll"), 0) << "a one-way scroll view never writes back";
    view->SetNormalizedPosition(Vector2(0.25f, 0.75f));
    Frames();
    EXPECT_EQ(model->Writes("Scroll"), 1);
    EXPECT_NEAR(model->scroll.x, 0.25f, 1e-4f);
    EXPECT_NEAR(model->scroll.y, 0.75f, 1e-4f);
    // Counts cannot be negative, so a sum of 0 means neither path was written.
    EXPECT_EQ(model->Writes("VolMin") + model->Writes("VolMax"), 0) << "only the value binding writes back";
}

TEST_F(WidgetBindersTest, SliderRangeBindingsComeFirstAndOnlyWhenSet)
{
    struct Case {
        std::string minPath, maxPath;
        // Expected target paths in binding order, not just as a set.
        std::vector<std::string> targets;
        // The slider value after the first frames: volume 3 clamps to 1 in the default 0..1, and
        // stays 3 when the maximum is 5, even with the minimum left at 0.
        float value;
    };
    // The model's volume 3 lies outside the slider's own 0..1, so it survives only with the range in place.
    const std::vector<Case> cases = {
        {"", "", {"value"}, 1.0f},
        {"VolMin", "VolMax", {"minValue", "maxValue", "value"}, 3.0f},
        {"", "VolMax", {"maxValue", "value"}, 3.0f},
    };
    for (const Case& c : cases) {
        auto slider = Make<SliderBinder, Engine::Slider>("Slider", [&](auto& b, auto&) {
            b.valuePath = "Volume";
            b.minValuePath = c.minPath;
            b.maxValuePath = c.maxPath;
        });
        Frames();
        std::vector<std::string> targets;
        // The cast is unchecked, so the listed entries must really be Binding objects.
        for (auto& b : slider->bindingList) targets.push_back(std::static_pointer_cast<Binding>(b)->TargetPath());
        EXPECT_EQ(targets, c.targets) << c.minPath << "/" << c.maxPath;
        EXPECT_FLOAT_EQ(slider->target->value(), c.value) << c.minPath << "/" << c.maxPath;
        // The value binding closes the list, after the range bindings.
        EXPECT_EQ(slider->binding, slider->bindingList.back());
        // Removed before the next case, which adds another object named "Slider".
        Engine::Object::DestroyImmediate(&slider->gameObject());
    }
}

TEST_F(WidgetBindersTest, MissingWidgetLogsItsLineAndBindsNothing)
{
    struct Case {
        // Adds the binder under test and returns it as its base type, so one loop can check
        // binders of unrelated widgets.
        std::function<Ref<BinderBase>(Engine::GameObject&)> add;
        std::string line;
    };
    const std::vector<Case> cases = {
        {[](auto& go) { return go.template AddComponent<FillAmountBinder>(); }, "Require Image Component"},
        {[](auto& go) { return go.template AddComponent<ImageBinder>(); }, "Require Image Component"},
        {[](auto& go) { return go.template AddComponent<SpriteRendererBinder>(); }, "Require SpriteRenderer Component"},
        {[](auto& go) { return go.template AddComponent<ColorBinder>(); }, "Require Graphic Component"},
        {[](auto& go) { return go.template AddComponent<ToggleBinder>(); }, "Require Toggle Component"},
        {[](auto& go) { return go.template AddComponent<SliderBinder>(); }, "Require Slider Component"},
        {[](auto& go) { return go.template AddComponent<ScrollbarBinder>(); }, "Require Scrollbar Component"},
        {[](auto& go) { return go.template AddComponent<ScrollRectBinder>(); }, "Require ScrollRect Component"},
    };
    for (const Case& c : cases) {
        // Two cases share the Image line, so the log is emptied for each case to make the count of
        // 1 its own.
        log.clear();
        auto go = Child("Bare");
        auto binder = c.add(*go);
        Frames();
        EXPECT_EQ(Count(c.line), 1) << c.line;
        EXPECT_TRUE(binder->bindingList.empty()) << c.line;
        // The data context is not set either, so a binder without its widget stops before that
        // step.
        EXPECT_FALSE(binder->dataContext) << c.line;
        Engine::Object::DestroyImmediate(go);
    }
}

TEST_F(WidgetBindersTest, WithoutDataContextTheBindingsStayUnboundAndWriteNothing)
{
    // Created without a parent, so no ancestor can supply a data context.
    auto loose = Engine::GameObject::Create("Loose");
    loose->AddComponent<Engine::RectTransform>();
    auto toggle = loose->AddComponent<Engine::Toggle>();
    auto binder = loose->AddComponent<ToggleBinder>();
    binder->path = "On";
    toggle->SetIsOn(false);
    Frames();
    EXPECT_EQ(Count("Failed to find DataContext"), 1);
    // The binding is still created and listed; it merely never gets bound.
    ASSERT_EQ(binder->bindingList.size(), 1u);
    EXPECT_FALSE(binder->binding->IsBound());
    // Two changes that end on false: a write that slipped through would leave the model's on at
    // false and raise the count.
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    EXPECT_TRUE(model->on);
    EXPECT_EQ(model->Writes("On"), 0);
}
