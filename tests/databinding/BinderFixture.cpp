/*
 * Registers the properties of the fixture's screen model, so that binders can find each one by its
 * name.
 */
#include "BinderFixture.h"

#include "engine/reflection/Type.h"

using bindertest::ScreenModel;

// The stringised Name is both the property name and the key under which the write is counted, so
// Writes() takes the same spelling as a binding path. The getter returns a copy. The setter goes
// through Put, which counts before SetProperty compares, so writing an unchanged value still
// counts.
#define SCREEN_PROP(Name, field)                                                                                       \
    prop(                                                                                                              \
        #Name, [](const ScreenModel& m) { return m.field; },                                                           \
        [](ScreenModel& m, const decltype(ScreenModel::field)& v) { m.Put(m.field, v, #Name); })

// A new model field needs a line here before a binder can reach it; the type is taken from the
// field's declaration.
ZANDREL_REFLECT(bindertest::ScreenModel, Corvane::DataBinding::BindableObject)
{
    SCREEN_PROP(Fill, fill);
    SCREEN_PROP(Icon, icon);
    SCREEN_PROP(Tint, tint);
    SCREEN_PROP(On, on);
    SCREEN_PROP(Volume, volume);
    SCREEN_PROP(VolMin, volMin);
    SCREEN_PROP(VolMax, volMax);
    SCREEN_PROP(Bar, bar);
    SCREEN_PROP(Scroll, scroll);
    SCREEN_PROP(Choice, choice);
    SCREEN_PROP(Options, options);
    SCREEN_PROP(Name, name);
    SCREEN_PROP(Validator, validator);
    SCREEN_PROP(OffsetMin, offsetMin);
    SCREEN_PROP(OffsetMax, offsetMax);
    SCREEN_PROP(Anchored, anchored);
    SCREEN_PROP(Size, size);
    SCREEN_PROP(Enabled, enabled);
    SCREEN_PROP(Picked, picked);
    SCREEN_PROP(Level, level);
    SCREEN_PROP(Command, command);
    SCREEN_PROP(InterfaceCommand, interfaceCommand);
    SCREEN_PROP(Text1, text1);
    SCREEN_PROP(Text2, text2);
    SCREEN_PROP(Rich, rich);
    SCREEN_PROP(Hold, hold);
    SCREEN_PROP(Scale, scale);
}
