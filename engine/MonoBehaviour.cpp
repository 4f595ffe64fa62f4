/*
 * Hands routines to Routines with the behaviour as their owner, refusing a start on an inactive or
 * dying object and stopping everything when the behaviour is destroyed.
 */
#include "engine/MonoBehaviour.h"

#include "engine/Log.h"
#include "engine/detail/Runtime.h"

namespace Engine {

MonoBehaviour::~MonoBehaviour()
{
    Routines::StopAll(this);
}

Coroutine MonoBehaviour::StartCoroutine(Routine routine)
{
    return StartCoroutine(std::make_shared<Routine>(std::move(routine)));
}

Coroutine MonoBehaviour::StartCoroutine(std::shared_ptr<IEnumerator> routine)
{
    // A null routine quietly gives an empty Coroutine; only a refused start, checked below, logs
    // an error.
    if (!routine) return {};
    GameObject* go = ObjectAccess::Owner(*this);
    if (!go || !detail::Runtime::IsLiveActive(*go) || ObjectAccess::Destroying(*this)) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive!", this);
        return {};
    }
    return Routines::Start(std::move(routine), this);
}

void MonoBehaviour::StopCoroutine(const Coroutine& routine)
{
    Routines::Stop(routine);
}

void MonoBehaviour::StopAllCoroutines()
{
    Routines::StopAll(this);
}

} // namespace Engine
