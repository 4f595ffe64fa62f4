/*
 * Builds a record's reflection table by walking a list such as (ItemID)(Level) in the
 * preprocessor, one prop call per name. The list order becomes the property order, and so the
 * label order.
 */
#pragma once
// The reflection table of an analytics record from its field list, in a source file:
//   ZANDREL_ANALYTICS_RECORD(UpgradeHomeBuild, (ItemID)(Level))
//   ZANDREL_ANALYTICS_NESTED_RECORD(Outer::inner, "Outer+inner", (a)(b))
#include "engine/reflection/Type.h"

// Two steps, so the list is fully expanded before _END is pasted onto its last token.
#define ZANDREL_DETAIL_AR_END(...) ZANDREL_DETAIL_AR_END_(__VA_ARGS__)
#define ZANDREL_DETAIL_AR_END_(...) __VA_ARGS__##_END
// A and B take turns because a macro cannot expand again inside itself. For (ItemID)(Level), A
// emits ItemID and leaves B, B emits Level and leaves A, and the pasted A_END expands to nothing.
#define ZANDREL_DETAIL_AR_A(m) prop(#m, &ZandrelRecord::m); ZANDREL_DETAIL_AR_B
#define ZANDREL_DETAIL_AR_B(m) prop(#m, &ZandrelRecord::m); ZANDREL_DETAIL_AR_A
#define ZANDREL_DETAIL_AR_A_END
#define ZANDREL_DETAIL_AR_B_END

#define ZANDREL_ANALYTICS_RECORD(Name, Members)                                                                        \
    ZANDREL_REFLECT_STRUCT(Name)                                                                                       \
    {                                                                                                                  \
        using ZandrelRecord = Name;                                                                                    \
        ZANDREL_DETAIL_AR_END(ZANDREL_DETAIL_AR_A Members)                                                             \
    }

// Sets the full name by hand; AnalyticsEvent later cuts "Outer+inner" to "inner".
#define ZANDREL_ANALYTICS_NESTED_RECORD(Name, FullName, Members)                                                       \
    ZANDREL_REFLECT_STRUCT(Name)                                                                                       \
    {                                                                                                                  \
        using ZandrelRecord = Name;                                                                                    \
        fullName(FullName);                                                                                            \
        ZANDREL_DETAIL_AR_END(ZANDREL_DETAIL_AR_A Members)                                                             \
    }
