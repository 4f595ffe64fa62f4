#include "tools/autoplay/GameControls.h"

#include "databinding/BindingManager.h"
#include "databinding/ICommand.h"
#include "engine/Object.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenManagerEx.h"

namespace Zandrel::Autoplay {

std::string TopScreenState()
{
    const auto screens = ScreenManagerEx::Instance();
    if (!screens || !screens->CurrentState()) return {};
    return screens->CurrentState()->name;
}

std::string OpenMessageBox()
{
    // The top of the open boxes: the name of the box opened last is cleared by any close, also when
    // a box opened over another closes and leaves the one below it open.
    const auto boxes = Engine::Object::FindObjectOfType<MessageBoxManager>();
    if (!boxes || boxes->MsgboxNameStack().empty()) return {};
    return boxes->MsgboxNameStack().back();
}

CommandResult ExecuteBoundCommand(const std::string& source, const std::string& name)
{
    const Engine::Value value = Corvane::DataBinding::BindingManager::Instance().GetSource(source);
    const Engine::IReflectable* object = value.AsReflectable();
    if (!object) return CommandResult::NoSource;
    const auto property = Engine::Reflection::GetProperty(*object, name, false);
    const auto command = property ? Corvane::DataBinding::CommandOf(*property) : nullptr;
    if (!command) return CommandResult::NoCommand;
    if (!command->CanExecute()) return CommandResult::Disabled;
    command->Execute();
    return CommandResult::Executed;
}

bool HasBindingSource(const std::string& source)
{
    return Corvane::DataBinding::BindingManager::Instance().GetSource(source).AsReflectable() != nullptr;
}

} // namespace Zandrel::Autoplay
