// Sprite geometry: outer and inner texture coordinates with borders that differ on every side.
#include "../EngineTestFixture.h"

#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using namespace Engine;

namespace {
// Texture coordinates are packed as xMin, yMin, xMax, yMax in x, y, z, w. The labels name the
// wrong side when a check fails.
void ExpectUV(Vector4 actual, Vector4 expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x) << "xMin";
    EXPECT_FLOAT_EQ(actual.y, expected.y) << "yMin";
    EXPECT_FLOAT_EQ(actual.z, expected.z) << "xMax";
    EXPECT_FLOAT_EQ(actual.w, expected.w) << "yMax";
}
} // namespace

TEST(SpriteTest, InnerUVsTakeEachBorderFromItsOwnSide)
{
    // Borders are (left, bottom, right, top) in pixels.
    struct Case {
        const char* what;
        bool textured; // on a 256 x 128 texture, else the rect stands for the whole texture
        Rect rect;
        Vector4 border;
        Vector4 outer, inner;
    };
    // In the first row the inner left and bottom edges are 64 + 4 = 68 and 32 + 1 = 33, and the
    // right and top ones 104 - 6 = 98 and 52 - 3 = 49. As all four borders differ, swapping two of
    // them changes the result.
    const Case cases[] = {
        {"every side different, rect inside the texture", true, Rect(64, 32, 40, 20), Vector4(4, 1, 6, 3),
         Vector4(64 / 256.0f, 32 / 128.0f, 104 / 256.0f, 52 / 128.0f),
         Vector4(68 / 256.0f, 33 / 128.0f, 98 / 256.0f, 49 / 128.0f)},
        {"left and bottom only", true, Rect(0, 0, 100, 50), Vector4(10, 5, 0, 0),
         Vector4(0, 0, 100 / 256.0f, 50 / 128.0f), Vector4(10 / 256.0f, 5 / 128.0f, 100 / 256.0f, 50 / 128.0f)},
        {"right and top only", true, Rect(100, 60, 80, 40), Vector4(0, 0, 20, 8),
         Vector4(100 / 256.0f, 60 / 128.0f, 180 / 256.0f, 100 / 128.0f),
         Vector4(100 / 256.0f, 60 / 128.0f, 160 / 256.0f, 92 / 128.0f)},
        {"no texture size: fractions of the rect", false, Rect(0, 0, 40, 20), Vector4(4, 1, 6, 3), Vector4(0, 0, 1, 1),
         Vector4(4 / 40.0f, 1 / 20.0f, 1 - 6 / 40.0f, 1 - 3 / 20.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With a null texture there is no size to divide by, so the rect's own 40 x 20 is used:
        // the left border gives 4/40 and the right one 1 - 6/40.
        auto tex = c.textured ? std::make_shared<Texture2D>(256, 128) : nullptr;
        // The pivot and the pixels per unit stay the same for all rows; the expected coordinates
        // don't depend on them.
        auto sprite = Sprite::Create(tex, c.rect, Vector2(0.5f, 0.5f), 100, c.border);
        {
            SCOPED_TRACE("outer");
            ExpectUV(sprite->outerUV(), c.outer);
        }
        {
            SCOPED_TRACE("inner");
            ExpectUV(sprite->innerUV(), c.inner);
        }
    }
}
