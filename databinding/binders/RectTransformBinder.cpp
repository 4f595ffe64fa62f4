/*
 * Binds up to four paths straight to properties of the rect transform, with no setter of its own
 * in between. The settings name the paths, and CreateBindings pairs them with the properties.
 */
#include "databinding/binders/RectTransformBinder.h"

ZANDREL_REFLECT(Corvane::DataBinding::RectTransformBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::RectTransformBinder;
    setting("offsetMinPath", &S::offsetMinPath);
    setting("offsetMaxPath", &S::offsetMaxPath);
    setting("anchoredPositionPath", &S::anchoredPositionPath);
    setting("sizeDeltaPath", &S::sizeDeltaPath);
}

namespace Corvane::DataBinding {

void RectTransformBinder::CreateBindings()
{
    // Holds pointers to the path fields, so the strings are not copied.
    const std::pair<const std::string*, const char*> paths[] = {{&offsetMinPath, "offsetMin"},
                                                                {&offsetMaxPath, "offsetMax"},
                                                                {&anchoredPositionPath, "anchoredPosition"},
                                                                {&sizeDeltaPath, "sizeDelta"}};
    // An empty path adds no binding, so this binder leaves that property alone.
    for (const auto& [path, property] : paths)
        if (!path->empty()) Add(*path, TargetValue(), property);
}

} // namespace Corvane::DataBinding
