#pragma once
// Components that change how an object is drawn:
//   MaterialColorTrigger  ping-pongs one float of its renderer's property block between the two
//                         ends of propertyRange (a flash), until ResetMaterial, or for
//                         totalDuration seconds with autoStop.
//   MaterialSetting       gives its renderer the material of the current graphic quality.
//   SlicedMesh            a three-slice bar mesh (fixed ends of width Border, a stretched middle);
//                         FillAmount sets its width as a share of maxWidth.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "level/render/QualityLevel.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Mesh;
} // namespace Engine

class MaterialColorTrigger : public Engine::Cloneable<MaterialColorTrigger, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(MaterialColorTrigger)

    // Low and high end.
    Engine::Vector2 propertyRange = Engine::Vector2(0.0f, 1.0f);
    float duration = 1.0f;
    float totalDuration = 1.0f;
    std::string shaderProperty = "_FillPhase";

    Engine::MaterialPropertyBlock block;
    Engine::Ref<Engine::Renderer> meshRenderer;
    bool currentSpecialState = false;
    float currentValue = 0.0f;
    float speed = 0.0f;
    bool add = true;
    float timer = 0.0f;
    bool autoStop = false;

    void InitMeshRenderer(const Engine::Ref<Engine::Renderer>& renderer);
    void SetMaterial(bool autoStop);
    void ResetMaterial();
    // Writes the value at once (without running).
    void SetSpecialMaterial(float value);

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();
};

class MaterialSetting : public Engine::Cloneable<MaterialSetting, Engine::MonoBehaviour>, public IGraphicsSetting {
public:
    ZANDREL_OBJECT(MaterialSetting)

    struct Config {
        ZANDREL_TYPE(Config)
        QualityLevel value = QualityLevel::Low;
        std::shared_ptr<Engine::Material> material;
    };

    Engine::Ref<Engine::Renderer> currentRenderer;
    std::vector<Config> configs;
    bool autoApply = true;

    // The first config of that level; none leaves the renderer as it is.
    void SetSetting(QualityLevel setting) override;

protected:
    void Awake() override;
};

class SlicedMesh : public Engine::Cloneable<SlicedMesh, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(SlicedMesh)

    float maxWidth = 1.0f;

    float Border() const { return _b; }
    void SetBorder(float v);
    float Width() const { return _w; }
    void SetWidth(float v);
    float Height() const { return _h; }
    void SetHeight(float v);
    float Margin() const { return _m; }
    void SetMargin(float v);
    float FillAmount() const { return fillAmount; }
    // A new value sets Width to maxWidth x value (and so rebuilds); the same value does nothing.
    void SetFillAmount(float v);

    void CreateSlicedMesh();
    const std::shared_ptr<Engine::Mesh>& GetMesh() const { return mesh; }
    // How many times the mesh was (re)built.
    int32_t buildCount = 0;

protected:
    void Awake() override;

private:
    float _b = 0.1f;
    float _w = 1.0f;
    float _h = 1.0f;
    float _m = 0.4f;
    float fillAmount = 0.0f;
    std::shared_ptr<Engine::Mesh> mesh;
};
