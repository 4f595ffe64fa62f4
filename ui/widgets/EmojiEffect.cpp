/*
 * Turns quad tags in a text into placed sprite images, in two phases that share tagList and
 * dirtyFlag. ModifyMesh runs during the geometry rebuild: it parses the tags, measures their boxes
 * and queues the old images, but touches no object. The next Update sees dirtyFlag and lets
 * LayoutImages recycle the queued images and place one for each tag whose sprite is found. Start
 * must have found a Text first, otherwise ModifyMesh returns at once.
 */
#include "ui/widgets/EmojiEffect.h"
#include "engine/reflection/Type.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <pcre2.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// The attribute order is fixed. In the number classes, the part from plus to dot is a character
// range that also takes in the comma and the minus, so a value such as 1-2 passes here and is
// turned down later by ReadTagNumber. The size is matched but not read, since the box is measured
// from the vertices.
constexpr const char* TagPattern =
    R"re(<color="\#00000000"><quad\sname=(?<name>[\w-]+)(\ssize=(?<size>[+-\.\d]+))?(\soffsetx=(?<offsetx>[+-\.\d]+))?(\soffsety=(?<offsety>[+-\.\d]+))?(\sscale=(?<scale>[+-\.\d]+))?\s/></color>)re";

// The compiled tag expression with its named groups, made once for the process.
struct TagRegex {
    pcre2_code* code = nullptr;
    // One match block serves the whole process, and each match overwrites it, so groups must be
    // read before the next pcre2_match.
    pcre2_match_data* match = nullptr;
    int name = -1, offsetx = -1, offsety = -1, scale = -1;

    TagRegex()
    {
        int error = 0;
        PCRE2_SIZE errorOffset = 0;
        // With PCRE2_MATCH_INVALID_UTF, broken bytes in a text do not make the match fail with an
        // error; they simply cannot be part of a match. PCRE2_UCP widens \w and \d to Unicode, so
        // sprite names may hold non-Latin letters.
        code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(TagPattern), PCRE2_ZERO_TERMINATED,
                             PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error, &errorOffset, nullptr);
        if (!code) {
            PCRE2_UCHAR message[256];
            pcre2_get_error_message(error, message, sizeof message);
            Engine::Debug::LogError(fmt::format("EmojiEffect: tag expression does not compile: {0}",
                                                reinterpret_cast<const char*>(message)));
            // Code and match stay null here; MatchTags tests both and then reports no tags.
            return;
        }
        match = pcre2_match_data_create_from_pattern(code, nullptr);
        name = Group("name");
        offsetx = Group("offsetx");
        offsety = Group("offsety");
        scale = Group("scale");
    }
    ~TagRegex()
    {
        pcre2_match_data_free(match);
        pcre2_code_free(code);
    }
    TagRegex(const TagRegex&) = delete;
    TagRegex& operator=(const TagRegex&) = delete;

    int Group(const char* groupName) const
    {
        return pcre2_substring_number_from_name(code, reinterpret_cast<PCRE2_SPTR>(groupName));
    }
    // The text of a group of the last match; nullopt when the group did not take part.
    std::optional<std::string_view> Read(std::string_view subject, int group) const
    {
        // An unknown group name yields a negative number from PCRE2, which must not be used as an
        // index.
        if (group < 0) return std::nullopt;
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(match);
        // Group n occupies entries 2n and 2n+1 of the offset vector, as byte offsets into the
        // subject.
        const PCRE2_SIZE start = ov[2 * group], end = ov[2 * group + 1];
        if (start == PCRE2_UNSET || end < start) return std::nullopt;
        return subject.substr(start, end - start);
    }
};

TagRegex& Regex()
{
    static TagRegex regex;
    return regex;
}

float ReadValue(std::string_view text, const std::optional<std::string_view>& value, const char* attribute,
                float absent)
{
    if (!value) return absent;
    if (auto number = EmojiEffect::ReadTagNumber(*value)) return *number;
    Engine::Debug::LogWarning(fmt::format("Invalid tag value {0}={1} in text: {2}", attribute, *value, text));
    return absent;
}

} // namespace

std::optional<float> EmojiEffect::ReadTagNumber(std::string_view value)
{
    // The sign and digits are copied without a leading plus or any commas, because from_chars
    // accepts neither. For example, +1,250.5 becomes 1250.5, while 1-2 fails at the second sign
    // and ,5 fails because no digit precedes the comma.
    std::string plain;
    size_t i = 0;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
        if (value[i] == '-') plain.push_back('-');
        ++i;
    }
    bool digits = false, point = false;
    for (; i < value.size(); ++i) {
        const char c = value[i];
        if (c >= '0' && c <= '9') {
            plain.push_back(c);
            digits = true;
        } else if (c == ',' && !point && digits) {
            continue; // a group separator
        } else if (c == '.' && !point) {
            plain.push_back(c);
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // Rejects an empty value, a lone sign and a lone point.
    if (!digits) return std::nullopt;
    float result = 0.0f;
    const char* first = plain.data();
    const char* last = plain.data() + plain.size();
    const auto [end, ec] = std::from_chars(first, last, result, std::chars_format::fixed);
    if (ec != std::errc() || end != last || !std::isfinite(result)) return std::nullopt;
    return result;
}

std::vector<EmojiEffect::TagItem> EmojiEffect::MatchTags(const std::string& text)
{
    std::vector<TagItem> tags;
    TagRegex& re = Regex();
    if (!re.code || !re.match) return tags;
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    PCRE2_SIZE offset = 0;
    while (offset <= text.size()) {
        const int rc = pcre2_match(re.code, subject, text.size(), offset, 0, re.match, nullptr);
        if (rc < 0) break; // no further match (or a text the matcher refuses)
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(re.match);
        // TagOffset skips the 19 characters of the colour markup, so charIndex points at the quad
        // element: a tag that begins at character 3 gets index 22, whose vertices start at 22 x 6
        // = 132.
        TagItem tag;
        // The matcher counts bytes; the vertex stream counts characters.
        tag.charIndex = Engine::Text::CharacterIndex(text, ov[0]) + TagOffset;
        tag.spriteName = std::string(re.Read(text, re.name).value_or(std::string_view()));
        tag.offset = Engine::Vector3(ReadValue(text, re.Read(text, re.offsetx), "offsetx", 0.0f),
                                     ReadValue(text, re.Read(text, re.offsety), "offsety", 0.0f), 0.0f);
        tag.scaleImage = ReadValue(text, re.Read(text, re.scale), "scale", 1.0f);
        tags.push_back(std::move(tag));
        // The search resumes behind the match, so tags cannot overlap; the other branch guarantees
        // progress if a match were empty.
        offset = ov[1] > ov[0] ? ov[1] : ov[0] + 1;
    }
    return tags;
}

// Only settings are copied. Images, pools and flags start empty, so a clone never shares images
// with its source and stays idle until its own Start.
EmojiEffect::EmojiEffect(const EmojiEffect& other)
    : Engine::Cloneable<EmojiEffect, Engine::MonoBehaviour>(other), spriteTable(other.spriteTable),
      searchMinor(other.searchMinor), minorSpriteTable(other.minorSpriteTable), pivotOffset(other.pivotOffset),
      useFontColor(other.useFontColor), enableDebug(other.enableDebug)
{
}

void EmojiEffect::Start()
{
    initFlag = true;
    auto graphic = gameObject().GetComponent<Engine::Graphic>();
    target = dynamic_cast<Engine::Text*>(graphic.Get()) ? gameObject().GetComponent<Engine::Text>()
                                                        : Engine::Ref<Engine::Text>();
    if (!target) {
        Engine::Debug::LogError("Target graphic is not Text", this);
    } else {
        refFontSize = target->fontSize();
        // ModifyMesh ignores calls made before initFlag is set, so a fresh rebuild is requested to
        // get the first tags measured.
        target->SetVerticesDirty();
    }
    scale = 1.0f;
    tagList.clear();
    vboList.clear();
    pendingList.clear();
    imagePool.clear();
    if (enableDebug) Engine::Debug::Log("EmojiEffect: initialised", this);
}

void EmojiEffect::ModifyMesh(Engine::VertexHelper& vh)
{
    if (!initFlag || !target) return;
    if (enableDebug) Engine::Debug::Log("EmojiEffect: measuring tags", this);
    vh.GetUIVertexStream(vboList);
    // Images are only queued here and released in LayoutImages. Several rebuilds may happen before
    // the next Update; tags that were not laid out yet hold no image, so nothing is queued twice.
    for (auto& tag : tagList)
        if (tag.image) pendingList.push_back(tag.image);
    tagList.clear();
    const auto vertexCount = static_cast<int64_t>(vboList.size());
    // Tags whose quad lies beyond the generated vertices are dropped, so they get no image.
    for (auto& tag : MatchTags(target->text()))
        if (static_cast<int64_t>(tag.charIndex) * IndexNumberPerChar < vertexCount) tagList.push_back(std::move(tag));
    for (auto& tag : tagList) {
        const size_t base = static_cast<size_t>(tag.charIndex) * IndexNumberPerChar;
        if (base + 4 >= vboList.size()) continue;
        // Vertex 1 is the neighbour of vertex 0 along the width, vertex 4 the neighbour along the
        // height and vertex 2 the opposite corner. With corners (0,30), (30,30), (30,0) and (0,0),
        // the box is 30 by 30 and its centre (15,15); a scaleImage of 0.5 shrinks the image to 15
        // by 15 around the same centre.
        const Engine::Vector3 v0 = vboList[base].position;
        const float width = Engine::Vector3::Distance(v0, vboList[base + 1].position);
        const float height = Engine::Vector3::Distance(v0, vboList[base + 4].position);
        tag.size = Engine::Vector2(width, height) * tag.scaleImage;
        tag.position = (v0 + vboList[base + 2].position) * 0.5f;
    }
    dirtyFlag = true;
    // A text that started at size 24 and is now 36 gives 1.5; a zero reference size falls back to
    // 1.
    scale = refFontSize != 0 ? static_cast<float>(target->fontSize()) / static_cast<float>(refFontSize) : 1.0f;
}

void EmojiEffect::Update()
{
    if (initFlag && dirtyFlag) LayoutImages();
}

void EmojiEffect::LayoutImages()
{
    if (enableDebug) Engine::Debug::Log("EmojiEffect: laying out images", this);
    // Releasing before the loop lets GetImage hand the same images out again instead of creating
    // new ones.
    for (const auto& image : pendingList) ReleaseImage(image);
    pendingList.clear();
    for (auto& tag : tagList) {
        tag.image = GetImage(tag.spriteName);
        if (!tag.image) {
            Engine::Debug::LogWarning("CreateImage Fail", this);
            continue;
        }
        auto& rect = tag.image->rectTransform();
        // Only the offsets are scaled, as the measured box already follows the font size. Offset
        // (2,-1) with pivotOffset (0,4) at scale 1.5 shifts the image by (3,4.5).
        const Engine::Vector3 shift = (tag.offset + Engine::Vector3(pivotOffset.x, pivotOffset.y, 0.0f)) * scale;
        const Engine::Vector3 p = tag.position + shift;
        rect.SetAnchoredPosition(Engine::Vector2(p.x, p.y));
        rect.SetSizeDelta(tag.size);
        tag.image->SetColor(useFontColor && target ? target->color() : Engine::Color::white());
    }
    dirtyFlag = false;
}

Engine::Ref<Engine::Image> EmojiEffect::GetImage(const std::string& spriteName)
{
    std::shared_ptr<Engine::Sprite> sprite = spriteTable ? spriteTable->GetSprite(spriteName) : nullptr;
    if (!sprite && searchMinor) {
        for (const auto& atlas : minorSpriteTable) {
            if (!atlas || atlas->spriteCount() == 0) continue;
            sprite = atlas->GetSprite(spriteName);
            if (sprite) break;
        }
    }
    if (!sprite) {
        Engine::Debug::LogWarning("Invalid sprite name " + spriteName, this);
        return {};
    }
    auto& queue = imagePool[spriteName];
    // Images destroyed while pooled are discarded until a live one turns up. A reused image keeps
    // its sprite, parent and anchors; the caller sets position, size and colour anew.
    while (!queue.empty()) {
        Engine::Ref<Engine::Image> image = queue.front();
        queue.pop_front();
        if (!image) continue;
        image->gameObject().SetActive(true);
        return image;
    }
    auto go = Engine::GameObject::Create(fmt::format("Emoji_{0}", spriteName));
    go->SetLayer(gameObject().layer());
    auto rect = go->AddComponent<Engine::RectTransform>();
    rect->SetParent(&transform(), false);
    // Anchored at the text's pivot: anchored positions are then points of the text's local space.
    if (target) {
        rect->SetAnchorMin(target->rectTransform().pivot());
        rect->SetAnchorMax(target->rectTransform().pivot());
    }
    auto image = go->AddComponent<Engine::Image>();
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    image->SetSprite(sprite);
    return image;
}

void EmojiEffect::ReleaseImage(const Engine::Ref<Engine::Image>& image)
{
    if (!image) return;
    // The key comes from the image's sprite while GetImage looks up the tag's name, so the two
    // must be equal for an image to be found again.
    const std::string name = image->sprite() ? image->sprite()->name() : std::string();
    imagePool[name].push_back(image);
    image->gameObject().SetActive(false);
}

void EmojiEffect::OnDestroy()
{
    if (!initFlag) return;
    initFlag = false;
    if (enableDebug) Engine::Debug::Log("EmojiEffect: torn down", this);
    // Images in use and queued ones go into the pools first, so the single loop below destroys
    // them all.
    for (auto& tag : tagList) ReleaseImage(tag.image);
    for (const auto& image : pendingList) ReleaseImage(image);
    tagList.clear();
    pendingList.clear();
    for (auto& [name, queue] : imagePool)
        for (const auto& image : queue)
            if (image) Engine::Object::Destroy(&image->gameObject());
    imagePool.clear();
}

ZANDREL_REFLECT(EmojiEffect, Engine::MonoBehaviour)
{
    setting("spriteTable", &EmojiEffect::spriteTable);
    setting("searchMinor", &EmojiEffect::searchMinor);
    setting("minorSpriteTable", &EmojiEffect::minorSpriteTable);
    setting("pivotOffset", &EmojiEffect::pivotOffset);
    setting("useFontColor", &EmojiEffect::useFontColor);
    setting("enableDebug", &EmojiEffect::enableDebug);
}
