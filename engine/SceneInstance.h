#pragma once
// SceneInstance<T>: the one stored instance of a scene component, behind its class's Instance().
//
// The component registers itself in Awake and unregisters in OnDisable; Get() answers the
// registered one without looking further. With nothing registered, Get() searches the loaded
// scenes once and keeps what it found, so later calls do not search again while that object is
// still active; when nothing is found it logs "Can not find <name> instance" at the chosen level
// (or nothing, without a name) and answers an empty Ref.
//
//     Engine::Ref<Foo> Foo::Instance() { return Engine::SceneInstance<Foo>::Get({.name = "Foo"}); }
//     void Foo::Awake() { Engine::SceneInstance<Foo>::Register(this); }
//     void Foo::OnDisable() { Engine::SceneInstance<Foo>::Unregister(this); }
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"

#include <string>
#include <string_view>

namespace Engine {

struct SceneInstanceSettings {
    // Names the object in the "Can not find <name> instance" line; empty: nothing is logged.
    std::string_view name{};
    // The level of that line.
    LogType logLevel = LogType::Log;
    // After one search that found nothing, answer empty without searching until an instance
    // registers or SearchAgain() is called.
    bool searchOnce = false;
};

template <typename T> class SceneInstance {
public:
    static Ref<T> Get(const SceneInstanceSettings& settings = {})
    {
        auto& s = State();
        if (s.instance) {
            if (s.registered || StillFindable(s.instance)) return s.instance;
            s.instance = nullptr;
        }
        if (settings.searchOnce && s.searched) return {};
        s.searched = true;
        s.registered = false;
        s.instance = Object::FindObjectOfType<T>();
        if (!s.instance && !settings.name.empty())
            Debug::Write(settings.logLevel, "Can not find " + std::string(settings.name) + " instance");
        return s.instance;
    }

    // The held instance (registered, or found and still active), without searching.
    static Ref<T> Stored()
    {
        auto& s = State();
        if (s.instance && (s.registered || StillFindable(s.instance))) return s.instance;
        return {};
    }

    // The instance that answers from now on (also one that is not active).
    static void Register(T* self)
    {
        auto& s = State();
        s.instance = Ref<T>(self);
        s.registered = true;
    }

    // Forgets self when it is the stored instance; true when it was.
    static bool Unregister(const T* self)
    {
        auto& s = State();
        if (!s.instance || s.instance.Get() != self) return false;
        s.instance = nullptr;
        s.registered = false;
        return true;
    }

    // Lets a searchOnce lookup search again.
    static void SearchAgain() { State().searched = false; }

    // Forgets the instance and every search.
    static void Forget() { State() = {}; }

private:
    struct Slot {
        Ref<T> instance;
        bool registered = false;
        bool searched = false;
    };
    static Slot& State()
    {
        static Slot slot;
        return slot;
    }
    // A found (not registered) instance is kept while a search would still find it.
    static bool StillFindable(const Ref<T>& found)
    {
        const T* p = found.Get();
        return p && !p->IsDestroyed() && p->gameObject().activeInHierarchy() && !p->gameObject().IsDestroyed();
    }
};

} // namespace Engine
