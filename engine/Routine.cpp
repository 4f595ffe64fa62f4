/*
 * Runs routines as stacks of enumerators, one record per started routine in a shared list. Start
 * takes the first step at once; after that RunPhase walks the records in start order and Advance
 * steps those whose wait is over. A yielded enumerator is pushed on the stack and its parent
 * continues when it ends. Stopping only marks a record finished, and Compact removes it at the end
 * of a phase, so a step may stop any routine, itself included.
 */
#include "engine/Routine.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/detail/Runtime.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

struct RoutineRecord {
    enum class Wait { Frame, GameTime, RealTime, EndOfFrame, FixedUpdate };
    Ref<Object> owner;
    // Tells a routine started without an owner from one whose owner Ref has become empty; only the
    // latter must end.
    bool hasOwner = false;
    // Innermost enumerator last; only that one is stepped.
    std::vector<std::shared_ptr<IEnumerator>> stack;
    Wait wait = Wait::Frame;
    // A point on the game clock or the real-time clock, depending on wait.
    double until = 0.0;
    int32_t frame = 0;
    int64_t fixedStep = 0;
    bool yieldedInEndOfFrame = false;
    bool finished = false;
    // True while Advance is stepping the record; it blocks re-entry and early clearing of the
    // stack.
    bool running = false;
};

bool Coroutine::IsRunning() const
{
    auto r = record_.lock();
    return r && !r->finished;
}

// ---- Routine ----
namespace {
const YieldInstruction& NoYield()
{
    static const YieldInstruction none;
    return none;
}
} // namespace

const YieldInstruction& Routine::Current() const
{
    return handle_ ? handle_.promise().current : NoYield();
}

bool Routine::MoveNext()
{
    if (!handle_ || handle_.done()) return false;
    // Cleared before resuming so that the previous step's yield is not read again.
    handle_.promise().current = std::monostate{};
    handle_.resume();
    // An exception stored in the promise is taken out and rethrown here, so it reaches Advance,
    // which logs it and ends the routine.
    if (auto e = handle_.promise().error) {
        handle_.promise().error = nullptr;
        std::rethrow_exception(e);
    }
    return !handle_.done();
}

void Routine::Reset()
{
    throw std::logic_error("Routine can not be reset");
}

std::suspend_always Routine::promise_type::yield_value(const Coroutine& c)
{
    // Holds the other routine weakly, so waiting does not keep its record alive; a record that is
    // gone counts as finished.
    std::weak_ptr<RoutineRecord> w = c.record();
    current = std::shared_ptr<IEnumerator>(std::make_shared<WaitUntil>([w] {
        auto r = w.lock();
        return !r || r->finished;
    }));
    return {};
}

// ---- scheduler ----
namespace {
struct Scheduler {
    std::vector<std::shared_ptr<RoutineRecord>> records; // start order
};
Scheduler& S()
{
    static Scheduler* s = new Scheduler();
    return *s;
}

void Finish(RoutineRecord& r)
{
    r.finished = true;
    // A running record keeps its stack until the step returns, when Advance clears it.
    if (!r.running) r.stack.clear();
}

bool OwnerGone(const RoutineRecord& r)
{
    if (!r.hasOwner) return false;
    Object* o = r.owner.Get();
    return !o || ObjectAccess::Destroying(*o);
}

// Runs the routine until it waits or ends.
void Advance(RoutineRecord& r)
{
    r.running = true;
    int guard = 0;
    while (!r.finished && !r.stack.empty()) {
        std::shared_ptr<IEnumerator> top = r.stack.back();
        bool more = false;
        try {
            more = top->MoveNext();
        } catch (const std::exception& e) {
            Debug::LogException(e, r.hasOwner ? r.owner.Get() : nullptr);
            r.finished = true;
            break;
        } catch (...) {
            Debug::LogError("Routine threw an unknown exception", r.hasOwner ? r.owner.Get() : nullptr);
            r.finished = true;
            break;
        }
        // The step may have stopped its own routine, in which case what it yielded no longer
        // matters.
        if (r.finished) break;
        if (!more) {
            // Done: the enclosing enumerator continues within this same step.
            r.stack.pop_back();
            continue;
        }
        const YieldInstruction& y = top->Current(); // top keeps it alive for this step
        auto& t = Time::Mutable();
        r.frame = t.frameCount;
        r.yieldedInEndOfFrame = detail::Runtime::Get().inEndOfFramePhase;
        if (auto* nested = std::get_if<std::shared_ptr<IEnumerator>>(&y)) {
            // A null enumerator, one already on this stack, or the 10000th nesting within one call
            // is not entered; the routine waits for the next frame instead, which keeps this loop
            // from running forever.
            if (*nested && std::find(r.stack.begin(), r.stack.end(), *nested) == r.stack.end() && ++guard < 10000) {
                r.stack.push_back(*nested);
                continue;
            }
            r.wait = RoutineRecord::Wait::Frame;
        } else if (auto* ws = std::get_if<WaitForSeconds>(&y)) {
            r.wait = RoutineRecord::Wait::GameTime;
            // A wait of 0.5 yielded at time 2.0 ends in the first later Update whose time is at
            // least 2.5.
            r.until = t.time + ws->seconds;
        } else if (auto* wr = std::get_if<WaitForSecondsRealtime>(&y)) {
            r.wait = RoutineRecord::Wait::RealTime;
            r.until = t.realtime + wr->seconds;
        } else if (std::holds_alternative<WaitForEndOfFrame>(y)) {
            r.wait = RoutineRecord::Wait::EndOfFrame;
        } else if (std::holds_alternative<WaitForFixedUpdate>(y)) {
            r.wait = RoutineRecord::Wait::FixedUpdate;
            r.fixedStep = detail::Runtime::Get().fixedStepCounter;
        } else {
            r.wait = RoutineRecord::Wait::Frame;
        }
        break;
    }
    if (r.stack.empty()) r.finished = true;
    r.running = false;
    if (r.finished) r.stack.clear();
}

bool Ready(const RoutineRecord& r, Routines::Phase phase)
{
    const auto& t = Time::Mutable();
    // Update waits need a later frame, so even a wait of zero seconds resumes in the next frame.
    bool laterFrame = t.frameCount > r.frame;
    switch (r.wait) {
    case RoutineRecord::Wait::Frame:
        return phase == Routines::Phase::Update && laterFrame;
    case RoutineRecord::Wait::GameTime:
        return phase == Routines::Phase::Update && laterFrame && t.time >= r.until;
    case RoutineRecord::Wait::RealTime:
        return phase == Routines::Phase::Update && laterFrame && t.realtime >= r.until;
    case RoutineRecord::Wait::EndOfFrame:
        // Yielded during frame 5's Update, the wait ends with frame 5; yielded inside frame 5's
        // end-of-frame phase, it ends with frame 6.
        return phase == Routines::Phase::EndOfFrame && (laterFrame || !r.yieldedInEndOfFrame);
    case RoutineRecord::Wait::FixedUpdate:
        // Compares fixed steps and not frames: a wait yielded at step 12 is over at step 13, even
        // within the same frame.
        return phase == Routines::Phase::FixedUpdate && detail::Runtime::Get().fixedStepCounter > r.fixedStep;
    }
    return false;
}

void Compact()
{
    auto& recs = S().records;
    recs.erase(std::remove_if(recs.begin(), recs.end(), [](auto& r) { return r->finished && !r->running; }),
               recs.end());
}
} // namespace

Coroutine Routines::Start(std::shared_ptr<IEnumerator> routine, const Object* owner)
{
    if (!routine) return {};
    auto rec = std::make_shared<RoutineRecord>();
    if (owner) {
        rec->owner = Ref<Object>(const_cast<Object*>(owner));
        rec->hasOwner = true;
    }
    rec->stack.push_back(std::move(routine));
    // Listed before its first step so that StopAll called from inside that step finds it. The
    // routine may already be finished when the handle is returned.
    S().records.push_back(rec);
    Advance(*rec);
    return Coroutine(rec);
}

void Routines::Stop(const Coroutine& c)
{
    if (auto r = c.record().lock()) Finish(*r);
}

void Routines::StopAll(const Object* owner)
{
    if (!owner) return;
    for (auto& r : S().records)
        if (r->hasOwner && r->owner.object() == owner) Finish(*r);
}

size_t Routines::RunningCount()
{
    size_t n = 0;
    for (auto& r : S().records)
        if (!r->finished) ++n;
    return n;
}

void Routines::RunPhase(Phase phase)
{
    // The routines there when the phase began, by position: one started meanwhile is appended (its
    // first step ran in Start) and none is removed before Compact, so nothing is copied.
    auto& records = S().records;
    const size_t count = records.size();
    // The second bound matters when a step calls Clear, which empties the list during the loop.
    for (size_t i = 0; i < count && i < records.size(); ++i) {
        const std::shared_ptr<RoutineRecord> r = records[i]; // kept alive through its step
        // Skipping running records keeps a RunPhase called from inside a step from re-entering
        // that routine.
        if (r->finished || r->running) continue;
        if (OwnerGone(*r)) {
            Finish(*r);
            continue;
        }
        if (r->hasOwner && r->owner->IsDestroyed()) continue; // ends with its owner at frame end
        if (!Ready(*r, phase)) continue;
        Advance(*r);
    }
    Compact();
}

// Marks everything finished and empties the list before releasing any stack, because destroying a
// routine's locals can call back into the scheduler. A running record's stack is left for Advance
// to clear.
void Routines::Clear()
{
    auto& recs = S().records;
    for (auto& r : recs) r->finished = true;
    auto doomed = std::move(recs);
    recs.clear();
    for (auto& r : doomed)
        if (!r->running) r->stack.clear();
}

} // namespace Engine
