/*
 * Ties a level's stage map to its models: a node template writes its order and line flag as JSON,
 * and the controller turns that text back into records to look up a stage when a view appears.
 * Start loads the records before it listens to the canvas printer, because the creation handler
 * finds nodes by their exact metadata text. The scroll target takes another path and reads the
 * canvas data directly, so it depends neither on those records nor on views that exist.
 */
#include "meta/levelmap/SubLevelMapCanvas.h"

#include "client/models/LevelItemModels.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/reflection/Type.h"
#include "meta/levelmap/LevelViewModel.h"
#include "meta/levelmap/MapNodeBinding.h"
#include "meta/menu/InstanceManager.h"

ZANDREL_REFLECT(Corvane::Zandrel::SubLevelMapNodeMetadata, Engine::MonoBehaviour)
{
    using C = Corvane::Zandrel::SubLevelMapNodeMetadata;
    setting("requireID", &C::requireID);
    setting("isLine", &C::isLine);
}
ZANDREL_REFLECT(Corvane::Zandrel::SubLevelMapCanvasController, Engine::MonoBehaviour)
{
    using C = Corvane::Zandrel::SubLevelMapCanvasController;
    setting("canvasPrinter", &C::canvasPrinter);
    setting("levelID", &C::levelID);
    setting("enableDebug", &C::enableDebug);
}
ZANDREL_REFLECT(Corvane::Zandrel::SubLevelMapTargetNode, Engine::MonoBehaviour)
{
    setting("controller", &Corvane::Zandrel::SubLevelMapTargetNode::controller);
}

CORVANE_ALLOWED_TYPE(Corvane::Zandrel::SubLevelMapNodeMetadata::Metadata, "Zandrel.SubLevelMapNodeMetadata.Metadata");

namespace Corvane::Zandrel {

// A missing key falls back, so {"requireID": 4} reads as stage 4 and not a line; a key of the
// wrong type makes value() throw, as text that is no object does.
void from_json(const nlohmann::json& j, SubLevelMapNodeMetadata::Metadata& m)
{
    if (!j.is_object()) throw std::invalid_argument("node metadata is not an object");
    m.requireID = j.value("requireID", 0);
    m.isLine = j.value("isLine", false);
}

std::string SubLevelMapNodeMetadata::GetJson() const
{
    return JsonExtension::ToJsonWithTypeName(std::make_shared<Metadata>(Metadata{requireID, isLine}));
}

// Copies the scene settings only; the copy begins with no records and no subscriptions of its own
// until its Start runs.
SubLevelMapCanvasController::SubLevelMapCanvasController(const SubLevelMapCanvasController& other)
    : Cloneable(other), canvasPrinter(other.canvasPrinter), levelID(other.levelID), enableDebug(other.enableDebug)
{
}

// The registry's view model wins when it is set; the scene instance is the fallback.
Engine::Ref<LevelViewModel> SubLevelMapCanvasController::LevelMap()
{
    if (auto registry = InstanceManager::Instance())
        if (registry->levelViewModel) return registry->levelViewModel;
    return LevelViewModel::Instance();
}

void SubLevelMapCanvasController::Start()
{
    MetadataDictionary = MapNodeBinding::LoadDictionary<SubLevelMapNodeMetadata::Metadata>(
        canvasPrinter ? canvasPrinter->data.get() : nullptr, "SubLevelMapCanvasController");
    if (!canvasPrinter) return;
    created = canvasPrinter->ObjectCreated.Subscribe([this](const auto& args) { OnObjectCreated(args); });
    destroyed = canvasPrinter->ObjectDestroyed.Subscribe([this](const auto& args) { OnObjectDestroyed(args); });
}

void SubLevelMapCanvasController::OnDestroy()
{
    // Both handlers capture this, so the subscriptions must end before the controller does.
    created.Reset();
    destroyed.Reset();
}

void SubLevelMapCanvasController::OnObjectCreated(const CanvasPrinter::ObjectEventArgs& args)
{
    if (!args.node || args.node->metadata.empty()) return;
    const auto found = MetadataDictionary.find(args.node->metadata);
    if (found == MetadataDictionary.end() || !found->second) return;
    if (!args.instance || !args.instance->GetComponent<DataBinding::IDataContext>()) return;
    const auto map = LevelMap();
    const auto model = map ? map->GetSubLevelNodeModel(levelID, found->second->requireID) : nullptr;
    // A null model is passed on too, so a view is not left with the source of an earlier node.
    MapNodeBinding::SetSource(args.instance, model);
    // Stage nodes are named after their order, lines after the stage they lead to.
    const std::string order = std::to_string(found->second->requireID);
    // A requireID of 3 names a stage view "3" and a line view "Line3".
    args.instance->SetName(found->second->isLine ? "Line" + order : order);
    if (enableDebug) Engine::Debug::Log("SubLevelMapCanvasController: bound node " + args.node->metadata);
}

void SubLevelMapCanvasController::OnObjectDestroyed(const CanvasPrinter::ObjectEventArgs& args)
{
    MapNodeBinding::SetSource(args.instance, Engine::Value());
    if (enableDebug) Engine::Debug::Log("SubLevelMapCanvasController: a node view was destroyed");
}

Engine::Vector3 SubLevelMapCanvasController::TargetPosition() const
{
    const auto map = LevelMap();
    const int32_t order = map ? map->GetMapScrollSubLevelOrder(levelID) : 0;
    const CanvasData* data = canvasPrinter ? canvasPrinter->data.get() : nullptr;
    if (!data || data->nodeList.empty()) return Engine::Vector3();
    for (const auto& node : data->nodeList) {
        if (!node) continue;
        const auto record = MapNodeBinding::ReadPlain<SubLevelMapNodeMetadata::Metadata>(node->metadata);
        // Lines carry the order of the stage they lead to, so without the isLine test a line
        // earlier in the list could become the target.
        if (record && !record->isLine && record->requireID == order)
            return Engine::Vector3(node->anchoredPosition.x, node->anchoredPosition.y, 0.0f);
    }
    const auto& last = data->nodeList.back();
    return last ? Engine::Vector3(last->anchoredPosition.x, last->anchoredPosition.y, 0.0f) : Engine::Vector3();
}

Engine::Vector3 SubLevelMapTargetNode::GetTargetPosition()
{
    return controller ? controller->TargetPosition() : Engine::Vector3();
}

} // namespace Corvane::Zandrel
