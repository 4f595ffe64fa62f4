#pragma once
// A level's drawn map of its stages. The map's CanvasPrinter creates node views as they scroll into
// view; SubLevelMapCanvasController gives each view the sub-level model its node's metadata names
// (by order within the level; line nodes show the stage they lead to) and clears it when the view
// goes back to the pool. Nodes without metadata (decorations) are left alone.
// SubLevelMapTargetNode tells the map's scroll assist where the stage to play is.
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/util/JsonExtension.h"
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "ui/widgets/CanvasPrinter.h"
#include "ui/widgets/NodeMetadata.h"
#include "ui/widgets/UIScrollRectAssist.h"

namespace Corvane::Zandrel {

class LevelViewModel;

// The edit-time description of a node template.
class SubLevelMapNodeMetadata : public Engine::Cloneable<SubLevelMapNodeMetadata, Engine::MonoBehaviour>,
                                public INodeMetadata,
                                public ILineObject {
public:
    ZANDREL_OBJECT(SubLevelMapNodeMetadata)
    // The text a node keeps: {"requireID": <stage order>, "isLine": <bool>}.
    struct Metadata {
        int32_t requireID = 0;
        bool isLine = false;

        friend void to_json(nlohmann::json& j, const Metadata& m)
        {
            j = nlohmann::json{{"requireID", m.requireID}, {"isLine", m.isLine}};
        }
        friend void from_json(const nlohmann::json& j, Metadata& m);
    };

    int32_t requireID = 0;
    bool isLine = false;

    bool IsLine() const override { return isLine; }
    std::string GetJson() const override;
};

class SubLevelMapCanvasController : public Engine::Cloneable<SubLevelMapCanvasController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(SubLevelMapCanvasController)
    SubLevelMapCanvasController() = default;
    SubLevelMapCanvasController(const SubLevelMapCanvasController& other);

    Engine::Ref<CanvasPrinter> canvasPrinter;
    int32_t levelID = 0;
    bool enableDebug = false;
    // Each distinct metadata text of the map with its record (null: the text does not read).
    std::map<std::string, std::shared_ptr<SubLevelMapNodeMetadata::Metadata>> MetadataDictionary;

    // The canvas point of the node of the stage the map should show (see SubLevelMapTargetNode).
    Engine::Vector3 TargetPosition() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnObjectCreated(const CanvasPrinter::ObjectEventArgs& args);
    void OnObjectDestroyed(const CanvasPrinter::ObjectEventArgs& args);
    static Engine::Ref<LevelViewModel> LevelMap();

    Engine::Subscription created, destroyed;
};

class SubLevelMapTargetNode : public Engine::Cloneable<SubLevelMapTargetNode, Engine::MonoBehaviour>,
                              public IUIScrollRectAssistTarget {
public:
    ZANDREL_OBJECT(SubLevelMapTargetNode)
    Engine::Ref<SubLevelMapCanvasController> controller;

    // The anchored position of the first stage node (not a line) of the wanted order; the last
    // node's when none matches; the origin for an empty map.
    Engine::Vector3 GetTargetPosition() override;
};

} // namespace Corvane::Zandrel

CORVANE_JSON_POLYMORPHIC(Corvane::Zandrel::SubLevelMapNodeMetadata::Metadata);
