#pragma once
// AnimatorController: what an Animator plays, as data. Layers of states (name, tag, length in
// seconds, loop, clip events) joined by transitions (from one state or from any state, parameter
// conditions, exit time, duration in seconds), and the parameters the conditions read.
//
// Built in code (the structs are aggregates) or read from JSON:
//   {
//     "name": "Panel",
//     "parameters": [ {"name": "Open", "type": "Bool", "default": false}, {"name": "Hit", "type": "Trigger"} ],
//     "layers": [ {
//       "name": "Base Layer", "defaultState": "Closed",
//       "states": [ {"name": "Closed", "tag": "Closed", "length": 0.5, "loop": false,
//                    "events": [ {"time": 0.25, "function": "AnimDo_Show", "string": "x"} ]} ],
//       "transitions": [ {"from": "Closed", "to": "Opened", "duration": 0.25, "hasExitTime": false,
//                         "exitTime": 1, "offset": 0, "canTransitionToSelf": true,
//                         "conditions": [ {"parameter": "Open", "mode": "If"} ]} ]
//     } ]
//   }
// A transition without "from" leaves from any state. An event carries at most one argument:
// "string", "int" or "float". Parameter types: Float, Int, Bool, Trigger; condition modes: If,
// IfNot (bools and triggers), Greater, Less (numbers), Equals, NotEqual (ints).
// AnimatorController::Load(path) reads "<path>" through Resources (a missing asset is nullptr;
// a malformed one is nullptr with a logged error); FromJson throws std::invalid_argument.
#include "engine/reflection/Enum.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

ZANDREL_ENUM(AnimatorControllerParameterType, int32_t, (Float, 1)(Int, 3)(Bool, 4)(Trigger, 9))
ZANDREL_ENUM(AnimatorConditionMode, int32_t, (If, 1)(IfNot, 2)(Greater, 3)(Less, 4)(Equals, 6)(NotEqual, 7))
ZANDREL_ENUM(AnimationEventArgument, int32_t, (None, 0)(String, 1)(Int, 2)(Float, 3))

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

// A call by name on the animated object's components when the state's time passes `time`.
struct AnimationEvent {
    float time = 0.0f; // seconds from the state's start
    std::string functionName;
    AnimationEventArgument argument = AnimationEventArgument::None;
    std::string stringParameter;
    int32_t intParameter = 0;
    float floatParameter = 0.0f;
};

struct AnimatorState {
    std::string name;
    std::string tag;
    float length = 1.0f; // seconds of one cycle
    bool loop = false;
    std::vector<AnimationEvent> events;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    std::optional<std::string> from; // nullopt: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;           // normalized time of the source state
    float duration = 0.0f;           // seconds of the cross-fade
    float offset = 0.0f;             // normalized time the destination starts at
    bool canTransitionToSelf = true; // for transitions from any state
};

struct AnimatorControllerLayer {
    std::string name;
    std::string defaultState; // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> transitions;

    // Index of the state of that name, or -1.
    int32_t FindState(std::string_view stateName) const;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    static std::shared_ptr<AnimatorController> FromJson(std::string_view json);
    static std::shared_ptr<AnimatorController> Load(const std::string& path);
    // Throws std::invalid_argument naming the first state, parameter or layer that does not fit.
    void Validate() const;
};

} // namespace Engine
