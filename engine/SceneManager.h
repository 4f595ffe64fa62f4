#pragma once
// Scenes are recipes registered by name: a function that creates the scene's objects and sets
// their component values (what an editor would have saved). SceneManager loads them.
//
// Loading (Single mode) unloads every loaded scene except the objects kept with
// DontDestroyOnLoad, then creates the new scene, makes it active, runs its recipe (objects created
// there go into it), runs Awake/OnEnable for everything the recipe made, and raises sceneLoaded.
// LoadScene called inside a frame takes effect at the end of that frame (after destruction);
// called between frames it happens inside the call.
//
// LoadSceneAsync: progress climbs to 0.9 over the next frame(s) (SetAsyncLoadFrames). With
// allowSceneActivation false it stays at 0.9 and isDone stays false; once allowed, the scene is
// activated at the end of a frame, progress becomes 1, isDone true, and completed is raised after
// sceneLoaded. An AsyncOperation can be yielded from a routine: it waits until isDone.
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

using SceneRecipe = std::function<void()>;

class AsyncOperation : public IEnumerator {
public:
    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    bool allowSceneActivation() const { return allow_; }
    void SetAllowSceneActivation(bool allow) { allow_ = allow; }
    int32_t priority() const { return priority_; }
    void SetPriority(int32_t p) { priority_ = p; }
    const std::string& sceneName() const { return name_; }
    Event<AsyncOperation&> completed;

    const YieldInstruction& Current() const override { return none_; }
    bool MoveNext() override { return !done_; }
    void Reset() override {}

private:
    friend class SceneManager;
    std::string name_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    int32_t framesLeft_ = 1;
    int32_t framesTotal_ = 1;
    float progress_ = 0.0f;
    bool allow_ = true;
    bool done_ = false;
    int32_t priority_ = 0;
    YieldInstruction none_;
};

class SceneManager {
public:
    // Registers (or replaces) the recipe of a scene.
    static void RegisterScene(const std::string& name, SceneRecipe recipe);
    static bool HasScene(const std::string& name);
    static std::vector<std::string> RegisteredScenes();

    // An unregistered name logs "Scene '<name>' couldn't be loaded because it has not been
    // registered" and loads nothing (the async form returns nullptr).
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads a loaded scene now (its objects are destroyed with their callbacks).
    static bool UnloadScene(const std::string& name);
    // An empty scene, loaded additively.
    static Scene CreateScene(const std::string& name);

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(const std::string& name);
    // Loaded scenes, without the one holding DontDestroyOnLoad objects.
    static int32_t sceneCount();
    static Scene GetSceneAt(int32_t index);
    // Moves a root game object into another loaded scene.
    static void MoveGameObjectToScene(const Ref<GameObject>& go, Scene scene);

    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();
    static Event<Scene, Scene>& activeSceneChanged();

    // Frames an async load takes to reach 0.9 (at least 1; default 1).
    static void SetAsyncLoadFrames(int32_t frames);

    // Engine loop side.
    static void AdvanceAsyncLoads();
    static void ProcessPendingLoads();
    static void Reset();

private:
    static void PerformLoad(const std::string& name, LoadSceneMode mode);
};

// Registers a recipe at static-initialisation time: use it only in sources that are always
// linked (the executable's own files); library code registers from a function that is called.
struct SceneRecipeRegistrar {
    SceneRecipeRegistrar(const std::string& name, SceneRecipe recipe)
    {
        SceneManager::RegisterScene(name, std::move(recipe));
    }
};

} // namespace Engine
