#pragma once
// HorizontalScrollSnapBinder: couples the HorizontalScrollSnap on its object to page numbers:
// sourcePath -> the page shown (a different page glides there); the page is written to
// changeSourcePath whenever it changes (also during a drag) and to changeEndSourcePath when the
// snap has settled; both receive the current page when they bind. Each path is optional.
#include <memory>
#include <string>

#include "databinding/binders/BinderBase.h"
#include "engine/ui/HorizontalScrollSnap.h"

class HorizontalScrollSnapBinder
    : public Engine::Cloneable<HorizontalScrollSnapBinder,
                               Corvane::DataBinding::WidgetBinder<Engine::HorizontalScrollSnap>> {
public:
    ZANDREL_OBJECT(HorizontalScrollSnapBinder)
    HorizontalScrollSnapBinder() = default;
    HorizontalScrollSnapBinder(const HorizontalScrollSnapBinder& other);

    void SetCurrentPage(int32_t value);
    int32_t ChangeSourcePage() const;
    int32_t ChangeEndSourcePage() const { return ChangeSourcePage(); }
    void OnSelectionPageChanged(int32_t current);
    void OnSelectionPageChangeEnd(int32_t current);

    // Settings.
    std::string sourcePath;
    std::string changeSourcePath;
    std::string changeEndSourcePath;

protected:
    void CreateBindings() override;
    void SubscribeWidgets() override;

private:
    std::shared_ptr<Corvane::DataBinding::Binding> changeBinding;
    std::shared_ptr<Corvane::DataBinding::Binding> changeEndBinding;
};
