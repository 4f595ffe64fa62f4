#pragma once
// SliceFillImage: an image that draws its sprite nine-sliced and cut to its fill amount at the
// same time, so a progress bar with rounded caps grows without squashing them. Horizontal fills
// from the left cut the left cap when the fill is shorter than it and carry the full right cap at
// the fill's edge; the other horizontal and vertical fills skip the quads beyond the fill and cut
// the one it ends in. Radial fill methods are drawn sliced and uncut. A sprite without a border
// draws as the plain image (ignoring the fill); nothing is drawn below a fill of 0.001.
// Every other setting (sprite, colour, fill values, raycasts) is the base image's.
#include <array>

#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"

class SliceFillImage : public Engine::Cloneable<SliceFillImage, Engine::Image> {
public:
    ZANDREL_OBJECT(SliceFillImage)

protected:
    void OnPopulateMesh(Engine::VertexHelper& toFill) override;
    void GenerateSliceFillImage(Engine::VertexHelper& toFill, bool preserveAspect);

private:
    // Shared by every instance and reused on each rebuild: outer min, inner min, inner max, outer max.
    static std::array<Engine::Vector2, 4> s_VertScratch;
    static std::array<Engine::Vector2, 4> s_UVScratch;
};
