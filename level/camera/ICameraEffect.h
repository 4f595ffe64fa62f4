#pragma once
// The camera effects that CameraEffectController arbitrates: their type bits (two effects compete
// when their types overlap), their priority, and the interface every registered effect implements.
#include <cstdint>

namespace Engine {
class Camera;
class GameObject;
template <typename T> class Ref;
} // namespace Engine

// Bit flags: two types overlap when their bitwise AND is not zero.
enum class CameraEffectType : uint32_t {
    Position = 1,
    CameraOrthographicSize = 2,
    Rotation = 4,
};

constexpr CameraEffectType operator|(CameraEffectType a, CameraEffectType b)
{
    return static_cast<CameraEffectType>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr CameraEffectType operator&(CameraEffectType a, CameraEffectType b)
{
    return static_cast<CameraEffectType>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
// True when the two types share a bit.
constexpr bool Overlaps(CameraEffectType a, CameraEffectType b)
{
    return static_cast<uint32_t>(a & b) != 0;
}

// Compared as integers: a higher value wins.
enum class CameraEffectPriority : int32_t {
    Lower3 = -3,
    Lower2 = -2,
    Lower = -1,
    Default = 0,
    Higher = 1,
    Higher2 = 2,
    Higher3 = 3,
};

class ICameraEffect {
public:
    virtual ~ICameraEffect() = default;
    virtual CameraEffectType EffectType() const = 0;
    virtual CameraEffectPriority EffectPriority() const = 0;
    // True while the effect runs (its own object is active).
    virtual bool IsEffectActive() const = 0;
    // Starts on the given camera; `transmitPivot` is an optional object handed through from the caller.
    virtual void OnAddEffect(const Engine::Ref<Engine::Camera>& camera,
                             const Engine::Ref<Engine::GameObject>& transmitPivot) = 0;
    // Stops (and starts the follow-up effect, if one is named).
    virtual void OnRemoveEffect() = 0;
};
