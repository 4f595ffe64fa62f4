/*
 * Bridges SDL2 and the engine: SDL events come in as injected input, and a finished picture goes
 * out through one streaming texture. Open must succeed first, because the pumping, pushing and
 * drawing methods do nothing while there is no window. PumpEvents drains SDL's queue into Handle,
 * which translates coordinates and keys, then plays at most one step of a pending key swipe. Mouse
 * drags and key swipes share one finger, so each is held back while the other is using it. The
 * Push methods post to the same queue, so synthetic input takes the same path as real input at the
 * next pump.
 */
#include "engine/window/Window.h"

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <map>

// Leak checking (the sanitizer builds): the display libraries under SDL (X11, its GL and input
// helpers) keep some of their allocations until the process ends, by design; they are not ours and
// are not reported.
#if defined(__SANITIZE_ADDRESS__)
#define ZANDREL_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// GCC announces the sanitizer with a macro, Clang through __has_feature. The test is nested
// because a compiler without __has_feature could not parse the call on the same line as the
// defined check.
#define ZANDREL_LEAK_CHECK 1
#endif
#endif
#if defined(ZANDREL_LEAK_CHECK)
// LeakSanitizer looks this hook up by its exact unmangled name, hence the C linkage. It returns
// newline-separated patterns, and a leak is hidden when a pattern matches a frame of its
// allocation stack.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libX11.so\nleak:libxcb\nleak:libXi.so\nleak:libXext.so\nleak:libXrandr.so\nleak:libSDL2\n"
           "leak:libGLX\nleak:libGL.so\nleak:libEGL\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libdbus\n";
}
#endif

namespace Engine {

namespace {

// The finger of the mouse and of the keys' swipes (the game reads the first touch).
constexpr int32_t kMouseFinger = 0;
// A key's swipe: this far, in inches.
constexpr float kSwipeInches = 0.8f;

// Returns None for a key the engine has no use for; Key then drops it without telling Input or the
// handler.
KeyCode ToKeyCode(SDL_Keycode key)
{
    // Mapped by offset, which relies on KeyCode's letters being consecutive as SDL's are: SDLK_d
    // is 3 past SDLK_a, so it becomes A + 3. The digits and F1 to F12 below work the same way.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    // Android's back button shares Escape's code, so the game handles one key for both.
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    default:
        return KeyCode::None;
    }
}

} // namespace

// Everything behind the Window. After Open the window, renderer and texture are either all set or
// all null, so a non-null window is enough to tell that drawing is possible.
struct Window::Impl {
    Settings settings;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // Stays set once raised, even through Close; only a successful Open clears it.
    bool closeRequested = false;
    // True while the left button holds a touch on kMouseFinger, not merely while the button is
    // down: a press made during a key swipe leaves it false.
    bool mouseDown = false;
    std::function<void(KeyCode)> keyHandler;
    // Overwritten by each Present that draws; frame() hands out a reference to it, so copy it to
    // keep an older picture.
    UIPicture frame;
    // SDL finger ids to the engine's (from 1: 0 is the mouse's).
    std::map<SDL_FingerID, int32_t> fingers;
    // The steps of the keys' swipes still to inject, one a frame.
    struct SwipeStep {
        enum class Kind { Begin, Move, End } kind;
        Vector2 at;
    };
    std::deque<SwipeStep> swipe;

    // Scales by the ratio of Screen size to window size, then flips y. With a 540x960 Screen and a
    // 270x480 window both factors are 2, so pixel (100, 200) becomes (200, 560). A zero window
    // side falls back to a factor of 1 instead of dividing by zero.
    Vector2 ToScreen(float x, float y) const
    {
        // Window pixels (from the top) to Screen points (from the bottom).
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const float sx = w > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(w) : 1.0f;
        const float sy = h > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(h) : 1.0f;
        return {x * sx, static_cast<float>(Screen::height()) - y * sy};
    }

    // Direction is -1 for left and 1 for right. A request made during a mouse drag or an
    // unfinished swipe is dropped, not queued, since two gestures on one finger would mix.
    void QueueSwipe(float direction)
    {
        if (mouseDown || !swipe.empty()) return;
        const Vector2 from(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.35f);
        // The cap at 0.4 of the width keeps the end point on screen from the centre start. At
        // width 540 and 160 dpi the swipe is 128 points, from x 270 to 398; at 400 dpi it would be
        // 320, so the cap makes it 216.
        const float dx = std::min(Screen::dpi() * kSwipeInches, static_cast<float>(Screen::width()) * 0.4f);
        const Vector2 to(from.x + direction * dx, from.y);
        swipe.push_back({SwipeStep::Kind::Begin, from});
        swipe.push_back({SwipeStep::Kind::Move, to});
        swipe.push_back({SwipeStep::Kind::End, to});
    }

    void Key(const SDL_KeyboardEvent& e, bool down)
    {
        const KeyCode code = ToKeyCode(e.keysym.sym);
        // Holding a key makes SDL send repeated presses. Dropping them gives one press, one swipe
        // and one handler call for each hold.
        if (down && e.repeat) return;
        if (code != KeyCode::None) {
            if (down)
                Input::PressKey(code);
            else
                Input::ReleaseKey(code);
        }
        if (!down) return;
        if (code == KeyCode::LeftArrow || code == KeyCode::A) QueueSwipe(-1.0f);
        if (code == KeyCode::RightArrow || code == KeyCode::D) QueueSwipe(1.0f);
        if (keyHandler && code != KeyCode::None) keyHandler(code);
    }

    // Calls the setters only when the state really changes, so repeated focus events do not notify
    // the application twice.
    void Focus(bool focused)
    {
        if (Application::isFocused() != focused) Application::SetFocused(focused);
        // Paused should be the opposite of focused, so equality means it has to flip: focus lost
        // while running pauses, focus gained while paused resumes.
        if (Application::isPaused() == focused) Application::SetPaused(!focused);
    }

    void Handle(const SDL_Event& e)
    {
        switch (e.type) {
        case SDL_QUIT:
            closeRequested = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Focus(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Focus(true);
            break;
        case SDL_KEYDOWN:
            Key(e.key, true);
            break;
        case SDL_KEYUP:
            Key(e.key, false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Skips mouse events SDL synthesises from touches; the finger events already report
            // them, and handling both would make two touches of one.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // The position is set before the button, so the press is registered where the pointer
            // is now and not where it last moved.
            Input::SetMousePosition(Vector3(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
            Input::PressMouseButton(e.button.button == SDL_BUTTON_LEFT    ? 0
                                    : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                          : 2);
            // During a key swipe the click still reaches Input as a mouse button, but starts no
            // touch because the swipe owns the finger.
            if (e.button.button == SDL_BUTTON_LEFT && swipe.empty()) {
                mouseDown = true;
                Input::BeginTouch(kMouseFinger,
                                  ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::SetMousePosition(Vector3(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
            if (mouseDown)
                Input::MoveTouch(kMouseFinger,
                                 ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            Input::SetMousePosition(Vector3(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
            Input::ReleaseMouseButton(e.button.button == SDL_BUTTON_LEFT    ? 0
                                      : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                            : 2);
            // Ends only a touch that the press began; without the mouseDown test, a click made
            // during a swipe would end the swipe's touch.
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
                mouseDown = false;
                Input::EndTouch(kMouseFinger, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            // SDL gives finger positions as fractions of the window, while ToScreen expects
            // pixels. In a 540x960 window with an equal Screen, (0.5, 0.25) is pixel (270, 240)
            // and Screen point (270, 720).
            const Vector2 at = ToScreen(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
            if (e.type == SDL_FINGERDOWN) {
                // Takes one more than the highest id in use, so a live id is never handed out
                // twice. With 1 and 2 down and 1 lifted, the next finger is 3; once all are
                // lifted, counting restarts at 1.
                int32_t id = 1;
                for (const auto& [sdl, mine] : fingers) id = std::max(id, mine + 1);
                fingers[e.tfinger.fingerId] = id;
                Input::BeginTouch(id, at);
                break;
            }
            const auto it = fingers.find(e.tfinger.fingerId);
            // A finger whose press was not recorded, for instance one already down when Open
            // cleared the map, is ignored until it lands again.
            if (it == fingers.end()) break;
            if (e.type == SDL_FINGERMOTION) {
                Input::MoveTouch(it->second, at);
            } else {
                Input::EndTouch(it->second, at);
                fingers.erase(it);
            }
            break;
        }
        default:
            break;
        }
    }

    void Destroy()
    {
        // Children go before their owners: destroying the renderer also frees its textures, which
        // would leave the texture pointer dangling. The nulls afterwards make a second call
        // harmless and isOpen false.
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        texture = nullptr;
        renderer = nullptr;
        window = nullptr;
        // The video subsystem stays up until the process ends: stopping it unloads the display
        // libraries SDL opened, and a window opened again would load them anew.
    }
};

// The Impl lives as long as the Window, across closing and reopening, so methods use impl_
// unchecked and a key handler set before Open stays in place.
Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window()
{
    Close();
}

// Closes any current window first, so a failed Open leaves none open. The error text is written
// only when false is returned.
bool Window::Open(const Settings& settings, std::string& error)
{
    Close();
    Impl& m = *impl_;
    m.settings = settings;
    if (settings.width <= 0 || settings.height <= 0 || settings.width > UISnapshot::kMaxSide ||
        settings.height > UISnapshot::kMaxSide) {
        error = "the window needs 1 to " + std::to_string(UISnapshot::kMaxSide) + " pixels a side";
        return false;
    }
    // Touches are read as touches; the mouse events SDL would make of them are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Closing the window is a request the owner answers (quit as the game quits).
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // SDL counts initialisations of a subsystem; the check keeps a reopened window from adding to
    // that count.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("the window cannot start: ") + SDL_GetError();
        return false;
    }
    m.window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                settings.height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m.window) {
        error = std::string("the window cannot open: ") + SDL_GetError();
        m.Destroy();
        return false;
    }
    // Flags 0 let SDL choose a driver and ask for no vsync; the software renderer is the fallback
    // where that fails.
    m.renderer = SDL_CreateRenderer(m.window, -1, 0);
    if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
    // Streaming, because its pixels are replaced with each picture. RGBA32 means bytes in R, G, B,
    // A order on any endianness, which is how the picture's bytes are laid out.
    if (m.renderer)
        m.texture = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, settings.width,
                                      settings.height);
    if (!m.renderer || !m.texture) {
        error = std::string("the window cannot draw: ") + SDL_GetError();
        m.Destroy();
        return false;
    }
    // What the display said before the window was there (the pointer entering it) is not the player's.
    SDL_PumpEvents();
    // The range covers motion, both button events and the wheel. Key and window events stay
    // queued, so an early focus change is still handled.
    SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL);
    Screen::SetResolution(settings.width, settings.height);
    float ddpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(m.window);
    // Written as a negated comparison so that a NaN also selects the fallback, as do zero and
    // other implausibly small values.
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || !(ddpi > 1.0f))
        ddpi = settings.fallbackDpi;
    Screen::SetDpi(ddpi);
    m.closeRequested = false;
    m.mouseDown = false;
    m.fingers.clear();
    m.swipe.clear();
    return true;
}

void Window::Close()
{
    impl_->Destroy();
}

bool Window::isOpen() const
{
    return impl_->window != nullptr;
}

// Queued events come first, so a swipe key pressed now already begins its touch in this call; the
// move and the end follow in the next two.
void Window::PumpEvents()
{
    Impl& m = *impl_;
    if (!m.window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) m.Handle(e);
    // One step of a key's swipe a frame, so that the game sees it begin, move and end.
    if (!m.swipe.empty()) {
        const auto step = m.swipe.front();
        m.swipe.pop_front();
        if (step.kind == Impl::SwipeStep::Kind::Begin) Input::BeginTouch(kMouseFinger, step.at);
        if (step.kind == Impl::SwipeStep::Kind::Move) Input::MoveTouch(kMouseFinger, step.at);
        if (step.kind == Impl::SwipeStep::Kind::End) Input::EndTouch(kMouseFinger, step.at);
    }
}

bool Window::closeRequested() const
{
    return impl_->closeRequested;
}

// True means the event was queued, not that it was handled. The event is zeroed, so its repeat
// flag is 0 and Key accepts it as a fresh press.
bool Window::PushKey(const std::string& keyName, bool down)
{
    Impl& m = *impl_;
    if (!m.window) return false;
    const SDL_Keycode key = SDL_GetKeyFromName(keyName.c_str());
    if (key == SDLK_UNKNOWN) return false;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(m.window);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return SDL_PushEvent(&e) == 1;
}

void Window::PushMouseButton(int32_t x, int32_t y, bool down)
{
    Impl& m = *impl_;
    if (!m.window) return;
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(m.window);
    // Any id other than SDL_TOUCH_MOUSEID will do; with that one Handle would discard the event.
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void Window::PushMouseMotion(int32_t x, int32_t y)
{
    Impl& m = *impl_;
    if (!m.window) return;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(m.window);
    e.motion.which = 0;
    e.motion.state = m.mouseDown ? SDL_BUTTON_LMASK : 0;
    e.motion.x = x;
    e.motion.y = y;
    // The display's pointer goes there too, so that what it reports next agrees.
    SDL_WarpMouseInWindow(m.window, x, y);
    SDL_PushEvent(&e);
}

void Window::SetKeyHandler(std::function<void(KeyCode)> handler)
{
    impl_->keyHandler = std::move(handler);
}

void Window::Present()
{
    Impl& m = *impl_;
    if (!m.window) return;
    UISnapshot::RenderInto(m.frame, m.settings.look);
    PresentPicture(m.frame);
}

void Window::PresentPicture(const UIPicture& picture)
{
    Impl& m = *impl_;
    if (!m.window) return;
    // A picture of another size, or with a byte count that does not match its sides, is not
    // uploaded, as SDL would read past its end or misplace rows. The previous texture is shown
    // again instead.
    if (picture.width == m.settings.width && picture.height == m.settings.height &&
        picture.rgba.size() == static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4)
        SDL_UpdateTexture(m.texture, nullptr, picture.rgba.data(), picture.width * 4);
    SDL_RenderClear(m.renderer);
    SDL_RenderCopy(m.renderer, m.texture, nullptr, nullptr);
    SDL_RenderPresent(m.renderer);
}

const UIPicture& Window::frame() const
{
    return impl_->frame;
}

// Returns an empty picture when closed or when reading fails. Drawing again is needed because the
// back buffer's contents are undefined after a present.
UIPicture Window::ReadPixels() const
{
    const Impl& m = *impl_;
    UIPicture pic;
    if (!m.renderer) return pic;
    // The last frame drawn again into the back buffer, read before anything else is presented.
    SDL_RenderClear(m.renderer);
    SDL_RenderCopy(m.renderer, m.texture, nullptr, nullptr);
    int w = 0, h = 0;
    // Output size can exceed the window's on a high-DPI display: a 540x960 window at scale 2 reads
    // back as 1080x1920, so do not assume the size given in the settings.
    if (SDL_GetRendererOutputSize(m.renderer, &w, &h) != 0 || w <= 0 || h <= 0) return pic;
    pic.width = w;
    pic.height = h;
    pic.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    if (SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pic.rgba.data(), w * 4) != 0) {
        Debug::LogWarning(std::string("Window: the pixels cannot be read back: ") + SDL_GetError());
        return UIPicture();
    }
    // Every fourth byte from index 3 is alpha. It is forced opaque because what the render target
    // holds there has no meaning on screen.
    for (size_t i = 3; i < pic.rgba.size(); i += 4) pic.rgba[i] = 255;
    return pic;
}

std::string Window::videoDriver() const
{
    // The video subsystem outlives the window, so without this test SDL would still name a driver
    // after Close.
    if (!impl_->window) return {};
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

} // namespace Engine
