/*
 * Binds a path to the level bar's ItemIndex, which is reflected on the interface so that the
 * binding can reach it by name.
 */
#include "databinding/binders/PlayerLevelExpProgressBarBinder.h"

#include "databinding/BindingUtility.h"

ZANDREL_REFLECT_INTERFACE(IPlayerLevelExpProgressBar)
{
    prop("ItemIndex", &IPlayerLevelExpProgressBar::ItemIndex, &IPlayerLevelExpProgressBar::SetItemIndex);
}

ZANDREL_REFLECT(PlayerLevelExpProgressBarBinder, Corvane::DataBinding::BinderBase)
{
    using S = PlayerLevelExpProgressBarBinder;
    setting("path", &S::path);
}

void PlayerLevelExpProgressBarBinder::CreateBindings()
{
    // Casts across from the interface to the engine object behind it, which ObjectValue takes.
    auto* bar = dynamic_cast<const Engine::Object*>(target.Get());
    binding = Add(path, Corvane::DataBinding::BindingUtility::ObjectValue(*bar), "ItemIndex");
}
