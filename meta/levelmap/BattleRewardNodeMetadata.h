#pragma once
// The edit-time description of a node of a score-reward map: a reward node or a level node, and
// whether it is a connecting line. Its metadata text is {"nodeType", "requireID", "isLine"}.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/reflection/Enum.h"
#include "ui/widgets/NodeMetadata.h"

namespace Corvane::Zandrel {

class BattleRewardNodeMetadata : public Engine::Cloneable<BattleRewardNodeMetadata, Engine::MonoBehaviour>,
                                 public INodeMetadata,
                                 public ILineObject {
public:
    ZANDREL_OBJECT(BattleRewardNodeMetadata)
    ZANDREL_NESTED_ENUM(NodeType, int32_t, (BattleReward, 0)(LevelNode, 1))
    struct Metadata {
        NodeType nodeType = NodeType::BattleReward;
        int32_t requireID = 0;
        bool isLine = false;
        friend void to_json(nlohmann::json& j, const Metadata& m);
        friend void from_json(const nlohmann::json& j, Metadata& m);
    };

    NodeType nodeType = NodeType::BattleReward;
    int32_t requireID = 0;
    bool isLine = false;

    bool IsLine() const override { return isLine; }
    std::string GetJson() const override;
};

} // namespace Corvane::Zandrel
