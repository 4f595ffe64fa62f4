#pragma once
// The level's render assets as data: materials are named entries of the resource text
// "Render/Materials" ({"materials": [{"name", "shader", "floats": {..}, "colors": {..},
// "vectors": {..}, "keywords": [..]}]}); prefabs name a material by its name and a shader by the
// shader's name. Every lookup builds a new material from the text.
#include <memory>
#include <string>

namespace Engine {
class Material;
}

class RenderContent {
public:
    static constexpr const char* MaterialsPath = "Render/Materials";

    // The named material; nullptr for an unknown name (a missing or malformed list is logged).
    static std::shared_ptr<Engine::Material> LoadMaterial(const std::string& name);
    // Lets prefabs hold materials and shaders (done when the library loads; again is harmless).
    static void RegisterForms();
};
