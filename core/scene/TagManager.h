#pragma once
// TagManager: the tag names the scenes use, and the tag test of sensors.
#include <span>
#include <string>

namespace Engine {
class Collider;
}

class TagManager {
public:
    static constexpr const char* Player = "Player";
    static constexpr const char* Enemy = "Enemy";
    static constexpr const char* Block = "Block";
    static constexpr const char* Ground = "Ground";
    static constexpr const char* Collectable = "Collectable";
    static constexpr const char* Slope = "Slope";
    static constexpr const char* Missile = "Missile";
    static constexpr const char* Bullet = "Bullet";

    // Whether the collider's object carries one of the tags (tested in order); false for none.
    static bool CheckTag(const Engine::Collider& other, std::span<const std::string> targetTags);
};
