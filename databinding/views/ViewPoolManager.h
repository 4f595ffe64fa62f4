#pragma once
// ViewPoolManager: finds the ViewPool of an item template. The pools are listed in `pools`; on
// Awake each is registered under its template (a second pool of one template is logged and left
// out). Instance() is the awake manager, else the first one found in the loaded scenes; none logs
// "Can not find ViewPoolManager instance".
#include <unordered_map>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace Corvane::DataBinding {

class ViewPool;

class ViewPoolManager : public Engine::Cloneable<ViewPoolManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ViewPoolManager)
    ViewPoolManager() = default;
    ViewPoolManager(const ViewPoolManager& other);

    static Engine::Ref<ViewPoolManager> Instance();
    // The template's pool; a template without one logs a warning and gives an empty Ref.
    Engine::Ref<ViewPool> GetPool(const Engine::Ref<Engine::GameObject>& itemTemplate) const;

    // Setting.
    std::vector<Engine::Ref<ViewPool>> pools;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    // Template instance id -> its pool.
    std::unordered_map<int32_t, Engine::Ref<ViewPool>> poolDictionary;
    static Engine::Ref<ViewPoolManager> instance;
};

} // namespace Corvane::DataBinding
