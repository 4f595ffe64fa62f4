#pragma once
// DataContextRegister: registers the data context on its own object with BindingManager as
// waiting for the source named `requiredSource`, when the component is created (Awake), and
// unregisters it when the component is destroyed. Logs "No data context" when its object has none.
//
//   root->AddComponent<DataContext>();
//   root->AddComponent<DataContextRegister>("ShopViewModel");
#include <string>
#include <utility>

#include "databinding/IDataContext.h"
#include "engine/MonoBehaviour.h"

namespace Corvane::DataBinding {

class DataContextRegister : public Engine::Cloneable<DataContextRegister, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(DataContextRegister)
    explicit DataContextRegister(std::string requiredSource = {}) : requiredSource(std::move(requiredSource)) {}

    // Setting: the name of the source the data context waits for.
    std::string requiredSource;

    const Engine::Ref<IDataContext>& GetDataContext() const { return dataContext; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<IDataContext> dataContext;
};

} // namespace Corvane::DataBinding
