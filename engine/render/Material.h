#pragma once
// Material: a shader and named property values (floats, colours, vectors, textures) plus
// per-material keywords. MaterialPropertyBlock: per-renderer overrides of the same kinds.
// Properties are addressed by name or by Shader::PropertyToID.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace Engine {

class Shader;
class Texture;

// The named values shared by materials and property blocks.
class MaterialProperties {
public:
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    void SetFloat(int32_t id, float v);
    void SetInt(const std::string& name, int32_t v) { SetFloat(name, static_cast<float>(v)); }
    void SetColor(const std::string& name, Color c) { colors_[name] = c; }
    void SetColor(int32_t id, Color c);
    void SetVector(const std::string& name, Vector4 v) { vectors_[name] = v; }
    void SetVector(int32_t id, Vector4 v);
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t) { textures_[name] = std::move(t); }
    void SetTexture(int32_t id, std::shared_ptr<Texture> t);

    // Unset values read 0, clear, zero and nullptr.
    float GetFloat(const std::string& name) const;
    float GetFloat(int32_t id) const;
    int32_t GetInt(const std::string& name) const { return static_cast<int32_t>(GetFloat(name)); }
    Color GetColor(const std::string& name) const;
    Color GetColor(int32_t id) const;
    Vector4 GetVector(const std::string& name) const;
    Vector4 GetVector(int32_t id) const;
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    std::shared_ptr<Texture> GetTexture(int32_t id) const;
    // Whether any value of that name is set.
    bool HasProperty(const std::string& name) const;
    bool HasProperty(int32_t id) const;
    bool isEmpty() const { return floats_.empty() && colors_.empty() && vectors_.empty() && textures_.empty(); }
    void Clear();

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

class MaterialPropertyBlock : public MaterialProperties {};

class Material : public MaterialProperties {
public:
    explicit Material(std::shared_ptr<Shader> shader = nullptr);
    // A copy: same shader, values and keywords, same name.
    Material(const Material& source) = default;
    Material& operator=(const Material&) = default;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> s) { shader_ = std::move(s); }

    // "_MainTex", "_Color", "_MainTex_ST" offset/scale.
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Color color() const { return HasProperty("_Color") ? GetColor("_Color") : Color::white(); }
    void SetColor(Color c) { MaterialProperties::SetColor("_Color", c); }
    using MaterialProperties::SetColor;
    Vector2 mainTextureOffset() const;
    void SetMainTextureOffset(Vector2 o);
    Vector2 mainTextureScale() const;
    void SetMainTextureScale(Vector2 s);

    int32_t renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int32_t q) { renderQueue_ = q; }

    void EnableKeyword(const std::string& k) { keywords_.insert(k); }
    void DisableKeyword(const std::string& k) { keywords_.erase(k); }
    bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) != 0; }
    const std::set<std::string>& shaderKeywords() const { return keywords_; }

    // Copies the values and keywords of another material (the shader stays).
    void CopyPropertiesFromMaterial(const Material& other);

private:
    std::string name_;
    std::shared_ptr<Shader> shader_;
    int32_t renderQueue_ = 2000;
    std::set<std::string> keywords_;
};

} // namespace Engine
