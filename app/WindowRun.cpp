/*
 * Plays the game in a window and, when given one, follows a script of timed input and pictures.
 * Open reads the script, opens the window and starts noting the frame in which each scene first
 * loads. BeforeFrame then pumps the window's events, and AfterFrame presents the picture, sends
 * the releases and script lines that are due and, without a script, sleeps to keep real time.
 * Without --window nothing is opened and both frame calls return early. The frame numbers passed
 * in must not skip, since releases and script lines match theirs exactly.
 */
#include "app/WindowRun.h"

#include "databinding/ICommand.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UITreeDump.h"
#include "engine/window/Window.h"
#include "level/hud/GameMenuViewModel.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace Zandrel::App {

namespace {

struct ScriptLine {
    std::string scene; // empty: `frames` is a frame number
    int64_t frames = 0;
    std::string action; // key | click | tap | snapshot
    std::vector<std::string> args;
    int lineNumber = 0;
};

bool ReadScript(const std::string& file, std::vector<ScriptLine>& out, std::string& error)
{
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the window script " + file;
        return false;
    }
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        // Everything from # on is dropped, so a tap text cannot contain that character. Lines left
        // blank are skipped but still counted, which keeps the reported line numbers true to the
        // file.
        if (const auto hash = text.find('#'); hash != std::string::npos) text.resize(hash);
        std::istringstream words(text);
        std::string when;
        if (!(words >> when)) continue;
        ScriptLine line;
        line.lineNumber = number;
        const auto bad = [&](const std::string& why) {
            error = file + ":" + std::to_string(number) + ": " + why;
            return false;
        };
        // Splits at the last plus sign, so a scene name may hold one: Level+30 means scene Level
        // and 30 frames, A+B+10 means scene A+B and 10 frames.
        const auto plus = when.rfind('+');
        const std::string count = plus == std::string::npos ? when : when.substr(plus + 1);
        if (plus != std::string::npos) line.scene = when.substr(0, plus);
        try {
            size_t used = 0;
            line.frames = std::stoll(count, &used);
            // stoll throws when there is no number or it is too large, which the catch reports,
            // but it stops quietly at trailing characters, so used is what catches 30x. +30 fails
            // for want of a scene name.
            if (used != count.size() || line.frames < 0 || (plus != std::string::npos && line.scene.empty()))
                return bad("WHEN must be a frame number or SCENE+N, got: " + when);
        } catch (const std::exception&) {
            return bad("WHEN must be a frame number or SCENE+N, got: " + when);
        }
        words >> line.action;
        for (std::string w; words >> w;) line.args.push_back(w);
        if (line.action == "tap" && !line.args.empty()) {
            std::string text;
            // Only tap takes several words. They are joined with single spaces, so a run of spaces
            // in the script becomes one.
            for (const auto& w : line.args) text += (text.empty() ? "" : " ") + w;
            line.args = {text};
        }
        const bool ok =
            (line.action == "key" && line.args.size() == 1) || (line.action == "click" && line.args.size() == 2) ||
            (line.action == "tap" && line.args.size() == 1) || (line.action == "snapshot" && line.args.size() == 1);
        if (!ok) return bad("ACTION must be key NAME, click X Y, tap TEXT or snapshot FILE");
        out.push_back(std::move(line));
    }
    return true;
}

// P in a level: the level's pause (its settings box), as the pause button would open it.
void PauseLevel()
{
    // When no GameMenuViewModel is found the key does nothing, and a command that cannot execute
    // now is left alone.
    const auto menu = Engine::Object::FindObjectOfType<GameMenuViewModel>();
    if (!menu) return;
    const auto& command = menu->EnterSetting();
    if (command && command->CanExecute()) command->Execute();
}

} // namespace

struct WindowRun::Impl {
    const RunnerOptions& options;
    Engine::Window window;
    std::vector<ScriptLine> script;
    std::vector<bool> done;
    std::map<std::string, int64_t> sceneLoadedAt;
    Engine::Subscription onLoaded;
    int64_t frame = 0;
    // Releases that follow a scripted press one frame later: key name or click point.
    struct Release {
        int64_t frame;
        std::string key;
        int32_t x = 0, y = 0;
    };
    std::vector<Release> releases;
    std::chrono::steady_clock::time_point paceStart;
    int64_t paceFrames = 0;

    explicit Impl(const RunnerOptions& o) : options(o) {}

    bool Due(const ScriptLine& line, int64_t now) const
    {
        // Both forms test equality, so a line is due at one frame number only: with Level first
        // loaded in frame 120, Level+30 is due at 150. Until its scene has loaded, a line waits.
        if (line.scene.empty()) return now == line.frames;
        const auto it = sceneLoadedAt.find(line.scene);
        return it != sceneLoadedAt.end() && now == it->second + line.frames;
    }

    void Act(const ScriptLine& line, int64_t now)
    {
        if (line.action == "key") {
            if (!window.PushKey(line.args[0], true))
                std::printf("window script: line %d: no key named %s\n", line.lineNumber, line.args[0].c_str());
            else
                releases.push_back({now + 1, line.args[0]});
        } else if (line.action == "click" || line.action == "tap") {
            int32_t x = 0, y = 0;
            if (line.action == "click") {
                x = static_cast<int32_t>(std::stol(line.args[0]));
                y = static_cast<int32_t>(std::stol(line.args[1]));
            } else {
                // Where a player taps the widget that shows the text (the button that carries it when
                // there is one): its visible centre, in window pixels.
                const auto shown = Engine::UIDriver::FindText(line.args[0]);
                const Engine::GameObject* target = shown.Get();
                // Climbs from the text's own transform, itself included, to the nearest one with a
                // Button; with none, the text's object stays the target.
                for (const Engine::Transform* t = shown ? &shown->transform() : nullptr; t; t = t->parent())
                    if (t->gameObject().GetComponent<Engine::Button>()) {
                        target = &t->gameObject();
                        break;
                    }
                Engine::Vector2 point;
                if (!target || !Engine::UIDriver::ScreenPointOf(Engine::UITreeDump::PathOf(*target), point)) {
                    std::printf("window script: line %d: no text \"%s\" on the screen\n", line.lineNumber,
                                line.args[0].c_str());
                    std::fflush(stdout);
                    return;
                }
                x = static_cast<int32_t>(std::lround(point.x));
                // Screen points count y from the bottom, window pixels from the top: on a screen
                // 960 high a y of 200 becomes 760.
                y = static_cast<int32_t>(std::lround(static_cast<float>(Engine::Screen::height()) - point.y));
            }
            // The motion goes first, so that the pointer is already there when the button goes
            // down.
            window.PushMouseMotion(x, y);
            window.PushMouseButton(x, y, true);
            // AfterFrame handles releases before script lines, so one queued after frame 30 goes
            // out after frame 31 and a frame runs between press and release.
            releases.push_back({now + 1, "", x, y});
        } else if (line.action == "snapshot") {
            const bool written = Engine::UISnapshot::WritePng(window.ReadPixels(), line.args[0]);
            std::printf("window snapshot after frame %lld: %s%s\n", static_cast<long long>(now), line.args[0].c_str(),
                        written ? "" : " (not written)");
        }
        std::fflush(stdout);
    }

    void Pace()
    {
        using namespace std::chrono;
        const auto now = steady_clock::now();
        if (paceFrames == 0) paceStart = now;
        ++paceFrames;
        // Due times count from one common start instead of from the previous frame, so
        // oversleeping does not add up: at a dt of 1/60 the 30th frame is due 0.5 s after the
        // start. A delay of up to 250 ms is caught up by not sleeping.
        const auto due = paceStart + duration_cast<steady_clock::duration>(duration<double>(options.dt * paceFrames));
        if (due > now) {
            std::this_thread::sleep_until(due);
        } else if (now - due > milliseconds(250)) {
            // Far behind (a slow frame, a stop in a debugger): the pace starts again from here.
            paceFrames = 0;
        }
    }
};

WindowRun::WindowRun(const RunnerOptions& options) : impl_(std::make_unique<Impl>(options)) {}

// Defined here because the unique_ptr needs the complete Impl to delete it.
WindowRun::~WindowRun() = default;

bool WindowRun::Open(std::string& error)
{
    Impl& m = *impl_;
    if (!m.options.window) return true;
    // The script is read first, so a malformed one fails before a window opens.
    if (!m.options.windowScript.empty() && !ReadScript(m.options.windowScript, m.script, error)) return false;
    m.done.assign(m.script.size(), false);
    Engine::Window::Settings settings;
    settings.width = m.options.windowWidth;
    settings.height = m.options.windowHeight;
    if (!m.window.Open(settings, error)) return false;
    m.window.SetKeyHandler([](Engine::KeyCode key) {
        if (key == Engine::KeyCode::P) PauseLevel();
    });
    // try_emplace keeps the first load, so loading a scene again does not move its script lines.
    // Scenes loaded before this subscription are unknown to SCENE+N. The handler refers to the
    // Impl that also holds the subscription.
    m.onLoaded = Engine::SceneManager::sceneLoaded().Subscribe(
        [&m](Engine::Scene scene, Engine::LoadSceneMode) { m.sceneLoadedAt.try_emplace(scene.name(), m.frame); });
    std::printf("window: %dx%d (video driver %s)\n", settings.width, settings.height, m.window.videoDriver().c_str());
    std::fflush(stdout);
    return true;
}

bool WindowRun::active() const
{
    return impl_->window.isOpen();
}

void WindowRun::BeforeFrame(int64_t frame)
{
    Impl& m = *impl_;
    // Set before the events are pumped, since a scene loaded from here on is recorded with this
    // number.
    m.frame = frame;
    if (!m.window.isOpen()) return;
    m.window.PumpEvents();
}

void WindowRun::AfterFrame(int64_t frame)
{
    Impl& m = *impl_;
    if (!m.window.isOpen()) return;
    m.window.Present();
    for (auto it = m.releases.begin(); it != m.releases.end();) {
        if (it->frame != frame) {
            ++it;
            continue;
        }
        if (!it->key.empty())
            m.window.PushKey(it->key, false);
        else
            m.window.PushMouseButton(it->x, it->y, false);
        it = m.releases.erase(it);
    }
    for (size_t i = 0; i < m.script.size(); ++i) {
        if (m.done[i] || !m.Due(m.script[i], frame)) continue;
        // Marked before acting, so a tap that finds no text is not tried again. Lines due in the
        // same frame run in file order.
        m.done[i] = true;
        m.Act(m.script[i], frame);
    }
    // A scripted run goes as fast as it can: its events are tied to frames, not to the clock.
    if (m.script.empty()) m.Pace();
}

bool WindowRun::closeRequested() const
{
    return impl_->window.closeRequested();
}

Engine::UIPicture WindowRun::ReadPixels() const
{
    return impl_->window.ReadPixels();
}

} // namespace Zandrel::App
