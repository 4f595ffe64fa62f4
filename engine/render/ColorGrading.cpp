/*
 * Passes the camera's image on through a lookup-table material, or as a plain copy when there is
 * nothing to grade.
 */
#include "engine/render/ColorGrading.h"

#include "engine/math/Mathf.h"
#include "engine/reflection/Type.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace Engine {

ZANDREL_REFLECT(ColorGrading, Behaviour)
{
    setting("contribution", &ColorGrading::contribution);
}

void ColorGrading::OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                                 const std::shared_ptr<RenderTexture>& destination)
{
    if (!lookupTexture || contribution <= 0.0f) {
        Graphics::Blit(source, destination);
        return;
    }
    // Made on the first graded image and then reused; the properties are set again each time, so
    // changes to the public fields take effect.
    if (!material_) material_ = std::make_shared<Material>(Shader::Find(ShaderName));
    material_->SetTexture("_LutTex", lookupTexture);
    material_->SetFloat("_Contribution", Mathf::Clamp01(contribution));
    Graphics::Blit(source, destination, material_);
}

} // namespace Engine
