/*
 * Uses a fixed set of data-binding context, binder and selector types through Engine::Type::Of and
 * keeps none of the results.
 */
#include "databinding/PrefabTypes.h"

#include "databinding/DataContext.h"
#include "databinding/DataContextRegister.h"
#include "databinding/binders/ButtonBinder.h"
#include "databinding/binders/ColorBinder.h"
#include "databinding/binders/FillAmountBinder.h"
#include "databinding/binders/ImageBinder.h"
#include "databinding/binders/InputFieldBinder.h"
#include "databinding/binders/Selectors.h"
#include "databinding/binders/SliderBinder.h"
#include "databinding/views/CollectionBinder.h"
#include "databinding/views/ListDynamicBinder.h"
#include "engine/reflection/Type.h"

namespace Corvane::DataBinding {

// With the results cast to void, the calls count only for their use of each type. A linker takes
// an object file from a static library only when something refers to it, so code reached by a
// type's name alone gives it no reason to.
void LinkPrefabTypes()
{
    (void)Engine::Type::Of<DataContext>();
    (void)Engine::Type::Of<DataContextRegister>();
    (void)Engine::Type::Of<ButtonBinder>();
    (void)Engine::Type::Of<ColorBinder>();
    (void)Engine::Type::Of<FillAmountBinder>();
    (void)Engine::Type::Of<ImageBinder>();
    (void)Engine::Type::Of<InputFieldBinder>();
    (void)Engine::Type::Of<SliderBinder>();
    (void)Engine::Type::Of<BoolSelector>();
    (void)Engine::Type::Of<IntSelector>();
    (void)Engine::Type::Of<CollectionBinder>();
    (void)Engine::Type::Of<ListDynamicBinder>();
}

} // namespace Corvane::DataBinding
