#pragma once
// Textures as data: a name and a size; a Texture2D may also hold its pixels (readable textures),
// which the alpha hit tests and the atlas packing read. Nothing is uploaded or drawn.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

class Texture {
public:
    Texture() = default;
    Texture(int32_t width, int32_t height) : width_(width), height_(height) {}
    virtual ~Texture() = default;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode m) { filterMode_ = m; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode m) { wrapMode_ = m; }

protected:
    std::string name_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
};

class Texture2D : public Texture {
public:
    // A readable texture; its pixels start transparent black.
    Texture2D(int32_t width, int32_t height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    TextureFormat format() const { return format_; }
    bool mipmap() const { return mipChain_; }
    // Only readable textures give their pixels; the others answer white and ignore writes.
    bool isReadable() const { return readable_; }
    void SetReadable(bool r) { readable_ = r; }

    Color32 GetPixel32(int32_t x, int32_t y) const;
    Color GetPixel(int32_t x, int32_t y) const { return GetPixel32(x, y); }
    // Nearest pixel at texture coordinates (u, v) in 0..1 (clamped).
    Color GetPixelBilinear(float u, float v) const;
    void SetPixel(int32_t x, int32_t y, Color c);
    std::vector<Color32> GetPixels32() const;
    // Sets every pixel (row by row from the bottom); a list of the wrong length is refused (logged).
    void SetPixels32(const std::vector<Color32>& pixels);
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // New size; the pixels are cleared.
    bool Reinitialize(int32_t width, int32_t height);

    // Packs the textures into this one, each at most maxSize on a side (larger sets are scaled
    // down to fit), with `padding` pixels between them. This texture takes the smallest power-of-two
    // size that holds them. Returns one rectangle per texture, in texture coordinates (0..1), in
    // input order; pixels of readable sources are copied.
    std::vector<Rect> PackTextures(const std::vector<std::shared_ptr<Texture2D>>& textures, int32_t padding,
                                   int32_t maxSize = 2048, bool makeNoLongerReadable = false);

private:
    void EnsurePixels();
    TextureFormat format_ = TextureFormat::RGBA32;
    bool mipChain_ = false;
    bool readable_ = true;
    std::vector<Color32> pixels_; // allocated on first write
};

// A render target; GetTemporary hands out pooled ones (only counted here).
class RenderTexture : public Texture {
public:
    RenderTexture(int32_t width, int32_t height, int32_t depth = 0) : Texture(width, height), depth_(depth) {}
    int32_t depth() const { return depth_; }

    static std::shared_ptr<RenderTexture> GetTemporary(int32_t width, int32_t height, int32_t depth = 0);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    // Temporaries handed out and not yet released.
    static int32_t temporaryCount();
    static void ResetTemporaries();

private:
    int32_t depth_ = 0;
};

} // namespace Engine
