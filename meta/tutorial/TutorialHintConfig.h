#pragma once
// TutorialHintConfig: the holder of a hint (pointer) image that the director sizes and places.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace Engine {
class Image;
}

namespace Corvane::Zandrel {

class TutorialHintConfig : public Engine::Cloneable<TutorialHintConfig, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(TutorialHintConfig)
    Engine::Ref<Engine::Image> hintImage;
};

} // namespace Corvane::Zandrel
