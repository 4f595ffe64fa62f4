#pragma once
// BindableAsset: the base of data assets that announce their property changes. Unlike the other
// two bases it offers no public way for other objects to make it announce.
#include "databinding/BindableBase.h"
#include "engine/reflection/IReflectable.h"

namespace Corvane::DataBinding {

class BindableAsset : public Engine::IReflectable, public BindableBase {
public:
    ZANDREL_OBJECT(BindableAsset)

protected:
    BindableAsset() = default;
    BindableAsset(const BindableAsset&) = default;
    BindableAsset& operator=(const BindableAsset&) = default;
};

} // namespace Corvane::DataBinding
