#pragma once
// CanvasPrinter: shows a CanvasData map in the scroll view of its object, creating only the
// widgets of the sections that intersect the visible area. When the visible set of sections
// changes (checked in LateUpdate after a scroll or Rebuild), the nodes of new sections get their
// widget (one per node, counted once per visible section that lists it) and widgets that no
// visible section needs any more are released into per-template pools (oldest free first on
// reuse). ObjectCreated is raised after a widget is placed, ObjectDestroyed after it went back to
// its pool. The set-up runs one frame after Start; every later enabling puts the content back at
// its set-up position and refreshes.
// View rectangle in map units: the viewport as it lies over the content, measured from the
// content's top-left corner with y growing down the map (the nodes' anchored positions hang from
// that corner, y negative downwards). So the engine's scroll convention holds: moving the content
// up (positive y) shows the lower part of the map, whatever the content's pivot; centerFocus is
// kept as a setting only. Rows are yMin / yMax over sectionHeight, columns xMin / xMax over
// sectionWidth, truncated and clamped to the grid.
// A prefab names its map by `dataPath` (a CanvasData resource), read when the printer wakes and has
// no data yet.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "ui/widgets/CanvasData.h"

namespace Engine {
class RectTransform;
class ScrollRect;
} // namespace Engine

class CanvasPrinter : public Engine::Cloneable<CanvasPrinter, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(CanvasPrinter)
    struct ObjectEventArgs {
        std::shared_ptr<CanvasData::Node> node;
        Engine::Ref<Engine::GameObject> instance;
    };
    using ObjectDelegate = Engine::Event<const ObjectEventArgs&>;

    struct Widget {
        std::shared_ptr<CanvasData::Node> node;
        Engine::Ref<Engine::RectTransform> transform;
        int32_t referencedCount = 0;
        std::string ToString() const;
    };

    CanvasPrinter() = default;
    CanvasPrinter(const CanvasPrinter& other);

    std::shared_ptr<CanvasData> data;
    std::string dataPath;
    bool enableDebug = false;
    bool centerFocus = false;

    ObjectDelegate ObjectCreated;
    ObjectDelegate ObjectDestroyed;

    Engine::Ref<Engine::RectTransform> content;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Rect viewRect;
    bool dirtyFlag = false;
    std::vector<const CanvasData::Section*> sectionList;
    std::vector<const CanvasData::Section*> newSectionList;
    std::vector<const CanvasData::Section*> tempList;
    std::vector<std::shared_ptr<Widget>> widgetList;
    std::map<const CanvasData::Node*, std::shared_ptr<Widget>> widgetDictionary;
    std::map<std::string, std::deque<Engine::Ref<Engine::GameObject>>> viewPool;
    bool initialized = false;
    Engine::Vector2 startContentPosition;
    Engine::Coroutine delayTask;

    void Rebuild() { dirtyFlag = true; }
    void OnScrollRectChanged(Engine::Vector2) { dirtyFlag = true; }
    // The background object, when there is one.
    const Engine::Ref<Engine::GameObject>& Background() const { return background; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void SetUp();
    void Refresh();
    Engine::Rect VisibleMapRect() const;
    Engine::Ref<Engine::GameObject> CreateView(const std::string& templatePath);
    void DestroyView(const std::string& templatePath, const Engine::Ref<Engine::GameObject>& view);
    std::shared_ptr<Widget> CreateWidget(const std::shared_ptr<CanvasData::Node>& node);
    void ReleaseWidget(const std::shared_ptr<Widget>& widget);
    void Trace(const std::string& line) const;

    Engine::Ref<Engine::GameObject> background;
    Engine::Subscription scrollSubscription;
};

// The editor-side builder of CanvasData; it keeps its settings only and does nothing at run time.
class CanvasScanner : public Engine::Cloneable<CanvasScanner, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(CanvasScanner)
    std::shared_ptr<CanvasData> data;
    float sectionWidth = 0.0f;
    float sectionHeight = 0.0f;
    Engine::Ref<Engine::GameObject> lineTemplate;
    Engine::Ref<Engine::GameObject> backGroundTemplate;
    bool showLine = false;
    bool showName = false;
};
