#pragma once
// NpcDialogueControl: a figure that says a random line now and then. Every frame the timer gains
// the frame's game time; once it passes changeDialogueDuration the next line comes: a new wait
// drawn from changeDialogueRange (seconds, both bounds included), the animator's trigger "Show",
// and the text of a random key of tranlationIDs (all draws from Engine::Random). With enableCheck,
// a text written by someone else restarts the wait. Enabling it brings the first line after 0.1 s.
// Without keys the figure keeps its text and fires no trigger.
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
class Text;
} // namespace Engine

class NpcDialogueControl : public Engine::Cloneable<NpcDialogueControl, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(NpcDialogueControl)
    static constexpr float FirstLineDelay = 0.1f;

    NpcDialogueControl() = default;
    NpcDialogueControl(const NpcDialogueControl& other);
    ~NpcDialogueControl() override;

    std::vector<std::string> tranlationIDs;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Text> textComponent;
    Engine::Vector2 changeDialogueRange;
    bool enableCheck = false;
    float changeDialogueDuration = 0.0f;
    float timer = 0.0f;
    std::string lastText;

    // Shows the next random line at once.
    void ResetDialogue();

protected:
    void OnEnable() override;
    void Update() override;
};
