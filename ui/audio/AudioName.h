#pragma once
// The sound names passed to GameAudioManager; each constant is its own name, which is also the name
// of the manager's child source. bgm1..bgm3 are the music loop, the rest are effects.
#include "engine/reflection/Enum.h"

#include <array>
#include <cstdint>
#include <string_view>

class AudioName {
public:
    static constexpr const char* bgm1 = "bgm1";
    static constexpr const char* bgm2 = "bgm2";
    static constexpr const char* bgm3 = "bgm3";
    static constexpr const char* Buttom = "Buttom";
    static constexpr const char* Tips = "Tips";
    static constexpr const char* Alart = "Alart";
    static constexpr const char* Checkout = "Checkout";
    static constexpr const char* ClaimCash = "ClaimCash";
    static constexpr const char* ClaimItem = "ClaimItem";
    static constexpr const char* Explode = "Explode";
    static constexpr const char* Impact = "Impact";
    static constexpr const char* Medkit = "Medkit";
    static constexpr const char* Revive = "Revive";
    static constexpr const char* Rush = "Rush";
    static constexpr const char* Shooting = "Shooting";
    static constexpr const char* Wingsman = "Wingsman";
    static constexpr const char* Engien = "Engien";
    static constexpr const char* Unlock = "Unlock";

    // Every name, music first.
    static constexpr std::array<std::string_view, 18> All{bgm1,     bgm2,      bgm3,      Buttom,   Tips,   Alart,
                                                          Checkout, ClaimCash, ClaimItem, Explode,  Impact, Medkit,
                                                          Revive,   Rush,      Shooting,  Wingsman, Engien, Unlock};
};

// Which part of the game a sound belongs to.
ZANDREL_ENUM(AudioUsage, int32_t, (InGameAudio, 1)(MainMenuAudio, 2)(Common, 3))

// Marks a text field that holds a sound name; guides the editor's choice only.
struct AudioNameAttribute {
    AudioNameAttribute() = default;
    explicit AudioNameAttribute(AudioUsage usage) : usage(usage) {}
    AudioUsage usage{};
};
