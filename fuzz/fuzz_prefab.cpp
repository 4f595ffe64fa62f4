// Prefab files (content an update could ship): the text is read as a prefab (nested prefabs come
// from the shipped content). A refused text gets its one error; an accepted one writes a text that
// reads back into a tree writing the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PrefabJson.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/audio/GameAudioContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Engine;
    static const bool ready = [] {
        Debug::SetConsoleOutput(false);
        Resources::SetContentFolder(ZANDREL_CONTENT_DIR);
        GameAudioContent::RegisterClipForm();
        // Component classes the inputs may name (their tables are linked in with them).
        for (const Type* t : {&Type::Of<Image>(), &Type::Of<Text>(), &Type::Of<Button>(), &Type::Of<Toggle>(),
                              &Type::Of<Slider>(), &Type::Of<ScrollRect>(), &Type::Of<Canvas>(),
                              &Type::Of<VerticalLayoutGroup>(), &Type::Of<AudioSource>(), &Type::Of<ParticleSystem>()})
            (void)t;
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    Ref<GameObject> prefab = PrefabJson::Read(text, "Fuzz.json", &error);
    if (!prefab) {
        if (error.rfind("Prefab Fuzz.json: ", 0) != 0) std::abort();
        EngineLoop::Reset();
        return 0;
    }
    const std::string written = PrefabJson::Write(*prefab);
    Ref<GameObject> again = PrefabJson::Read(written, "Fuzz.json", &error);
    if (!again || PrefabJson::Write(*again) != written) std::abort();
    Object::DestroyImmediate(prefab);
    Object::DestroyImmediate(again);
    EngineLoop::Reset();
    return 0;
}
