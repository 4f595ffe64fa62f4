#pragma once
// TutorialCombineAnimator: the speaker and dialogue panel of tutorial messages. Told to speak, it
// opens both animators, waits for the speaker to have moved in, triggers a speak animation and,
// after a short delay, shows the message (typed at 20 characters a second on unscaled time when
// useDialogueTyper is set). Its continue button runs the director's NextCommand only once the
// message is fully shown. Told to stop, it closes the animators and, once the speaker has moved out,
// runs the one-shot ComplateAnimAction. All waits count real time.
#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/motion/Tween.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Text;
} // namespace Engine

namespace Corvane::Zandrel {

class TutorialCombineAnimator : public Engine::Cloneable<TutorialCombineAnimator, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(TutorialCombineAnimator)
    // Characters typed per second.
    static constexpr float TyperCharactersPerSecond = 20.0f;
    TutorialCombineAnimator() = default;
    TutorialCombineAnimator(const TutorialCombineAnimator& other);
    ~TutorialCombineAnimator() override;

    Engine::Ref<Engine::Animator> speakerAnimator;
    Engine::Ref<Engine::Animator> dialogueAnimator;
    Engine::Ref<Engine::Text> dialogueText;
    bool useDialogueTyper = false;
    Engine::Ref<Engine::Button> continueButtonNode;
    float speakerMoveInTime = 0.3f;
    float delayShowDialogueTextTime = 0.2f;
    float speakerMoveOutTime = 0.1f;

    // Run once, with the panel's object, when the speaker has moved out.
    std::function<void(Engine::GameObject&)> ComplateAnimAction;

    void EnableSpeakTutorial(bool state);
    void SetDialogueMessage(std::string text) { message = std::move(text); }
    bool ComplateSpeakAnimation() const { return complateSpeakAnim; }
    bool ContinueAvailable() const { return continueAvailable; }
    const std::string& Message() const { return message; }

    void AnimDo_SpeakTrigger();
    void AnimDo_ShowMessage();
    void AnimDo_SpeakerOutComplate();
    // The continue button's tap.
    void OnContinue();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine DelaySpeak();
    Engine::Routine DelayShowMessage();
    Engine::Routine DelayDoComplateMoveOutTask();
    void Trace(const char* line) const;
    void StopRoutine(Engine::Coroutine& routine);

    std::string message;
    bool complateSpeakAnim = false;
    bool continueAvailable = false;
    Engine::Coroutine moveOutRoutine;
    Engine::Coroutine speakRoutine;
    Engine::Coroutine showMessageRoutine;
    Engine::Tween typer;
    Engine::Subscription continueSubscription;
};

} // namespace Corvane::Zandrel
