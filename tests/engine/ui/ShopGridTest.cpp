// A shop-like list: seven copies of one entry template in a two-column grid inside a scroll view
// whose viewport masks. The grid places the copies; the driver reaches an entry by index and by the
// price it shows, cannot press one the viewport hides, and can after scrolling.
#include "UiTestSupport.h"

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDriver.h"

using namespace Engine;
using UiTest::AddRect;

namespace {
Ref<RectTransform> PrefabRect(const std::string& name, Vector2 size, Transform* parent)
{
    auto go = GameObject::CreatePrefab(name);
    auto rt = go->AddComponent<RectTransform>();
    if (parent) rt->SetParent(parent, false);
    rt->SetSizeDelta(size);
    return rt;
}

// Entry (140 x 100, an image) > Name (a text), BuyButton (120 x 30 at the top, an image and a
// button) > Price (a text).
Ref<GameObject> EntryTemplate()
{
    auto entry = PrefabRect("Entry", {140, 100}, nullptr);
    entry->gameObject().AddComponent<Image>();
    auto name = PrefabRect("Name", {120, 20}, entry.Get());
    name->SetAnchoredPosition(Vector2(0, -20));
    name->gameObject().AddComponent<Text>()->SetRaycastTarget(false);
    auto buy = PrefabRect("BuyButton", {120, 30}, entry.Get());
    buy->SetAnchorMin(Vector2(0.5f, 1));
    buy->SetAnchorMax(Vector2(0.5f, 1));
    buy->SetPivot(Vector2(0.5f, 1));
    buy->SetAnchoredPosition(Vector2(0, -5));
    buy->gameObject().AddComponent<Image>();
    buy->gameObject().AddComponent<Button>();
    auto price = PrefabRect("Price", {100, 20}, buy.Get());
    price->gameObject().AddComponent<Text>()->SetRaycastTarget(false);
    return Ref<GameObject>(&entry->gameObject());
}

class ShopGridTest : public UiTest::CanvasFixture {
protected:
    // ShopPanel (a 300 x 300 vertical scroll view at the screen's centre) > Viewport (an image and a
    // mask that hides its graphic) > Content (300 wide, top-anchored: a grid of two 140 x 100
    // columns, 10 apart, padding 5, and a fitter giving it the grid's height) > 7 x Entry(Clone).
    void SetUp() override
    {
        CanvasFixture::SetUp();
        auto panel = AddRect(canvas->rectTransform(), "ShopPanel", {300, 300});
        scroll = panel->gameObject().AddComponent<ScrollRect>();
        auto viewport = AddRect(*panel, "Viewport", {300, 300});
        viewport->gameObject().AddComponent<Image>();
        viewport->gameObject().AddComponent<Mask>()->SetShowMaskGraphic(false);
        content = AddRect(*viewport, "Content", {300, 0});
        content->SetAnchorMin(Vector2(0, 1));
        content->SetAnchorMax(Vector2(0, 1));
        content->SetPivot(Vector2(0, 1));
        content->SetAnchoredPosition(Vector2(0, 0));
        grid = content->gameObject().AddComponent<GridLayoutGroup>();
        grid->SetCellSize(Vector2(140, 100));
        grid->SetSpacing(Vector2(10, 10));
        grid->padding = RectOffset{5, 5, 5, 5};
        grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(2);
        content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        scroll->content = content;
        scroll->viewport = viewport;
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->inertia = false;

        auto entry = EntryTemplate();
        for (int i = 0; i < 7; ++i) {
            auto copy = Object::Instantiate(*entry, Ref<Transform>(content.Get()));
            copy->transform().Find("Name")->GetComponent<Text>()->SetText("Offer " + std::to_string(i));
            copy->transform().Find("BuyButton/Price")->GetComponent<Text>()->SetText(std::to_string(100 * (i + 1)));
            auto button = copy->transform().Find("BuyButton")->GetComponent<Button>();
            subs.push_back(button->onClick.Subscribe([this, i] { bought.push_back(i); }));
            entries.push_back(copy);
        }
        Step(1.0f / 60.0f);
    }
    // Left and top insets of an entry in the content.
    Vector2 Inset(const GameObject& entry) const
    {
        std::array<Vector3, 4> c, p;
        dynamic_cast<RectTransform&>(entry.transform()).GetWorldCorners(c);
        content->GetWorldCorners(p);
        return {c[1].x - p[1].x, p[1].y - c[1].y};
    }
    Ref<ScrollRect> scroll;
    Ref<RectTransform> content;
    Ref<GridLayoutGroup> grid;
    std::vector<Ref<GameObject>> entries;
    std::vector<int> bought;
    std::vector<Subscription> subs;
};
} // namespace

TEST_F(ShopGridTest, TheGridPlacesTheCopiesAndTheDriverReachesOnlyWhatTheViewportShows)
{
    // Two columns at x 5 and 155, rows 110 apart from y 5; the content is as tall as its rows.
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i]->name(), "Entry(Clone)");
        ExpectNear(Inset(*entries[i]),
                   Vector2(5 + 150 * static_cast<float>(i % 2), 5 + 110 * static_cast<float>(i / 2)));
    }
    EXPECT_FLOAT_EQ(content->rect().height, 5 + 4 * 100 + 3 * 10 + 5);

    // Entry 5 (third row, right) shows; its button is pressed by index and by the price it shows.
    const std::string path = "ShopPanel/Viewport/Content/#5/BuyButton";
    ASSERT_TRUE(UIDriver::Tap(path));
    ASSERT_TRUE(UIDriver::TapText("600"));
    EXPECT_EQ(bought, (std::vector<int>{5, 5}));
    EXPECT_EQ(UIDriver::Find("ShopPanel/Viewport/Content/Entry(Clone)/BuyButton"),
              Ref<GameObject>(&entries[0]->transform().Find("BuyButton")->gameObject()))
        << "by name alone: the first copy";
    EXPECT_FALSE(UIDriver::TapText("Offer 5")) << "its name is on nothing clickable";

    // Entry 6 (fourth row) lies below the viewport: it cannot be pressed, by index or by text.
    const std::string hidden = "ShopPanel/Viewport/Content/#6/BuyButton";
    EXPECT_FALSE(UIDriver::IsReachable(hidden));
    EXPECT_FALSE(UIDriver::Tap(hidden));
    EXPECT_EQ(UIDriver::lastFailure(), "'" + hidden + "' is clipped by the mask on 'Viewport'");
    EXPECT_FALSE(UIDriver::TapText("700"));
    EXPECT_EQ(UIDriver::lastFailure(), "'BuyButton' (showing '700') is clipped by the mask on 'Viewport'");
    EXPECT_TRUE(entries[6]->transform().Find("BuyButton")->GetComponent<Image>()->canvasRenderer()->cull());
    EXPECT_EQ(bought, (std::vector<int>{5, 5}));

    // Scrolled to the bottom, it shows and is pressed.
    ASSERT_TRUE(UIDriver::Drag("ShopPanel/Viewport", Vector2(0, 200), 4));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_TRUE(UIDriver::StepUntil([&] { return UIDriver::IsReachable(hidden); }, 2));
    ASSERT_TRUE(UIDriver::Tap(hidden));
    EXPECT_EQ(bought, (std::vector<int>{5, 5, 6}));
    EXPECT_FALSE(entries[6]->transform().Find("BuyButton")->GetComponent<Image>()->canvasRenderer()->cull());

    // A pooled list that hides an entry: the indices follow what is shown.
    entries[0]->SetActive(false);
    Step(1.0f / 60.0f);
    ASSERT_TRUE(UIDriver::Tap("ShopPanel/Viewport/Content/#5/BuyButton"));
    EXPECT_EQ(bought.back(), 6);
    ExpectNear(Inset(*entries[6]), Vector2(155, 5 + 2 * 110)); // the grid closed the gap
}
