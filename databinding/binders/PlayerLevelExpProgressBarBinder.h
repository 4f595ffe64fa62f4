#pragma once
// PlayerLevelExpProgressBarBinder: writes `path` into the "ItemIndex" of the player-level progress
// bar on its object (missing: "Require PlayerLevelExpProgressBar Component").
#include <string>

#include "databinding/binders/BinderBase.h"
#include "databinding/binders/IPlayerLevelExpProgressBar.h"

class PlayerLevelExpProgressBarBinder
    : public Engine::Cloneable<PlayerLevelExpProgressBarBinder,
                               Corvane::DataBinding::WidgetBinder<IPlayerLevelExpProgressBar>> {
public:
    ZANDREL_OBJECT(PlayerLevelExpProgressBarBinder)
    std::string path;

protected:
    std::string_view RequireName() const override { return "PlayerLevelExpProgressBar"; }
    void CreateBindings() override;
};
