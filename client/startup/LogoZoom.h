#pragma once
// LogoZoom: sizes the publisher logo "ParduneLogo" to the screen (a third of the short side wide in
// portrait, a fifth of it high in landscape, aspect 1.4238), follows orientation changes, and
// loads "MainScene" three seconds of game time after it starts. With `isDark` the logo takes the
// dark sprite and the background "ParduneBg" a near-black colour.
#include <memory>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Screen.h"

namespace Engine {
class GameObject;
class Sprite;
} // namespace Engine

namespace Corvane::Zandrel {

class LogoZoom : public Engine::Cloneable<LogoZoom, Engine::MonoBehaviour> {
public:
    static constexpr float Aspect = 1.4238f;
    static constexpr const char* NextScene = "MainScene";

    // Scene settings.
    bool isDark = false;
    std::shared_ptr<Engine::Sprite> darkSp;

    int32_t Width() const { return width; }
    const Engine::Ref<Engine::GameObject>& Logo() const { return logo; }

protected:
    void Start() override;
    void Update() override;

private:
    void Resize();

    Engine::Ref<Engine::GameObject> logo;
    Engine::ScreenOrientation orientation = Engine::ScreenOrientation::Unknown;
    int32_t width = 0;
};

} // namespace Corvane::Zandrel
