/*
 * Records bridge calls, finds an answer for each and plays back work that the fake Java side put
 * off to a later frame. Invoke logs and stores the call, then tries the scripted table, the
 * default table and BuiltInAnswer in turn. Runnables and scene messages share one pending queue,
 * which DeliverDue drains by frame number. The tables, the queue and the id counter sit in one
 * function-local state, and its first use also hooks DeliverDue into the frame loop.
 */
#include "engine/android/JavaStandIn.h"

#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/reflection/Value.h"

#include <algorithm>
#include <map>
#include <utility>

namespace Engine {

namespace {

using Key = std::pair<std::string, std::string>;

struct Pending {
    int32_t due = 0;
    std::function<void()> run;
};

struct StandIn {
    std::vector<JavaCall> calls;
    std::map<Key, JavaStandIn::Answer> scripted;
    std::map<Key, JavaStandIn::Answer> defaults;
    std::vector<Pending> pending;
    int32_t nextObjectId = 1;
    int32_t activityId = 0;
    int32_t attached = 0;
    // Keeps the frame callback registered; State() subscribes when this tests false.
    Subscription delivery;
};

void DeliverDue();

StandIn& State()
{
    static StandIn state;
    if (!state.delivery) state.delivery = EngineLoop::AddFrameCallback(FramePhase::PreUpdate, DeliverDue);
    return state;
}

void DeliverDue()
{
    auto& state = State();
    const int32_t now = Time::frameCount();
    std::vector<Pending> due;
    // The stable partition keeps the sending order on both sides: waiting items in front, due
    // items behind. Due items leave the queue before one of them runs, because a running item may
    // call Queue, and a push_back could invalidate iterators into pending.
    auto split = std::stable_partition(state.pending.begin(), state.pending.end(),
                                       [now](const Pending& p) { return p.due > now; });
    std::move(split, state.pending.end(), std::back_inserter(due));
    state.pending.erase(split, state.pending.end());
    for (auto& item : due) {
        try {
            item.run();
        } catch (const std::exception& e) {
            // A failing item is logged here so that the rest of the batch still runs.
            Debug::LogException(e);
        }
    }
}

void Queue(int32_t framesLater, std::function<void()> run)
{
    // With the current frame at 10, a delay of 0 or 1 gives due 11, and a delay of 3 gives 13.
    State().pending.push_back({Time::frameCount() + std::max(framesLater, 1), std::move(run)});
}

const char* KindName(detail::JavaCallKind kind)
{
    switch (kind) {
    case detail::JavaCallKind::Call:
        return "Call";
    case detail::JavaCallKind::CallStatic:
        return "CallStatic";
    case detail::JavaCallKind::Get:
        return "Get";
    case detail::JavaCallKind::GetStatic:
        return "GetStatic";
    case detail::JavaCallKind::New:
        return "New";
    }
    return "Call";
}

JavaValue BuiltInAnswer(const JavaCall& call)
{
    auto& state = State();
    if (call.kind == detail::JavaCallKind::New) return JavaStandIn::NewObject(call.target.className);
    if (call.kind == detail::JavaCallKind::GetStatic && call.target.className == AndroidJavaPlayer::ClassName &&
        call.member == "currentActivity") {
        // The activity takes its id from the shared counter on first request and keeps it until
        // Reset, so repeated reads give equal handles.
        if (state.activityId == 0) state.activityId = state.nextObjectId++;
        return JavaValue(JavaObjectId{AndroidJavaPlayer::ActivityClassName, state.activityId});
    }
    if (call.member == "runOnUiThread" && call.kind == detail::JavaCallKind::Call && call.args.size() == 1 &&
        call.args[0].kind() == JavaValue::Kind::Runnable) {
        // The lambda owns a copy of the runnable, since the call and its arguments may be gone by
        // then. A scripted or default answer for this member replaces the queueing, as Invoke does
        // not get here in that case.
        Queue(1, [runnable = call.args[0].AsRunnable()] { runnable.Run(); });
    }
    return JavaValue();
}

} // namespace

bool JavaCall::IsStatic() const
{
    return kind == detail::JavaCallKind::CallStatic || kind == detail::JavaCallKind::GetStatic;
}

std::string JavaCall::ToString() const
{
    std::string text = KindName(kind);
    text += ' ';
    text += target.className;
    if (target.id != 0) {
        text += '#';
        text += std::to_string(target.id);
    }
    const bool field = kind == detail::JavaCallKind::Get || kind == detail::JavaCallKind::GetStatic;
    // A constructor is written as the class name alone, without its "<init>" member.
    if (kind != detail::JavaCallKind::New) {
        text += '.';
        text += member;
    }
    if (field) return text;
    text += '(';
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) text += ", ";
        text += args[i].ToString();
    }
    return text + ')';
}

const std::vector<JavaCall>& JavaStandIn::Calls()
{
    // This is the live list: later calls extend it, and ClearCalls or Reset empties it. CallsTo
    // and CallTexts return copies.
    return State().calls;
}

std::vector<JavaCall> JavaStandIn::CallsTo(std::string_view member)
{
    std::vector<JavaCall> out;
    for (const auto& call : State().calls)
        if (call.member == member) out.push_back(call);
    return out;
}

std::vector<std::string> JavaStandIn::CallTexts()
{
    std::vector<std::string> out;
    for (const auto& call : State().calls) out.push_back(call.ToString());
    return out;
}

void JavaStandIn::ClearCalls()
{
    State().calls.clear();
}

void JavaStandIn::SetAnswer(const std::string& className, const std::string& member, Answer answer)
{
    // An empty function must not be stored, because Invoke calls what it finds and would get
    // std::bad_function_call.
    if (answer)
        State().scripted[{className, member}] = std::move(answer);
    else
        State().scripted.erase({className, member});
}

void JavaStandIn::SetReturn(const std::string& className, const std::string& member, JavaValue value)
{
    SetAnswer(className, member, [value = std::move(value)](const JavaCall&) { return value; });
}

void JavaStandIn::SetThrow(const std::string& className, const std::string& member, std::string message)
{
    // Invoke records before it answers, so a call that throws here still appears in Calls().
    SetAnswer(className, member,
              [message = std::move(message)](const JavaCall&) -> JavaValue { throw AndroidJavaException(message); });
}

void JavaStandIn::SetDefaultAnswer(const std::string& className, const std::string& member, Answer answer)
{
    if (answer)
        State().defaults[{className, member}] = std::move(answer);
    else
        State().defaults.erase({className, member});
}

void JavaStandIn::SendMessage(std::string objectName, std::string method, std::string text, int32_t framesLater)
{
    Queue(framesLater, [objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
        // The object is looked up on delivery, so one created after the message was sent can still
        // receive it.
        auto target = GameObject::Find(objectName);
        if (!target) {
            Debug::LogWarning("Java message " + method + " dropped: object " + objectName + " not found");
            return;
        }
        target->SendMessage(method, Value(text));
    });
}

JavaValue JavaStandIn::NewObject(const std::string& className)
{
    return JavaValue(JavaObjectId{className, State().nextObjectId++});
}

size_t JavaStandIn::PendingCount()
{
    return State().pending.size();
}

int32_t JavaStandIn::AttachedThreads()
{
    return State().attached;
}

void JavaStandIn::NoteThreadAttached()
{
    ++State().attached;
}

void JavaStandIn::Reset()
{
    // The defaults and the delivery subscription are left in place. The id counter and the
    // activity id restart together; an activity that kept id 1 would share it with the next new
    // object.
    auto& state = State();
    state.calls.clear();
    state.scripted.clear();
    state.pending.clear();
    state.nextObjectId = 1;
    state.activityId = 0;
    state.attached = 0;
}

JavaValue JavaStandIn::Invoke(JavaCall call)
{
    auto& state = State();
    Debug::Log("Java: " + call.ToString());
    // The list gets a copy and the answer reads the local call, because an answer may call Java
    // again and make the list reallocate.
    state.calls.push_back(call);
    const Key key{call.target.className, call.member};
    if (auto it = state.scripted.find(key); it != state.scripted.end()) return it->second(call);
    if (auto it = state.defaults.find(key); it != state.defaults.end()) return it->second(call);
    return BuiltInAnswer(call);
}

} // namespace Engine
