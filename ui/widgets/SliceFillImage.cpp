/*
 * Builds the mesh of a nine-slice sprite that is cut to the fill amount. Four corner points, v for
 * positions and uv for the texture, span a grid of three columns i and three rows j; the loop
 * shifts the points to fit the fill and emits a quad per visible cell. The scratch arrays are
 * static and shared by all instances, so their contents hold only within one call.
 */
#include "ui/widgets/SliceFillImage.h"

#include <algorithm>

#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/reflection/Type.h"
#include "engine/render/Sprite.h"

ZANDREL_REFLECT(SliceFillImage, Engine::Image) {}

std::array<Engine::Vector2, 4> SliceFillImage::s_VertScratch;
std::array<Engine::Vector2, 4> SliceFillImage::s_UVScratch;

namespace {
constexpr float MinFill = 0.001f;
}

void SliceFillImage::OnPopulateMesh(Engine::VertexHelper& toFill)
{
    GenerateSliceFillImage(toFill, preserveAspect());
}

void SliceFillImage::GenerateSliceFillImage(Engine::VertexHelper& toFill, bool /*preserveAspect*/)
{
    toFill.Clear();
    const float f = fillAmount();
    if (f < MinFill) return;
    if (!hasBorder()) {
        GenerateSimpleSprite(toFill, false);
        return;
    }
    const auto& sprite = activeSprite();
    const Engine::Vector4 outer = sprite->outerUV();
    const Engine::Vector4 inner = sprite->innerUV();
    const float ppu = pixelsPerUnit();
    // Dividing by ppu turns sprite pixels into the units of the rect.
    const Engine::Vector4 padding = sprite->padding() * (1.0f / ppu);
    const Engine::Rect rect = GetPixelAdjustedRect();
    const Engine::Vector4 border = GetAdjustedBorders(sprite->border() * (1.0f / ppu), rect);

    auto& v = s_VertScratch;
    auto& uv = s_UVScratch;
    v[0] = Engine::Vector2(padding.x, padding.y);
    v[3] = Engine::Vector2(rect.width - padding.z, rect.height - padding.w);
    v[1] = Engine::Vector2(border.x, border.y);
    v[2] = Engine::Vector2(rect.width - border.z, rect.height - border.w);
    for (auto& p : v) p = p + rect.position();
    uv[0] = Engine::Vector2(outer.x, outer.y);
    uv[1] = Engine::Vector2(inner.x, inner.y);
    uv[2] = Engine::Vector2(inner.z, inner.w);
    uv[3] = Engine::Vector2(outer.z, outer.w);

    // Read before the loop, because the loop moves entries of v and still needs the full extents.
    const float xMin = v[0].x, xMax = v[3].x, yMin = v[0].y, yMax = v[3].y;
    const float W = rect.width, H = rect.height, R = border.z;
    const bool fromStart = fillOrigin() == 0;
    const Engine::Color32 c = color();

    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Skipping the centre loses no cut: the cells handled before it have already moved the
            // points that later cells share.
            if (!fillCenter() && i == 1 && j == 1) continue;
            switch (fillMethod()) {
            case FillMethod::Horizontal:
                if (fromStart) {
                    if (i == 0) {
                        if (f < (v[1].x - xMin) / W) v[1].x = xMin + W * f;
                    } else if (i == 1) {
                        // The right border travels with the fill at full width: W 100, borders 10
                        // and f 0.5 put v[2].x at 40 and v[3].x at 50.
                        v[2].x = std::max(v[1].x, xMin + W * f - R);
                    } else {
                        v[3].x = v[2].x + R;
                    }
                } else {
                    // From the right, columns wholly outside the fill are skipped and the one it
                    // crosses is cut. With the same numbers column 0 is dropped and v[1].x moves
                    // to 50.
                    if (f < (xMax - v[i + 1].x) / W) continue;
                    if (f < (xMax - v[i].x) / W) v[i].x = xMax - W * f;
                }
                break;
            case FillMethod::Vertical:
                if (fromStart) {
                    // Here the far border stays put and is cut away: with H 100, borders 10 and f
                    // 0.3 the middle row ends at 30 and nothing visible is left above it.
                    if (f < (v[j].y - yMin) / H) continue;
                    if (f < (v[j + 1].y - yMin) / H) v[j + 1].y = yMin + H * f;
                } else {
                    if (f < (yMax - v[j + 1].y) / H) continue;
                    if (f < (yMax - v[j].y) / H) v[j].y = yMax - H * f;
                }
                break;
            default:
                break;
            }
            AddQuad(toFill, Engine::Vector2(v[i].x, v[j].y), Engine::Vector2(v[i + 1].x, v[j + 1].y), c,
                    Engine::Vector2(uv[i].x, uv[j].y), Engine::Vector2(uv[i + 1].x, uv[j + 1].y));
        }
    }
}
