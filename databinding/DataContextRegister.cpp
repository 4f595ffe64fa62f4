/*
 * Ties a data context's registration to this component's lifetime. Awake looks the context up once
 * and keeps the reference, and OnDestroy uses that same reference to unregister, so the context
 * must already be on the object when Awake runs.
 */
#include "databinding/DataContextRegister.h"

#include "databinding/BindingManager.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::DataBinding::DataContextRegister, Engine::Behaviour)
{
    setting("requiredSource", &Corvane::DataBinding::DataContextRegister::requiredSource);
}

namespace Corvane::DataBinding {

void DataContextRegister::Awake()
{
    dataContext = GetComponent<IDataContext>();
    if (!dataContext) {
        Engine::Debug::LogError("No data context", this);
        return;
    }
    BindingManager::Instance().AddDataContext(dataContext, requiredSource);
}

void DataContextRegister::OnDestroy()
{
    if (dataContext) BindingManager::Instance().RemoveDataContext(dataContext);
}

} // namespace Corvane::DataBinding
