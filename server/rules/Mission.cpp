/*
 * Applies KPI events to a progress counter kept in a mission message and judges that counter
 * against a target. An event changes the counter only, and Completed works its answer out afresh
 * on each call. The state moves in OnComplete, which the owner has to call once Completed is true.
 */
#include "server/rules/Mission.h"

#include "core/log/ILogger.h"
#include "core/log/LoggerFactory.h"
#include "gamedata/model/IMissionMessage.h"

namespace Corvane::Zandrel {

namespace {
ILogger& Logger()
{
    static ILogger& logger = LoggerFactory::GetLogger("Corvane.Zandrel.Mission");
    return logger;
}
} // namespace

Mission::Mission(std::shared_ptr<IMissionMessage> message, KPIType type, KPIValueOperation valueOperation,
                 KPICompleteFunction completeFunction, int32_t targetValue)
    : message(std::move(message)), type(type), valueOperation(valueOperation), completeFunction(completeFunction),
      targetValue(targetValue)
{
}

bool Mission::Completed() const
{
    const int32_t c = CurrentValue();
    const int32_t t = targetValue;
    switch (completeFunction) {
    case KPICompleteFunction::Never:
        return false;
    case KPICompleteFunction::Less:
        return c < t;
    case KPICompleteFunction::LessEqual:
        return c <= t;
    case KPICompleteFunction::Greater:
        return c > t;
    case KPICompleteFunction::GreaterEqual:
        return c >= t;
    case KPICompleteFunction::Equal:
        return c == t;
    case KPICompleteFunction::NotEqual:
        return c != t;
    case KPICompleteFunction::Always:
        return true;
    }
    // Reached only by a value outside the enum's handled cases, for instance a bad number from
    // data.
    Logger().Error("Unsupported function {0}", static_cast<int32_t>(completeFunction));
    return false;
}

void Mission::ReceiveEvent(KPIType eventType, int32_t value)
{
    if (eventType != type) return;
    switch (valueOperation) {
    // Going through unsigned keeps an overflow defined: 2147483647 plus 1 gives -2147483648.
    case KPIValueOperation::Add:
        // 32-bit, wrapping as the counter always has.
        SetCurrentValue(static_cast<int32_t>(static_cast<uint32_t>(CurrentValue()) + static_cast<uint32_t>(value)));
        return;
    case KPIValueOperation::Overwrite:
        SetCurrentValue(value);
        return;
    case KPIValueOperation::OverTop:
        // Keeps the best value: at 7, an event of 5 changes nothing and one of 9 gives 9.
        if (value > CurrentValue()) SetCurrentValue(value);
        return;
    case KPIValueOperation::EqualOverwrite:
        // Only an exact hit is stored: with target 3, an event of 4 leaves the counter alone.
        if (value == targetValue) SetCurrentValue(value);
        return;
    }
}

void Mission::OnComplete()
{
    // Only warns: the state is set and the event raised all the same. The state changes first, so
    // listeners already see Completed.
    if (State() != MissionState::Underway) Logger().Warn("Invalid mission state {0}", Engine::EnumToString(State()));
    SetState(MissionState::Completed);
    MissionCompleted.Raise();
    Logger().Info("Mission {0} completed", MissionID());
}

int32_t Mission::MissionID() const
{
    return message->MissionID();
}

int32_t Mission::CurrentValue() const
{
    return message->CurrentValue();
}

void Mission::SetCurrentValue(int32_t value)
{
    message->SetCurrentValue(value);
}

MissionState Mission::State() const
{
    return message->State();
}

void Mission::SetState(MissionState value)
{
    message->SetState(value);
}

} // namespace Corvane::Zandrel
