/*
 * Tests a collider's object against a list of tags, stopping at the first match.
 */
#include "core/scene/TagManager.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"

bool TagManager::CheckTag(const Engine::Collider& other, std::span<const std::string> targetTags)
{
    for (const std::string& tag : targetTags)
        if (other.gameObject().CompareTag(tag)) return true;
    return false;
}
