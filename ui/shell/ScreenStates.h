#pragma once
// ScreenStates: forwards state-event registrations to ScreenManagerEx::Instance() when there is one.
#include "ui/shell/ScreenManagerEx.h"

#include <string>

class ScreenStates {
public:
    static void RegisterStateEvent(const std::string& name, const ScreenManagerEx::Action& enter,
                                   const ScreenManagerEx::Action& exit);
    static void UnregisterStateEvent(const std::string& name, const ScreenManagerEx::Action& enter,
                                     const ScreenManagerEx::Action& exit);
};
