#pragma once
// Mission: the objective that binds one mission message of the state document to its KPI rule. It
// holds no value of its own: MissionID, CurrentValue and State read and write the message, so every
// change marks the message's dirty bit and travels with the next state push.
#include <cstdint>
#include <memory>

#include "engine/Event.h"
#include "gamedata/model/Enums.h"
#include "server/rules/IObjective.h"

namespace Corvane::Zandrel {

class IMissionMessage;

class Mission : public IObjective {
public:
    // Raised by OnComplete.
    Engine::Event<> MissionCompleted;

    // Stores the arguments; the message is not touched.
    Mission(std::shared_ptr<IMissionMessage> message, KPIType type, KPIValueOperation valueOperation,
            KPICompleteFunction completeFunction, int32_t targetValue);

    const void* Tag() const override { return message.get(); }
    // By the complete function; an unknown one never completes and logs "Unsupported function {0}".
    bool Completed() const override;
    // An event of the mission's type applies its value by the value operation; others change nothing.
    void ReceiveEvent(KPIType type, int32_t value) override;
    // The state becomes Completed (a warning when it was not Underway), then MissionCompleted.
    void OnComplete() override;

    int32_t MissionID() const;
    int32_t CurrentValue() const;
    void SetCurrentValue(int32_t value);
    MissionState State() const;
    void SetState(MissionState value);

private:
    std::shared_ptr<IMissionMessage> message;
    KPIType type;
    KPIValueOperation valueOperation;
    KPICompleteFunction completeFunction;
    int32_t targetValue;
};

} // namespace Corvane::Zandrel
