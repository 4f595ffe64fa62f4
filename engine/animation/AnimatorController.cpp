/*
 * Turns JSON text into an AnimatorController and checks that its names refer to each other
 * correctly. FromJson parses the text, walks parameters and then layers with the Read helpers, and
 * runs Validate on the finished object. The helpers settle the type of single values and fill in
 * defaults, while Validate judges what needs the whole controller, such as whether a transition's
 * target exists. Problems in the content end in Fail, which throws with the path of the element at
 * fault; Load is where such exceptions become a logged error and nullptr.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Engine {

using Json = nlohmann::json;

// A linear search that compares exactly and returns the first match. Validate relies on "first" to
// detect duplicate names.
int32_t AnimatorControllerLayer::FindState(std::string_view stateName) const
{
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int32_t>(i);
    return -1;
}

namespace {

// Being noreturn lets callers such as Read end in a Fail call without a return value after it.
[[noreturn]] void Fail(const std::string& what)
{
    throw std::invalid_argument("animator controller: " + what);
}

// A missing key gives the fallback, but an explicit null does not: it is not a string, so it
// fails, unlike in Read.
template <typename E> E ReadEnum(const Json& j, const char* key, E fallback, const std::string& where)
{
    if (!j.contains(key)) return fallback;
    const Json& v = j.at(key);
    if (!v.is_string()) Fail(where + ": '" + key + "' must be a name");
    auto parsed = EnumParse<E>(v.get<std::string>());
    if (!parsed) Fail(where + ": unknown " + key + " '" + v.get<std::string>() + "'");
    return *parsed;
}

// Missing and null both give the fallback. The library's type error is caught and thrown again
// through Fail, so the message says which element and key were wrong.
template <typename T> T Read(const Json& j, const char* key, T fallback, const std::string& where)
{
    if (!j.contains(key) || j.at(key).is_null()) return fallback;
    try {
        return j.at(key).get<T>();
    } catch (const Json::exception&) {
        Fail(where + ": '" + key + "' has the wrong type");
    }
}

// An integer in int32 range, from an integer or a whole-number-or-not JSON number.
int32_t ToInt(const Json& v, const std::string& where, const char* key)
{
    if (!v.is_number()) Fail(where + ": '" + key + "' must be a number");
    double d = v.get<double>();
    // Written as a negated range test so that NaN fails too; converting an out-of-range double to
    // int32_t would be undefined behaviour. The cast then drops the fraction: 2.9 gives 2 and -2.9
    // gives -2.
    if (!(d >= -2147483648.0 && d <= 2147483647.0)) Fail(where + ": '" + key + "' is out of range");
    return static_cast<int32_t>(d);
}

// Returns a reference, either into j, which must outlive its use, or to one shared empty array
// that lives as long as the program. A null value is not an array and fails.
const Json& List(const Json& j, const char* key, const std::string& where)
{
    static const Json empty = Json::array();
    if (!j.contains(key)) return empty;
    const Json& v = j.at(key);
    if (!v.is_array()) Fail(where + ": '" + key + "' must be a list");
    return v;
}

AnimatorControllerParameter ReadParameter(const Json& j)
{
    AnimatorControllerParameter p;
    p.name = Read<std::string>(j, "name", "", "parameter");
    std::string where = "parameter '" + p.name + "'";
    p.type = ReadEnum(j, "type", AnimatorControllerParameterType::Float, where);
    if (j.contains("default")) {
        const Json& d = j.at("default");
        if (d.is_boolean())
            p.defaultBool = d.get<bool>();
        else if (d.is_number()) {
            p.defaultFloat = d.get<float>();
            p.defaultInt = ToInt(d, where, "default");
        } else
            Fail(where + ": 'default' must be a number or a bool");
    }
    return p;
}

AnimationEvent ReadEvent(const Json& j, const std::string& where)
{
    AnimationEvent e;
    e.time = Read<float>(j, "time", 0.0f, where);
    e.functionName = Read<std::string>(j, "function", "", where);
    if (e.functionName.empty()) Fail(where + ": an event needs a 'function'");
    // Counts the argument keys present, even those with a null value. With "string" and "int"
    // together the count reaches 2 and the event is refused, rather than the later key silently
    // winning.
    int arguments = 0;
    if (j.contains("string")) {
        e.argument = AnimationEventArgument::String;
        e.stringParameter = Read<std::string>(j, "string", "", where);
        ++arguments;
    }
    if (j.contains("int")) {
        e.argument = AnimationEventArgument::Int;
        e.intParameter = ToInt(j.at("int"), where, "int");
        ++arguments;
    }
    if (j.contains("float")) {
        e.argument = AnimationEventArgument::Float;
        e.floatParameter = Read<float>(j, "float", 0.0f, where);
        ++arguments;
    }
    if (arguments > 1) Fail(where + ": event '" + e.functionName + "' has more than one argument");
    return e;
}

AnimatorState ReadState(const Json& j)
{
    AnimatorState s;
    s.name = Read<std::string>(j, "name", "", "state");
    std::string where = "state '" + s.name + "'";
    s.tag = Read<std::string>(j, "tag", "", where);
    s.length = Read<float>(j, "length", 1.0f, where);
    s.loop = Read<bool>(j, "loop", false, where);
    for (const Json& e : List(j, "events", where)) s.events.push_back(ReadEvent(e, where));
    return s;
}

AnimatorStateTransition ReadTransition(const Json& j)
{
    AnimatorStateTransition t;
    // An absent or null "from" must leave the optional empty, meaning any state. Read alone would
    // turn null into "", a named source that Validate rejects.
    if (j.contains("from") && !j.at("from").is_null()) t.from = Read<std::string>(j, "from", "", "transition");
    t.to = Read<std::string>(j, "to", "", "transition");
    std::string where = "transition to '" + t.to + "'";
    t.hasExitTime = Read<bool>(j, "hasExitTime", false, where);
    t.exitTime = Read<float>(j, "exitTime", 1.0f, where);
    t.duration = Read<float>(j, "duration", 0.0f, where);
    t.offset = Read<float>(j, "offset", 0.0f, where);
    t.canTransitionToSelf = Read<bool>(j, "canTransitionToSelf", true, where);
    // Entries are not checked to be objects here: contains answers false on anything else, so the
    // parameter name stays empty and Validate refuses it.
    for (const Json& c : List(j, "conditions", where)) {
        AnimatorCondition cond;
        cond.parameter = Read<std::string>(c, "parameter", "", where);
        cond.mode = ReadEnum(c, "mode", AnimatorConditionMode::If, where);
        cond.threshold = Read<float>(c, "threshold", 0.0f, where);
        t.conditions.push_back(std::move(cond));
    }
    return t;
}

bool IsObject(const Json& j)
{
    return j.is_object();
}

} // namespace

void AnimatorController::Validate() const
{
    auto findParameter = [&](const std::string& n) -> const AnimatorControllerParameter* {
        for (const auto& p : parameters)
            if (p.name == n) return &p;
        return nullptr;
    };
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name.empty()) Fail("a parameter has no name");
        // The lookup returns the first parameter with the name, so a different address means an
        // earlier entry already uses it.
        if (findParameter(parameters[i].name) != &parameters[i])
            Fail("parameter '" + parameters[i].name + "' is listed twice");
    }
    for (const auto& layer : layers) {
        std::string where = "layer '" + layer.name + "'";
        for (size_t i = 0; i < layer.states.size(); ++i) {
            const auto& s = layer.states[i];
            if (s.name.empty()) Fail(where + ": a state has no name");
            // Same idea by index: for Idle, Run, Idle the third entry has i = 2 but FindState
            // gives 0, so it is a duplicate.
            if (layer.FindState(s.name) != static_cast<int32_t>(i)) Fail(where + ": state '" + s.name + "' twice");
            // The negated comparison also refuses NaN; a length of 0 passes.
            if (!(s.length >= 0.0f)) Fail(where + ": state '" + s.name + "' has a negative length");
        }
        if (!layer.defaultState.empty() && layer.FindState(layer.defaultState) < 0)
            Fail(where + ": default state '" + layer.defaultState + "' does not exist");
        for (const auto& t : layer.transitions) {
            if (t.from && layer.FindState(*t.from) < 0) Fail(where + ": no state '" + *t.from + "'");
            if (layer.FindState(t.to) < 0) Fail(where + ": no state '" + t.to + "'");
            for (const auto& c : t.conditions) {
                const auto* p = findParameter(c.parameter);
                if (!p) Fail(where + ": no parameter '" + c.parameter + "'");
                bool flag = p->type == AnimatorControllerParameterType::Bool ||
                            p->type == AnimatorControllerParameterType::Trigger;
                bool flagMode = c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot;
                bool intMode = c.mode == AnimatorConditionMode::Equals || c.mode == AnimatorConditionMode::NotEqual;
                // Flag modes must go with flag parameters and number modes with numbers, hence the
                // inequality. Greater on a Bool fails (true != false), as does If on a Float.
                // Equals on a Float gets past the first test and is stopped by the second, which
                // keeps equality to Int; Greater on an Int passes both.
                if (flag != flagMode || (intMode && p->type != AnimatorControllerParameterType::Int))
                    Fail(where + ": condition " + std::string(EnumName(c.mode)) + " does not fit parameter '" +
                         c.parameter + "'");
            }
        }
    }
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view json)
{
    // With exceptions turned off, a syntax error comes back as a discarded value, so it can be
    // reported through Fail like the other errors.
    Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded()) Fail("not valid JSON");
    if (!IsObject(root)) Fail("the root must be an object");
    auto c = std::make_shared<AnimatorController>();
    c->name = Read<std::string>(root, "name", "", "controller");
    for (const Json& p : List(root, "parameters", "controller")) {
        // Checked before reading, because the Read helpers would treat a non-object as one with
        // every key missing.
        if (!IsObject(p)) Fail("a parameter must be an object");
        c->parameters.push_back(ReadParameter(p));
    }
    for (const Json& l : List(root, "layers", "controller")) {
        if (!IsObject(l)) Fail("a layer must be an object");
        AnimatorControllerLayer layer;
        layer.name = Read<std::string>(l, "name", "", "layer");
        std::string where = "layer '" + layer.name + "'";
        layer.defaultState = Read<std::string>(l, "defaultState", "", where);
        for (const Json& s : List(l, "states", where)) {
            if (!IsObject(s)) Fail(where + ": a state must be an object");
            layer.states.push_back(ReadState(s));
        }
        for (const Json& t : List(l, "transitions", where)) {
            if (!IsObject(t)) Fail(where + ": a transition must be an object");
            layer.transitions.push_back(ReadTransition(t));
        }
        c->layers.push_back(std::move(layer));
    }
    // Runs last because conditions and transitions refer by name to parameters and states that
    // must all be loaded first. A controller built in code gets these checks only if its builder
    // calls Validate.
    c->Validate();
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& path)
{
    auto text = Resources::LoadText(path);
    if (!text) return nullptr;
    try {
        // Catches std::exception rather than only invalid_argument, so other standard exceptions
        // raised while reading also end as a logged nullptr.
        return FromJson(*text);
    } catch (const std::exception& e) {
        Debug::LogError("Animator controller '" + path + "' could not be read: " + e.what());
        return nullptr;
    }
}

} // namespace Engine
