#pragma once
// MenuPanelItem: on a panel, says whether the panel reacts to the back key and which command it
// runs then. The command is bound from exitCommandPath (searched for from contextPoint, the own
// transform when unset) when the component starts; an empty path binds nothing.
#include "databinding/IDataContext.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

#include <memory>
#include <string>

namespace Corvane::DataBinding {
class Binding;
class ICommand;
class RelayCommand;
} // namespace Corvane::DataBinding

class MenuPanelItem : public Engine::Cloneable<MenuPanelItem, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(MenuPanelItem)

    bool supportPhysicExit = false;
    Engine::Ref<Engine::Transform> contextPoint; // own transform when unset
    std::string exitCommandPath;
    std::shared_ptr<Corvane::DataBinding::Binding> binding;
    Engine::Ref<Corvane::DataBinding::IDataContext> dataContext;
    std::shared_ptr<Corvane::DataBinding::ICommand> command;

    // The binding target (commands reach bindings as RelayCommand objects).
    void SetCommand(std::shared_ptr<Corvane::DataBinding::RelayCommand> value);
    std::shared_ptr<Corvane::DataBinding::RelayCommand> Command() const;
    // Runs the bound command when it can execute.
    void OnPhysicExit();

protected:
    void Start() override;
    void OnDestroy() override;
};
