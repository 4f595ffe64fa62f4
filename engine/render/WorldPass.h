#pragma once
// WorldPass: the level world as a player sees it, drawn in software through a camera into a picture
// the size of the Screen (the picture the UI is then drawn over, see UISnapshot).
//
// What is drawn: every collider that is enabled on an active object (boxes, spheres and capsules from
// the collider's values and its object's transform; a character controller is its capsule), every other enabled
// renderer as the box of its bounds, every enabled spline as a dashed line along its path, and every playing particle
// system as a small camera-facing disc (an effect lives as long as its particles). Shapes are flat shaded by a fixed
// light and hide one another by depth; the camera's projection, position and rotation (field of view, shake) give the
// picture, its culling mask the layers that are drawn.
//
// Colours come from WorldColors, a table kept as data (content/render/WorldColors.json): by the
// material name of the object's renderer, by the object's name ("(Clone)" left out), by tag, by
// layer name, then the default. A trigger collider is drawn only when the
// table names its object; an entry "none" hides what it names.
#include "engine/math/Color.h"

#include <cstdint>
#include <string>

namespace Engine {

struct UIPicture;
class Camera;
class GameObject;

class WorldColors {
public:
    // Reads the table. On a file that is missing or does not read, returns false with a one-line
    // error and keeps the table as it was.
    static bool Load(const std::string& file, std::string& error);
    // Reads the table from JSON text (same form as the file).
    static bool Parse(const std::string& json, std::string& error);
    // Back to the built-in table: everything grey, no rule.
    static void Reset();
    // The colour of an object (alpha 0: not drawn). isTrigger: the shape is a trigger collider.
    static Color Of(const GameObject& go, bool isTrigger);
    static Color Background();
    static Color Splines();
    static Color Effects();
};

class WorldPass {
public:
    // Draws the world through the main camera (Camera::main()), first filling the picture with the
    // table's background. Without a main camera the picture is left as it is and 0 is returned;
    // otherwise the number of shapes drawn.
    static int32_t Render(UIPicture& picture);
    static int32_t Render(UIPicture& picture, const Camera& camera);
};

} // namespace Engine
