/*
 * Shows a large map inside a scroll view while keeping active views only for nodes of the sections
 * in view. SetUp finds the scroll view, sizes its content and subscribes to scrolling; a set
 * dirtyFlag makes LateUpdate run Refresh. Refresh compares the sections now in view with the
 * previous ones, creates widgets for nodes that enter and releases those whose count drops to
 * zero. Released views are deactivated and kept in viewPool for reuse. The section lists hold raw
 * pointers into data->sectionList, which must not be resized while they are in use.
 */
#include "ui/widgets/CanvasPrinter.h"
#include "engine/reflection/Type.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>

#include "core/tasks/TimeService.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

// Takes over the map and the settings only. Widgets, pool and scroll subscription are not copied,
// so a clone does not share views with its source and needs its own SetUp.
CanvasPrinter::CanvasPrinter(const CanvasPrinter& other)
    : Engine::Cloneable<CanvasPrinter, Engine::MonoBehaviour>(other), data(other.data), dataPath(other.dataPath),
      enableDebug(other.enableDebug), centerFocus(other.centerFocus)
{
}

std::string CanvasPrinter::Widget::ToString() const
{
    return fmt::format("(Widget: {0} {1} {2})", node ? node->template_ : std::string(), referencedCount,
                       transform ? transform->gameObject().name() : std::string("null"));
}

void CanvasPrinter::Trace(const std::string& line) const
{
    if (enableDebug) Engine::Debug::Log(line, this);
}

void CanvasPrinter::Awake()
{
    if (!data && !dataPath.empty()) data = CanvasData::Load(dataPath);
}

void CanvasPrinter::Start()
{
    // The handle is kept so that OnDestroy can stop the task before SetUp, reached through the
    // captured this, runs on a destroyed object.
    delayTask = StartCoroutine(Corvane::Zandrel::TimeService::CreateScheduledFramAction([this] { SetUp(); }, 1));
}

void CanvasPrinter::SetUp()
{
    delayTask = {};
    scrollRect = gameObject().GetComponent<Engine::ScrollRect>();
    if (!scrollRect || !scrollRect->content) {
        Engine::Debug::LogError("CanvasPrinter needs a scroll view with a content", this);
        return;
    }
    content = scrollRect->content;
    if (data) {
        content->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, data->width);
        content->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, data->height);
    }
    sectionList.clear();
    newSectionList.clear();
    tempList.clear();
    widgetList.clear();
    widgetDictionary.clear();
    viewPool.clear();
    dirtyFlag = true;
    initialized = true;
    // Taken after the resizing above, since OnEnable returns the content to this position.
    startContentPosition = content->anchoredPosition();
    if (data && data->backGroundInfo && !data->backGroundInfo->template_.empty()) {
        const auto& info = *data->backGroundInfo;
        background = CreateView(info.template_);
        if (background) {
            background->transform().SetParent(content.Get(), false);
            background->transform().SetAsFirstSibling();
            if (auto* rect = dynamic_cast<Engine::RectTransform*>(&background->transform())) {
                rect->SetAnchoredPosition(info.anchoredPosition);
                rect->SetSizeDelta(info.sizeDelta);
            }
        }
    }
    scrollSubscription = scrollRect->onValueChanged.Subscribe([this](Engine::Vector2 v) { OnScrollRectChanged(v); });
}

void CanvasPrinter::OnEnable()
{
    if (!initialized || !content) return;
    dirtyFlag = true;
    content->SetAnchoredPosition(startContentPosition);
}

void CanvasPrinter::LateUpdate()
{
    if (!dirtyFlag || !initialized) return;
    // Cleared before the call, so that a request made during Refresh, for example by an
    // ObjectCreated handler, survives to the next LateUpdate.
    dirtyFlag = false;
    Refresh();
}

void CanvasPrinter::Refresh()
{
    if (!data || !content || !scrollRect) return;
    // 1. The visible part of the map.
    viewRect = VisibleMapRect();

    // 2. The sections it touches.
    newSectionList.clear();
    const int32_t columns = data->horizontalSectionCount;
    // Only full rows count: 7 sections in 2 columns give 3 rows, and the seventh section is not
    // reached.
    const int32_t rows = columns > 0 ? static_cast<int32_t>(data->sectionList.size()) / columns : 0;
    if (rows > 0 && data->sectionWidth > 0.0f && data->sectionHeight > 0.0f) {
        // Maps a coordinate to a row or column and clamps it to the grid, so scrolling beyond an
        // edge still yields the border cells. With 8 rows of height 500, a view from 1600 to 2600
        // covers rows 3 to 5.
        auto cell = [](float v, float size, int32_t count) {
            return std::clamp(static_cast<int32_t>(v / size), 0, count - 1);
        };
        const int32_t firstRow = cell(viewRect.yMin(), data->sectionHeight, rows);
        const int32_t lastRow = cell(viewRect.yMax(), data->sectionHeight, rows);
        const int32_t firstColumn = cell(viewRect.xMin(), data->sectionWidth, columns);
        const int32_t lastColumn = cell(viewRect.xMax(), data->sectionWidth, columns);
        for (int32_t r = firstRow; r <= lastRow; ++r)
            for (int32_t c = firstColumn; c <= lastColumn; ++c)
                newSectionList.push_back(&data->sectionList[static_cast<size_t>(c + r * columns)]);
    }

    // 3. Nothing changed.
    if (newSectionList == sectionList) return;

    auto contains = [](const std::vector<const CanvasData::Section*>& list, const CanvasData::Section* s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    };
    // 4. Sections that came into view.
    for (const CanvasData::Section* section : newSectionList) {
        if (contains(sectionList, section)) continue;
        Trace(fmt::format("Add section: {0}", section - data->sectionList.data()));
        for (const auto& node : section->children) {
            std::shared_ptr<Widget> widget;
            if (auto it = widgetDictionary.find(node.get()); it != widgetDictionary.end()) {
                widget = it->second;
                Trace(fmt::format("Widget is already created. {0}", widget->ToString()));
            } else {
                widget = CreateWidget(node);
            }
            // The count is the number of sections in view that list the node. Additions run before
            // removals, so a node lying in both a leaving and an entering section goes from 1 to 2
            // and back to 1, and keeps its widget instead of being released and built again.
            if (widget) ++widget->referencedCount;
        }
    }
    // 5. Sections that left the view.
    for (const CanvasData::Section* section : sectionList) {
        if (contains(newSectionList, section)) continue;
        Trace(fmt::format("Remove section: {0}", section - data->sectionList.data()));
        for (const auto& node : section->children) {
            auto it = widgetDictionary.find(node.get());
            if (it == widgetDictionary.end()) continue;
            // A copy, not a reference: ReleaseWidget erases the dictionary entry and still needs
            // the widget afterwards for the ObjectDestroyed event.
            std::shared_ptr<Widget> widget = it->second;
            if (--widget->referencedCount == 0) ReleaseWidget(widget);
        }
    }
    // 6. Drawing order: low-depth nodes first, then by index; place 0 is the background's.
    std::stable_sort(widgetList.begin(), widgetList.end(), [](const auto& a, const auto& b) {
        // A low-depth node with index 9 thus comes before an ordinary one with index 2.
        if (a->node->lowDepth != b->node->lowDepth) return a->node->lowDepth;
        return a->node->index < b->node->index;
    });
    for (size_t i = 0; i < widgetList.size(); ++i)
        if (widgetList[i]->transform) widgetList[i]->transform->SetSiblingIndex(static_cast<int32_t>(i + 1));
    // 7.
    std::swap(sectionList, newSectionList);
}

Engine::Rect CanvasPrinter::VisibleMapRect() const
{
    // The viewport's corners in the content's space, measured from the content's top-left corner
    // with y growing down the map, as the nodes and sections are laid out.
    std::array<Engine::Vector3, 4> corners;
    scrollRect->viewRect().GetWorldCorners(corners);
    Engine::Vector2 low(Engine::Mathf::Infinity, Engine::Mathf::Infinity);
    Engine::Vector2 high(-Engine::Mathf::Infinity, -Engine::Mathf::Infinity);
    for (const Engine::Vector3& corner : corners) {
        const Engine::Vector3 local = content->InverseTransformPoint(corner);
        low = Engine::Vector2(std::min(low.x, local.x), std::min(low.y, local.y));
        high = Engine::Vector2(std::max(high.x, local.x), std::max(high.y, local.y));
    }
    // Measuring from the content's own edges makes the result independent of its pivot. With xMin
    // -540 and yMax 0, and corners spanning x -540 to 540 and y -2600 to -1600, the result starts
    // at (0, 1600) and measures 1080 by 1000.
    const Engine::Rect bounds = content->rect();
    return Engine::Rect(low.x - bounds.xMin(), bounds.yMax() - high.y, high.x - low.x, high.y - low.y);
}

Engine::Ref<Engine::GameObject> CanvasPrinter::CreateView(const std::string& templatePath)
{
    auto& queue = viewPool[templatePath];
    while (!queue.empty()) {
        Engine::Ref<Engine::GameObject> view = queue.front();
        queue.pop_front();
        // A pooled view may have been destroyed in the meantime; its reference is then empty and
        // is dropped.
        if (!view) continue;
        view->SetActive(true);
        return view;
    }
    Engine::Ref<Engine::GameObject> prefab = Engine::Resources::LoadPrefab(templatePath);
    if (!prefab) {
        Engine::Debug::LogError(fmt::format("CanvasPrinter: no template {0}", templatePath), this);
        return {};
    }
    Engine::Ref<Engine::GameObject> view =
        Engine::Object::Instantiate(prefab, Engine::Ref<Engine::Transform>(content.Get()));
    if (view && !view->activeSelf()) view->SetActive(true);
    return view;
}

void CanvasPrinter::DestroyView(const std::string& templatePath, const Engine::Ref<Engine::GameObject>& view)
{
    if (!view) return;
    // The key must be the template the view was made from, as CreateView hands the view out again
    // for that path.
    viewPool[templatePath].push_back(view);
    view->SetActive(false);
}

std::shared_ptr<CanvasPrinter::Widget> CanvasPrinter::CreateWidget(const std::shared_ptr<CanvasData::Node>& node)
{
    Engine::Ref<Engine::GameObject> view = CreateView(node->template_);
    if (!view) return nullptr;
    // A pooled view still carries the placement of its previous node, so position, size and
    // rotation are set again below for each new widget.
    view->transform().SetParent(content.Get(), false);
    auto widget = std::make_shared<Widget>();
    widget->node = node;
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(&view->transform())) {
        rect->SetAnchoredPosition(node->anchoredPosition);
        rect->SetSizeDelta(node->sizeDelta);
        widget->transform = Engine::Ref<Engine::RectTransform>(rect);
    }
    view->transform().SetLocalRotation(node->localRotation);
    Trace(fmt::format("CreateWidget {0}", widget->ToString()));
    widgetDictionary[node.get()] = widget;
    widgetList.push_back(widget);
    // Raised once the widget is registered, but before Refresh counts the reference and sets the
    // sibling order, so a handler cannot rely on the view's final place among its siblings.
    ObjectCreated.Raise(ObjectEventArgs{node, view});
    return widget;
}

void CanvasPrinter::ReleaseWidget(const std::shared_ptr<Widget>& widget)
{
    Trace(fmt::format("DestroyWidget {0}", widget->ToString()));
    Engine::Ref<Engine::GameObject> view =
        widget->transform ? Engine::Ref<Engine::GameObject>(&widget->transform->gameObject()) : nullptr;
    DestroyView(widget->node->template_, view);
    widgetDictionary.erase(widget->node.get());
    std::erase(widgetList, widget);
    // By now the view is inactive and back in the pool, but not destroyed, so a handler can still
    // reach it.
    ObjectDestroyed.Raise(ObjectEventArgs{widget->node, view});
}

void CanvasPrinter::OnDestroy()
{
    if (delayTask) StopCoroutine(delayTask);
    delayTask = {};
    // Live views join the pool first, so that the loop over viewPool destroys used and spare ones
    // alike. ObjectDestroyed is not raised on this path.
    for (const auto& widget : widgetList)
        if (widget->transform)
            DestroyView(widget->node->template_, Engine::Ref<Engine::GameObject>(&widget->transform->gameObject()));
    widgetList.clear();
    widgetDictionary.clear();
    for (auto& [path, queue] : viewPool)
        for (const auto& view : queue)
            if (view) Engine::Object::Destroy(view);
    viewPool.clear();
    scrollSubscription = {};
}

ZANDREL_REFLECT(CanvasPrinter, Engine::MonoBehaviour)
{
    // The map itself is not registered here; it comes from dataPath in Awake or from code that
    // assigns data.
    setting("dataPath", &CanvasPrinter::dataPath);
    setting("enableDebug", &CanvasPrinter::enableDebug);
    setting("centerFocus", &CanvasPrinter::centerFocus);
}

ZANDREL_REFLECT(CanvasScanner, Engine::MonoBehaviour)
{
    setting("sectionWidth", &CanvasScanner::sectionWidth);
    setting("sectionHeight", &CanvasScanner::sectionHeight);
    setting("lineTemplate", &CanvasScanner::lineTemplate);
    setting("backGroundTemplate", &CanvasScanner::backGroundTemplate);
    setting("showLine", &CanvasScanner::showLine);
    setting("showName", &CanvasScanner::showName);
}
