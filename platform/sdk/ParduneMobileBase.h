#pragma once
// ParduneMobileBase: what both forms of the publisher SDK bridge share (the device form
// ParduneMobileAndroid and the device-less ParduneMobileEditor).
#include <cstdint>
#include <string_view>

#include "engine/reflection/Enum.h"

class ParduneMobileBase {
public:
    ZANDREL_NESTED_ENUM(AdPosition, int32_t,
                        (TopLeft, 0)(TopCenter, 1)(TopRight, 2)(Centered, 3)(BottomLeft, 4)(BottomCenter,
                                                                                            5)(BottomRight, 6))
    ZANDREL_NESTED_ENUM(AdSize, int32_t, (H_50, 50)(H_90, 90)(H_250, 250)(H_280, 280))

    // Makes the scene object "ParduneMobile" with the manager when there is no manager.
    static void InitManager();
    // Writes the log line "Pardune->" followed by the text.
    static void ParduneLog(std::string_view log);
    static void _LoginUseAppleSign() {}
};

// The bridge's version (nothing reads it).
struct ParduneMobVersion {
    static constexpr const char* Ad_Version = "1.4.7";
};
