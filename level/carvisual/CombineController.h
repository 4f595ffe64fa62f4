#pragma once
// CombineController: merges a car's many meshes into one mesh with one texture atlas (once, when
// a level starts), replacing many draws by one.
//
// CombineMeshMaterial(root, shader, meshName): with at least two active mesh renderers on and below
// root, every one whose shared material uses `shader` is merged (placed by its transform relative
// to root) into a new mesh `meshName` on root's own renderer, with a copy of the first such
// material; their objects are deactivated. Their main textures are packed into one atlas (at most
// 1024 x 1024, no padding) and each mesh's texture coordinates are remapped into its texture's
// rectangle; the atlas becomes the material's main texture and "_EmissionMap".
//
// CombineSkinMeshMaterial(root, shader, combineMainMaterial): the same for skinned renderers,
// without transforms, with combineMainMaterial (or a copy of the first matching material); every
// bone is taken as the first object under root of the bone's name, and the source objects are
// destroyed. The result goes into root's skinned renderer.
//
// Renderers with another shader or without a material keep their objects and meshes; a root with
// fewer than two renderers is left untouched.
#include <memory>
#include <string>

namespace Engine {
class Material;
class Shader;
class Transform;
} // namespace Engine

class CombineController {
public:
    static constexpr int32_t AtlasSize = 1024;
    static constexpr const char* EmissionMap = "_EmissionMap";

    static void CombineMeshMaterial(Engine::Transform& root, const std::shared_ptr<Engine::Shader>& shader,
                                    const std::string& meshName);
    static void CombineSkinMeshMaterial(Engine::Transform& root, const std::shared_ptr<Engine::Shader>& shader,
                                        const std::shared_ptr<Engine::Material>& combineMainMaterial);
};
