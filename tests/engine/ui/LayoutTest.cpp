// Layout groups, layout elements and content size fitters in the canvas pass.
#include "UiTestSupport.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace Engine;
using UiTest::AddRect;
using UiTest::MakeCanvas;

namespace {
class LayoutTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        canvas = MakeCanvas();
    }
    Ref<RectTransform> Item(RectTransform& parent, const std::string& name, float prefW, float prefH)
    {
        auto rt = AddRect(parent, name, {1, 1});
        auto e = rt->gameObject().AddComponent<LayoutElement>();
        e->preferredWidthValue = prefW;
        e->preferredHeightValue = prefH;
        return rt;
    }
    // Top edge of a child in its parent's rect, measured down from the parent's top.
    static float TopInset(const RectTransform& child)
    {
        auto* parent = dynamic_cast<RectTransform*>(child.parent());
        std::array<Vector3, 4> c, p;
        child.GetWorldCorners(c);
        parent->GetWorldCorners(p);
        return p[1].y - c[1].y;
    }
    Ref<Canvas> canvas;
};
} // namespace

TEST_F(LayoutTest, VerticalGroupStacksItsChildrenAndAFitterSizesIt)
{
    auto list = AddRect(canvas->rectTransform(), "List", {200, 10});
    auto group = list->gameObject().AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->padding.top = 5;
    group->padding.left = 4;
    group->childForceExpandHeight = false;
    auto fitter = list->gameObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto a = Item(*list, "A", -1, 30);
    auto b = Item(*list, "B", -1, 30);
    auto hidden = Item(*list, "Ignored", -1, 30);
    hidden->gameObject().GetComponent<LayoutElement>()->ignoreLayout = true;
    auto c = Item(*list, "C", -1, 30);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(list->rect().height, 5 + 30 * 3 + 10 * 2);
    EXPECT_FLOAT_EQ(TopInset(*a), 5);
    EXPECT_FLOAT_EQ(TopInset(*b), 45);
    EXPECT_FLOAT_EQ(TopInset(*c), 85);
    EXPECT_FLOAT_EQ(a->rect().width, 196) << "widths fill the group less its padding";
    EXPECT_FLOAT_EQ(hidden->rect().height, 1) << "ignored children keep their own size";

    // A new child is laid out in the next canvas pass.
    Item(*list, "D", -1, 30);
    Step(0.016f);
    EXPECT_FLOAT_EQ(list->rect().height, 5 + 30 * 4 + 10 * 3);
}

TEST_F(LayoutTest, HorizontalGroupSharesTheRoomLeft)
{
    auto row = AddRect(canvas->rectTransform(), "Row", {300, 50});
    auto group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    auto a = Item(*row, "A", 50, 20);
    auto b = Item(*row, "B", 100, 20);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(a->rect().width, 125);
    EXPECT_FLOAT_EQ(b->rect().width, 175);
    EXPECT_FLOAT_EQ(a->rect().height, 50);
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::MiddleCenter;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    EXPECT_FLOAT_EQ(a->rect().width, 50);
    EXPECT_FLOAT_EQ(a->rect().height, 20);
    EXPECT_FLOAT_EQ(TopInset(*a), 15) << "centred in the row's height";
    std::array<Vector3, 4> corners;
    a->GetWorldCorners(corners);
    EXPECT_FLOAT_EQ(corners[0].x, 500 - 75) << "the row of 150 is centred in 300";
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*row), 150);
}

TEST_F(LayoutTest, TextSizesItsRectThroughAFitter)
{
    auto label = AddRect(canvas->rectTransform(), "Label", {10, 10});
    auto text = label->gameObject().AddComponent<Text>(std::string("abcd"));
    text->SetFontSize(10);
    auto fitter = label->gameObject().AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(label->rect().width, 20);
    EXPECT_FLOAT_EQ(label->rect().height, 10);
    text->SetText("abcdefgh");
    Step(0.016f);
    EXPECT_FLOAT_EQ(label->rect().width, 40) << "a text change marks the layout";
}
