#pragma once
// PlayerLevelExpProgressBar: the progress bar over the scrolling player-level track. ItemIndex (set
// through PlayerLevelExpProgressBarBinder) names the current level's entry; the track is centred on
// it and the bar fills from the track's start up to it, following the scroll position.
//   - entry i = max(0, ItemIndex - 1) sits at itemPosition = -(i + 0.5) * itemSize;
//   - centring puts itemPosition into [-(C - W), -W / 2] (C the content's width, W the viewport's)
//     and scrolls to |p + W / 2| / (C - W); a track that fits its viewport (C <= W) scrolls to 0;
//   - FillAmount f = (content x - itemPosition) / W sizes both bars to width * clamp(f + offset, 0, 1);
//     the arrow shows only while 0 <= f <= 1.
// The first centring waits three frames after start, so the list has laid out its content.
#include <cstdint>

#include "databinding/binders/IPlayerLevelExpProgressBar.h"
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Engine {
class RectTransform;
class ScrollRect;
} // namespace Engine
namespace Corvane::DataBinding {
class ListDynamicBinder;
}

namespace Corvane::Zandrel {

class PlayerLevelExpProgressBar : public Engine::Cloneable<PlayerLevelExpProgressBar, Engine::MonoBehaviour>,
                                  public IPlayerLevelExpProgressBar {
public:
    ZANDREL_OBJECT(PlayerLevelExpProgressBar)
    PlayerLevelExpProgressBar() = default;
    PlayerLevelExpProgressBar(const PlayerLevelExpProgressBar& other);

    // Scene settings.
    Engine::Ref<Engine::RectTransform> arrowBar;
    Engine::Ref<Engine::RectTransform> progress;
    Engine::Ref<Corvane::DataBinding::ListDynamicBinder> listDynamic;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    float offset = 0.0f;

    int32_t ItemIndex() const override { return itemIndex; }
    void SetItemIndex(int32_t value) override;
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    // The content position that puts the current entry at the left edge.
    float ItemPosition() const { return itemPosition; }
    // Centres the track on the current entry.
    void Centre();

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Engine::Routine SetUp();

    float itemPosition = 0.0f;
    bool dirtyFlag = false;
    bool listDynamicIsInit = false;
    int32_t itemIndex = -1; // none set yet
    float width = 0.0f, height = 0.0f;
    float fillAmount = 0.0f;
    bool fillSet = false;
    Engine::Subscription scrolled;
};

} // namespace Corvane::Zandrel
