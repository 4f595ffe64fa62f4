/*
 * Stores texture pixels on the CPU, packs several textures into one and counts temporary render
 * textures. Pixel memory is created lazily: pixels_ stays empty until the first write, and reads
 * meanwhile return a default Color32. Once a texture is made unreadable its pixels are dropped,
 * reads return white and writes are ignored. PackTextures searches for a layout with Shelf,
 * resizes this texture and copies the sources in through the same pixel methods.
 */
#include "engine/render/Texture.h"

#include "engine/Log.h"

#include <algorithm>
#include <numeric>

namespace Engine {

Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipChain)
    : Texture(std::max(0, width), std::max(0, height)), format_(format), mipChain_(mipChain)
{
}

void Texture2D::EnsurePixels()
{
    // Relies on pixels_ being either empty or exactly width times height long, row by row; code
    // that changes the size has to clear it.
    if (pixels_.empty()) pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32());
}

Color32 Texture2D::GetPixel32(int32_t x, int32_t y) const
{
    if (!readable_) return Color32(255, 255, 255, 255);
    // Must precede the clamps, whose upper bound would be -1 for an empty texture.
    if (width_ <= 0 || height_ <= 0) return Color32();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    if (pixels_.empty()) return Color32();
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

Color Texture2D::GetPixelBilinear(float u, float v) const
{
    // Picks a single texel without blending: at width 4, u = 0.6 gives 2. u = 1 gives 4, one past
    // the end, which GetPixel32 clamps to 3.
    int32_t x = static_cast<int32_t>(Mathf::Floor(Mathf::Clamp01(u) * static_cast<float>(width_)));
    int32_t y = static_cast<int32_t>(Mathf::Floor(Mathf::Clamp01(v) * static_cast<float>(height_)));
    return GetPixel32(x, y);
}

void Texture2D::SetPixel(int32_t x, int32_t y, Color c)
{
    // Unlike reads, which clamp to the edge, writes outside the texture are dropped.
    if (!readable_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    EnsurePixels();
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

std::vector<Color32> Texture2D::GetPixels32() const
{
    if (!readable_) return std::vector<Color32>(static_cast<size_t>(width_) * height_, Color32(255, 255, 255, 255));
    if (pixels_.empty()) return std::vector<Color32>(static_cast<size_t>(width_) * height_);
    return pixels_;
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels)
{
    if (!readable_) return;
    // A wrong count is logged and the old pixels stay, since a partial array would break the row
    // indexing.
    if (pixels.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
        Debug::LogError("Texture2D.SetPixels32: pixel array size does not match the texture '" + name_ + "'");
        return;
    }
    pixels_ = pixels;
}

void Texture2D::Apply(bool, bool makeNoLongerReadable)
{
    if (makeNoLongerReadable) {
        readable_ = false;
        pixels_.clear();
    }
}

bool Texture2D::Reinitialize(int32_t width, int32_t height)
{
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // The old contents are discarded, not rescaled. Readability is not touched.
    pixels_.clear();
    return true;
}

namespace {
struct Placed {
    int32_t x = 0, y = 0, w = 0, h = 0;
};

// Shelf packing, tallest first: rows from the bottom, each as high as its first entry.
bool Shelf(const std::vector<Placed>& sizes, int32_t padding, int32_t width, int32_t height, std::vector<Placed>& out)
{
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Sorting indices rather than entries lets the result go back to out[i] in input order. The
    // stable sort keeps equal heights in that order, so layouts are repeatable.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].h > sizes[b].h; });
    out.assign(sizes.size(), Placed());
    int32_t x = 0, y = 0, rowHeight = 0;
    for (size_t i : order) {
        Placed p = sizes[i];
        if (p.w > width || p.h > height) return false;
        // Padding goes between entries and between rows, not around the outer edge. The x > 0 test
        // prevents an empty row from being skipped.
        if (x > 0 && x + p.w > width) {
            y += rowHeight + padding;
            x = 0;
            rowHeight = 0;
        }
        if (y + p.h > height) return false;
        p.x = x;
        p.y = y;
        out[i] = p;
        x += p.w + padding;
        rowHeight = std::max(rowHeight, p.h);
    }
    return true;
}
} // namespace

std::vector<Rect> Texture2D::PackTextures(const std::vector<std::shared_ptr<Texture2D>>& textures, int32_t padding,
                                          int32_t maxSize, bool makeNoLongerReadable)
{
    padding = std::max(0, padding);
    maxSize = std::max(1, maxSize);
    std::vector<Placed> sizes;
    for (const auto& t : textures) {
        Placed p;
        if (t) {
            // Each side is limited on its own, so an oversized texture may change its proportions
            // on this first attempt.
            p.w = std::min(t->width(), maxSize);
            p.h = std::min(t->height(), maxSize);
        }
        // A null texture still gets a 0x0 entry, so that sizes, placed and the returned rects
        // share the indices of textures.
        sizes.push_back(p);
    }
    std::vector<Placed> placed;
    int32_t width = 1, height = 1;
    float scale = 1.0f;
    for (;;) {
        bool found = false;
        for (int32_t w = 1; w <= maxSize && !found; w *= 2) {
            // Tries power-of-two sizes with sides at most 2:1 and takes the first that fits. Sizes
            // 4x4, 2x2 and 2x2 without padding end up in 4x8: the large one below, the small ones
            // side by side at y = 4. With maxSize 1000 the largest side tried is 512.
            for (int32_t h = std::max(1, w / 2); h <= std::min(maxSize, w * 2) && !found; h *= 2) {
                if (Shelf(sizes, padding, w, h, placed)) {
                    width = w;
                    height = h;
                    found = true;
                }
            }
        }
        if (found) break;
        // Too large for maxSize: scale every entry down and try again.
        scale *= 0.5f;
        for (size_t i = 0; i < sizes.size(); ++i) {
            if (!textures[i]) continue;
            // Computed from the original size with the accumulated scale, so rounding does not
            // build up: 600 becomes 300, then 150.
            sizes[i].w = std::max(1, static_cast<int32_t>(static_cast<float>(textures[i]->width()) * scale));
            sizes[i].h = std::max(1, static_cast<int32_t>(static_cast<float>(textures[i]->height()) * scale));
        }
    }
    // Has to come before the copying, because SetPixel checks against the new size.
    Reinitialize(width, height);
    std::vector<Rect> rects;
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        // Rects are fractions of the packed texture: in that 4x8 result the 4x4 entry is (0, 0, 1,
        // 0.5).
        rects.push_back(Rect(
            static_cast<float>(p.x) / static_cast<float>(width), static_cast<float>(p.y) / static_cast<float>(height),
            static_cast<float>(p.w) / static_cast<float>(width), static_cast<float>(p.h) / static_cast<float>(height)));
        const auto& src = textures[i];
        // Such entries keep their rect; only the pixel copy is skipped.
        if (!src || !src->isReadable() || !readable_ || src->pixels_.empty()) continue;
        for (int32_t y = 0; y < p.h; ++y)
            for (int32_t x = 0; x < p.w; ++x)
                SetPixel(p.x + x, p.y + y,
                         src->GetPixel32(x * src->width() / std::max(1, p.w), y * src->height() / std::max(1, p.h)));
    }
    // Last, since it turns off the writes made above.
    if (makeNoLongerReadable) Apply(false, true);
    return rects;
}

namespace {
int32_t& TemporaryCount()
{
    static int32_t n = 0;
    return n;
}
} // namespace

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int32_t width, int32_t height, int32_t depth)
{
    // Only a count is kept, with no pool: each call creates a new texture.
    ++TemporaryCount();
    return std::make_shared<RenderTexture>(std::max(1, width), std::max(1, height), depth);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture)
{
    // The texture itself is untouched and lives as long as its holders. The count stops at zero,
    // so a release arriving after ResetTemporaries cannot make it negative.
    if (texture && TemporaryCount() > 0) --TemporaryCount();
}

int32_t RenderTexture::temporaryCount()
{
    return TemporaryCount();
}

void RenderTexture::ResetTemporaries()
{
    TemporaryCount() = 0;
}

} // namespace Engine
