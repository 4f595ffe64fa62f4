/*
 * Paints a simple picture of the world on the CPU: colliders as boxes and capsules, other
 * renderers as boxes around their bounds, splines as dashed lines and playing particle systems as
 * discs. WorldPass::Render fills the background and resets the depth buffer, then hands each shape
 * that passes its tests to a Drawer, which shades, projects and clips triangles before Raster
 * writes their pixels. Colours come from one shared table that WorldColors::Parse replaces as a
 * whole and WorldColors::Of looks up per object. The table and the depth buffer are static and
 * taken without a lock, so loading and rendering must not overlap on different threads.
 */
#include "engine/render/WorldPass.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/motion/Spline.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISnapshot.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <vector>

namespace Engine {

namespace {

// ---- the colour table ----

struct ColorTable {
    // These four initialisers are what remains when a table leaves the key out, and what Reset
    // goes back to.
    Color background{0.36f, 0.52f, 0.66f, 1.0f};
    Color fallback{0.6f, 0.6f, 0.62f, 1.0f};
    Color splines{0.92f, 0.92f, 0.86f, 1.0f};
    Color effects{1.0f, 0.78f, 0.3f, 0.85f};
    // std::less<> lets find take a string_view, so looking up a trimmed name needs no temporary
    // std::string.
    std::map<std::string, Color, std::less<>> materials, names, tags, layers;
};

// Allocated once and never freed, so the table can still be used while other static objects are
// being destroyed. Loading assigns into the same object, which invalidates any Color pointer that
// Lookup returned earlier.
ColorTable& Table()
{
    static auto* table = new ColorTable();
    return *table;
}

// "#RRGGBB", "#RRGGBBAA" or "none" (transparent: not drawn).
bool ParseColor(const nlohmann::json& j, Color& out)
{
    if (!j.is_string()) return false;
    const std::string s = j.get<std::string>();
    if (s == "none") {
        out = Color(0, 0, 0, 0);
        return true;
    }
    // Length 7 is '#' plus six digits and length 9 is '#' plus eight, so v below never takes more
    // than 32 bits.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    uint32_t v = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        const int d = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
        if (d < 0) return false;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    // Without an alpha pair the colour becomes opaque: "#FF8000" reads as 0xFF8000, turns into
    // 0xFF8000FF here and is then split from the top byte down into 255, 128, 0, 255.
    if (s.size() == 7) v = (v << 8) | 0xFF;
    out = Color(static_cast<float>((v >> 24) & 0xFF) / 255.0f, static_cast<float>((v >> 16) & 0xFF) / 255.0f,
                static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f);
    return true;
}

// Fills the table as it goes and stops at the first bad entry, so after a false return it may be
// half filled. Parse therefore passes a fresh local table. Keys other than the ones listed here
// are ignored.
bool ParseTable(const std::string& text, ColorTable& table, std::string& error)
{
    // With exceptions turned off, malformed text gives a discarded value instead of throwing,
    // which the next check turns into an error message.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "the colour table is not a JSON object";
        return false;
    }
    for (const char* key : {"background", "default", "splines", "effects"}) {
        // The json is const, and operator[] on a const object requires the key to exist, so this
        // test must come before the lookups.
        if (!json.contains(key)) continue;
        Color c;
        if (!ParseColor(json[key], c)) {
            error = std::string("the colour table's \"") + key + "\" is not a colour (#RRGGBB, #RRGGBBAA or none)";
            return false;
        }
        (std::string_view(key) == "background" ? table.background
         : std::string_view(key) == "default"  ? table.fallback
         : std::string_view(key) == "splines"  ? table.splines
                                               : table.effects) = c;
    }
    const std::pair<const char*, std::map<std::string, Color, std::less<>>*> groups[] = {
        {"materials", &table.materials}, {"names", &table.names}, {"tags", &table.tags}, {"layers", &table.layers}};
    for (auto [key, map] : groups) {
        if (!json.contains(key)) continue;
        if (!json[key].is_object()) {
            error = std::string("the colour table's \"") + key + "\" is not an object of colours";
            return false;
        }
        for (const auto& [name, value] : json[key].items()) {
            Color c;
            if (!ParseColor(value, c)) {
                error = std::string("the colour table's \"") + key + "\" entry \"" + name + "\" is not a colour";
                return false;
            }
            (*map)[name] = c;
        }
    }
    return true;
}

// A name without the suffixes of copies: "(Clone)" of objects, "(Instance)" of materials.
std::string_view BaseName(const std::string& name)
{
    // The result is a view into the argument, so the string must outlive it. Suffixes can be
    // stacked, hence the repeat: "Crate (Instance) (Clone)" loses "(Clone)", then the space and
    // "(Instance)", then the last space, leaving "Crate".
    std::string_view n(name);
    for (bool again = true; again;) {
        again = false;
        while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
        for (std::string_view suffix : {std::string_view("(Clone)"), std::string_view("(Instance)")})
            if (n.size() >= suffix.size() && n.substr(n.size() - suffix.size()) == suffix) {
                n.remove_suffix(suffix.size());
                again = true;
            }
    }
    return n;
}

// Returns null when there is no entry, which differs from an entry of "none": that one is found
// and has alpha 0. The pointer refers into the map and is good only until the table is replaced.
template <typename Map> const Color* Lookup(const Map& map, std::string_view key)
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// ---- drawing ----

struct Target {
    // Only references are held, so the picture and depth buffer must outlive the Target. Raster
    // indexes them unchecked and relies on rgba holding width * height * 4 bytes and depth width *
    // height floats.
    UIPicture& picture;
    std::vector<float>& depth;
    int32_t width, height;
};

// Kept between renders so that a picture of the same size reuses the memory. Its contents mean
// nothing until Render assigns them.
std::vector<float>& DepthBuffer()
{
    static auto* depth = new std::vector<float>();
    return *depth;
}

// A vertex after projection: picture coordinates (x right, y down) and depth (-1 near .. 1 far).
struct ScreenVertex {
    float x, y, z;
};

// Fills one triangle by testing pixel centres against its three edges. Opaque colours write colour
// and depth; translucent ones are tested against depth but leave it alone, so an opaque shape
// drawn later would cover them even from behind. The bias is subtracted from the depth, so a
// positive one lets a surface win over another at nearly the same distance.
void Raster(Target& t, ScreenVertex a, ScreenVertex b, ScreenVertex c, Color color, float bias)
{
    auto edge = [](const ScreenVertex& p0, const ScreenVertex& p1, float px, float py) {
        return (p1.x - p0.x) * (py - p0.y) - (p1.y - p0.y) * (px - p0.x);
    };
    float area = edge(a, b, c.x, c.y);
    // A sliver with almost no area would make 1 / area explode, and a non-finite corner makes the
    // area non-finite, so both are dropped here.
    if (!std::isfinite(area) || std::fabs(area) < 1e-8f) return;
    // Swapping two corners gives every triangle the same winding, so inside means all three edge
    // values are at least 0. Depth travels with its vertex, so interpolation is unaffected.
    if (area < 0.0f) {
        std::swap(b, c);
        area = -area;
    }
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    if (maxX < 0.0f || maxY < 0.0f || minX > static_cast<float>(t.width) || minY > static_cast<float>(t.height)) return;
    // The loop covers only the triangle's bounding box cut to the picture. This keeps the
    // unchecked indexing below in range, as no side planes are clipped earlier.
    const int32_t x0 = std::max(0, static_cast<int32_t>(std::floor(minX)));
    const int32_t x1 = std::min(t.width, static_cast<int32_t>(std::ceil(maxX)) + 1);
    const int32_t y0 = std::max(0, static_cast<int32_t>(std::floor(minY)));
    const int32_t y1 = std::min(t.height, static_cast<int32_t>(std::ceil(maxY)) + 1);
    // Alpha is scaled to 0..256 rather than 255 so that the shift by 8 divides exactly. Alpha 0.85
    // gives 218 and keep 38; white over white is then (255 * 218 + 255 * 38 + 128) >> 8 = 255, so
    // a blend can't overflow a byte.
    const auto alpha = static_cast<uint32_t>(std::lround(Mathf::Clamp01(color.a) * 256.0f));
    const uint32_t keep = 256 - alpha;
    const uint32_t r = static_cast<uint32_t>(std::lround(Mathf::Clamp01(color.r) * 255.0f)) * alpha;
    const uint32_t g = static_cast<uint32_t>(std::lround(Mathf::Clamp01(color.g) * 255.0f)) * alpha;
    const uint32_t bl = static_cast<uint32_t>(std::lround(Mathf::Clamp01(color.b) * 255.0f)) * alpha;
    const bool opaque = alpha >= 256;
    const float inv = 1.0f / area;
    // Edge functions step linearly along a row.
    const float dw0 = -(c.y - b.y), dw1 = -(a.y - c.y), dw2 = -(b.y - a.y);
    for (int32_t y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        const float px0 = static_cast<float>(x0) + 0.5f;
        // The edge values are computed afresh for each row, so rounding errors from the additions
        // along x don't build up down the picture. w0, w1 and w2 belong to a, b and c and add up
        // to the area.
        float w0 = edge(b, c, px0, py), w1 = edge(c, a, px0, py), w2 = edge(a, b, px0, py);
        float* depthRow = &t.depth[static_cast<size_t>(y) * static_cast<size_t>(t.width)];
        uint8_t* row = &t.picture.rgba[static_cast<size_t>(y) * static_cast<size_t>(t.width) * 4];
        for (int32_t x = x0; x < x1; ++x, w0 += dw0, w1 += dw1, w2 += dw2) {
            if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
            // Depth after the divide by w is linear across the screen, so plain weights are enough
            // and no perspective correction is needed.
            const float z = (a.z * w0 + b.z * w1 + c.z * w2) * inv - bias;
            // This also does the far clipping, pixel by pixel, as Triangle clips only at the near
            // plane. At equal depth the pixel drawn first stays.
            if (z < -1.0f || z > 1.0f || z >= depthRow[x]) continue;
            uint8_t* p = row + static_cast<size_t>(x) * 4;
            if (opaque) {
                depthRow[x] = z;
                p[0] = static_cast<uint8_t>(r >> 8);
                p[1] = static_cast<uint8_t>(g >> 8);
                p[2] = static_cast<uint8_t>(bl >> 8);
            } else {
                p[0] = static_cast<uint8_t>((r + p[0] * keep + 128) >> 8);
                p[1] = static_cast<uint8_t>((g + p[1] * keep + 128) >> 8);
                p[2] = static_cast<uint8_t>((bl + p[2] * keep + 128) >> 8);
            }
        }
    }
}

// Points towards the light: faces turned to it get full colour and those turned away get half.
// Mostly upward, so tops look brighter than sides.
const Vector3 kLight = Vector3(0.35f, 0.85f, -0.4f).normalized();

// Turns world shapes into screen triangles for one camera. The camera's matrices, position and
// rectangle are read once in the constructor, so a Drawer is good for a single render and must be
// rebuilt when the camera changes.
class Drawer {
public:
    Drawer(Target& target, const Camera& camera)
        : t_(target), eye_(camera.transform().position()),
          viewProj_(camera.projectionMatrix() * camera.worldToCameraMatrix()), rect_(camera.pixelRect()),
          focal_(camera.orthographic() ? camera.pixelRect().height / (2.0f * std::max(0.01f, camera.orthographicSize()))
                                       : camera.pixelRect().height * 0.5f /
                                             std::tan(std::max(1.0f, camera.fieldOfView()) * 0.5f * Mathf::Deg2Rad))
    {
    }

    // The centre of the closed convex shape being drawn: its faces turned away from the camera are
    // hidden by its near ones and are not drawn.
    void SetSolid(const Vector3* centre)
    {
        // The centre is copied, so callers may pass a local. The state stays until it is set to
        // null, and shaded triangles drawn meanwhile are culled against this centre, hence the
        // paired calls in Box and Capsule.
        solid_ = centre != nullptr;
        if (centre) centre_ = *centre;
    }

    // One world triangle, flat shaded (two-sided: the normal faces the camera).
    void Triangle(Vector3 a, Vector3 b, Vector3 c, Color color, bool shaded = true, float bias = 0.0f)
    {
        if (shaded) {
            Vector3 n = Vector3::Cross(b - a, c - a);
            const float len = n.magnitude();
            // Corners that coincide give no normal. Capsule relies on this for spheres, whose two
            // middle rings fall together and would form empty quads.
            if (len < 1e-12f) return;
            n = n / len;
            if (solid_) {
                // The normal is turned away from the centre first, whatever the winding, so the
                // shape's face lists need no consistent order. Only then does the next test show
                // whether the face looks away from the camera.
                if (Vector3::Dot(n, a - centre_) < 0.0f) n = -n; // outward
                if (Vector3::Dot(n, eye_ - a) < 0.0f) return;
            }
            if (Vector3::Dot(n, eye_ - a) < 0.0f) n = -n;
            const float light = 0.5f + 0.5f * std::max(0.0f, Vector3::Dot(n, kLight));
            color = Color(color.r * light, color.g * light, color.b * light, color.a);
        }
        Vector4 clip[3] = {viewProj_ * Vector4(a, 1.0f), viewProj_ * Vector4(b, 1.0f), viewProj_ * Vector4(c, 1.0f)};
        // Clipped against the near plane (z >= -w): up to four corners.
        Vector4 poly[4];
        int n = 0;
        for (int i = 0; i < 3; ++i) {
            const Vector4& p = clip[i];
            const Vector4& q = clip[(i + 1) % 3];
            // The value z + w is 0 on the near plane and negative in front of it, towards the eye.
            // Clipping must come before the divide by w, since points behind the eye would be
            // mirrored onto the screen.
            const float dp = p.z + p.w, dq = q.z + q.w;
            if (dp >= 0.0f) poly[n++] = p;
            if ((dp >= 0.0f) != (dq >= 0.0f)) {
                // The share of the way from p to q where z + w reaches 0: with dp = 1 and dq = -3
                // it is 0.25. One corner cut off leaves four, two cut off leave three.
                const float s = dp / (dp - dq);
                poly[n++] =
                    Vector4(p.x + (q.x - p.x) * s, p.y + (q.y - p.y) * s, p.z + (q.z - p.z) * s, p.w + (q.w - p.w) * s);
            }
        }
        if (n < 3) return;
        ScreenVertex s[4];
        const float height = static_cast<float>(t_.height);
        for (int i = 0; i < n; ++i) {
            const float w = poly[i].w;
            if (!(w > 1e-6f)) return;
            const float nx = poly[i].x / w, ny = poly[i].y / w, nz = poly[i].z / w;
            // The camera rectangle counts y from the bottom while picture rows run from the top,
            // so y is flipped: with a rectangle filling the picture, ny = 1 lands at 0 and ny = -1
            // at the full height.
            s[i] = {rect_.x + (nx * 0.5f + 0.5f) * rect_.width, height - (rect_.y + (ny * 0.5f + 0.5f) * rect_.height),
                    nz};
        }
        Raster(t_, s[0], s[1], s[2], color, bias);
        // Four clipped corners form a convex polygon, split as a fan from s[0].
        if (n == 4) Raster(t_, s[0], s[2], s[3], color, bias);
    }

    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color, bool shaded = true, float bias = 0.0f)
    {
        Triangle(a, b, c, color, shaded, bias);
        Triangle(a, c, d, color, shaded, bias);
    }

    // A box given by its local-to-world matrix over the unit cube centred at the origin.
    void Box(const Matrix4x4& m, Color color)
    {
        // The bits of a corner's index choose its side: bit 0 is x, bit 1 is y, bit 2 is z. Corner
        // 5 is thus (+0.5, -0.5, +0.5), and the first face {0, 1, 3, 2} is the one at z = -0.5.
        Vector3 v[8];
        for (int i = 0; i < 8; ++i)
            v[i] = m.MultiplyPoint3x4(Vector3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f));
        static constexpr int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                            {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        const Vector3 centre = m.MultiplyPoint3x4(Vector3::zero());
        SetSolid(&centre);
        for (const auto& f : faces) Quad(v[f[0]], v[f[1]], v[f[2]], v[f[3]], color);
        SetSolid(nullptr);
    }

    // A capsule from p0 to p1 (a sphere when they meet) of radius r.
    void Capsule(Vector3 p0, Vector3 p1, float r, Color color)
    {
        // Fewer facets the smaller it looks: its radius on the screen, in pixels.
        const float distance = std::max(0.01f, ((p0 + p1) * 0.5f - eye_).magnitude());
        // For a perspective camera with a 60 degree view on a 600 pixel high rectangle, focal_ is
        // about 520; a radius of 0.5 at distance 10 is then about 26 pixels and gets the finest
        // mesh.
        const float onScreen = r / distance * focal_;
        const int kLon = onScreen < 6.0f ? 6 : onScreen < 24.0f ? 8 : 12;
        const int kLat = onScreen < 6.0f ? 2 : onScreen < 24.0f ? 3 : 4; // per half sphere
        Vector3 axis = p1 - p0;
        const float len = axis.magnitude();
        // When both ends meet there is no direction to take, and any axis serves for a sphere.
        axis = len > 1e-6f ? axis / len : Vector3::up();
        Vector3 side =
            std::fabs(axis.y) < 0.9f ? Vector3::Cross(axis, Vector3::up()) : Vector3::Cross(axis, Vector3::right());
        side = side.normalized();
        const Vector3 other = Vector3::Cross(axis, side);
        // Rings from the bottom pole to the top pole: the lower half around p0, the upper around p1.
        Vector3 rings[2 * 4 + 2][12];
        int ringCount = 0;
        for (int half = 0; half < 2; ++half) {
            for (int k = 0; k <= kLat; ++k) {
                const float a =
                    (half == 0 ? -90.0f + 90.0f * static_cast<float>(k) / kLat : 90.0f * static_cast<float>(k) / kLat) *
                    Mathf::Deg2Rad;
                const float ringR = r * std::cos(a), up = r * std::sin(a);
                // Each half ends or starts with a full-width ring at its own end point; the quads
                // between those two rings form the straight wall.
                const Vector3 centre = (half == 0 ? p0 : p1) + axis * up;
                for (int j = 0; j < kLon; ++j) {
                    const float b = 2.0f * Mathf::PI * static_cast<float>(j) / kLon;
                    rings[ringCount][j] = centre + (side * std::cos(b) + other * std::sin(b)) * ringR;
                }
                ++ringCount;
            }
        }
        const Vector3 centre = (p0 + p1) * 0.5f;
        SetSolid(&centre);
        for (int k = 0; k + 1 < ringCount; ++k)
            for (int j = 0; j < kLon; ++j) {
                const int jn = (j + 1) % kLon;
                const Vector3 &a = rings[k][j], &b = rings[k][jn], &c = rings[k + 1][jn], &d = rings[k + 1][j];
                // At the poles a whole ring shrinks to one point, so one half of each quad would
                // be empty and a single triangle is drawn instead.
                if (k == 0)
                    Triangle(a, c, d, color);
                else if (k + 2 == ringCount)
                    Triangle(a, b, c, color);
                else
                    Quad(a, b, c, d, color);
            }
        SetSolid(nullptr);
    }

    // A disc facing the camera, for effects.
    void Billboard(Vector3 centre, float radius, Vector3 camRight, Vector3 camUp, Color color)
    {
        constexpr int kSides = 8;
        Vector3 prev = centre + camRight * radius;
        for (int i = 1; i <= kSides; ++i) {
            const float a = 2.0f * Mathf::PI * static_cast<float>(i) / kSides;
            const Vector3 next = centre + (camRight * std::cos(a) + camUp * std::sin(a)) * radius;
            // Unshaded, so no normal is needed and the solid state plays no part. The small bias
            // keeps the disc in front of surfaces at its own depth.
            Triangle(centre, prev, next, color, false, 0.002f);
            prev = next;
        }
    }

private:
    Target& t_;
    Vector3 eye_;
    bool solid_ = false;
    Vector3 centre_;
    Matrix4x4 viewProj_;
    Rect rect_;
    float focal_;
};

float MaxAbs(float a, float b)
{
    return std::max(std::fabs(a), std::fabs(b));
}

// The mask has bits for layers 0 to 31 only. Any other layer counts as visible, which also keeps
// the shift within range.
bool Visible(const Camera& camera, const GameObject& go)
{
    const int32_t layer = go.layer();
    return layer < 0 || layer > 31 || (camera.cullingMask() & (1 << layer)) != 0;
}

// Draws one collider; false when it is not drawn.
bool DrawCollider(Drawer& d, Collider& collider)
{
    const GameObject& go = collider.gameObject();
    // An unlisted trigger gets a transparent colour from Of and so isn't drawn; naming it in the
    // table makes it appear.
    const Color color = WorldColors::Of(go, collider.isTrigger());
    if (color.a <= 0.0f) return false;
    const Transform& tr = go.transform();
    if (auto* box = dynamic_cast<BoxCollider*>(&collider)) {
        // The collider's centre and size are applied in local space before the object's own
        // matrix, so rotation and uneven scale carry over to the box.
        const Matrix4x4 m =
            tr.localToWorldMatrix() * Matrix4x4::TRS(box->center(), Quaternion::identity(), box->size());
        d.Box(m, color);
        return true;
    }
    const Vector3 scale = tr.lossyScale();
    if (auto* sphere = dynamic_cast<SphereCollider*>(&collider)) {
        const Vector3 c = tr.localToWorldMatrix().MultiplyPoint3x4(sphere->center());
        // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 with
        // scale (1, 2, 1) gives 1.
        const float r = sphere->radius() * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        d.Capsule(c, c, r, color);
        return true;
    }
    if (auto* controller = dynamic_cast<CharacterController*>(&collider)) {
        const float r = controller->radius() * MaxAbs(scale.x, scale.z);
        // Half the distance between the cap centres: height 2 and radius 0.5 at scale 1 give 0.5.
        // A height below twice the radius gives 0, which draws a sphere. The ends are placed along
        // world up, so the object's tilt has no effect.
        const float half = std::max(0.0f, controller->height() * std::fabs(scale.y) * 0.5f - r);
        const Vector3 c = tr.localToWorldMatrix().MultiplyPoint3x4(controller->center());
        d.Capsule(c - Vector3::up() * half, c + Vector3::up() * half, r, color);
        return true;
    }
    if (auto* capsule = dynamic_cast<CapsuleCollider*>(&collider)) {
        const int32_t dir = std::clamp(capsule->direction(), 0, 2);
        const float axisScale = dir == 0 ? std::fabs(scale.x) : dir == 1 ? std::fabs(scale.y) : std::fabs(scale.z);
        // The radius takes the larger scale of the two axes across the capsule, the height the one
        // along it. With direction 1, scale (1, 2, 3), radius 0.5 and height 2, r is 1.5 and half
        // is 2 * 2 * 0.5 - 1.5 = 0.5.
        const float r = capsule->radius() * (dir == 0   ? MaxAbs(scale.y, scale.z)
                                             : dir == 1 ? MaxAbs(scale.x, scale.z)
                                                        : MaxAbs(scale.x, scale.y));
        const float half = std::max(0.0f, capsule->height() * axisScale * 0.5f - r);
        Vector3 axis = dir == 0 ? Vector3::right() : dir == 1 ? Vector3::up() : Vector3::forward();
        const Vector3 c = tr.localToWorldMatrix().MultiplyPoint3x4(capsule->center());
        const Vector3 worldAxis = (tr.rotation() * axis).normalized();
        d.Capsule(c - worldAxis * half, c + worldAxis * half, r, color);
        return true;
    }
    return false;
}

bool DrawSpline(Drawer& d, const Spline& spline)
{
    const Color color = WorldColors::Splines();
    const float length = spline.Length();
    // Written as a negated comparison so that a NaN length is refused as well.
    if (color.a <= 0.0f || !(length > 0.0f)) return false;
    const Matrix4x4 m = spline.transform().localToWorldMatrix();
    constexpr float kDash = 1.2f, kGap = 1.8f, kHalfWidth = 0.07f, kLift = 0.02f;
    // One dash per 3 units, and the count is capped at 400, so at most the first 1200 units are
    // drawn. Length 10 gives 4 dashes, starting at 0, 3, 6 and 9, the last cut short at 10.
    const int32_t dashes = std::min<int32_t>(400, static_cast<int32_t>(length / (kDash + kGap)) + 1);
    for (int32_t i = 0; i < dashes; ++i) {
        const float s0 = static_cast<float>(i) * (kDash + kGap), s1 = std::min(length, s0 + kDash);
        const Vector3 a = m.MultiplyPoint3x4(spline.PointAtDistance(s0));
        const Vector3 b = m.MultiplyPoint3x4(spline.PointAtDistance(s1));
        Vector3 along = b - a;
        // A length that is an exact multiple of 3 yields a last dash of no length; at 9 it would
        // run from 9 to 9.
        if (along.sqrMagnitude() < 1e-8f) continue;
        Vector3 side = Vector3::Cross(Vector3::up(), along).normalized() * kHalfWidth;
        const Vector3 lift = Vector3::up() * kLift;
        // The lift and the depth bias together keep the flat strip from being hidden by ground at
        // the same height.
        d.Quad(a - side + lift, a + side + lift, b + side + lift, b - side + lift, color, false, 0.0005f);
    }
    return true;
}

} // namespace

// ---- WorldColors ----

bool WorldColors::Load(const std::string& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the colour table " + file;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!Parse(text.str(), error)) {
        error = file + ": " + error;
        return false;
    }
    return true;
}

// Parses into a local table first, so a failure leaves the colours in use untouched. Success
// replaces everything: entries of an earlier table are not merged in.
bool WorldColors::Parse(const std::string& json, std::string& error)
{
    ColorTable table;
    if (!ParseTable(json, table, error)) return false;
    Table() = std::move(table);
    return true;
}

void WorldColors::Reset()
{
    Table() = ColorTable();
}

// The first match wins, in the order material, object name, tag, layer. A match with alpha 0
// counts too, which is how "none" hides an object that a later group would colour.
Color WorldColors::Of(const GameObject& go, bool isTrigger)
{
    const ColorTable& table = Table();
    // The component search is skipped when the table lists no materials, as this runs for each
    // shape drawn.
    if (auto renderer = table.materials.empty() ? Ref<Renderer>() : go.GetComponent<Renderer>()) {
        for (const auto& material : renderer->sharedMaterials())
            if (material)
                if (const Color* c = Lookup(table.materials, BaseName(material->name()))) return *c;
    }
    if (const Color* c = Lookup(table.names, BaseName(go.name()))) return *c;
    if (const Color* c = Lookup(table.tags, go.tag())) return *c;
    if (!table.layers.empty())
        if (const Color* c = Lookup(table.layers, LayerMask::LayerToName(go.layer()))) return *c;
    return isTrigger ? Color(0, 0, 0, 0) : table.fallback;
}

Color WorldColors::Background()
{
    return Table().background;
}

Color WorldColors::Splines()
{
    return Table().splines;
}

Color WorldColors::Effects()
{
    return Table().effects;
}

// ---- WorldPass ----

int32_t WorldPass::Render(UIPicture& picture)
{
    const auto camera = Camera::main();
    // Without a main camera the picture is left as it was, background included.
    if (!camera) return 0;
    return Render(picture, *camera);
}

// Returns the number of shapes handed to the drawer, including those that end up behind others. A
// picture whose buffer doesn't match its size is refused with 0 and left unchanged, since Raster
// writes without bounds checks.
int32_t WorldPass::Render(UIPicture& picture, const Camera& camera)
{
    const int32_t w = picture.width, h = picture.height;
    if (w <= 0 || h <= 0 || picture.rgba.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return 0;
    const Color32 bg = WorldColors::Background();
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        picture.rgba[i] = bg.r;
        picture.rgba[i + 1] = bg.g;
        picture.rgba[i + 2] = bg.b;
        picture.rgba[i + 3] = 255;
    }
    auto& depth = DepthBuffer();
    // Starting at infinity lets the first surface on each pixel pass the depth test.
    depth.assign(static_cast<size_t>(w) * static_cast<size_t>(h), std::numeric_limits<float>::infinity());
    Target target{picture, depth, w, h};
    Drawer drawer(target, camera);
    int32_t drawn = 0;

    // Shapes wholly outside the camera's view are not drawn at all.
    const auto planes = GeometryUtility::CalculateFrustumPlanes(camera);
    std::vector<const GameObject*> withShape;
    for (const auto& collider : Object::FindObjectsOfType<Collider>()) {
        if (!collider || !collider->isActiveAndEnabled() || !Visible(camera, collider->gameObject())) continue;
        // Recorded before the view and colour tests, so an object whose collider is outside the
        // view, hidden by "none" or an unlisted trigger isn't drawn as a renderer box instead.
        withShape.push_back(&collider->gameObject());
        if (!GeometryUtility::TestPlanesAABB(planes, collider->bounds())) continue;
        if (DrawCollider(drawer, *collider)) ++drawn;
    }
    // binary_search below needs sorted pointers. An object with several colliders appears more
    // than once, which does no harm.
    std::sort(withShape.begin(), withShape.end());
    for (const auto& renderer : Object::FindObjectsOfType<Renderer>()) {
        if (!renderer || !renderer->isActiveAndEnabled()) continue;
        const GameObject& go = renderer->gameObject();
        if (std::binary_search(withShape.begin(), withShape.end(), &go) || !Visible(camera, go)) continue;
        const Bounds b = renderer->bounds();
        if (b.size().sqrMagnitude() <= 1e-8f || !GeometryUtility::TestPlanesAABB(planes, b)) continue;
        const Color color = WorldColors::Of(go, false);
        if (color.a <= 0.0f) continue;
        // The bounds are already in world space, so the box gets no rotation and stays aligned to
        // the world axes even for a turned object.
        drawer.Box(Matrix4x4::TRS(b.center, Quaternion::identity(), b.size()), color);
        ++drawn;
    }
    for (const auto& spline : Object::FindObjectsOfType<Spline>()) {
        if (!spline || !spline->isActiveAndEnabled() || !Visible(camera, spline->gameObject())) continue;
        if (DrawSpline(drawer, *spline)) ++drawn;
    }
    // Effects last: they blend over what is behind them.
    const Vector3 right = camera.transform().right(), up = camera.transform().up();
    for (const auto& effect : Object::FindObjectsOfType<ParticleSystem>()) {
        if (!effect || !effect->gameObject().activeInHierarchy() || !effect->isPlaying() ||
            effect->particleCount() <= 0 || !Visible(camera, effect->gameObject()))
            continue;
        // Asking as a trigger makes Of return alpha 0 instead of the fallback colour when nothing
        // matches, which selects the effects colour on the next line.
        Color color = WorldColors::Of(effect->gameObject(), true);
        if (color.a <= 0.0f) color = WorldColors::Effects();
        // The disc grows with the particle count up to 20: one particle gives a radius of 0.4,
        // twenty or more give 1.35.
        const float size = 0.35f + 0.05f * static_cast<float>(std::min(effect->particleCount(), 20));
        drawer.Billboard(effect->transform().position(), size, right, up, color);
        ++drawn;
    }
    return drawn;
}

} // namespace Engine
