#pragma once
// EmojiEffect: lays sprite images (currency and item icons) over the boxes that tags reserve in a
// line of rich text. A tag is
//   <color="#00000000"><quad name=gold size=30 offsetx=2 offsety=-1 scale=0.8 /></color>
// (size, offsetx, offsety and scale optional, in this order; numbers in the invariant culture).
// The text reserves an invisible box for the quad; each time the text's geometry is rebuilt the
// component (a mesh modifier of the text) finds the tags and measures their boxes from the vertex
// stream (six vertices per character, markup included); in the next Update it places one image
// per tag over its box, offset by (offset + pivotOffset) x the font size's growth since start.
// Images are children of the text named "Emoji_<sprite>", pooled per sprite name: an image whose
// tag is gone goes back to its pool (deactivated) and is reused by the next tag of that sprite.
// Sprites come from spriteTable, then (with searchMinor) from the first non-empty minor atlas that
// has them. A sprite nobody has logs "Invalid sprite name <name>" and "CreateImage Fail", and its
// tag gets no image. A tag value that is not a number is logged and counts as absent.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {
class Image;
class SpriteAtlas;
class Text;
} // namespace Engine

class EmojiEffect : public Engine::Cloneable<EmojiEffect, Engine::MonoBehaviour>, public Engine::IMeshModifier {
public:
    ZANDREL_OBJECT(EmojiEffect)
    // The length of the opening colour markup before the quad element.
    static constexpr int32_t TagOffset = 19;
    static constexpr int32_t IndexNumberPerChar = 6;

    struct TagItem {
        int32_t charIndex = 0;
        Engine::Vector3 position;
        Engine::Vector2 size;
        Engine::Vector3 offset;
        float scaleImage = 1.0f;
        std::string spriteName;
        Engine::Ref<Engine::Image> image;
    };

    EmojiEffect() = default;
    EmojiEffect(const EmojiEffect& other);

    std::shared_ptr<Engine::SpriteAtlas> spriteTable;
    bool searchMinor = false;
    std::vector<std::shared_ptr<Engine::SpriteAtlas>> minorSpriteTable;
    Engine::Vector2 pivotOffset;
    bool useFontColor = false;
    bool enableDebug = false;
    bool initFlag = false;
    bool dirtyFlag = false;
    int32_t refFontSize = 0;
    float scale = 1.0f;
    Engine::Ref<Engine::Text> target;
    std::vector<TagItem> tagList;
    std::vector<Engine::UIVertex> vboList;
    std::vector<Engine::Ref<Engine::Image>> pendingList;
    std::unordered_map<std::string, std::deque<Engine::Ref<Engine::Image>>> imagePool;

    void ModifyMesh(Engine::VertexHelper& vh) override;

    // Every tag of a text, in order: charIndex (the vertex stream's character index of the quad
    // element), spriteName, offset and scaleImage; the boxes are not measured.
    static std::vector<TagItem> MatchTags(const std::string& text);
    // A tag value in the invariant culture: an optional sign, digits (commas between them are
    // group separators), an optional '.' and decimals. nullopt for anything else.
    static std::optional<float> ReadTagNumber(std::string_view value);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Image> GetImage(const std::string& spriteName);
    void ReleaseImage(const Engine::Ref<Engine::Image>& image);
    void LayoutImages();
};
