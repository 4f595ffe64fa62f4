#pragma once
// Appearance interfaces: IAppearanceItem is an object with a main renderer; ICustomManager is a
// part that can be recoloured by colour name.
#include <string>

#include "engine/Ref.h"
#include "engine/reflection/IReflectable.h"

namespace Engine {
class Renderer;
}

class IAppearanceItem {
public:
    ZANDREL_TYPE(IAppearanceItem)
    virtual ~IAppearanceItem() = default;
    virtual Engine::Ref<Engine::Renderer> AppearanceRenderer() const = 0;
};

class ICustomManager {
public:
    ZANDREL_TYPE(ICustomManager)
    virtual ~ICustomManager() = default;
    virtual void ChangeWeaponColor(const std::string& colorName) = 0;
};
