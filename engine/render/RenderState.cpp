// Recorded render state: shader registry and globals, fog, lightmaps, quality, device facts and
// draw records.
#include "engine/render/detail/RenderState.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include "engine/Time.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>

namespace Engine {

namespace {
// Registry and global shader values in one block. A name held in missing has no entry in shaders,
// because SetMissing erases it and Find refuses to create one while the mark stands.
struct ShaderState {
    std::map<std::string, std::shared_ptr<Shader>> shaders;
    std::vector<std::string> found;
    std::set<std::string> missing;
    MaterialProperties globals;
    std::set<std::string> keywords;
    int32_t maximumLOD = std::numeric_limits<int32_t>::max();
};
ShaderState& SS()
{
    // Allocated on first use and never deleted, so other static objects can still reach the state
    // while the process shuts down. The other accessors here work the same way.
    static ShaderState* s = new ShaderState();
    return *s;
}

// Two-way table kept apart from ShaderState so that ResetGlobals leaves it alone. The name with id
// n sits at names[n - 1], and entries are only ever appended, so an id held by a caller keeps its
// meaning.
struct PropertyIds {
    std::unordered_map<std::string, int32_t> ids;
    std::vector<std::string> names;
};
PropertyIds& Ids()
{
    static PropertyIds* s = new PropertyIds();
    return *s;
}

struct FogState {
    bool fog = false;
    Color fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    FogMode mode = FogMode::ExponentialSquared;
    float density = 0.01f;
    float start = 0.0f;
    float end = 300.0f;
    Color ambient = Color(0.2f, 0.2f, 0.2f, 1.0f);
    std::shared_ptr<Material> skybox;
    // Stored with the fog values but owned by LightmapSettings, which is why RenderSettings::Reset
    // has to carry it across.
    std::vector<LightmapData> lightmaps;
};
FogState& FS()
{
    static FogState* s = new FogState();
    return *s;
}

// Holds two groups with separate resets: names, level, expensive and setCount belong to
// QualitySettings, shaderLevel and imageEffects to SystemInfo. Keep names non-empty and level a
// valid index into it.
struct QualityState {
    std::vector<std::string> names{"Low", "High"};
    int32_t level = 1;
    bool expensive = true;
    int32_t setCount = 0;
    int32_t shaderLevel = 50;
    bool imageEffects = true;
};
QualityState& QS()
{
    static QualityState* s = new QualityState();
    return *s;
}

struct Records {
    std::deque<BlitRecord> blits;
    std::deque<DrawMeshRecord> draws;
};
Records& R()
{
    static Records* s = new Records();
    return *s;
}

// Keeps the newest kMaxRecords entries by dropping from the front, so a long run without
// ClearRecords stays bounded and the oldest records go first.
template <class T> void PushCapped(std::deque<T>& d, T v)
{
    d.push_back(std::move(v));
    while (d.size() > Graphics::kMaxRecords) d.pop_front();
}
} // namespace

// ---- Shader ----

std::shared_ptr<Shader> Shader::Find(const std::string& name)
{
    auto& s = SS();
    // Tested before the map is indexed, since operator[] would insert an entry. Refused names are
    // therefore not added to found either.
    if (name.empty() || s.missing.count(name)) return nullptr;
    // The reference to the map's slot lets one lookup serve both the test and the store; a fresh
    // slot holds a null pointer, which marks a first lookup.
    auto& slot = s.shaders[name];
    if (!slot) {
        slot = std::make_shared<Shader>(name);
        s.found.push_back(name);
    }
    return slot;
}

void Shader::SetMissing(const std::string& name, bool missing)
{
    if (missing) {
        SS().missing.insert(name);
        // Drops only the registry's reference: code already holding the shader keeps it. Once the
        // mark is removed, Find builds a new object and records the name in found again.
        SS().shaders.erase(name);
    } else {
        SS().missing.erase(name);
    }
}

std::vector<std::string> Shader::FoundNames()
{
    return SS().found;
}

int32_t Shader::PropertyToID(const std::string& name)
{
    auto& t = Ids();
    auto it = t.ids.find(name);
    if (it != t.ids.end()) return it->second;
    // Ids start at 1, so 0 is never given out. With two names stored the next one gets id 3 and
    // lands at names[2].
    auto id = static_cast<int32_t>(t.names.size()) + 1;
    t.ids.emplace(name, id);
    t.names.push_back(name);
    return id;
}

const std::string& Shader::IDToName(int32_t id)
{
    static const std::string none;
    auto& t = Ids();
    // The lower bound is checked first so that a negative id is never cast to size_t. Unknown ids
    // get the shared empty string.
    if (id < 1 || static_cast<size_t>(id) > t.names.size()) return none;
    // The reference points into a vector that PropertyToID may grow, so copy the name if it must
    // outlive the next registration.
    return t.names[static_cast<size_t>(id) - 1];
}

void Shader::SetGlobalFloat(const std::string& name, float v)
{
    SS().globals.SetFloat(name, v);
}
void Shader::SetGlobalColor(const std::string& name, Color c)
{
    SS().globals.SetColor(name, c);
}
void Shader::SetGlobalVector(const std::string& name, Vector4 v)
{
    SS().globals.SetVector(name, v);
}
void Shader::SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> t)
{
    SS().globals.SetTexture(name, std::move(t));
}
float Shader::GetGlobalFloat(const std::string& name)
{
    return SS().globals.GetFloat(name);
}
Color Shader::GetGlobalColor(const std::string& name)
{
    return SS().globals.GetColor(name);
}
Vector4 Shader::GetGlobalVector(const std::string& name)
{
    return SS().globals.GetVector(name);
}
std::shared_ptr<Texture> Shader::GetGlobalTexture(const std::string& name)
{
    return SS().globals.GetTexture(name);
}
bool Shader::HasGlobal(const std::string& name)
{
    return SS().globals.HasProperty(name);
}
void Shader::EnableKeyword(const std::string& keyword)
{
    SS().keywords.insert(keyword);
}
void Shader::DisableKeyword(const std::string& keyword)
{
    // Keywords form a set, not a count: one disable undoes any number of enables, and disabling an
    // absent keyword does nothing.
    SS().keywords.erase(keyword);
}
bool Shader::IsKeywordEnabled(const std::string& keyword)
{
    return SS().keywords.count(keyword) != 0;
}
int32_t Shader::globalMaximumLOD()
{
    return SS().maximumLOD;
}
void Shader::SetGlobalMaximumLOD(int32_t lod)
{
    // Recorded on its own; the maximumLOD of individual shaders is not changed.
    SS().maximumLOD = lod;
}
void Shader::ResetGlobals()
{
    auto& s = SS();
    // Shaders still held elsewhere survive this, but the next Find of the same name returns a
    // different object, so don't compare pointers across a reset.
    s.shaders.clear();
    s.found.clear();
    s.missing.clear();
    s.globals.Clear();
    s.keywords.clear();
    s.maximumLOD = std::numeric_limits<int32_t>::max();
}

// ---- RenderSettings, LightmapSettings ----

bool RenderSettings::fog()
{
    return FS().fog;
}
void RenderSettings::SetFog(bool on)
{
    // This and the setters below store what they are given, without clamping or checking values
    // against each other.
    FS().fog = on;
}
Color RenderSettings::fogColor()
{
    return FS().fogColor;
}
void RenderSettings::SetFogColor(Color c)
{
    FS().fogColor = c;
}
FogMode RenderSettings::fogMode()
{
    return FS().mode;
}
void RenderSettings::SetFogMode(FogMode m)
{
    FS().mode = m;
}
float RenderSettings::fogDensity()
{
    return FS().density;
}
void RenderSettings::SetFogDensity(float d)
{
    FS().density = d;
}
float RenderSettings::fogStartDistance()
{
    return FS().start;
}
void RenderSettings::SetFogStartDistance(float d)
{
    FS().start = d;
}
float RenderSettings::fogEndDistance()
{
    return FS().end;
}
void RenderSettings::SetFogEndDistance(float d)
{
    FS().end = d;
}
Color RenderSettings::ambientLight()
{
    return FS().ambient;
}
void RenderSettings::SetAmbientLight(Color c)
{
    FS().ambient = c;
}
std::shared_ptr<Material> RenderSettings::skybox()
{
    return FS().skybox;
}
void RenderSettings::SetSkybox(std::shared_ptr<Material> m)
{
    FS().skybox = std::move(m);
}
void RenderSettings::Reset()
{
    // The lightmaps are moved out before the whole block is overwritten with defaults and moved
    // back afterwards; otherwise resetting the fog would also drop them.
    auto maps = std::move(FS().lightmaps);
    FS() = FogState();
    FS().lightmaps = std::move(maps);
}

const std::vector<LightmapData>& LightmapSettings::lightmaps()
{
    return FS().lightmaps;
}
void LightmapSettings::SetLightmaps(std::vector<LightmapData> maps)
{
    FS().lightmaps = std::move(maps);
}
void LightmapSettings::Reset()
{
    FS().lightmaps.clear();
}

// ---- QualitySettings, SystemInfo ----

const std::vector<std::string>& QualitySettings::names()
{
    return QS().names;
}
void QualitySettings::SetNames(std::vector<std::string> names)
{
    auto& q = QS();
    q.names = std::move(names);
    // The list must never be empty: the clamp below would get an upper bound of -1, and std::clamp
    // is undefined when the upper bound is under the lower one.
    if (q.names.empty()) q.names.push_back("Default");
    // Keeps the current index when it still fits. Level 1 with a new list of one name becomes 0.
    // This does not count as a set.
    q.level = std::clamp(q.level, 0, static_cast<int32_t>(q.names.size()) - 1);
}
int32_t QualitySettings::GetQualityLevel()
{
    return QS().level;
}
void QualitySettings::SetQualityLevel(int32_t index, bool applyExpensiveChanges)
{
    auto& q = QS();
    // Out-of-range requests go to the nearest level: with two names, 7 selects 1 and -3 selects 0.
    q.level = std::clamp(index, 0, static_cast<int32_t>(q.names.size()) - 1);
    q.expensive = applyExpensiveChanges;
    // Counts calls, not changes, so choosing the current level again still raises it.
    ++q.setCount;
}
bool QualitySettings::lastApplyExpensiveChanges()
{
    return QS().expensive;
}
int32_t QualitySettings::setCount()
{
    return QS().setCount;
}
void QualitySettings::Reset()
{
    // The device facts share the struct but are not quality settings, so they are saved around the
    // overwrite. SystemInfo::Reset restores those.
    int32_t shaderLevel = QS().shaderLevel;
    bool effects = QS().imageEffects;
    QS() = QualityState();
    QS().shaderLevel = shaderLevel;
    QS().imageEffects = effects;
}

int32_t SystemInfo::graphicsShaderLevel()
{
    return QS().shaderLevel;
}
void SystemInfo::SetGraphicsShaderLevel(int32_t level)
{
    QS().shaderLevel = level;
}
bool SystemInfo::supportsImageEffects()
{
    return QS().imageEffects;
}
void SystemInfo::SetSupportsImageEffects(bool v)
{
    QS().imageEffects = v;
}
void SystemInfo::Reset()
{
    // These two values repeat the initialisers in QualityState; change both places together, or a
    // reset will differ from a fresh start.
    QS().shaderLevel = 50;
    QS().imageEffects = true;
}

// ---- Graphics ----

void Graphics::Blit(const std::shared_ptr<RenderTexture>& source, const std::shared_ptr<RenderTexture>& destination)
{
    Blit(source, destination, nullptr, -1);
}

void Graphics::Blit(const std::shared_ptr<RenderTexture>& source, const std::shared_ptr<RenderTexture>& destination,
                    const std::shared_ptr<Material>& material, int32_t pass)
{
    BlitRecord r;
    r.source = source;
    r.destination = destination;
    // The record gets its own copy of the material, so a caller can reuse one material with new
    // values for each blit and every record still shows the values at its call.
    if (material) r.material = std::make_shared<const Material>(*material);
    r.pass = pass;
    r.frame = Time::frameCount();
    PushCapped(R().blits, std::move(r));
}

void Graphics::DrawMesh(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& matrix,
                        const std::shared_ptr<Material>& material, int32_t layer, const Camera* camera)
{
    DrawMeshRecord r;
    r.mesh = mesh;
    r.matrix = matrix;
    // Assigned as passed, unlike in Blit: no new material is made for the record.
    r.material = material;
    r.layer = layer;
    r.camera = camera;
    r.frame = Time::frameCount();
    PushCapped(R().draws, std::move(r));
}

const std::deque<BlitRecord>& Graphics::blits()
{
    // This is the live queue, not a snapshot. Later blits append to it and may drop its front,
    // which invalidates iterators held by the caller.
    return R().blits;
}
const std::deque<DrawMeshRecord>& Graphics::drawMeshes()
{
    return R().draws;
}
void Graphics::ClearRecords()
{
    R().blits.clear();
    R().draws.clear();
}

namespace detail {
// Each reset covers just its own part, so none of these calls stands in for another:
// RenderSettings::Reset keeps the lightmaps and QualitySettings::Reset keeps the device facts.
// Property ids are left as they are.
void ResetRenderState()
{
    Shader::ResetGlobals();
    RenderSettings::Reset();
    LightmapSettings::Reset();
    QualitySettings::Reset();
    SystemInfo::Reset();
    Graphics::ClearRecords();
    RenderTexture::ResetTemporaries();
    ResetRenderRegistries();
}
} // namespace detail

} // namespace Engine
