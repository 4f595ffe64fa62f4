/*
 * Scrolls a horizontal track to one entry and sizes two bars from where the track stands. Setting
 * the entry stores its position and marks the bars stale; scrolling marks them stale too.
 * LateUpdate then turns any number of marks in a frame into one fill update. Until the first
 * Centre has run, a new entry is only stored, and the coroutine begun in Start scrolls to it.
 */
#include "meta/menu/PlayerLevelExpProgressBar.h"

#include <algorithm>
#include <cmath>

#include "databinding/views/ListDynamicBinder.h"
#include "engine/GameObject.h"
#include "engine/reflection/Type.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

ZANDREL_REFLECT(Corvane::Zandrel::PlayerLevelExpProgressBar, Engine::MonoBehaviour)
{
    using C = Corvane::Zandrel::PlayerLevelExpProgressBar;
    setting("arrowBar", &C::arrowBar);
    setting("progress", &C::progress);
    setting("listDynamic", &C::listDynamic);
    setting("scrollRect", &C::scrollRect);
    setting("offset", &C::offset);
    prop("ItemIndex", &C::ItemIndex, &C::SetItemIndex);
    prop("FillAmount", &C::FillAmount, &C::SetFillAmount);
    implements<IPlayerLevelExpProgressBar>();
}

namespace Corvane::Zandrel {

// Copies the scene settings only; the entry, fill state and scroll subscription start fresh in the
// copy.
PlayerLevelExpProgressBar::PlayerLevelExpProgressBar(const PlayerLevelExpProgressBar& other)
    : Cloneable(other), arrowBar(other.arrowBar), progress(other.progress), listDynamic(other.listDynamic),
      scrollRect(other.scrollRect), offset(other.offset)
{
}

void PlayerLevelExpProgressBar::Start()
{
    listDynamicIsInit = false;
    // This size is read before any fill from LateUpdate narrows the bar, and stays the full size
    // for both bars.
    if (progress) {
        width = progress->rect().width;
        height = progress->rect().height;
    }
    if (scrollRect) scrolled = scrollRect->onValueChanged.Subscribe([this](Engine::Vector2) { dirtyFlag = true; });
    StartCoroutine(SetUp());
}

Engine::Routine PlayerLevelExpProgressBar::SetUp()
{
    for (int i = 0; i < 3; ++i) co_yield nullptr;
    Centre();
}

void PlayerLevelExpProgressBar::OnDestroy()
{
    // The scroll callback holds this object, so the subscription must end with it.
    scrolled.Reset();
}

void PlayerLevelExpProgressBar::SetItemIndex(int32_t value)
{
    // Both 0 and 1 select entry 0. The initial index of -1 lets that first selection past the
    // equality test.
    const int32_t index = std::max(0, value - 1);
    if (index == itemIndex) return;
    itemIndex = index;
    const float itemSize = listDynamic ? listDynamic->itemSize : 0.0f;
    // Value 3 with items 100 wide gives index 2 and position -250, the middle of the third entry.
    itemPosition = -((static_cast<float>(index) + 0.5f) * itemSize);
    dirtyFlag = true;
    if (listDynamicIsInit) Centre();
}

void PlayerLevelExpProgressBar::Centre()
{
    if (scrollRect && scrollRect->content) {
        const float viewport = scrollRect->viewRect().rect().width;
        const float content = scrollRect->content->rect().width;
        const float range = content - viewport;
        float position = 0.0f;
        if (range > 0.0f) {
            // With a viewport of 400, content of 1000 and entry position -250, p stays -250 and
            // the result is 50 / 600, about 0.08.
            const float p = std::min(std::max(itemPosition, -range), -viewport / 2.0f);
            position = std::clamp(std::fabs(p + viewport / 2.0f) / range, 0.0f, 1.0f);
        }
        scrollRect->SetHorizontalNormalizedPosition(position);
    }
    listDynamicIsInit = true;
}

void PlayerLevelExpProgressBar::LateUpdate()
{
    if (!dirtyFlag) return;
    dirtyFlag = false;
    if (!scrollRect || !scrollRect->content) return;
    const float viewport = scrollRect->viewRect().rect().width;
    // A viewport with no width yet would divide by zero below.
    if (viewport <= 0.0f) return;
    SetFillAmount((scrollRect->content->anchoredPosition().x - itemPosition) / viewport);
}

void PlayerLevelExpProgressBar::SetFillAmount(float value)
{
    // fillSet lets a first value of 0 through, although fillAmount already holds 0.
    if (fillSet && value == fillAmount) return;
    fillSet = true;
    fillAmount = value;
    const float shown = std::clamp(value + offset, 0.0f, 1.0f);
    for (const auto& bar : {arrowBar, progress}) {
        if (!bar) continue;
        bar->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width * shown);
        bar->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, height);
    }
    if (arrowBar) {
        // Tests the raw value, without offset or clamp: 1.2 fills the bar but hides the arrow.
        const bool show = value >= 0.0f && value <= 1.0f;
        if (arrowBar->gameObject().activeSelf() != show) arrowBar->gameObject().SetActive(show);
    }
}

} // namespace Corvane::Zandrel
