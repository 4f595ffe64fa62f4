/*
 * Passes each call straight to the ScreenManagerEx that exists at that moment and keeps no state,
 * so a registration made while there is none is dropped, not replayed later.
 */
#include "ui/shell/ScreenStates.h"

void ScreenStates::RegisterStateEvent(const std::string& name, const ScreenManagerEx::Action& enter,
                                      const ScreenManagerEx::Action& exit)
{
    if (const auto manager = ScreenManagerEx::Instance()) manager->RegisterStateEvent(name, enter, exit);
}

void ScreenStates::UnregisterStateEvent(const std::string& name, const ScreenManagerEx::Action& enter,
                                        const ScreenManagerEx::Action& exit)
{
    if (const auto manager = ScreenManagerEx::Instance()) manager->UnregisterStateEvent(name, enter, exit);
}
