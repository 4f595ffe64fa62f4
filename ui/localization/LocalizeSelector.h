#pragma once
// LocalizeSelector: one child object per language, for art that cannot be a single sprite. The
// entry of `objects` named "{baseName}-{Language}" is shown and the other entries hidden; without
// such an entry `defaultObj` is the chosen one. Only entries of `objects` are switched.
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <map>
#include <string>
#include <vector>

class LocalizeSelector : public Engine::Cloneable<LocalizeSelector, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(LocalizeSelector)
    LocalizeSelector() = default;
    LocalizeSelector(const LocalizeSelector& other)
        : Cloneable(other), baseName(other.baseName), defaultObj(other.defaultObj), objects(other.objects)
    {
    }

    std::string baseName;
    Engine::Ref<Engine::GameObject> defaultObj;
    std::vector<Engine::Ref<Engine::GameObject>> objects;
    std::map<std::string, Engine::Ref<Engine::GameObject>> objectNameDic;

    void Apply();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Subscription languageChanged_;
};
