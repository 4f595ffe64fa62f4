#pragma once
// IObjectPool: a pool that hands out copies of a template object and takes them back.
#include "engine/GameObject.h"
#include "engine/Ref.h"

class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    // Takes an instance back (parks it); one the pool did not make is destroyed.
    virtual void SetFreeObject(const Engine::Ref<Engine::GameObject>& instance) = 0;
    // An instance of the template, or an empty Ref when the pool is empty and may not grow.
    virtual Engine::Ref<Engine::GameObject> GetFreeObject(const Engine::Ref<Engine::GameObject>& templateObject) = 0;
};
