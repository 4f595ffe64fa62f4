#pragma once
// Scene: a value handle to a loaded scene (or an invalid one). The scene itself, and the game
// objects in it, are owned by the engine.
#include "engine/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    Scene() = default;
    explicit Scene(int32_t handle) : handle_(handle) {}

    bool IsValid() const;
    bool isLoaded() const;
    // "" for an invalid scene.
    std::string name() const;
    int32_t handle() const { return handle_; }
    int32_t rootCount() const;
    std::vector<Ref<GameObject>> GetRootGameObjects() const;
    bool operator==(const Scene& o) const { return handle_ == o.handle_; }
    bool operator!=(const Scene& o) const { return handle_ != o.handle_; }

private:
    int32_t handle_ = 0;
};

} // namespace Engine
