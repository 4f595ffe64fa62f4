#pragma once
// Test panel of the publisher's mobile SDK: buttons for ads and log-in, and a panel of the last five
// lines the SDK's events and the buttons wrote. Kept across loads.
#include "engine/Event.h"
#include "engine/imgui/GUI.h"
#include "engine/ui/Text.h"

#include <deque>
#include <string>

class Ptest : public Engine::Cloneable<Ptest, Engine::GUIBehaviour> {
public:
    ZANDREL_OBJECT(Ptest)
    static constexpr const char* Title = "Ptest";
    static constexpr const char* PanelPath = "Canvas/ParduneUI";
    static constexpr size_t MaxLines = 5;

    Ptest() = default;
    Ptest(const Ptest&) = delete;

    void AddLine(const std::string& line);
    const std::deque<std::string>& Lines() const { return lines; }

protected:
    void Awake() override;
    void Start() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Text> panel;
    std::deque<std::string> lines;
    Engine::SubscriptionSet subscriptions;
};
