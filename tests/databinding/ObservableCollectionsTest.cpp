/*
 * Checks what observable lists and dictionaries announce when they change, and that their contents
 * agree with it. A table of operations runs each one on fresh collections with a Recorder
 * attached, which turns every notification into a line of text, so both wording and order are
 * compared. The recorder is attached only after the collections are filled, or the setup would be
 * recorded too. The other tests cover the arguments object of a change, the dictionary's order and
 * errors, untyped access through a boxed Value, and a handler that leaves during a change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "databinding/BindableObject.h"
#include "databinding/ObservableDictionary.h"
#include "databinding/ObservableList.h"
#include "engine/reflection/Type.h"

using namespace Corvane::DataBinding;
using Engine::Value;

namespace {

using IntList = ObservableList<int32_t>;
using TextDict = ObservableDictionary<std::string, int32_t>;

// Dictionary changes carry boxed key-value pairs, list changes plain elements. The conversion
// gives null for anything but a pair, which then falls through to ToString; the pair of "c" and 3
// becomes "(c,3)".
std::string ItemText(const Value& v)
{
    if (auto p = v.To<TextDict::Pair>()) return "(" + p->first + "," + std::to_string(p->second) + ")";
    return v.ToString();
}

std::string ItemsText(const ItemList* items)
{
    std::string s = "[";
    // The pointer is tested on each pass, so a null list gives "[]", the same text as an empty
    // one.
    for (size_t i = 0; items && i < items->size(); ++i) s += (i ? "," : "") + ItemText((*items)[i]);
    return s + "]";
}

// Writes every notification it gets as one line of text.
struct Recorder {
    std::vector<std::string> lines;
    void OnCollection(INotifyCollectionChanged*, const NotifyCollectionChangedEventArgs& e)
    {
        std::string s = "CC " + Engine::EnumToString(e.Action());
        if (e.NewItems()) s += " new=" + ItemsText(e.NewItems());
        if (e.OldItems()) s += " old=" + ItemsText(e.OldItems());
        // Replace carries both lists and reports the new items' index; Remove has only old items
        // and uses theirs. A negative index means the change has no position, and no "@" is
        // written, as with resets and dictionary changes.
        const int32_t at = e.NewItems() ? e.NewStartingIndex() : e.OldStartingIndex();
        if (at >= 0) s += " @" + std::to_string(at);
        lines.push_back(s);
    }
    void OnProperty(INotifyPropertyChanged*, PropertyName name) { lines.push_back("PC " + std::string(*name)); }
    // Both handlers hold this recorder's address, so it must not move or go away while the
    // collection still announces changes. One recorder attached to two collections keeps a single
    // sequence of lines.
    template <class C> void Attach(C& c)
    {
        c.AddCollectionChanged(CollectionChangedHandler(this, &Recorder::OnCollection));
        c.AddPropertyChanged(PropertyChangedHandler(this, &Recorder::OnProperty));
    }
};

std::string ListText(const IntList& l)
{
    std::string s = "[";
    for (size_t i = 0; i < l.size(); ++i) s += (i ? "," : "") + std::to_string(l[static_cast<int32_t>(i)]);
    return s + "]";
}
std::string DictText(const TextDict& d)
{
    std::string s = "{";
    bool first = true;
    for (const auto& [k, v] : d) s += (first ? "" : ",") + k + ":" + std::to_string(v), first = false;
    return s + "}";
}

// For a dictionary the property notices come before the collection change; for a list the change
// comes first and "PC Count" after it. The expected lines fix both orders.
const std::vector<std::string> kDictProps{"PC Count", "PC Item[]", "PC Keys", "PC Values"};
std::vector<std::string> DictChange(std::string change)
{
    auto lines = kDictProps;
    lines.push_back(std::move(change));
    return lines;
}

TEST(ObservableCollectionsTest, EveryOperationAnnouncesItsChange)
{
    struct Row {
        const char* what;
        std::function<void(IntList&, TextDict&)> act; // on [1,2,3] and {a:1,b:2}
        std::vector<std::string> events;
        // Rows leave out the trailing fields when the contents stay as they were. Fields are
        // filled by position, so a row that sets throws has to spell out both contents before it.
        std::string list = "[1,2,3]"; // contents afterwards
        std::string dict = "{a:1,b:2}";
        bool throws = false;
    };
    const std::vector<std::string> count{"PC Count"};
    // "PC Count" follows every list change, even a Replace or Move that leaves the length alone.
    auto listChange = [](std::string change) { return std::vector<std::string>{std::move(change), "PC Count"}; };
    // Rows that throw expect no events and unchanged contents, so an operation must be refused
    // before it changes anything. With notifying off the collection change is held back but the
    // property notices still come: the list row adds, then clears, and gets "PC Count" twice. A
    // value of the wrong type throws from AddValue but is simply not found by RemoveValue. The
    // sort's comparator returns b - a, and a negative result puts a first, so the order is
    // descending.
    const std::vector<Row> rows{
        // ---- list ----
        {"list Add", [](auto& l, auto&) { l.Add(4); }, listChange("CC Add new=[4] @3"), "[1,2,3,4]"},
        {"list Insert reports its index", [](auto& l, auto&) { l.Insert(1, 9); }, listChange("CC Add new=[9] @1"),
         "[1,9,2,3]"},
        {"list AddRange",
         [](auto& l, auto&) {
             // Both elements go into one change with the index of the first, 3; an event per
             // element would fail the row.
             l.AddRange(std::vector<int32_t>{7, 8});
         },
         listChange("CC Add new=[7,8] @3"), "[1,2,3,7,8]"},
        {"list AddRange of itself", [](auto& l, auto&) { l.AddRange(l); }, listChange("CC Add new=[1,2,3] @3"),
         "[1,2,3,1,2,3]"},
        {"list RemoveAt", [](auto& l, auto&) { l.RemoveAt(1); }, listChange("CC Remove old=[2] @1"), "[1,3]"},
        {"list Remove found", [](auto& l, auto&) { EXPECT_TRUE(l.Remove(3)); }, listChange("CC Remove old=[3] @2"),
         "[1,2]"},
        {"list Remove missing", [](auto& l, auto&) { EXPECT_FALSE(l.Remove(42)); }, {}},
        {"list RemoveRange", [](auto& l, auto&) { l.RemoveRange(0, 2); }, listChange("CC Remove old=[1,2] @0"), "[3]"},
        {"list Set", [](auto& l, auto&) { l.Set(1, 5); }, listChange("CC Replace new=[5] old=[2] @1"), "[1,5,3]"},
        {"list Set same value", [](auto& l, auto&) { l.Set(1, 2); }, listChange("CC Replace new=[2] old=[2] @1")},
        {"list Clear", [](auto& l, auto&) { l.Clear(); }, listChange("CC Reset"), "[]"},
        {"list Sort", [](auto& l, auto&) { l.Sort([](int32_t a, int32_t b) { return b - a; }); },
         listChange("CC Move new=[3,2,1] @0"), "[3,2,1]"},
        {"list NotifyCollectionMove", [](auto& l, auto&) { l.NotifyCollectionMove(); },
         listChange("CC Move new=[1,2,3] @0")},
        {"list NotifyCollectionReset", [](auto& l, auto&) { l.NotifyCollectionReset(); }, listChange("CC Reset")},
        {"list not notifying",
         [](auto& l, auto&) { l.SetIsNotifying(false), l.Add(4), l.Clear(); },
         {"PC Count", "PC Count"},
         "[]"},
        {"list AddValue", [](auto& l, auto&) { EXPECT_EQ(l.AddValue(Value(int32_t{4})), 3); },
         listChange("CC Add new=[4] @3"), "[1,2,3,4]"},
        {"list AddValue of another type",
         [](auto& l, auto&) { l.AddValue(Value(int64_t{4})); },
         {},
         "[1,2,3]",
         "{a:1,b:2}",
         true},
        {"list RemoveValue of another type", [](auto& l, auto&) { l.RemoveValue(Value("2")); }, {}},
        {"list Insert out of range", [](auto& l, auto&) { l.Insert(4, 0); }, {}, "[1,2,3]", "{a:1,b:2}", true},
        {"list Set out of range", [](auto& l, auto&) { l.Set(3, 0); }, {}, "[1,2,3]", "{a:1,b:2}", true},
        {"list RemoveRange past the end",
         [](auto& l, auto&) { l.RemoveRange(2, 2); },
         {},
         "[1,2,3]",
         "{a:1,b:2}",
         true},
        // ---- dictionary ----
        {"dict Add", [](auto&, auto& d) { d.Add("c", 3); }, DictChange("CC Add new=[(c,3)]"), "[1,2,3]",
         "{a:1,b:2,c:3}"},
        {"dict Add pair", [](auto&, auto& d) { d.Add(TextDict::Pair("c", 3)); }, DictChange("CC Add new=[(c,3)]"),
         "[1,2,3]", "{a:1,b:2,c:3}"},
        {"dict Add existing key", [](auto&, auto& d) { d.Add("a", 7); }, {}, "[1,2,3]", "{a:1,b:2}", true},
        {"dict Set new key", [](auto&, auto& d) { d.Set("c", 3); }, DictChange("CC Add new=[(c,3)]"), "[1,2,3]",
         "{a:1,b:2,c:3}"},
        {"dict Set equal value", [](auto&, auto& d) { d.Set("a", 1); }, {}},
        {"dict Set other value", [](auto&, auto& d) { d.Set("a", 5); },
         DictChange("CC Replace new=[(a,5)] old=[(a,1)]"), "[1,2,3]", "{a:5,b:2}"},
        {"dict Remove key", [](auto&, auto& d) { EXPECT_TRUE(d.Remove("a")); }, DictChange("CC Remove old=[(a,1)]"),
         "[1,2,3]", "{b:2}"},
        {"dict Remove missing key", [](auto&, auto& d) { EXPECT_FALSE(d.Remove("z")); }, {}},
        {"dict Remove matching pair", [](auto&, auto& d) { EXPECT_TRUE(d.Remove(TextDict::Pair("a", 1))); },
         DictChange("CC Remove old=[(a,1)]"), "[1,2,3]", "{b:2}"},
        {"dict Remove pair with other value",
         [](auto&, auto& d) { EXPECT_FALSE(d.Remove(TextDict::Pair("a", 9))); },
         {}},
        {"dict Clear", [](auto&, auto& d) { d.Clear(); }, DictChange("CC Reset"), "[1,2,3]", "{}"},
        {"dict Clear when empty",
         [](auto&, auto& d) {
             // The removals send no collection change, but each still sends its four property
             // notices, which makes the eight expected lines. Clear on the now empty dictionary
             // must add nothing, although notifying is on again.
             d.SetIsNotifying(false);
             d.Remove("a"), d.Remove("b");
             d.SetIsNotifying(true);
             d.Clear();
         },
         {"PC Count", "PC Item[]", "PC Keys", "PC Values", "PC Count", "PC Item[]", "PC Keys", "PC Values"},
         "[1,2,3]",
         "{}"},
        {"dict AddRange",
         [](auto&, auto& d) {
             d.AddRange(std::map<std::string, int32_t>{{"c", 3}, {"d", 4}});
         },
         DictChange("CC Add new=[(c,3),(d,4)]"), "[1,2,3]", "{a:1,b:2,c:3,d:4}"},
        {"dict AddRange empty", [](auto&, auto& d) { d.AddRange(std::map<std::string, int32_t>{}); }, {}},
        {"dict AddRange with a present key",
         [](auto&, auto& d) {
             // "b" is already present, so the whole range is refused and "c" is not added either.
             d.AddRange(std::map<std::string, int32_t>{{"c", 3}, {"b", 4}});
         },
         {},
         "[1,2,3]",
         "{a:1,b:2}",
         true},
        {"dict AddRange with a key twice",
         [](auto&, auto& d) {
             // A map cannot hold "c" twice, so the range is a vector of pairs. The first "c" alone
             // would be valid, but its repeat refuses the whole range.
             d.AddRange(std::vector<TextDict::Pair>{{"c", 3}, {"c", 4}});
         },
         {},
         "[1,2,3]",
         "{a:1,b:2}",
         true},
        {"dict not notifying", [](auto&, auto& d) { d.SetIsNotifying(false), d.Add("c", 3); }, kDictProps, "[1,2,3]",
         "{a:1,b:2,c:3}"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        IntList list{1, 2, 3};
        TextDict dict;
        dict.Add("a", 1);
        dict.Add("b", 2);
        Recorder rec;
        rec.Attach(list);
        rec.Attach(dict);
        if (row.throws)
            EXPECT_ANY_THROW(row.act(list, dict));
        else
            EXPECT_NO_THROW(row.act(list, dict));
        EXPECT_EQ(rec.lines, row.events);
        EXPECT_EQ(ListText(list), row.list);
        EXPECT_EQ(DictText(dict), row.dict);
    }
}

TEST(ObservableCollectionsTest, ChangeObjectsCheckTheirAction)
{
    using A = NotifyCollectionChangedAction;
    auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // Each constructor accepts its own actions: with no items only Reset, with one item neither
    // Replace nor Move, with a list of items not Reset, and with two single items only Replace.
    EXPECT_EQ(message([] { NotifyCollectionChangedEventArgs(A::Add); }), "Only support Reset");
    EXPECT_EQ(message([] { NotifyCollectionChangedEventArgs(A::Replace, Value(1)); }), "Unhandled action Replace");
    EXPECT_EQ(message([] { NotifyCollectionChangedEventArgs(A::Move, Value(1)); }), "Unhandled action Move");
    EXPECT_EQ(message([] { NotifyCollectionChangedEventArgs(A::Reset, std::make_shared<const ItemList>()); }),
              "Unhandled action Reset");
    EXPECT_EQ(message([] { NotifyCollectionChangedEventArgs(A::Add, Value(1), Value(2)); }),
              "Only support Replace action");
    // 9 lies outside the enumeration and has no name, so the message gives the number.
    EXPECT_EQ(message([] { NotifyCollectionChangedEventArgs(static_cast<A>(9), Value(1)); }), "Unhandled action 9");

    NotifyCollectionChangedEventArgs reset(A::Reset);
    EXPECT_EQ(reset.NewItems(), nullptr);
    EXPECT_EQ(reset.OldItems(), nullptr);
    auto items = std::make_shared<const ItemList>(ItemList{Value(1), Value(2)});
    // The action decides on which side a single list of items lands: Move reports it as new,
    // Remove as old, and the other side stays null.
    NotifyCollectionChangedEventArgs move(A::Move, items);
    EXPECT_EQ(move.NewItems(), items.get()); // the list itself, not a copy
    EXPECT_EQ(move.OldItems(), nullptr);
    NotifyCollectionChangedEventArgs removed(A::Remove, items);
    EXPECT_EQ(removed.OldItems(), items.get());
    EXPECT_EQ(removed.NewItems(), nullptr);
}

TEST(ObservableCollectionsTest, DictionaryErrorsAndOrder)
{
    TextDict d;
    d.Add("a", 1);
    d.Add("b", 2);
    d.Add("c", 3);
    d.Remove("b");
    d.Add("d", 4); // takes the place "b" left
    // Removing "b" frees the middle place and "d" fills it, so the order is a, d, c rather than
    // the order of insertion. Keys and Values follow the same order.
    EXPECT_EQ(DictText(d), "{a:1,d:4,c:3}");
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"a", "d", "c"}));
    EXPECT_EQ(d.Values(), (std::vector<int32_t>{1, 4, 3}));
    // Starts at -1, so the check for 0 proves that a failed lookup resets the output.
    int32_t v = -1;
    EXPECT_FALSE(d.TryGetValue("b", v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(d.TryGetValue("d", v));
    EXPECT_EQ(v, 4);
    EXPECT_TRUE(d.Contains({"d", 4}));
    EXPECT_FALSE(d.Contains({"d", 5}));
    try {
        (void)d.At("zz");
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "The given key 'zz' was not present in the dictionary.");
    }
    try {
        d.Add("a", 9);
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added.");
    }
    EXPECT_EQ(d.At("a"), 1);

    ObservableDictionary<std::shared_ptr<int>, int> byObject;
    EXPECT_THROW(byObject.Add(nullptr, 1), std::invalid_argument);
}

class Item : public BindableObject {
public:
    explicit Item(int id_) : id(id_) {}
    int id;
};

TEST(ObservableCollectionsTest, UntypedViewThroughReflection)
{
    auto list = std::make_shared<ObservableList<std::shared_ptr<Item>>>();
    auto first = std::make_shared<Item>(1);
    list->Add(first);
    list->Add(std::make_shared<Item>(2));

    Value boxed(list);
    ASSERT_EQ(boxed.GetKind(), Value::Kind::Object);
    EXPECT_EQ(boxed.GetType()->FindProperty("Count")->GetValue(*boxed.AsObject()).ToString(), "2");
    auto untyped = std::dynamic_pointer_cast<IList>(boxed.AsObject());
    ASSERT_TRUE(untyped);
    EXPECT_EQ(untyped->Count(), 2);
    EXPECT_EQ(untyped->GetValue(0).AsObject().get(), first.get());
    EXPECT_EQ(untyped->IndexOfValue(Value(first)), 0);
    EXPECT_EQ(untyped->IndexOfValue(Value(3)), -1);
    EXPECT_EQ(untyped->AddValue(Value()), 2); // null is an allowed element for object lists
    EXPECT_THROW(untyped->AddValue(Value("text")), std::invalid_argument);
    // The list now has three elements, counting the null. Copied from index 1 they fill places 1
    // to 3 and leave place 0 null; from index 2 they would need a fifth place, so the copy throws.
    std::vector<Value> copy(4);
    untyped->CopyToValues(copy, 1);
    EXPECT_TRUE(copy[0].IsNull());
    EXPECT_EQ(copy[1].AsObject().get(), first.get());
    EXPECT_THROW(untyped->CopyToValues(copy, 2), std::invalid_argument);

    IntList ints{1, 2};
    // An int list cannot hold null: asking whether it contains one is answered with false, but
    // adding one throws.
    EXPECT_FALSE(ints.ContainsValue(Value()));
    EXPECT_THROW(ints.AddValue(Value()), std::invalid_argument);
    EXPECT_EQ(ints.GetRange(1, 1), std::vector<int32_t>{2});
}

TEST(ObservableCollectionsTest, AHandlerLeavingDuringAChangeDoesNotHideItFromTheNext)
{
    IntList list;
    std::vector<std::string> seen;
    // Declared before it is assigned because the lambda captures it by reference and needs the
    // finished handler to remove itself.
    CollectionChangedHandler first;
    first = CollectionChangedHandler([&](INotifyCollectionChanged*, const NotifyCollectionChangedEventArgs&) {
        seen.push_back("first");
        list.RemoveCollectionChanged(first);
    });
    list.AddCollectionChanged(first);
    list.AddCollectionChanged(CollectionChangedHandler(
        [&](INotifyCollectionChanged*, const NotifyCollectionChangedEventArgs&) { seen.push_back("second"); }));
    // This change must reach both handlers although the first one leaves during the call. Walking
    // the live handlers could move the second into the freed place and skip it. The next Add
    // reaches only the one that stayed.
    list.Add(1);
    list.Add(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "second"}));
}

} // namespace
