#pragma once
// IPooledObject: a component of a pooled object that knows its pool and is reset each time the
// pool hands the object out.
#include "core/pools/IObjectPool.h"
#include "engine/Ref.h"

class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    virtual Engine::Ref<IObjectPool> Pool() const = 0;
    virtual void SetPool(Engine::Ref<IObjectPool> pool) = 0;
    virtual void InitInstance() = 0;
};
