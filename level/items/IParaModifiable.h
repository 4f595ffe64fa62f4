#pragma once
// IParaModifiable: an item effect whose duration can be set when it is started.
#include "engine/reflection/IReflectable.h"

class IParaModifiable {
public:
    ZANDREL_TYPE(IParaModifiable)
    virtual ~IParaModifiable() = default;
    virtual void ModifyDuration(float effectDuration) = 0;
};
