/*
 * Keeps the logo in proportion to the screen while a timer runs towards the next scene. Start
 * records the orientation, the logo and the short side, then sizes once; Update sizes again only
 * when the orientation differs from the recorded one. Resize works from these stored values, so
 * they must be set before it runs.
 */
#include "client/startup/LogoZoom.h"

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::Zandrel {

namespace {
bool IsPortrait(Engine::ScreenOrientation o)
{
    return o == Engine::ScreenOrientation::Portrait || o == Engine::ScreenOrientation::PortraitUpsideDown;
}

Engine::Routine LoadNextSceneLater()
{
    co_yield Engine::WaitForSeconds(3.0f);
    Engine::SceneManager::LoadScene(LogoZoom::NextScene);
}
} // namespace

void LogoZoom::Start()
{
    orientation = Engine::Screen::orientation();
    logo = Engine::GameObject::Find("ParduneLogo");
    if (isDark) {
        if (logo)
            if (auto image = logo->GetComponent<Engine::Image>()) image->SetSprite(darkSp);
        if (auto background = Engine::GameObject::Find("ParduneBg"))
            if (auto image = background->GetComponent<Engine::Image>())
                image->SetColor(Engine::Color(18.0f / 255.0f, 18.0f / 255.0f, 18.0f / 255.0f, 1.0f));
    }
    // The short side of the screen as it is now, whatever the orientation, so that the logo is
    // never sized to nothing.
    width = IsPortrait(orientation) ? Engine::Screen::width() : Engine::Screen::height();
    Resize();
    StartCoroutine(LoadNextSceneLater());
}

void LogoZoom::Update()
{
    if (Engine::Screen::orientation() == orientation) return;
    orientation = Engine::Screen::orientation();
    Resize();
}

void LogoZoom::Resize()
{
    // The short side stays the same when the screen turns, so the one value stored by Start serves
    // both layouts. For 1080, portrait gives w = 360 and h = 360 / 1.4238, about 253; landscape
    // gives h = 216 and w about 308.
    float w, h;
    if (IsPortrait(orientation)) {
        w = static_cast<float>(width / 3);
        h = w / Aspect;
    } else {
        h = static_cast<float>(width / 5);
        w = h * Aspect;
    }
    if (!logo) return;
    if (auto rect = logo->GetComponent<Engine::RectTransform>()) rect->SetSizeDelta(Engine::Vector2(w, h));
}

} // namespace Corvane::Zandrel
