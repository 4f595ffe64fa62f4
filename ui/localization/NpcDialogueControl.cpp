/*
 * Runs a timer that swaps the figure's line at random intervals. Update adds up game time and
 * calls ResetDialogue once the wait is exceeded, which draws the next wait before it picks a line.
 */
#include "ui/localization/NpcDialogueControl.h"
#include "engine/reflection/Type.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "gamedata/text/Localization.h"

NpcDialogueControl::NpcDialogueControl(const NpcDialogueControl& other) = default;
NpcDialogueControl::~NpcDialogueControl() = default;

void NpcDialogueControl::OnEnable()
{
    changeDialogueDuration = FirstLineDelay;
}

void NpcDialogueControl::Update()
{
    timer += Engine::Time::deltaTime();
    if (changeDialogueDuration < timer) ResetDialogue();
    // A line just written by ResetDialogue also counts as new here, because only this branch
    // updates lastText.
    if (enableCheck && textComponent && textComponent->text() != lastText) {
        lastText = textComponent->text();
        timer = 0.0f;
    }
}

void NpcDialogueControl::ResetDialogue()
{
    // Drawn before the empty check, so a figure without keys waits a full interval again too.
    changeDialogueDuration = Engine::Random::Range(changeDialogueRange.x, changeDialogueRange.y);
    timer = 0.0f;
    // No line to say: the figure keeps its text and stays still.
    if (tranlationIDs.empty()) return;
    if (animator) animator->SetTrigger("Show");
    // The index must stay below size(): with three keys, 0 to 2.
    const auto& key =
        tranlationIDs[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(tranlationIDs.size())))];
    // A key without a text blanks the figure.
    if (textComponent)
        textComponent->SetText(Localization::Instance().Get(std::string_view(key)).value_or(std::string()));
}

ZANDREL_REFLECT(NpcDialogueControl, Engine::MonoBehaviour)
{
    setting("tranlationIDs", &NpcDialogueControl::tranlationIDs);
    setting("animator", &NpcDialogueControl::animator);
    setting("textComponent", &NpcDialogueControl::textComponent);
    setting("enableCheck", &NpcDialogueControl::enableCheck);
    setting("changeDialogueDuration", &NpcDialogueControl::changeDialogueDuration);
}
