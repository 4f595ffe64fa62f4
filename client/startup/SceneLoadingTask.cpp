/*
 * Runs advertising set-up and then a synchronous scene load inside one StartTask call, so the
 * reported progress goes from 0 straight to 1 when the load call has returned.
 */
#include "client/startup/SceneLoadingTask.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "platform/ads/AdvertisementManager.h"

namespace Corvane::Zandrel {

float SceneLoadingTask::Progress() const
{
    if (done) return 1.0f;
    return async ? std::clamp(async->progress() + 0.1f, 0.0f, 1.0f) : 0.0f;
}

void SceneLoadingTask::StartTask()
{
    AdvertisementManager::Instance().Setup();
    if (enableDebug) Engine::Debug::Log("Load scene " + sceneName, this);
    // The name is read only now, so an earlier step can still change it until this step starts.
    Engine::SceneManager::LoadScene(sceneName);
    done = true;
}

void SceneLoadingTask::ActiveTheSceneLoadedJustNow()
{
    if (async) async->SetAllowSceneActivation(true);
}

} // namespace Corvane::Zandrel
