// Layout groups, layout elements and content size fitters in the canvas pass.
#include "UiTestSupport.h"

#include "engine/reflection/Reflection.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace Engine;
using UiTest::AddRect;
using UiTest::MakeCanvas;

namespace {
// Builds trees of rects under a canvas, lets the canvas pass or a direct rebuild lay them out, and
// compares sizes and positions with sums worked out by hand. Children start at 1 x 1, so a
// different size afterwards must come from the layout. Positions are read from world corners as
// insets from the parent's top-left, which keeps anchors and pivots out of the expected values.
// The grid tests extend the same fixture and keep their children in creation order, which is also
// the order in which the grid places them.
class LayoutTest : public EngineFixture {
protected:
    // The base fixture goes first, so the canvas is made in the engine state it sets up.
    void SetUp() override
    {
        EngineFixture::SetUp();
        canvas = MakeCanvas();
    }
    // Makes a child that states its preferred size through a LayoutElement. Tests pass -1 for an
    // axis on which the child should have no preference.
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
        // The child must sit under a RectTransform; with another parent the cast gives null, which
        // is dereferenced below.
        auto* parent = dynamic_cast<RectTransform*>(child.parent());
        std::array<Vector3, 4> c, p;
        child.GetWorldCorners(c);
        parent->GetWorldCorners(p);
        // Corner 1 is the top-left one. World y points up, so parent minus child gives a positive
        // distance downwards.
        return p[1].y - c[1].y;
    }
    // Kept as a member so that a test which resets the engine can put a new canvas in its place.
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
    // Only the height is fitted; the width stays at the list's 200.
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto a = Item(*list, "A", -1, 30);
    auto b = Item(*list, "B", -1, 30);
    auto hidden = Item(*list, "Ignored", -1, 30);
    hidden->gameObject().GetComponent<LayoutElement>()->ignoreLayout = true;
    auto c = Item(*list, "C", -1, 30);
    Canvas::ForceUpdateCanvases();
    // Top padding, three children and the two gaps between them: 115. The ignored child adds
    // neither height nor a gap.
    EXPECT_FLOAT_EQ(list->rect().height, 5 + 30 * 3 + 10 * 2);
    EXPECT_FLOAT_EQ(TopInset(*a), 5);
    // One child and one gap further down than A: 5 + 30 + 10. C follows another 40 below.
    EXPECT_FLOAT_EQ(TopInset(*b), 45);
    EXPECT_FLOAT_EQ(TopInset(*c), 85);
    EXPECT_FLOAT_EQ(a->rect().width, 196) << "widths fill the group less its padding";
    EXPECT_FLOAT_EQ(hidden->rect().height, 1) << "ignored children keep their own size";

    // A new child is laid out in the next canvas pass.
    Item(*list, "D", -1, 30);
    // Nothing asks for a rebuild here: adding the child must mark the layout by itself.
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
    // The children prefer 50 + 100 of the 300, and the 150 left over is split evenly: 50 + 75 and
    // 100 + 75.
    EXPECT_FLOAT_EQ(a->rect().width, 125);
    EXPECT_FLOAT_EQ(b->rect().width, 175);
    // The height is expanded too, so the preferred 20 gives way to the row's full 50.
    EXPECT_FLOAT_EQ(a->rect().height, 50);
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::MiddleCenter;
    // The group's settings above are assigned as fields, not through setters, so the test requests
    // the rebuild itself.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    EXPECT_FLOAT_EQ(a->rect().width, 50);
    EXPECT_FLOAT_EQ(a->rect().height, 20);
    // Half of the 30 units left over in height: (50 - 20) / 2.
    EXPECT_FLOAT_EQ(TopInset(*a), 15) << "centred in the row's height";
    std::array<Vector3, 4> corners;
    a->GetWorldCorners(corners);
    // The row is centred on the canvas at x = 500, so a block of 150 starts 75 to the left of
    // that.
    EXPECT_FLOAT_EQ(corners[0].x, 500 - 75) << "the row of 150 is centred in 300";
    // This is what the children ask for, 50 + 100, and not the 300 the row happens to have.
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
    // At font size 10 the four characters take 5 units each, and the single line is as high as the
    // font size.
    EXPECT_FLOAT_EQ(label->rect().width, 20);
    EXPECT_FLOAT_EQ(label->rect().height, 10);
    text->SetText("abcdefgh");
    // The test only changes the text and runs a frame; eight characters must then give twice the
    // width.
    Step(0.016f);
    EXPECT_FLOAT_EQ(label->rect().width, 40) << "a text change marks the layout";
}

namespace {
// Left and top insets of a child in its parent's rect.
Vector2 Inset(const RectTransform& child)
{
    // As in TopInset, the parent has to be a RectTransform.
    auto* parent = dynamic_cast<RectTransform*>(child.parent());
    std::array<Vector3, 4> c, p;
    child.GetWorldCorners(c);
    parent->GetWorldCorners(p);
    // Both values grow away from the parent's top-left corner: x to the right, y downwards.
    return {c[1].x - p[1].x, p[1].y - c[1].y};
}

// Adds a grid with known measures to the layout fixture, so a cell's inset can be computed from
// its column and row.
class GridLayoutTest : public LayoutTest {
protected:
    // A 500 x 400 grid of `count` plain children, cells 100 x 50, 10 x 5 apart, padded 4 left and 6 top.
    Ref<GridLayoutGroup> MakeGrid(int count)
    {
        auto rt = AddRect(canvas->rectTransform(), "Grid", {500, 400});
        auto grid = rt->gameObject().AddComponent<GridLayoutGroup>();
        grid->SetCellSize(Vector2(100, 50));
        grid->SetSpacing(Vector2(10, 5));
        grid->padding.left = 4;
        grid->padding.top = 6;
        // Cells are appended, so index i is the i-th child just as long as the list was empty
        // before the call.
        for (int i = 0; i < count; ++i) cells.push_back(AddRect(*rt, "Cell" + std::to_string(i), {1, 1}));
        return grid;
    }
    // Must be emptied before a second MakeGrid in the same test, or the old cells would stay in
    // front of the new ones.
    std::vector<Ref<RectTransform>> cells;
};
} // namespace

TEST_F(GridLayoutTest, CellsFollowTheStartCornerAxisAndConstraint)
{
    using G = GridLayoutGroup;
    struct Case {
        const char* what;
        G::Corner corner;
        G::Axis axis;
        G::Constraint constraint;
        // The column or row limit; the flexible case passes 2 and still expects four columns,
        // since the limit does not apply there.
        int32_t count;
        // (column, row) of each of the 7 children, columns from the left and rows from the top.
        std::vector<std::pair<int, int>> cells;
    };
    // Seven children leave the last line incomplete, which shows the filling order: two columns
    // make four rows, and three rows make three columns. In the flexible case 496 units remain
    // after the padding; four columns need 430 and five would need 540.
    const Case cases[] = {
        {"two columns, rows filled from the top-left",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         2,
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}}},
        {"two columns from the top-right",
         G::Corner::UpperRight,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         2,
         {{1, 0}, {0, 0}, {1, 1}, {0, 1}, {1, 2}, {0, 2}, {1, 3}}},
        {"three rows filled column by column from the bottom-left",
         G::Corner::LowerLeft,
         G::Axis::Vertical,
         G::Constraint::FixedRowCount,
         3,
         {{0, 2}, {0, 1}, {0, 0}, {1, 2}, {1, 1}, {1, 0}, {2, 2}}},
        {"three rows, rows filled first from the bottom-right",
         G::Corner::LowerRight,
         G::Axis::Horizontal,
         G::Constraint::FixedRowCount,
         3,
         {{2, 2}, {1, 2}, {0, 2}, {2, 1}, {1, 1}, {0, 1}, {2, 0}}},
        {"flexible: as many columns as 500 holds (4)",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::Flexible,
         2,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty engine. The canvas and the cells belong to the previous
        // one, so both are replaced before the new grid is made.
        EngineLoop::Reset();
        canvas = MakeCanvas();
        cells.clear();
        auto grid = MakeGrid(7);
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        grid->SetConstraint(c.constraint);
        grid->SetConstraintCount(c.count);
        Canvas::ForceUpdateCanvases();
        for (size_t i = 0; i < cells.size(); ++i) {
            SCOPED_TRACE(cells[i]->name());
            ExpectNear(cells[i]->rect().size(), Vector2(100, 50));
            // From one cell to the next it is 100 + 10 across and 50 + 5 down. Column 1, row 3
            // therefore lies at (114, 171).
            ExpectNear(Inset(*cells[i]),
                       Vector2(4 + 110.0f * static_cast<float>(c.cells[i].first),
                               6 + 55.0f * static_cast<float>(c.cells[i].second)),
                       1e-3f);
            // The grid reports its cells in the same terms, from the top-left, whichever corner
            // the filling started from.
            EXPECT_EQ(grid->CellPositions()[i], Vector2Int(c.cells[i].first, c.cells[i].second));
        }
    }
}

TEST_F(GridLayoutTest, SizesItPrefersDriveAFitterAndAlignmentPlacesTheBlock)
{
    auto grid = MakeGrid(7);
    grid->padding.right = 2;
    grid->padding.bottom = 8;
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    // The size queries below are made without a canvas pass between them, so each must reflect the
    // constraint just set.
    auto& rt = *dynamic_cast<RectTransform*>(&grid->transform());
    // The padding is 4 + 2 across and 6 + 8 down. Taking n columns at 110 less one gap of 10
    // counts n cells and n - 1 gaps. The constraint count was not set, and its default of two
    // columns gives 216.
    EXPECT_FLOAT_EQ(LayoutUtility::GetMinWidth(rt), 6 + 2 * 110 - 10);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(rt), 14 + 4 * 55 - 5) << "four rows of two";
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    grid->SetConstraintCount(3);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 6 + 3 * 110 - 10) << "three columns of three rows";
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(rt), 14 + 3 * 55 - 5);
    grid->SetConstraint(GridLayoutGroup::Constraint::Flexible);
    EXPECT_FLOAT_EQ(LayoutUtility::GetMinWidth(rt), 6 + 100) << "one column at least";
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 6 + 3 * 110 - 10) << "ceil(sqrt(7)) columns";
    // The preferred height follows from the columns that fit the actual width, not from the three
    // of the preferred width.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(rt), 14 + 2 * 55 - 5) << "4 columns fit 500: two rows";

    // A fitter sizes the grid to its rows.
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    auto fitter = grid->gameObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(rt.rect().height, 14 + 4 * 55 - 5);
    // The seventh child opens the fourth row, below three full steps of 55.
    ExpectNear(Inset(*cells[6]), Vector2(4, 6 + 3 * 55), 1e-3f);

    // Fewer children than columns: the used cells are centred as one block inside the padding.
    for (int i = 3; i < 7; ++i) cells[static_cast<size_t>(i)]->gameObject().SetActive(false);
    // Three active children are left for four columns, so one column stays empty.
    grid->SetConstraintCount(4);
    grid->childAlignment = TextAnchor::MiddleCenter;
    Step(0.016f);
    EXPECT_FLOAT_EQ(rt.rect().height, 14 + 50);
    // The block of three cells is 320 wide and the padding leaves 494. Half of the remaining 174
    // is 87, so the block starts at 91. An empty fourth column must not count, or the block would
    // start further left.
    float blockLeft = 4 + (500 - 6 - (3 * 100 + 2 * 10)) * 0.5f;
    ExpectNear(Inset(*cells[0]), Vector2(blockLeft, 6), 1e-3f);
    ExpectNear(Inset(*cells[2]), Vector2(blockLeft + 220, 6), 1e-3f);
}

TEST_F(GridLayoutTest, ChildrenThatComeOrGoReflowAtTheNextPass)
{
    auto grid = MakeGrid(4);
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    Step(0.016f);
    // The fourth child of a two-column grid is in column 1, row 1.
    ExpectNear(Inset(*cells[3]), Vector2(4 + 110, 6 + 55), 1e-3f);
    // Deactivating a child that has no graphic or layout component of its own.
    cells[1]->gameObject().SetActive(false);
    Step(0.016f);
    // The children behind the inactive one move up by a place: cell 2 takes its spot and cell 3
    // opens the second row.
    ExpectNear(Inset(*cells[2]), Vector2(4 + 110, 6), 1e-3f);
    ExpectNear(Inset(*cells[3]), Vector2(4, 6 + 55), 1e-3f);
    cells[1]->gameObject().SetActive(true);
    Step(0.016f);
    // A child that returns gets its old place among its siblings, not the last one.
    ExpectNear(Inset(*cells[3]), Vector2(4 + 110, 6 + 55), 1e-3f);
    // A flexible grid that is narrowed takes fewer columns.
    grid->SetConstraint(GridLayoutGroup::Constraint::Flexible);
    Step(0.016f);
    // Four columns fit into 500, so the fourth child ends the first row, three steps of 110 along.
    ExpectNear(Inset(*cells[3]), Vector2(4 + 330, 6), 1e-3f);
    dynamic_cast<RectTransform&>(grid->transform()).SetSizeDelta(Vector2(240, 400));
    Step(0.016f);
    // After the padding 236 units are left: two columns need 210 and three would need 320.
    ExpectNear(Inset(*cells[3]), Vector2(4 + 110, 6 + 55), 1e-3f); // two columns in 240
}

TEST_F(GridLayoutTest, EverySettingIsReflectedByName)
{
    auto grid = MakeGrid(3);
    const Type& type = grid->GetType();
    // A failed assertion leaves only this lambda, so a missing property is reported by name and
    // the remaining ones are still tried.
    auto set = [&](const char* name, Value v) {
        const PropertyInfo* p = type.FindProperty(name);
        ASSERT_NE(p, nullptr) << name;
        p->SetValue(*grid, v);
    };
    set("startCorner", Value(GridLayoutGroup::Corner::LowerRight));
    set("startAxis", Value(GridLayoutGroup::Axis::Vertical));
    set("cellSize", Value(Vector2(40, 30)));
    set("spacing", Value(Vector2(2, 3)));
    set("constraint", Value(GridLayoutGroup::Constraint::FixedRowCount));
    set("constraintCount", Value(int32_t(0)));
    RectOffset padding;
    padding.left = 7;
    padding.top = 9;
    set("padding", Value::From(padding));
    set("childAlignment", Value(TextAnchor::LowerRight));
    EXPECT_EQ(grid->startCorner(), GridLayoutGroup::Corner::LowerRight);
    EXPECT_EQ(grid->startAxis(), GridLayoutGroup::Axis::Vertical);
    EXPECT_EQ(grid->cellSize(), Vector2(40, 30));
    EXPECT_EQ(grid->spacing(), Vector2(2, 3));
    EXPECT_EQ(grid->constraint(), GridLayoutGroup::Constraint::FixedRowCount);
    // The count was set to 0 by reflection and has been raised to the lowest value allowed.
    EXPECT_EQ(grid->constraintCount(), 1) << "at least one";
    EXPECT_EQ(grid->padding.left, 7);
    EXPECT_EQ(grid->childAlignment, TextAnchor::LowerRight);
    EXPECT_EQ(type.FindProperty("padding")->GetValue(*grid).To<RectOffset>()->top, 9);
    // A nested type's full name joins the outer and the inner name with a plus sign.
    EXPECT_EQ(type.FindProperty("constraint")->DeclaredType().FullName(), "Engine.GridLayoutGroup+Constraint");
    EXPECT_EQ(TypeRegistry::Find("Engine.GridLayoutGroup"), &type);
    // The short and the full name must lead to the very same Type object, hence the comparison of
    // addresses.
    EXPECT_EQ(TypeRegistry::Find("GridLayoutGroup"), &type);
    // One row of three, laid out from the bottom-right corner of the rect.
    Step(0.016f);
    // One row makes each column a single cell, so the vertical start axis moves left after every
    // child. Steps are 40 + 2 wide, which puts the third cell 84 to the left of the first.
    ExpectNear(Inset(*cells[0]), Vector2(500 - 40, 400 - 30), 1e-3f);
    ExpectNear(Inset(*cells[2]), Vector2(500 - 40 - 84, 400 - 30), 1e-3f);

    // Copies keep the settings.
    auto copy = Object::Instantiate(grid->gameObject());
    auto copied = copy->GetComponent<GridLayoutGroup>();
    ASSERT_TRUE(copied);
    // The copy is read straight after it is made, with no canvas pass, so the values come from the
    // copying itself.
    EXPECT_EQ(copied->cellSize(), Vector2(40, 30));
    EXPECT_EQ(copied->padding.top, 9);
}
