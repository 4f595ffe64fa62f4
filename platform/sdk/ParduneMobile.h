#pragma once
// ParduneMobile: the publisher SDK bridge the game calls. By default the device form
// (ParduneMobileAndroid, over the engine's recording Java bridge); the build setting "editorSdk" of
// content/settings/sdk.json (or SetUseEditor) chooses the device-less ParduneMobileEditor.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdk/ParduneMobileAndroid.h"

class ParduneMobile : public ParduneMobileAndroid {
public:
    // Whether the device-less form answers (read once from the settings).
    static bool UseEditor();
    // Overrides the setting (nullopt: read the settings again on the next call).
    static void SetUseEditor(std::optional<bool> useEditor);

    // Each call of the list goes to the form UseEditor() chooses.
    ZANDREL_PARDUNE_SDK_CALLS(ZANDREL_PARDUNE_SDK_DECLARE)
};
