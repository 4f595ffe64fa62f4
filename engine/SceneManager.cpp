/*
 * Loads scenes by running their registered recipes against the runtime, and raises events as
 * scenes come and go. A load asked for inside a frame is queued, and an asynchronous one is
 * counted down by AdvanceAsyncLoads; ProcessPendingLoads carries out both through PerformLoad.
 * Recipes, queues and events share one SceneState, while the list of scenes and the active one are
 * kept by the runtime.
 */
#include "engine/SceneManager.h"

#include "engine/EngineLoop.h"
#include "engine/Log.h"
#include "engine/detail/Runtime.h"

#include <algorithm>
#include <map>

namespace Engine {

using detail::Runtime;

namespace {
struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
};
struct SceneState {
    std::map<std::string, SceneRecipe> recipes;
    std::vector<PendingLoad> pending;
    std::vector<std::shared_ptr<AsyncOperation>> async;
    int32_t asyncFrames = 1;
    Event<Scene, LoadSceneMode> loaded;
    Event<Scene> unloaded;
    Event<Scene, Scene> activeChanged;
};
SceneState& S()
{
    // Created on first use and never deleted, so registrars can use it during static
    // initialisation and it stays valid while other statics are destroyed.
    static SceneState* s = new SceneState();
    return *s;
}

bool CheckRegistered(const std::string& name)
{
    if (S().recipes.count(name)) return true;
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return false;
}

void SetActive(detail::SceneStore* store)
{
    auto& rt = Runtime::Get();
    // Choosing the scene that is already active raises no event.
    if (rt.active == store) return;
    Scene previous = rt.active ? Scene(rt.active->handle) : Scene();
    rt.active = store;
    S().activeChanged.Raise(previous, store ? Scene(store->handle) : Scene());
}
} // namespace

void SceneManager::RegisterScene(const std::string& name, SceneRecipe recipe)
{
    S().recipes[name] = std::move(recipe);
}

bool SceneManager::HasScene(const std::string& name)
{
    return S().recipes.count(name) > 0;
}

std::vector<std::string> SceneManager::RegisteredScenes()
{
    std::vector<std::string> out;
    for (auto& [name, recipe] : S().recipes) out.push_back(name);
    return out;
}

void SceneManager::PerformLoad(const std::string& name, LoadSceneMode mode)
{
    auto& rt = Runtime::Get();
    auto it = S().recipes.find(name);
    if (it == S().recipes.end()) return;
    // A copy, because the recipe may register its own name again while it runs, which would
    // replace the function being executed.
    SceneRecipe recipe = it->second;
    if (mode == LoadSceneMode::Single) {
        // Collected first, so the walk over rt.scenes is over before unloading and its listeners
        // run.
        std::vector<detail::SceneStore*> old;
        for (auto& s : rt.scenes)
            if (!s->dontDestroyOnLoad) old.push_back(s.get());
        for (detail::SceneStore* s : old) {
            // Taken before the unload, so listeners can still be told which scene went.
            Scene handle(s->handle);
            rt.UnloadScene(*s);
            S().unloaded.Raise(handle);
        }
    }
    detail::SceneStore* store = rt.NewScene(name);
    // An additive load becomes active only when no scene is active yet.
    if (mode == LoadSceneMode::Single || !rt.active) SetActive(store);
    // Saved and put back afterwards, so a load performed from within another recipe returns the
    // outer recipe to its own target.
    detail::SceneStore* previousTarget = rt.buildTarget;
    rt.buildTarget = store;
    rt.BeginBuild();
    detail::SafeCall(nullptr, recipe);
    rt.buildTarget = previousTarget;
    rt.EndBuild();
    if (rt.FindScene(store->handle)) S().loaded.Raise(Scene(store->handle), mode);
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode)
{
    if (!CheckRegistered(name)) return;
    if (EngineLoop::InFrame()) {
        S().pending.push_back({name, mode});
        return;
    }
    PerformLoad(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode)
{
    if (!CheckRegistered(name)) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    op->name_ = name;
    op->mode_ = mode;
    op->framesTotal_ = op->framesLeft_ = std::max(1, S().asyncFrames);
    S().async.push_back(op);
    return op;
}

void SceneManager::AdvanceAsyncLoads()
{
    for (auto& op : S().async) {
        // Stops at 0 frames left, so progress rests at 0.9 until ProcessPendingLoads performs the
        // load.
        if (op->framesLeft_ > 0) {
            --op->framesLeft_;
            // With 3 frames in total, successive calls give 0.3, 0.6 and 0.9.
            op->progress_ =
                0.9f * static_cast<float>(op->framesTotal_ - op->framesLeft_) / static_cast<float>(op->framesTotal_);
        }
    }
}

void SceneManager::ProcessPendingLoads()
{
    auto& st = S();
    // Loads queued while these run are picked up in the next round. Eight rounds bound the work,
    // so scenes that keep loading each other cannot hold the frame forever; what remains waits for
    // the next call.
    for (int round = 0; round < 8 && !st.pending.empty(); ++round) {
        // Moved out because PerformLoad may lead to new entries in st.pending, which must not
        // change the vector being walked.
        auto pending = std::move(st.pending);
        st.pending.clear();
        for (auto& p : pending) PerformLoad(p.name, p.mode);
    }
    // Async loads that are loaded and allowed to activate, in request order.
    auto ops = st.async;
    // Walks a copy, since entries are erased below and a load may request others. The copy also
    // keeps each operation alive after it leaves st.async.
    for (auto& op : ops) {
        if (op->done_ || op->framesLeft_ > 0 || !op->allow_) continue;
        st.async.erase(std::remove(st.async.begin(), st.async.end(), op), st.async.end());
        PerformLoad(op->name_, op->mode_);
        // Set before completed is raised, so its listeners already see progress 1 and isDone true.
        op->progress_ = 1.0f;
        op->done_ = true;
        detail::SafeCall(nullptr, [&] { op->completed.Raise(*op); });
    }
}

bool SceneManager::UnloadScene(const std::string& name)
{
    auto& rt = Runtime::Get();
    detail::SceneStore* s = rt.FindScene(name);
    if (!s) return false;
    Scene handle(s->handle);
    // Read before the unload, after which s is not used again.
    bool wasActive = rt.active == s;
    rt.UnloadScene(*s);
    S().unloaded.Raise(handle);
    if (wasActive) {
        // The first remaining ordinary scene in list order takes over, or none when only the
        // DontDestroyOnLoad scene is left.
        detail::SceneStore* next = nullptr;
        for (auto& o : rt.scenes)
            if (!o->dontDestroyOnLoad) {
                next = o.get();
                break;
            }
        SetActive(next);
    }
    return true;
}

Scene SceneManager::CreateScene(const std::string& name)
{
    auto& rt = Runtime::Get();
    detail::SceneStore* s = rt.NewScene(name);
    if (!rt.active) SetActive(s);
    return Scene(s->handle);
}

Scene SceneManager::GetActiveScene()
{
    auto& rt = Runtime::Get();
    return rt.active ? Scene(rt.active->handle) : Scene();
}

bool SceneManager::SetActiveScene(Scene scene)
{
    auto& rt = Runtime::Get();
    detail::SceneStore* s = rt.FindScene(scene.handle());
    if (!s || s->dontDestroyOnLoad) return false;
    SetActive(s);
    return true;
}

Scene SceneManager::GetSceneByName(const std::string& name)
{
    detail::SceneStore* s = Runtime::Get().FindScene(name);
    return s ? Scene(s->handle) : Scene();
}

int32_t SceneManager::sceneCount()
{
    int32_t n = 0;
    for (auto& s : Runtime::Get().scenes)
        if (!s->dontDestroyOnLoad) ++n;
    return n;
}

Scene SceneManager::GetSceneAt(int32_t index)
{
    int32_t i = 0;
    for (auto& s : Runtime::Get().scenes) {
        if (s->dontDestroyOnLoad) continue;
        // The index counts ordinary scenes only: in a list of A, the DontDestroyOnLoad scene and
        // B, index 1 gives B. A negative or too large index matches nothing and ends in an invalid
        // Scene.
        if (i++ == index) return Scene(s->handle);
    }
    return Scene();
}

void SceneManager::MoveGameObjectToScene(const Ref<GameObject>& go, Scene scene)
{
    auto& rt = Runtime::Get();
    detail::SceneStore* s = rt.FindScene(scene.handle());
    if (!go || !s) return;
    if (go->transform().parent()) {
        Debug::LogError("Only root game objects can be moved to another scene", go.Get());
        return;
    }
    rt.MoveToScene(*go, *s);
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded()
{
    return S().loaded;
}
Event<Scene>& SceneManager::sceneUnloaded()
{
    return S().unloaded;
}
Event<Scene, Scene>& SceneManager::activeSceneChanged()
{
    return S().activeChanged;
}

void SceneManager::SetAsyncLoadFrames(int32_t frames)
{
    // Affects later requests only; an operation takes its frame count when it is created.
    S().asyncFrames = std::max(1, frames);
}

void SceneManager::Reset()
{
    // Registered recipes and event listeners survive this.
    auto& st = S();
    st.pending.clear();
    st.async.clear();
    st.asyncFrames = 1;
}

} // namespace Engine
