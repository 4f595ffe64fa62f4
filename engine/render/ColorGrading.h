#pragma once
// ColorGrading: a lookup-table colour grading on a camera. After the camera renders, the image
// goes to the next effect (or the screen) through a material of the shader "Hidden/ColorGradingLut"
// with the table as "_LutTex" and the contribution (0..1) as "_Contribution"; without a table or
// with no contribution the image passes unchanged. Disabled, the camera leaves it out.
#include "engine/Component.h"
#include "engine/render/Camera.h"

#include <memory>

namespace Engine {

class Material;
class Texture;

class ColorGrading : public Cloneable<ColorGrading, Behaviour>, public ICameraHook {
public:
    ZANDREL_OBJECT(ColorGrading)

    static constexpr const char* ShaderName = "Hidden/ColorGradingLut";

    std::shared_ptr<Texture> lookupTexture;
    float contribution = 1.0f;

    void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                       const std::shared_ptr<RenderTexture>& destination) override;

private:
    std::shared_ptr<Material> material_;
};

} // namespace Engine
