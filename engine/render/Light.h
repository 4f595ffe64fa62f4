#pragma once
// A light as state: kind, colour, intensity and range. Shaders that simulate lighting read its
// transform's forward vector and its colour.
#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/reflection/Enum.h"

namespace Engine {

ZANDREL_ENUM(LightType, int32_t, (Spot, 0)(Directional, 1)(Point, 2))

class Light : public Cloneable<Light, Behaviour> {
public:
    ZANDREL_OBJECT(Light)
    LightType type() const { return type_; }
    void SetType(LightType t) { type_ = t; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i; }
    float range() const { return range_; }
    void SetRange(float r) { range_ = r; }

private:
    LightType type_ = LightType::Directional;
    Color color_ = Color::white();
    float intensity_ = 1.0f;
    float range_ = 10.0f;
};

} // namespace Engine
