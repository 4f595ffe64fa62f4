#pragma once
// Editor-time generators of wrapper-model source text from a model's reflected public properties:
// a wrapper that forwards every property of a source model it can swap, and a member-wise copy.
#include <string>

namespace Engine {
class Type;
}

class ModelWrapperEditorHelper {
public:
    // The wrapper class "<Model>Wrapper" over the model type.
    static std::string GenerateWrapper(const Engine::Type& model);
    // A copy method with one private field per property.
    static std::string GenerateCopy(const Engine::Type& model);
    // The two texts for RewardItemModel, as the editor's console shows them.
    static std::string GenerateRewardItemModelWrapper();
    static std::string GenerateRewardItemModelCopy();
    // The keyword form of the built-in system types ("Int32" -> "int"), else the type's name.
    static std::string TypeName(const Engine::Type& type);
};
