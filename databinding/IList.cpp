/*
 * Registers both collection interfaces for reflection, declaring IList as an IEnumerable and
 * exposing its Count under that name.
 */
#include "databinding/IList.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT_INTERFACE(Corvane::DataBinding::IEnumerable) {}

ZANDREL_REFLECT_INTERFACE(Corvane::DataBinding::IList)
{
    implements<Corvane::DataBinding::IEnumerable>();
    prop("Count", [](const Corvane::DataBinding::IList& l) { return l.Count(); });
}
