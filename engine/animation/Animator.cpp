/*
 * Runs the state machines described by a shared AnimatorController. Enabling builds a private
 * runtime state of parameter slots and layers, and disabling discards it. Play and CrossFade
 * merely queue a request; Update steps each layer, which applies the request, advances time,
 * gathers events and then looks for a transition. Gathered events go out as messages after the
 * last layer has stepped, and a change of epoch_ stops that sending when a receiver has reset the
 * animator. Callers may name parameters, states and tags by text or by its CRC-32 hash.
 */
#include "engine/animation/Animator.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/detail/Runtime.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"
#include "engine/render/detail/Registry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace Engine {

namespace {

// Builds the table for a CRC-32 that consumes one byte at a time, lowest bit first. Entry 128
// shows the loop: seven shifts bring 128 down to 1, and the eighth step finds the low bit set and
// leaves 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

// Events of one looping state fired in one update, at most (a guard against huge steps).
constexpr int kMaxCyclesPerUpdate = 1000;
// Layer times are kept in double; frame times come in as float. A point of normalized time within
// this of a frame's end counts as reached by that frame, so an exit time or an event that falls
// exactly on a frame is not pushed into the next one by rounding.
constexpr double kTimeEpsilon = 1e-5;
// The same for the end of a transition, in seconds.
constexpr double kSecondsEpsilon = 1e-6;

// Negative infinity marks a request that gives no start time. A finite value, even a negative one,
// is used as it stands.
bool KeepsTime(float normalizedTime)
{
    return std::isinf(normalizedTime) && normalizedTime < 0.0f;
}

// The enabled animators, in enabling order.
detail::RefList<Animator>& Registry()
{
    // Allocated once and not freed, so an animator that is disabled during static destruction can
    // still remove itself.
    static auto* animators = new detail::RefList<Animator>();
    return *animators;
}

} // namespace

// ---- AnimatorStateInfo ----

bool AnimatorStateInfo::IsName(std::string_view name) const
{
    // Both "Layer.State" and plain "State" match.
    int32_t h = Animator::StringToHash(name);
    return h == fullPathHash_ || h == shortNameHash_;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const
{
    return Animator::StringToHash(tag) == tagHash_;
}

// ---- runtime state ----

struct Animator::ParameterSlot {
    std::string name;
    // Selects the member in use: f for Float, i for Int, b for Bool and Trigger.
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float f = 0.0f;
    int32_t i = 0;
    bool b = false;
};

// What one layer is doing now. hashes runs parallel to the controller layer's states and links to
// its transitions, so one index serves both sides.
struct Animator::LayerState {
    struct StateHashes {
        int32_t full = 0, shortName = 0, tag = 0;
    };
    struct TransitionLinks {
        int32_t from = -1, to = -1;      // state indices; from -1: any state
        std::vector<int32_t> parameters; // slot per condition, -1 when missing
    };
    // A Play or CrossFade request waiting for the layer's next step.
    struct Pending {
        int32_t state = -1;
        float normalizedTime = kKeepTime;
        bool crossFade = false;
        float duration = 0.0f; // normalized, of the current state's length
    };
    std::vector<StateHashes> hashes;
    std::vector<TransitionLinks> links;
    // Index of the playing state, or -1 when the layer has none.
    int32_t current = -1;
    // Keeps counting past 1: in a looping state 2.25 is a quarter into the third cycle.
    double time = 0.0; // normalized
    // Target of the running transition; -1 means that none is running, which is what
    // IsInTransition tests.
    int32_t next = -1;
    double nextTime = 0.0;
    double elapsed = 0.0;  // seconds into the transition
    float duration = 0.0f; // seconds of the transition
    std::optional<Pending> pending;
};

struct Animator::RuntimeState {
    std::vector<ParameterSlot> parameters;
    // Name hash to position in parameters.
    std::unordered_map<int32_t, size_t> parameterIndex;
    std::vector<LayerState> layers;
};

struct Animator::FiredEvent {
    double at = 0.0; // normalized time of the firing, for ordering inside a state
    // Points into the controller's event list, so the controller must outlive the fired list.
    const AnimationEvent* event = nullptr;
};

// ---- Animator ----

Animator::Animator() = default;

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {}

// Copies the settings and not the runtime state: a clone starts with default parameters and
// default states once it is enabled.
Animator::Animator(const Animator& other)
    : Cloneable<Animator, Behaviour>(other), controller_(other.controller_), logWarnings_(other.logWarnings_),
      updateMode_(other.updateMode_)
{
}

Animator::~Animator() = default;

// CRC-32 with the usual inversion before and after. "123456789" gives 0xCBF43926, which as a
// signed value is -873187034, so negative ids are normal. Upper and lower case hash differently.
int32_t Animator::StringToHash(std::string_view name)
{
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : name) c = kCrcTable[(c ^ ch) & 0xFFu] ^ (c >> 8);
    return static_cast<int32_t>(c ^ 0xFFFFFFFFu);
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller)
{
    controller_ = std::move(controller);
    // An active animator restarts at once with the new controller; an inactive one just stores it
    // until OnEnable.
    if (isActiveAndEnabled()) Initialize();
}

void Animator::OnEnable()
{
    Registry().Add(this);
    Initialize();
}

void Animator::OnDisable()
{
    Registry().Remove(this);
    // Parameter values and playing positions are lost here, and the next OnEnable starts over from
    // the controller's defaults.
    state_.reset();
    ++epoch_;
}

void Animator::Initialize()
{
    // Raised before the early return, so an event dispatch in progress also stops when the
    // controller was taken away.
    ++epoch_;
    state_.reset();
    if (!controller_ || !isActiveAndEnabled()) return;
    auto s = std::make_unique<RuntimeState>();
    for (const auto& p : controller_->parameters) {
        ParameterSlot slot{p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
        // A trigger starts unset, whatever default the controller gives it.
        if (p.type == AnimatorControllerParameterType::Trigger) slot.b = false;
        // The size before the push is the new slot's index. With a duplicate name emplace keeps
        // the first entry, so lookups reach the first slot, while the second still takes its place
        // in the list.
        s->parameterIndex.emplace(StringToHash(p.name), s->parameters.size());
        s->parameters.push_back(std::move(slot));
    }
    auto parameterOf = [&](const std::string& n) -> int32_t {
        auto it = s->parameterIndex.find(StringToHash(n));
        return it == s->parameterIndex.end() ? -1 : static_cast<int32_t>(it->second);
    };
    for (const auto& layer : controller_->layers) {
        LayerState ls;
        for (const auto& st : layer.states)
            ls.hashes.push_back(
                {StringToHash(layer.name + "." + st.name), StringToHash(st.name), StringToHash(st.tag)});
        for (const auto& t : layer.transitions) {
            LayerState::TransitionLinks links;
            links.from = t.from ? layer.FindState(*t.from) : -1;
            links.to = layer.FindState(t.to);
            // A missing source is also negative and would look like the -1 of an any-state
            // transition; clearing the target makes StepLayer skip it.
            if (t.from && links.from < 0) links.to = -1; // a source that does not exist: never taken
            // A missing parameter still takes a -1 entry, so that entry c belongs to condition c.
            // StepLayer treats such a condition as failed.
            for (const auto& c : t.conditions) links.parameters.push_back(parameterOf(c.parameter));
            ls.links.push_back(std::move(links));
        }
        // Without a named default the first state plays. A layer without states gets -1, and
        // StepLayer leaves it idle.
        ls.current = layer.defaultState.empty() ? (layer.states.empty() ? -1 : 0) : layer.FindState(layer.defaultState);
        s->layers.push_back(std::move(ls));
    }
    state_ = std::move(s);
}

void Animator::Warn(const std::string& message) const
{
    if (logWarnings_) Debug::LogWarning(message, this);
}

bool Animator::Ready(const char* what) const
{
    // The runtime state exists just while the animator is enabled with a controller, so this one
    // test covers both.
    if (state_) return true;
    Warn(std::string(what) + ": Animator is not playing an AnimatorController");
    return false;
}

int32_t Animator::layerCount() const
{
    // Counts from the controller and not the runtime state, so it also works on a disabled
    // animator.
    return controller_ ? static_cast<int32_t>(controller_->layers.size()) : 0;
}

std::string Animator::GetLayerName(int32_t layerIndex) const
{
    if (layerIndex < 0 || layerIndex >= layerCount()) return {};
    return controller_->layers[static_cast<size_t>(layerIndex)].name;
}

// ---- parameters ----

Animator::ParameterSlot* Animator::FindParameter(int32_t id, std::string_view name, const char* kind) const
{
    if (!Ready(kind)) return nullptr;
    auto it = state_->parameterIndex.find(id);
    if (it == state_->parameterIndex.end()) {
        // The overloads that take an id pass an empty name, so the warning shows the number
        // instead.
        Warn("Parameter '" + (name.empty() ? "Hash " + std::to_string(id) : std::string(name)) + "' does not exist.");
        return nullptr;
    }
    // The slot list does not grow after Initialize, so the pointer holds until the state is
    // rebuilt or dropped.
    return &state_->parameters[it->second];
}

namespace {
bool IsFlag(AnimatorControllerParameterType t)
{
    return t == AnimatorControllerParameterType::Bool || t == AnimatorControllerParameterType::Trigger;
}
} // namespace

Animator::ParameterSlot* Animator::Typed(int32_t id, std::string_view name, const char* call,
                                         AnimatorControllerParameterType type) const
{
    ParameterSlot* p = FindParameter(id, name, call);
    if (!p) return nullptr;
    // A request for Bool also accepts a Trigger, as both keep their value in b; other types must
    // match exactly.
    bool fits = type == AnimatorControllerParameterType::Bool ? IsFlag(p->type) : p->type == type;
    if (fits) return p;
    Warn("Parameter '" + p->name + "' is not a" + (type == AnimatorControllerParameterType::Int ? "n " : " ") +
         std::string(type == AnimatorControllerParameterType::Bool ? "Bool or Trigger" : EnumName(type)) + ".");
    return nullptr;
}

void Animator::SetFlag(int32_t id, std::string_view name, bool value, bool trigger)
{
    // The trigger argument affects nothing but the method name shown in a warning. SetBool works
    // on a trigger and SetTrigger on a bool.
    const char* call = trigger ? (value ? "SetTrigger" : "ResetTrigger") : "SetBool";
    if (ParameterSlot* p = Typed(id, name, call, AnimatorControllerParameterType::Bool)) p->b = value;
}

bool Animator::GetFlag(int32_t id, std::string_view name) const
{
    ParameterSlot* p = Typed(id, name, "GetBool", AnimatorControllerParameterType::Bool);
    // A missing parameter or one of the wrong type reads as false, after a warning.
    return p && p->b;
}

void Animator::SetBool(std::string_view name, bool value)
{
    SetFlag(StringToHash(name), name, value, false);
}
void Animator::SetBool(int32_t id, bool value)
{
    SetFlag(id, {}, value, false);
}
bool Animator::GetBool(std::string_view name) const
{
    return GetFlag(StringToHash(name), name);
}
bool Animator::GetBool(int32_t id) const
{
    return GetFlag(id, {});
}
void Animator::SetTrigger(std::string_view name)
{
    SetFlag(StringToHash(name), name, true, true);
}
void Animator::SetTrigger(int32_t id)
{
    SetFlag(id, {}, true, true);
}
void Animator::ResetTrigger(std::string_view name)
{
    SetFlag(StringToHash(name), name, false, true);
}
void Animator::ResetTrigger(int32_t id)
{
    SetFlag(id, {}, false, true);
}

void Animator::SetInteger(std::string_view name, int32_t value)
{
    if (ParameterSlot* p = Typed(StringToHash(name), name, "SetInteger", AnimatorControllerParameterType::Int))
        p->i = value;
}
void Animator::SetInteger(int32_t id, int32_t value)
{
    if (ParameterSlot* p = Typed(id, {}, "SetInteger", AnimatorControllerParameterType::Int)) p->i = value;
}
int32_t Animator::GetInteger(std::string_view name) const
{
    ParameterSlot* p = Typed(StringToHash(name), name, "GetInteger", AnimatorControllerParameterType::Int);
    // Zero stands for a missing or mistyped parameter too; the warning tells the cases apart.
    return p ? p->i : 0;
}
int32_t Animator::GetInteger(int32_t id) const
{
    ParameterSlot* p = Typed(id, {}, "GetInteger", AnimatorControllerParameterType::Int);
    return p ? p->i : 0;
}
void Animator::SetFloat(std::string_view name, float value)
{
    if (ParameterSlot* p = Typed(StringToHash(name), name, "SetFloat", AnimatorControllerParameterType::Float))
        p->f = value;
}
void Animator::SetFloat(int32_t id, float value)
{
    if (ParameterSlot* p = Typed(id, {}, "SetFloat", AnimatorControllerParameterType::Float)) p->f = value;
}
float Animator::GetFloat(std::string_view name) const
{
    ParameterSlot* p = Typed(StringToHash(name), name, "GetFloat", AnimatorControllerParameterType::Float);
    return p ? p->f : 0.0f;
}
float Animator::GetFloat(int32_t id) const
{
    ParameterSlot* p = Typed(id, {}, "GetFloat", AnimatorControllerParameterType::Float);
    return p ? p->f : 0.0f;
}

// ---- states ----

void Animator::QueueGoTo(int32_t stateId, std::string_view name, int32_t layer, float normalizedTime, bool crossFade,
                         float duration)
{
    // The target is looked up now but entered in the next Update, so the state info still shows
    // the old state right after the call.
    if (!Ready(crossFade ? "CrossFade" : "Play")) return;
    std::string label = name.empty() ? "Hash " + std::to_string(stateId) : std::string(name);
    auto findIn = [&](size_t l) -> int32_t {
        const auto& hashes = state_->layers[l].hashes;
        for (size_t i = 0; i < hashes.size(); ++i)
            if (hashes[i].shortName == stateId || hashes[i].full == stateId) return static_cast<int32_t>(i);
        return -1;
    };
    int32_t stateIndex = -1;
    // Layer -1 searches from layer 0 upwards and settles on the first layer that has the state. If
    // layers 1 and 2 both have it, layer becomes 1.
    if (layer == -1) {
        for (size_t l = 0; l < state_->layers.size() && stateIndex < 0; ++l) {
            stateIndex = findIn(l);
            if (stateIndex >= 0) layer = static_cast<int32_t>(l);
        }
    } else if (layer < 0 || layer >= static_cast<int32_t>(state_->layers.size())) {
        Warn("Invalid Layer Index '" + std::to_string(layer) + "'");
        return;
    } else {
        stateIndex = findIn(static_cast<size_t>(layer));
    }
    // An unknown state leaves an earlier queued request as it was.
    if (stateIndex < 0) {
        Warn("Animator.GotoState: State could not be found: " + label);
        return;
    }
    // One request is kept per layer: of two Play calls before an Update, the second wins.
    state_->layers[static_cast<size_t>(layer)].pending =
        LayerState::Pending{stateIndex, normalizedTime, crossFade, duration};
}

void Animator::Play(std::string_view stateName, int32_t layer, float normalizedTime)
{
    QueueGoTo(StringToHash(stateName), stateName, layer, normalizedTime, false, 0.0f);
}
void Animator::Play(int32_t stateNameHash, int32_t layer, float normalizedTime)
{
    QueueGoTo(stateNameHash, {}, layer, normalizedTime, false, 0.0f);
}
void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int32_t layer,
                         float normalizedTimeOffset)
{
    QueueGoTo(StringToHash(stateName), stateName, layer, normalizedTimeOffset, true, normalizedTransitionDuration);
}
void Animator::CrossFade(int32_t stateNameHash, float normalizedTransitionDuration, int32_t layer,
                         float normalizedTimeOffset)
{
    QueueGoTo(stateNameHash, {}, layer, normalizedTimeOffset, true, normalizedTransitionDuration);
}

bool Animator::HasState(int32_t layerIndex, int32_t stateId) const
{
    // Hashes the controller's names afresh, so the answer does not depend on the animator being
    // enabled.
    if (!controller_ || layerIndex < 0 || layerIndex >= layerCount()) return false;
    const auto& layer = controller_->layers[static_cast<size_t>(layerIndex)];
    for (const auto& s : layer.states)
        if (StringToHash(s.name) == stateId || StringToHash(layer.name + "." + s.name) == stateId) return true;
    return false;
}

AnimatorStateInfo Animator::InfoOf(size_t layerIndex, int32_t stateIndex, float normalizedTime) const
{
    // Covers an idle layer, and a query for the next state when no transition runs.
    if (stateIndex < 0) return {};
    const auto& st = controller_->layers[layerIndex].states[static_cast<size_t>(stateIndex)];
    const auto& h = state_->layers[layerIndex].hashes[static_cast<size_t>(stateIndex)];
    return AnimatorStateInfo(h.full, h.shortName, h.tag, normalizedTime, st.length, st.loop);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layerIndex) const
{
    if (!state_) return {};
    if (layerIndex < 0 || layerIndex >= static_cast<int32_t>(state_->layers.size())) {
        Warn("Invalid Layer Index '" + std::to_string(layerIndex) + "'");
        return {};
    }
    const auto& l = state_->layers[static_cast<size_t>(layerIndex)];
    return InfoOf(static_cast<size_t>(layerIndex), l.current, static_cast<float>(l.time));
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int32_t layerIndex) const
{
    // Unlike the query for the current state, a bad layer index gives the default info without a
    // warning.
    if (!state_ || layerIndex < 0 || layerIndex >= static_cast<int32_t>(state_->layers.size())) return {};
    const auto& l = state_->layers[static_cast<size_t>(layerIndex)];
    return InfoOf(static_cast<size_t>(layerIndex), l.next, static_cast<float>(l.nextTime));
}

bool Animator::IsInTransition(int32_t layerIndex) const
{
    if (!state_ || layerIndex < 0 || layerIndex >= static_cast<int32_t>(state_->layers.size())) return false;
    return state_->layers[static_cast<size_t>(layerIndex)].next >= 0;
}

// ---- evaluation ----

namespace {

// Normalized time after dt seconds; a state without length sits at its end once time moves.
double Advance(const AnimatorState& s, double t, float dt)
{
    // The negated test also catches a NaN length. Any positive dt takes such a state from 0
    // straight to 1, while a zero dt leaves it where it is.
    if (!(s.length > 0.0f)) return dt > 0.0f ? std::max(t, 1.0) : t;
    // A step of 0.5 s in a state 2 s long adds 0.25.
    return t + static_cast<double>(dt) / static_cast<double>(s.length);
}

// The events whose time lies in [t0, t1) (a loop repeats them every cycle; the end of a
// non-looping state fires its end events once).
// (The window is taken kTimeEpsilon early at both ends: an event at a frame's end fires in the next.)
template <typename Out> void CollectEvents(const AnimatorState& s, double t0, double t1, Out&& out)
{
    // A step without movement fires nothing, so a paused animator does not repeat events.
    if (!(t1 > t0)) return;
    // Both ends shift by the same amount, so consecutive windows still meet without gap or
    // overlap. For a step from 0.25 to 0.5 the window ends at 0.49999; an event at 0.5 waits for
    // the next step, whose window begins there.
    const double from = t0 - kTimeEpsilon, to = t1 - kTimeEpsilon;
    for (const auto& e : s.events) {
        // Event times are in seconds. One beyond the state's length is pulled back to the end, and
        // in a state without length events sit at 0.
        double at =
            s.length > 0.0f ? std::clamp(static_cast<double>(e.time) / static_cast<double>(s.length), 0.0, 1.0) : 0.0;
        if (!s.loop) {
            bool inside = at < 1.0 && from <= at && at < to;
            // The end fires in the step that crosses it. Going from 0.9 to 1.1 fires it, and the
            // next step, starting at 1.1, does not.
            bool atEnd = at >= 1.0 && t0 + kTimeEpsilon < 1.0 && t1 + kTimeEpsilon >= 1.0;
            if (inside || atEnd) out(at, e);
            continue;
        }
        // k is the first cycle whose copy of the event is not before the window. For an event at
        // 0.25 and a step from 1.5 to 2.5, k is 2: the copy at 2.25 fires and 3.25 lies outside.
        // The lower bound of 0 rules out copies from before the first cycle.
        double k = std::max(0.0, std::ceil(from - at));
        for (int n = 0; n < kMaxCyclesPerUpdate && at + k < to; ++n, k += 1.0) out(at + k, e);
    }
}

// Whether the step from t0 to t1 reaches the exit time (the frame that reaches it exactly counts).
bool ExitTimeReached(const AnimatorState& s, float exitTime, double t0, double t1)
{
    const double exit = exitTime;
    if (s.loop && exit < 1.0) {
        // Once per cycle, in the step that reaches the cycle's exit point.
        double k = std::floor(t1 + kTimeEpsilon - exit);
        return k >= 0.0 && exit + k > t0 + kTimeEpsilon;
    }
    // Here the test stays true once the time is reached, so a transition can still be taken later,
    // when its other conditions come to hold.
    return t1 + kTimeEpsilon >= exit;
}

} // namespace

// Moves one layer on by dt and appends the events passed on the way. The order matters: the queued
// request comes first, then time and events, then the end of a running transition, and last the
// search for a new one.
void Animator::StepLayer(size_t layerIndex, float dt, std::vector<FiredEvent>& fired)
{
    const AnimatorControllerLayer& layer = controller_->layers[layerIndex];
    LayerState& l = state_->layers[layerIndex];
    auto collect = [&](int32_t stateIndex, double t0, double t1) {
        size_t first = fired.size();
        CollectEvents(layer.states[static_cast<size_t>(stateIndex)], t0, t1, [&](double at, const AnimationEvent& e) {
            fired.push_back({at, &e});
        });
        // Sorts just the entries added by this call, because normalized times of different states
        // cannot be compared. Being stable, it keeps list order for events at the same time.
        std::stable_sort(fired.begin() + static_cast<std::ptrdiff_t>(first), fired.end(),
                         [](const FiredEvent& a, const FiredEvent& b) { return a.at < b.at; });
    };

    if (l.pending) {
        LayerState::Pending p = *l.pending;
        l.pending.reset();
        float seconds = 0.0f;
        // A cross-fade's duration is a fraction of the current state's length: 0.25 of a 2 s state
        // is 0.5 s. If that comes to zero, or no state is playing, the request switches at once
        // like Play.
        if (p.crossFade && l.current >= 0) seconds = p.duration * layer.states[static_cast<size_t>(l.current)].length;
        if (seconds > 0.0f) {
            l.next = p.state;
            l.nextTime = KeepsTime(p.normalizedTime) ? 0.0f : p.normalizedTime;
            l.elapsed = 0.0f;
            l.duration = seconds;
        } else {
            // Play without a start time on the state already playing lets it run on. During a
            // transition this does not apply, and the state restarts at 0.
            bool keep = KeepsTime(p.normalizedTime) && l.current == p.state && l.next < 0;
            if (!keep) {
                l.current = p.state;
                l.time = KeepsTime(p.normalizedTime) ? 0.0f : p.normalizedTime;
            }
            // An immediate switch also cancels a running transition.
            l.next = -1;
        }
    }
    if (l.current < 0) return;

    const AnimatorState* cur = &layer.states[static_cast<size_t>(l.current)];
    double t0 = l.time;
    double t1 = Advance(*cur, t0, dt);
    collect(l.current, t0, t1);
    l.time = t1;
    if (l.next >= 0) {
        const AnimatorState& nxt = layer.states[static_cast<size_t>(l.next)];
        double n0 = l.nextTime;
        double n1 = Advance(nxt, n0, dt);
        collect(l.next, n0, n1);
        l.nextTime = n1;
        l.elapsed += dt;
        // Triggers set during a transition are therefore not consumed until a later step gets past
        // this point.
        if (l.elapsed + kSecondsEpsilon < l.duration) return; // no other transition while one runs
        // The target has been advancing since the transition began, so it carries on from its own
        // time. t0 and t1 switch to its step as well, because the exit times below must be
        // measured on the new current state.
        l.current = l.next;
        l.time = n1;
        l.next = -1;
        cur = &nxt;
        t0 = n0;
        t1 = n1;
    }

    // True when every condition of the transition holds; a transition without conditions passes.
    auto conditionsHold = [&](size_t ti) {
        const auto& t = layer.transitions[ti];
        const auto& slots = l.links[ti].parameters;
        for (size_t c = 0; c < t.conditions.size(); ++c) {
            if (slots[c] < 0) return false;
            const ParameterSlot& p = state_->parameters[static_cast<size_t>(slots[c])];
            // Greater and Less compare as float, so an Int parameter is converted first.
            float v = p.type == AnimatorControllerParameterType::Int ? static_cast<float>(p.i) : p.f;
            const auto& cond = t.conditions[c];
            bool ok = false;
            switch (cond.mode) {
            case AnimatorConditionMode::If:
                ok = IsFlag(p.type) && p.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = IsFlag(p.type) && !p.b;
                break;
            case AnimatorConditionMode::Greater:
                // The comparison is strict: a value equal to the threshold does not pass.
                ok = !IsFlag(p.type) && v > cond.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = !IsFlag(p.type) && v < cond.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = p.i == static_cast<int32_t>(cond.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                ok = p.i != static_cast<int32_t>(cond.threshold);
                break;
            }
            if (!ok) return false;
        }
        return true;
    };

    // Transitions from any state first, then the current state's, each in list order.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t ti = 0; ti < layer.transitions.size(); ++ti) {
            const auto& t = layer.transitions[ti];
            const auto& links = l.links[ti];
            bool fromAny = !t.from.has_value();
            // A negative target covers an unknown source as well as an unknown destination.
            if (fromAny != (pass == 0) || links.to < 0) continue;
            if (!fromAny && links.from != l.current) continue;
            // Without this, an any-state transition whose condition stays true would keep
            // re-entering its own target.
            if (fromAny && links.to == l.current && !t.canTransitionToSelf) continue;
            if (!t.hasExitTime && t.conditions.empty()) continue; // never valid
            if (t.hasExitTime && !ExitTimeReached(*cur, t.exitTime, t0, t1)) continue;
            if (!conditionsHold(ti)) continue;
            // Triggers are consumed when the transition is taken and not when they are tested, so
            // one held up by another condition stays set. The slots are valid here, because
            // conditionsHold has rejected -1.
            for (int32_t slot : links.parameters) {
                ParameterSlot& p = state_->parameters[static_cast<size_t>(slot)];
                if (p.type == AnimatorControllerParameterType::Trigger) p.b = false;
            }
            // A transition's duration is in seconds, unlike that of CrossFade. The target starts
            // at the offset and first advances in the next step.
            if (t.duration > 0.0f) {
                l.next = links.to;
                l.nextTime = t.offset;
                l.elapsed = 0.0f;
                l.duration = t.duration;
            } else {
                l.current = links.to;
                l.time = t.offset;
            }
            // A layer starts one transition per step, so a chain from A over B to C needs at least
            // two updates.
            return;
        }
    }
}

void Animator::Update(float deltaTime)
{
    if (!Ready("Update")) return;
    // A negative or NaN step becomes zero; queued requests and transitions are still handled.
    float dt = deltaTime > 0.0f ? deltaTime : 0.0f;
    // Events wait here until the layers have stepped, so a receiver cannot rebuild the state while
    // StepLayer holds references into it.
    std::vector<FiredEvent> fired;
    for (size_t i = 0; i < state_->layers.size(); ++i) StepLayer(i, dt, fired);
    if (fired.empty()) return;

    // A receiver may disable, swap or destroy the animator: keep the data alive and stop when
    // the state it belongs to is gone.
    std::shared_ptr<const AnimatorController> keepController = controller_;
    Ref<Animator> self(this);
    const uint32_t epoch = epoch_;
    for (const FiredEvent& f : fired) {
        // self is tested first because epoch_ belongs to the animator, which may be gone.
        // OnDisable and Initialize both raise epoch_, so the remaining events of the old state are
        // dropped.
        if (!self || epoch_ != epoch) return;
        const AnimationEvent& e = *f.event;
        Value argument;
        switch (e.argument) {
        case AnimationEventArgument::None:
            break;
        case AnimationEventArgument::String:
            argument = Value(e.stringParameter);
            break;
        case AnimationEventArgument::Int:
            argument = Value(e.intParameter);
            break;
        case AnimationEventArgument::Float:
            argument = Value(e.floatParameter);
            break;
        }
        gameObject().SendMessage(e.functionName, argument, SendMessageOptions::RequireReceiver);
    }
}

namespace detail {

void StepAnimators()
{
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    for (const Ref<Animator>& a : Registry().Live()) {
        // Receivers called for an earlier animator may have destroyed or disabled this one, so it
        // is checked just before its turn.
        if (!a || a->IsDestroyed() || !a->isInitialized()) continue;
        float dt = a->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled;
        SafeCall(a.Get(), [&] { a->Update(dt); });
    }
}

} // namespace detail

ZANDREL_REFLECT(Animator, Behaviour)
{
    prop("isInitialized", &Animator::isInitialized);
    // Assigning through reflection uses the setter, so it restarts an active animator just as a
    // direct call does.
    setting("runtimeAnimatorController", &Animator::runtimeAnimatorController, &Animator::SetRuntimeAnimatorController);
    setting("logWarnings", &Animator::logWarnings, &Animator::SetLogWarnings);
    setting("updateMode", &Animator::updateMode, &Animator::SetUpdateMode);
    prop("layerCount", &Animator::layerCount);
}

} // namespace Engine
