/*
 * Turns the tutorial's JSON script into the list of stages and steps the director runs. Read walks
 * the stages and ReadStep the members of each step, while small typed readers check every value
 * before it is stored. The reading is strict: the first unknown member, wrong type or unknown name
 * throws a ScriptError carrying the place in the document. Read turns that into an error text and
 * returns nothing, so a caller gets the whole script or none of it.
 */
#include "meta/tutorial/TutorialScript.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "meta/tutorial/TutorialHintConfig.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <stdexcept>

namespace Corvane::Zandrel::TutorialScript {

namespace {

using Json = nlohmann::json;

// The pointer is the path from the document's root with indices counted from zero, so a message
// reads like "/stages/0/guideStepList/2/delayTime: expected a number".
struct ScriptError : std::runtime_error {
    ScriptError(const std::string& pointer, const std::string& what) : std::runtime_error(pointer + ": " + what) {}
};

// Reads an enum member by its exact name. The parsed value is turned back into its name and
// compared with the text, so a spelling in another case fails even if the parser lets it through.
template <typename E> E ReadEnum(const Json& value, const std::string& pointer)
{
    if (!value.is_string()) throw ScriptError(pointer, "expected a name");
    const auto text = value.get<std::string>();
    const auto parsed = Engine::EnumParse<E>(text);
    // Names only: a number or a combination is no member.
    if (!parsed || !Engine::EnumIsDefined(*parsed) || Engine::EnumName(*parsed) != text)
        throw ScriptError(pointer, "unknown name \"" + text + "\"");
    return *parsed;
}

// Only the JSON literals pass; 0, 1 and "true" in quotes are refused rather than converted.
bool ReadBool(const Json& value, const std::string& pointer)
{
    if (!value.is_boolean()) throw ScriptError(pointer, "expected true or false");
    return value.get<bool>();
}

float ReadFloat(const Json& value, const std::string& pointer)
{
    // Whole numbers count as well, so 2 is read as 2.0.
    if (!value.is_number()) throw ScriptError(pointer, "expected a number");
    return value.get<float>();
}

std::string ReadString(const Json& value, const std::string& pointer)
{
    if (!value.is_string()) throw ScriptError(pointer, "expected a text");
    return value.get<std::string>();
}

// Callers index the result without checking, which relies on the exact count enforced here. A bad
// element is reported with its index, such as "/messageNodeOffset/1".
std::vector<float> ReadNumbers(const Json& value, const std::string& pointer, size_t count)
{
    if (!value.is_array() || value.size() != count)
        throw ScriptError(pointer, "expected a list of " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (size_t i = 0; i < count; ++i) out.push_back(ReadFloat(value[i], pointer + "/" + std::to_string(i)));
    return out;
}

// Returns a reference that is never empty, since a failed lookup throws; callers dereference it at
// once. A null overlay is an error only when a step names an object, so a script without such
// members can be read without one.
Engine::Ref<Engine::Transform> FindInOverlay(const Engine::Transform* overlay, const Json& value,
                                             const std::string& pointer)
{
    const auto path = ReadString(value, pointer);
    if (!overlay) throw ScriptError(pointer, "no overlay to find \"" + path + "\" in");
    auto found = overlay->Find(path);
    if (!found) throw ScriptError(pointer, "no object \"" + path + "\" in the overlay");
    return found;
}

TutorialGuideStep ReadStep(const Json& json, const std::string& pointer, const Engine::Transform* overlay)
{
    if (!json.is_object()) throw ScriptError(pointer, "expected an object");
    // Members left out of the script keep the defaults of TutorialGuideStep.
    TutorialGuideStep step;
    using Reader = std::function<void(const Json&, const std::string&)>;
    // Maps each permitted member name to the code that stores it; a new step member needs an entry
    // here to be accepted. The readers capture the local step by reference, so the table must not
    // outlive this call.
    const std::map<std::string, Reader> readers = {
        {"guideStep", [&](const Json& v, const std::string& p) { step.guideStep = ReadEnum<GuideStepConfig>(v, p); }},
        {"tutorialType",
         [&](const Json& v, const std::string& p) { step.tutorialType = ReadEnum<TutorialType>(v, p); }},
        {"enablePauseGame", [&](const Json& v, const std::string& p) { step.enablePauseGame = ReadBool(v, p); }},
        {"useDelayTime", [&](const Json& v, const std::string& p) { step.useDelayTime = ReadBool(v, p); }},
        {"delayTime", [&](const Json& v, const std::string& p) { step.delayTime = ReadFloat(v, p); }},
        {"useMessage", [&](const Json& v, const std::string& p) { step.useMessage = ReadBool(v, p); }},
        {"localizableMessage", [&](const Json& v, const std::string& p) { step.localizableMessage = ReadBool(v, p); }},
        {"messageDescs",
         [&](const Json& v, const std::string& p) {
             if (!v.is_array()) throw ScriptError(p, "expected a list of texts");
             for (size_t i = 0; i < v.size(); ++i)
                 step.messageDescs.push_back(ReadString(v[i], p + "/" + std::to_string(i)));
         }},
        {"messageNode",
         [&](const Json& v, const std::string& p) {
             // The step refers to the object in the overlay passed in, so that overlay has to live
             // as long as the stages are used.
             step.messageNode = Engine::Ref<Engine::GameObject>(&FindInOverlay(overlay, v, p)->gameObject());
         }},
        {"messageNodeOffset",
         [&](const Json& v, const std::string& p) {
             const auto n = ReadNumbers(v, p, 3);
             step.messageNodeOffset = Engine::Vector3(n[0], n[1], n[2]);
         }},
        {"buttonConfig",
         [&](const Json& v, const std::string& p) { step.buttonConfig = ReadEnum<ButtonConfig>(v, p); }},
        {"isOptionalButton", [&](const Json& v, const std::string& p) { step.isOptionalButton = ReadBool(v, p); }},
        {"tutorialModelConfig",
         [&](const Json& v, const std::string& p) { step.tutorialModelConfig = ReadEnum<TutorialModelConfig>(v, p); }},
        {"displayObjecConfig",
         [&](const Json& v, const std::string& p) { step.displayObjecConfig = ReadEnum<DisplayObjectConfig>(v, p); }},
        {"hollowType",
         [&](const Json& v, const std::string& p) { step.hollowType = ReadEnum<TutorialMaskHollowType>(v, p); }},
        {"hollowObjectConfig",
         [&](const Json& v, const std::string& p) {
             step.hollowObjectConfig = ReadEnum<MaskHollowObjectConfig>(v, p);
         }},
        {"hollowRaycastType",
         [&](const Json& v, const std::string& p) { step.hollowRaycastType = ReadEnum<MaskHollowRaycastType>(v, p); }},
        {"hintObject",
         [&](const Json& v, const std::string& p) {
             auto node = FindInOverlay(overlay, v, p);
             step.hintObject = node->gameObject().GetComponent<TutorialHintConfig>();
             // Finding the object is not enough: a path to one without this component is reported
             // here instead of leaving an empty hint in the step.
             if (!step.hintObject) throw ScriptError(p, "the object carries no TutorialHintConfig");
         }},
        {"hintObjectOffset",
         [&](const Json& v, const std::string& p) {
             const auto n = ReadNumbers(v, p, 3);
             step.hintObjectOffset = Engine::Vector3(n[0], n[1], n[2]);
         }},
        {"customHintSize",
         [&](const Json& v, const std::string& p) {
             // Two numbers here, against three for the offsets: [120, 80] becomes Vector2(120,
             // 80).
             const auto n = ReadNumbers(v, p, 2);
             step.customHintSize = Engine::Vector2(n[0], n[1]);
         }},
        {"useHintObject", [&](const Json& v, const std::string& p) { step.useHintObject = ReadBool(v, p); }},
        {"imageName", [&](const Json& v, const std::string& p) { step.imageName = ReadString(v, p); }},
        {"ignoreTouch", [&](const Json& v, const std::string& p) { step.ignoreTouch = ReadBool(v, p); }},
        {"forceStep", [&](const Json& v, const std::string& p) { step.forceStep = ReadBool(v, p); }},
        {"savaFlag", [&](const Json& v, const std::string& p) { step.savaFlag = ReadBool(v, p); }},
        {"tutorialFlag",
         [&](const Json& v, const std::string& p) { step.tutorialFlag = ReadEnum<TutorialStorageFlag>(v, p); }},
        {"useAchiveStage", [&](const Json& v, const std::string& p) { step.useAchiveStage = ReadBool(v, p); }},
        {"nextGuideStage",
         [&](const Json& v, const std::string& p) { step.nextGuideStage = ReadEnum<GuideStageConfig>(v, p); }},
        {"nextGuideStep",
         [&](const Json& v, const std::string& p) { step.nextGuideStep = ReadEnum<GuideStepConfig>(v, p); }},
    };
    // The parsed object holds each key once and hands the keys out sorted, not in file order. No
    // reader may therefore depend on another member having been read before it.
    for (const auto& [key, value] : json.items()) {
        auto reader = readers.find(key);
        // Refusing unknown keys turns a misspelt member into an error instead of a setting
        // silently left at its default. Keys must match the table letter for letter, as with
        // "savaFlag".
        if (reader == readers.end()) throw ScriptError(pointer + "/" + key, "unknown member");
        reader->second(value, pointer + "/" + key);
    }
    // This rule spans two members, so it can be checked only once all of them are read. Without a
    // bit the step would have nothing to save.
    if (step.savaFlag && step.tutorialFlag == TutorialStorageFlag::None)
        throw ScriptError(pointer + "/tutorialFlag", "a saving step needs its bit");
    return step;
}

} // namespace

std::optional<std::vector<TutorialGuideStage>> Read(std::string_view text, std::string_view file,
                                                    const Engine::Transform* overlay, std::string& error)
{
    const std::string prefix = "Tutorial script " + std::string(file) + ": ";
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value and is handled before the try block.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = prefix + "malformed JSON";
        return std::nullopt;
    }
    try {
        if (!json.is_object()) throw ScriptError("", "expected an object");
        // "stages" is the only member allowed at the top level.
        for (const auto& [key, value] : json.items())
            if (key != "stages") throw ScriptError("/" + key, "unknown member");
        // The contains test has to come first: operator[] on a const JSON object requires the key
        // to exist.
        if (!json.contains("stages") || !json["stages"].is_array()) throw ScriptError("/stages", "expected a list");
        std::vector<TutorialGuideStage> stages;
        const auto& list = json["stages"];
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string pointer = "/stages/" + std::to_string(i);
            const auto& entry = list[i];
            if (!entry.is_object()) throw ScriptError(pointer, "expected an object");
            TutorialGuideStage stage;
            // Records that the key was present, since the stage's default value could not be told
            // from one written in the script.
            bool named = false;
            for (const auto& [key, value] : entry.items()) {
                if (key == "guideStage") {
                    stage.guideStage = ReadEnum<GuideStageConfig>(value, pointer + "/guideStage");
                    named = true;
                } else if (key == "guideStepList") {
                    if (!value.is_array()) throw ScriptError(pointer + "/guideStepList", "expected a list");
                    // Steps keep the order of the script. The list itself may be left out, which
                    // gives a stage without steps.
                    for (size_t j = 0; j < value.size(); ++j)
                        stage.guideStepList.push_back(
                            ReadStep(value[j], pointer + "/guideStepList/" + std::to_string(j), overlay));
                } else {
                    throw ScriptError(pointer + "/" + key, "unknown member");
                }
            }
            // Checked after the loop because the key may come anywhere in the entry, or not at
            // all.
            if (!named) throw ScriptError(pointer + "/guideStage", "missing");
            stages.push_back(std::move(stage));
        }
        // An empty "stages" list is valid and gives an empty result, which differs from the
        // nullopt of a failure. The error text is left untouched on success.
        return stages;
    } catch (const ScriptError& e) {
        error = prefix + e.what();
    } catch (const std::exception& e) {
        // Other standard exceptions, such as those of the JSON library, end as an error text too
        // instead of reaching the scene builder.
        error = prefix + e.what();
    }
    // Reached only by way of a handler, so error has been filled by now; stages read before the
    // failure are dropped.
    return std::nullopt;
}

} // namespace Corvane::Zandrel::TutorialScript
