#pragma once
// Window: a screen and a player's hands around the headless engine (SDL2). It adds a presenter and an
// input source; the game is stepped by its owner with Engine::Step as in every headless run.
//
//   Open       makes the window at the given size; the Screen becomes the window's size and dpi.
//   PumpEvents turns the window's events into the engine's injected input, applied at the next
//              Engine::Step: the left mouse button and touches are touches (a drag steers, a tap
//              presses); Left/A and Right/D are a swipe left/right (a touch drag over the next two
//              frames); every key also reaches Input as its KeyCode (Escape: the back key); losing
//              the focus is the application pause (Application::SetFocused / SetPaused), getting it
//              back ends it; closing the window asks to quit (closeRequested).
//   Present    draws the frame (the world pass through the main camera, then the canvases, as
//              UISnapshot draws them, with the player's look) and shows it.
//
// Without a display, SDL's offscreen (or dummy) video driver can be chosen with the environment
// variable SDL_VIDEODRIVER; the picture is then still drawn and read back.
#include "engine/ui/UISnapshot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

enum class KeyCode : int32_t;

class Window {
public:
    struct Settings {
        int32_t width = 540;
        int32_t height = 960;
        std::string title = "Zandrel";
        // The picture's look (the world under the canvases; sprites without pixels as a player reads them).
        UISnapshot::Options look{true, true};
        // Screen dpi when the display does not say (Xvfb, offscreen).
        float fallbackDpi = 160.0f;
    };

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False, with a one-line error, when SDL or the window cannot start.
    bool Open(const Settings& settings, std::string& error);
    void Close();
    bool isOpen() const;

    void PumpEvents();
    bool closeRequested() const;
    // Events as a person makes them, sent through SDL's event queue (read by the next PumpEvents):
    // a key by its SDL name ("Right", "Escape", "P"; false for an unknown name), the left mouse
    // button and the mouse's moves at window pixels (from the top-left).
    bool PushKey(const std::string& keyName, bool down);
    void PushMouseButton(int32_t x, int32_t y, bool down);
    void PushMouseMotion(int32_t x, int32_t y);
    // Called for each key pressed in the window (after it reached Input).
    void SetKeyHandler(std::function<void(KeyCode)> handler);

    // Draws the frame and shows it.
    void Present();
    // Shows a picture of the window's size as it is (nothing drawn: the floor a frame is measured against).
    void PresentPicture(const UIPicture& picture);
    // The last frame drawn by Present.
    const UIPicture& frame() const;
    // What the window shows now, read back from it.
    UIPicture ReadPixels() const;

    // The SDL video driver in use ("" when closed).
    std::string videoDriver() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Engine
