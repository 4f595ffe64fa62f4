// "Boot": a scene with one object that counts frames (for runs that need no game: --scene Boot).
#include "engine/MonoBehaviour.h"
#include "engine/SceneManager.h"

namespace {

class BootController : public Engine::Cloneable<BootController, Engine::MonoBehaviour> {
public:
    int32_t framesSeen = 0;

protected:
    void Update() override { ++framesSeen; }
};

const Engine::SceneRecipeRegistrar bootScene("Boot", [] {
    auto boot = Engine::GameObject::Create("Boot");
    boot->AddComponent<BootController>();
});

} // namespace
