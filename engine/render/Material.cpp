/*
 * Stores shader properties by name in separate maps for floats, colours, vectors and textures, and
 * builds a material from them plus a shader and keywords. The integer overloads translate the id
 * to its name and call the string versions, so both reach the same entry. Reading a missing
 * property gives a zero, clear or empty default and adds nothing to the maps.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {
template <class M, class V> V Get(const M& m, const std::string& name, V fallback)
{
    auto it = m.find(name);
    return it == m.end() ? fallback : it->second;
}
} // namespace

void MaterialProperties::SetFloat(int32_t id, float v)
{
    SetFloat(Shader::IDToName(id), v);
}
void MaterialProperties::SetColor(int32_t id, Color c)
{
    SetColor(Shader::IDToName(id), c);
}
void MaterialProperties::SetVector(int32_t id, Vector4 v)
{
    SetVector(Shader::IDToName(id), v);
}
void MaterialProperties::SetTexture(int32_t id, std::shared_ptr<Texture> t)
{
    SetTexture(Shader::IDToName(id), std::move(t));
}
float MaterialProperties::GetFloat(const std::string& name) const
{
    return Get(floats_, name, 0.0f);
}
float MaterialProperties::GetFloat(int32_t id) const
{
    return GetFloat(Shader::IDToName(id));
}
Color MaterialProperties::GetColor(const std::string& name) const
{
    return Get(colors_, name, Color::clear());
}
Color MaterialProperties::GetColor(int32_t id) const
{
    return GetColor(Shader::IDToName(id));
}
Vector4 MaterialProperties::GetVector(const std::string& name) const
{
    return Get(vectors_, name, Vector4::zero());
}
Vector4 MaterialProperties::GetVector(int32_t id) const
{
    return GetVector(Shader::IDToName(id));
}
std::shared_ptr<Texture> MaterialProperties::GetTexture(const std::string& name) const
{
    // V is deduced from the fallback, so it has to be a typed empty pointer; a bare nullptr would
    // deduce the wrong type.
    return Get(textures_, name, std::shared_ptr<Texture>());
}
std::shared_ptr<Texture> MaterialProperties::GetTexture(int32_t id) const
{
    return GetTexture(Shader::IDToName(id));
}
bool MaterialProperties::HasProperty(const std::string& name) const
{
    // Tests presence, not value: an entry holding 0 still counts.
    return floats_.count(name) || colors_.count(name) || vectors_.count(name) || textures_.count(name);
}
bool MaterialProperties::HasProperty(int32_t id) const
{
    return HasProperty(Shader::IDToName(id));
}
void MaterialProperties::Clear()
{
    floats_.clear();
    colors_.clear();
    vectors_.clear();
    textures_.clear();
}

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader))
{
    // Reads the member because the parameter has already been moved from. Without a shader the
    // name keeps its default.
    if (shader_) name_ = shader_->name();
}

Vector2 Material::mainTextureOffset() const
{
    // The vector packs scale in x and y and offset in z and w; unset, it reads as scale 1 and
    // offset 0.
    Vector4 st = HasProperty("_MainTex_ST") ? GetVector("_MainTex_ST") : Vector4(1, 1, 0, 0);
    return {st.z, st.w};
}
void Material::SetMainTextureOffset(Vector2 o)
{
    // Both halves share one vector, so the scale is read back first or it would be lost. Offset
    // (0.5, 0) on a new material stores (1, 1, 0.5, 0).
    Vector2 s = mainTextureScale();
    SetVector("_MainTex_ST", Vector4(s.x, s.y, o.x, o.y));
}
Vector2 Material::mainTextureScale() const
{
    Vector4 st = HasProperty("_MainTex_ST") ? GetVector("_MainTex_ST") : Vector4(1, 1, 0, 0);
    return {st.x, st.y};
}
void Material::SetMainTextureScale(Vector2 s)
{
    Vector2 o = mainTextureOffset();
    SetVector("_MainTex_ST", Vector4(s.x, s.y, o.x, o.y));
}

void Material::CopyPropertiesFromMaterial(const Material& other)
{
    // Assigns just the base part, so this material keeps its own shader and name. The keywords
    // live outside that base and need their own copy.
    static_cast<MaterialProperties&>(*this) = other;
    keywords_ = other.keywords_;
}

} // namespace Engine
