/*
 * Drives one tutorial message through a chain of timed steps. EnableSpeakTutorial(true) leads to
 * DelaySpeak, AnimDo_SpeakTrigger, DelayShowMessage and AnimDo_ShowMessage;
 * EnableSpeakTutorial(false) leads to DelayDoComplateMoveOutTask and AnimDo_SpeakerOutComplate.
 * The steps share three coroutine handles and one typing tween, which are stopped before a new run
 * so that an old timer cannot act on a new message. The text must be given with SetDialogueMessage
 * before AnimDo_ShowMessage reads it.
 */
#include "meta/tutorial/TutorialCombineAnimator.h"

#include "databinding/RelayCommand.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/tutorial/GameTutorialManager.h"

ZANDREL_REFLECT(Corvane::Zandrel::TutorialCombineAnimator, Engine::MonoBehaviour)
{
    using C = Corvane::Zandrel::TutorialCombineAnimator;
    setting("speakerAnimator", &C::speakerAnimator);
    setting("dialogueAnimator", &C::dialogueAnimator);
    setting("dialogueText", &C::dialogueText);
    setting("useDialogueTyper", &C::useDialogueTyper);
    setting("continueButtonNode", &C::continueButtonNode);
    setting("speakerMoveInTime", &C::speakerMoveInTime);
    setting("delayShowDialogueTextTime", &C::delayShowDialogueTextTime);
    setting("speakerMoveOutTime", &C::speakerMoveOutTime);
    // The three AnimDo_ steps are registered by name, so a rename has to keep these strings in
    // step with whatever looks them up.
    method("AnimDo_SpeakTrigger", &C::AnimDo_SpeakTrigger);
    method("AnimDo_ShowMessage", &C::AnimDo_ShowMessage);
    method("AnimDo_SpeakerOutComplate", &C::AnimDo_SpeakerOutComplate);
}

namespace Corvane::Zandrel {

namespace {

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. "é" is the
// bytes C3 A9: C3 counts, A9 does not, so the result is 1. An empty text gives 0.
size_t CodePoints(const std::string& text)
{
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

} // namespace

// Takes over the settings alone. The message, the pending action, the coroutines, the tween and
// the subscription start empty, so a clone never shares a run in progress with its source.
TutorialCombineAnimator::TutorialCombineAnimator(const TutorialCombineAnimator& other)
    : Cloneable(other), speakerAnimator(other.speakerAnimator), dialogueAnimator(other.dialogueAnimator),
      dialogueText(other.dialogueText), useDialogueTyper(other.useDialogueTyper),
      continueButtonNode(other.continueButtonNode), speakerMoveInTime(other.speakerMoveInTime),
      delayShowDialogueTextTime(other.delayShowDialogueTextTime), speakerMoveOutTime(other.speakerMoveOutTime)
{
}

TutorialCombineAnimator::~TutorialCombineAnimator()
{
    typer.Kill();
}

void TutorialCombineAnimator::Trace(const char* line) const
{
    const auto director = GameTutorialManager::Instance();
    if (director && director->enableDebug) Engine::Debug::Log(line, this);
}

// Also empties the handle, so stopping twice, or stopping a routine that never started, does
// nothing.
void TutorialCombineAnimator::StopRoutine(Engine::Coroutine& routine)
{
    if (routine.IsRunning()) StopCoroutine(routine);
    routine = {};
}

void TutorialCombineAnimator::EnableSpeakTutorial(bool state)
{
    Trace(state ? "=======1 EnableSpeakTutorial" : "!!!!!!!1 DisAbleEnableSpeakTutorial");
    if (speakerAnimator) speakerAnimator->SetBool("Open", state);
    if (dialogueAnimator) dialogueAnimator->SetBool("Open", state);
    // Each call starts a new run: ComplateSpeakAnimation answers false again until
    // AnimDo_SpeakerOutComplate, and typing left from the last message ends here.
    complateSpeakAnim = false;
    typer.Kill();
    // Hides the previous text while the speaker moves; AnimDo_ShowMessage turns the node on again.
    if (dialogueText && dialogueText->gameObject().activeSelf()) dialogueText->gameObject().SetActive(false);
    if (state) {
        // A speaker already standing in its "Opened" state needs no move-in wait. With the default
        // times a new message starts after 0.3 + 0.2 = 0.5 s, or after 0.2 s when already open.
        // Without a speakerAnimator the full wait applies.
        const bool opened = speakerAnimator && !speakerAnimator->IsInTransition(0) &&
                            speakerAnimator->GetCurrentAnimatorStateInfo(0).IsTag("Opened");
        if (!opened) {
            StopRoutine(speakRoutine);
            if (gameObject().activeInHierarchy()) speakRoutine = StartCoroutine(DelaySpeak());
        } else {
            AnimDo_SpeakTrigger();
        }
        // A move-out still pending from an earlier close would otherwise run ComplateAnimAction
        // while the panel is speaking again.
        StopRoutine(moveOutRoutine);
    } else if (gameObject().activeInHierarchy()) {
        // Both speaking timers have to end first, or a late one would bring the text back in a
        // closing panel.
        StopRoutine(speakRoutine);
        StopRoutine(showMessageRoutine);
        StopRoutine(moveOutRoutine);
        moveOutRoutine = StartCoroutine(DelayDoComplateMoveOutTask());
    } else {
        // An inactive object cannot run the move-out coroutine, so completion is reported at once
        // and the waiting action is not lost.
        AnimDo_SpeakerOutComplate();
    }
    continueSubscription.Reset();
    if (continueButtonNode) {
        // Removes every listener of the button, including those added elsewhere, so repeated calls
        // leave a single OnContinue.
        continueButtonNode->onClick.Clear();
        if (state) continueSubscription = continueButtonNode->onClick.Subscribe([this] { OnContinue(); });
    }
    // Presses are ignored until AnimDo_ShowMessage, or the end of its typing, sets this again.
    continueAvailable = false;
}

Engine::Routine TutorialCombineAnimator::DelaySpeak()
{
    Trace("=======2 DelaySpeak");
    co_yield Engine::WaitForSecondsRealtime(speakerMoveInTime);
    AnimDo_SpeakTrigger();
}

void TutorialCombineAnimator::AnimDo_SpeakTrigger()
{
    // 0 picks "Speak1", any other value "Speak2".
    const int32_t pick = Engine::Random::Range(0, 2);
    if (speakerAnimator) speakerAnimator->SetTrigger(pick == 0 ? "Speak1" : "Speak2");
    if (dialogueAnimator) dialogueAnimator->SetTrigger("Speak");
    Trace("=======3 AnimDo_SpeakTrigger");
    // Triggering again restarts the text delay instead of letting two timers show the message.
    StopRoutine(showMessageRoutine);
    if (gameObject().activeInHierarchy()) showMessageRoutine = StartCoroutine(DelayShowMessage());
}

Engine::Routine TutorialCombineAnimator::DelayShowMessage()
{
    Trace("=======4 DelayShowMessage");
    co_yield Engine::WaitForSecondsRealtime(delayShowDialogueTextTime);
    AnimDo_ShowMessage();
}

void TutorialCombineAnimator::AnimDo_ShowMessage()
{
    if (dialogueText && !dialogueText->gameObject().activeSelf()) dialogueText->gameObject().SetActive(true);
    typer.Kill();
    if (useDialogueTyper && dialogueText) {
        dialogueText->SetText("");
        dialogueText->SetSupportRichText(true);
        // The length sets the duration, so the pace stays constant: 40 characters take 40 / 20 = 2
        // s.
        const float seconds = static_cast<float>(CodePoints(message)) / TyperCharactersPerSecond;
        Engine::Ref<Engine::Text> text = dialogueText;
        // Unscaled time keeps the typing going while a step holds the time scale at 0. The
        // callbacks test their Refs because the text or this panel may be gone by the time they
        // run.
        typer = Engine::Tween::Text(message, seconds,
                                    [text](const std::string& shown) {
                                        if (text) text->SetText(shown);
                                    })
                    .SetIgnoreTimeScale()
                    .SetOwner(*this)
                    .OnComplete([self = Engine::Ref<TutorialCombineAnimator>(this)] {
                        if (self) self->continueAvailable = true;
                    });
    } else {
        if (dialogueText) dialogueText->SetText(message);
        continueAvailable = true;
    }
    Trace("=======5 AnimDo_ShowMessage");
}

Engine::Routine TutorialCombineAnimator::DelayDoComplateMoveOutTask()
{
    Trace("!!!!!!!2 DelayDoComplateMoveOutTask");
    co_yield Engine::WaitForSecondsRealtime(speakerMoveOutTime);
    AnimDo_SpeakerOutComplate();
}

void TutorialCombineAnimator::AnimDo_SpeakerOutComplate()
{
    complateSpeakAnim = true;
    if (ComplateAnimAction) {
        // The action is moved out and the member cleared before the call, so the action may set a
        // new ComplateAnimAction without having it erased afterwards.
        auto action = std::move(ComplateAnimAction);
        ComplateAnimAction = nullptr;
        action(gameObject());
    }
    Trace("!!!!!!!3 AnimDo_SpeakerOutComplate");
}

void TutorialCombineAnimator::OnContinue()
{
    // A press during typing is dropped; it does not complete the text early.
    if (!continueAvailable) return;
    const auto director = GameTutorialManager::Instance();
    if (director && director->NextCommand()) director->NextCommand()->Execute();
}

void TutorialCombineAnimator::OnEnable()
{
    if (continueButtonNode && !continueButtonNode->gameObject().activeSelf())
        continueButtonNode->gameObject().SetActive(true);
}

void TutorialCombineAnimator::OnDisable()
{
    if (continueButtonNode && continueButtonNode->gameObject().activeSelf())
        continueButtonNode->gameObject().SetActive(false);
}

} // namespace Corvane::Zandrel
