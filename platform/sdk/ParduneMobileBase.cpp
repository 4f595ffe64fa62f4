/*
 * Creates the one scene object that receives the SDK's answers, and gives the bridge's log lines
 * their common prefix.
 */
#include "platform/sdk/ParduneMobileBase.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/sdk/ParduneMobileManger.h"

#include <string>

void ParduneMobileBase::InitManager()
{
    if (ParduneMobileManger::Instance()) return;
    auto manager = Engine::GameObject::Create("ParduneMobile")->AddComponent<ParduneMobileManger>();
    // Adding the component may already have registered it through Awake, so the slot is filled
    // here only if still empty.
    if (!ParduneMobileManger::Instance()) ParduneMobileManger::SetInstance(manager);
}

void ParduneMobileBase::ParduneLog(std::string_view log)
{
    Engine::Debug::Log("Pardune->" + std::string(log));
}
