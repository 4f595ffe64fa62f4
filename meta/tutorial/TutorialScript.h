#pragma once
// The tutorial script as data: Resources "UI/Tutorial/TutorialScript.json", read into the
// director's tutorialStateConfig.
//
//   {"stages": [{"guideStage": "FirstGame", "guideStepList": [
//       {"guideStep": "EnterHomeMenu", "tutorialType": "Text", "messageDescs": ["Tutorial_Welcome"],
//        "messageNode": "DialoguePanel"}, ...]}]}
//
// Every step member is optional and has the record's default. Enums go by member name. The scene
// objects a step names (messageNode, hintObject) are paths below the overlay object ("DialoguePanel",
// "Hints/Finger"); hintObject must carry a TutorialHintConfig. Anything else is an error naming the
// file and the JSON pointer: malformed JSON, an unknown member, a value of the wrong form, an
// unknown enum name, a path that leads nowhere.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "meta/tutorial/TutorialGuideStage.h"

namespace Engine {
class Transform;
}

namespace Corvane::Zandrel {

namespace TutorialScript {

// The shipped script's resource path.
inline constexpr const char* ResourcePath = "UI/Tutorial/TutorialScript";

// Reads a script; on failure answers nothing and sets error. overlay may be null when the script
// names no scene object.
std::optional<std::vector<TutorialGuideStage>> Read(std::string_view text, std::string_view file,
                                                    const Engine::Transform* overlay, std::string& error);

} // namespace TutorialScript

} // namespace Corvane::Zandrel
