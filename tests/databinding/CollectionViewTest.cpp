// Collection bindings, collection views and view pools, driven through a screen with a
// CollectionBinder and small item templates.
#include "ViewTestSupport.h"

#include <functional>
#include <optional>

#include "databinding/views/CollectionBinder.h"
#include "databinding/views/CollectionBinding.h"
#include "databinding/views/IViewFactory.h"
#include "databinding/views/ViewPool.h"
#include "databinding/views/ViewPoolManager.h"

using namespace Corvane::DataBinding;
using namespace viewtest;

namespace {

// A screen: a view model on the root's data context, a CollectionBinder over "Rewards" with its
// collection view handed to "View", the views under "Container"; optionally through a pool of
// capacity 2.
struct ListScreen {
    std::shared_ptr<RewardScreen> vm = std::make_shared<RewardScreen>();
    // Exactly one of list and plain is set, chosen by usePlain. The first announces its own
    // changes; the second does not, and needs the view model to announce the property.
    std::shared_ptr<RewardList> list;
    std::shared_ptr<PlainList> plain;
    Engine::Ref<Engine::GameObject> itemTemplate;
    Engine::Ref<DataContext> context;
    Engine::Ref<Engine::Transform> container;
    Engine::Ref<CollectionBinder> binder;
    // Null unless the screen is built with a pool.
    Engine::Ref<ViewPool> pool;

    ListScreen(const std::vector<std::string>& initial, bool usePlain, bool pooled, bool hiddenTemplate)
    {
        itemTemplate = MakeTemplate("Reward");
        // The matching case expects views made from an inactive template to be shown all the same.
        if (hiddenTemplate) itemTemplate->SetActive(false);
        if (pooled) {
            auto poolObject = Engine::GameObject::Create("Pool");
            poolObject->SetActive(false); // settings first, then Awake
            pool = poolObject->AddComponent<ViewPool>();
            pool->itemTemplate = itemTemplate;
            // Limits how many released views are kept for reuse, not how many may be in use: five
            // views can be live at once.
            pool->poolCapacity = 2;
            auto manager = poolObject->AddComponent<ViewPoolManager>();
            manager->pools = {pool};
            poolObject->SetActive(true);
        }
        if (usePlain) {
            plain = std::make_shared<PlainList>();
            for (const auto& n : initial) plain->items.push_back(Engine::Value(MakeReward(n)));
            // The field is written without a notice, as nothing is bound yet.
            vm->rewards = Engine::Value(plain);
        } else {
            list = MakeList(initial);
            vm->rewards = Engine::Value(list);
        }
        auto root = Engine::GameObject::Create("Screen");
        context = root->AddComponent<DataContext>();
        auto containerObject = Engine::GameObject::Create("Container");
        containerObject->transform().SetParent(Engine::Ref<Engine::Transform>(&root->transform()), false);
        container = Engine::Ref<Engine::Transform>(&containerObject->transform());
        // The root is active already, unlike the pool object above. The settings below still
        // arrive in time because the binder binds when it starts, in the first frame stepped after
        // construction.
        binder = root->AddComponent<CollectionBinder>();
        binder->collectionPath = "Rewards";
        // Without a collection view for a hidden template: its filter pass would show the views anyway.
        if (!hiddenTemplate) binder->collectionViewPath = "View";
        binder->viewTemplate = itemTemplate;
        binder->container = container;
        binder->usePool = pooled;
        context->SetSource(Engine::Value(vm));
    }

    // The element names of the live views under the container, in sibling order; a hidden view
    // is marked "(hidden)". Each shown view's label must show its element.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < container->childCount(); ++i) {
            const Engine::GameObject& view = container->GetChild(i).gameObject();
            // A view that was released without a pool can still be listed as a child, so destroyed
            // ones are passed over.
            if (view.IsDestroyed()) continue;
            const std::string name = SourceName(view);
            // Also checked for hidden views, which have to keep their label in step with their
            // element.
            EXPECT_EQ(LabelText(view), name) << "label of view " << i;
            out.push_back(view.activeSelf() ? name : name + "(hidden)");
        }
        return out;
    }
    Engine::Ref<Engine::GameObject> ViewOf(const std::string& name) const
    {
        // Searches the binding's dictionary and not the container, so it depends neither on
        // sibling order nor on a view being shown. Gives an empty reference when no view has that
        // name.
        for (const auto& [element, view] : binder->Binding()->BindingDictionary())
            if (view && SourceName(*view) == name) return view;
        return {};
    }
    RewardPtr Model(const std::string& name) const
    {
        // Walks the observable list, so it may only be used on screens built without usePlain. The
        // first element of that name wins.
        for (const RewardPtr& r : *list)
            if (r->name == name) return r;
        return nullptr;
    }
    // Counts distinct elements: a model that occurs twice in the list has one entry.
    int32_t ViewCount() const { return binder->Binding()->BindingDictionary().Count(); }
};

int32_t Descending(const Engine::Value& l, const Engine::Value& r)
{
    auto a = l.To<RewardPtr>(), b = r.To<RewardPtr>();
    // A three-way comparison with the operands swapped. For l = c and r = a it compares a with c,
    // which is negative, so c comes first.
    return (*b)->name.compare((*a)->name);
}

// One row of the table: build the screen from initial, let it bind, run act, step a frame and
// compare the container with shown. The flags at the end are positional, so a later one can only
// be given together with those before it.
struct CollectionCase {
    const char* name;
    std::vector<std::string> initial;
    std::function<void(ListScreen&)> act;
    std::vector<std::string> shown;
    bool plain = false;
    bool pooled = false;
    bool hiddenTemplate = false;
};

} // namespace

class CollectionViewTest : public ViewFixture {};

TEST_F(CollectionViewTest, BoundListsFollowTheirChanges)
{
    const std::vector<CollectionCase> cases = {
        {"three models make three views in list order",
         {"a", "b", "c"},
         [](ListScreen& s) { EXPECT_EQ(s.ViewCount(), 3); },
         {"a", "b", "c"}},
        {"Add and Insert append their views last",
         {"a", "b", "c"},
         [](ListScreen& s) {
             s.list->Add(MakeReward("d"));
             // The list is now e a b c d, yet the new view goes last. Only a Move or a Replace
             // brings the views into list order.
             s.list->Insert(0, MakeReward("e"));
         },
         {"a", "b", "c", "d", "e"}},
        {"a Move (sort of the list) puts the views in list order",
         {"a", "b", "c"},
         [](ListScreen& s) {
             // Leaves the views as a b c e, out of step with the list, so the final order shows
             // that the sort's moves place all of them.
             s.list->Insert(0, MakeReward("e"));
             s.list->Sort([](const RewardPtr& x, const RewardPtr& y) { return x->name > y->name; });
         },
         {"e", "c", "b", "a"}},
        {"a Replace puts every view in list order",
         {"a", "b", "c"},
         [](ListScreen& s) {
             s.list->Insert(0, MakeReward("e"));
             // Replaces b, but the view of e, which the insert had put last, must move to the
             // front as well.
             s.list->Set(2, MakeReward("f")); // e a f c
         },
         {"e", "a", "f", "c"}},
        {"Remove releases the view and clears its source",
         {"a", "b", "c"},
         [](ListScreen& s) {
             // Fetched before the removal, because afterwards the dictionary no longer leads to
             // it.
             auto view = s.ViewOf("b");
             ASSERT_TRUE(view);
             s.list->Remove(s.Model("b"));
             EXPECT_EQ(SourceName(*view), "-");
             EXPECT_TRUE(view->IsDestroyed()) << "no pool: destroyed";
         },
         {"a", "c"}},
        {"one model twice is one view with a count",
         {},
         [](ListScreen& s) {
             auto m = MakeReward("m");
             s.list->Add(m);
             s.list->Add(m);
             ASSERT_EQ(s.ViewCount(), 1);
             // The second Add only raises the count on the existing view. Each RemoveAt takes one
             // off, and the view goes with the last.
             EXPECT_EQ(s.binder->Binding()->ViewReferenceCount(s.ViewOf("m")), 2);
             s.list->RemoveAt(0);
             EXPECT_EQ(s.ViewCount(), 1) << "one occurrence left";
             s.list->RemoveAt(0);
             EXPECT_EQ(s.ViewCount(), 0);
         },
         {}},
        {"Clear releases every view; later elements get new ones",
         {"a", "b"},
         [](ListScreen& s) {
             s.list->Clear();
             EXPECT_EQ(s.ViewCount(), 0);
             s.list->Add(MakeReward("f"));
         },
         {"f"}},
        {"a new list object replaces every view",
         {"a", "b"},
         [](ListScreen& s) {
             // Keeps the former list alive, so that a change to it can show that the binding has
             // let go of it.
             auto old = s.list;
             s.list = MakeList({"x", "y"});
             s.vm->SetRewards(Engine::Value(s.list));
             old->Add(MakeReward("z")); // no longer followed
         },
         {"x", "y"}},
        {"re-announcing a list with its own notices rebuilds nothing",
         {"a", "b"},
         [](ListScreen& s) {
             auto first = s.ViewOf("a");
             s.vm->Announce("Rewards");
             s.vm->Announce(std::nullopt);
             // The same object and not merely an equal name, which is what tells a kept view from
             // a rebuilt one.
             EXPECT_EQ(s.ViewOf("a"), first);
         },
         {"a", "b"}},
        {"re-announcing a list without notices rebuilds every view",
         {"a", "b"},
         [](ListScreen& s) {
             s.plain->items.push_back(Engine::Value(MakeReward("c")));
             // The third element is in the list already, but without a notice nothing has looked
             // at it.
             EXPECT_EQ(s.ViewCount(), 2);
             s.vm->Announce("Rewards");
         },
         {"a", "b", "c"},
         true},
        {"a change announced without a name (every property) rebuilds a list without notices",
         {"a", "b"},
         [](ListScreen& s) {
             s.plain->items.push_back(Engine::Value(MakeReward("c")));
             s.vm->Announce(std::nullopt);
         },
         {"a", "b", "c"},
         true},
        {"a new list announced without a name replaces every view",
         {"a", "b"},
         [](ListScreen& s) {
             s.list = MakeList({"x"});
             s.vm->rewards = Engine::Value(s.list); // the field alone, then one notice for every property
             s.vm->Announce(std::nullopt);
         },
         {"x"}},
        {"a change of another property rebuilds nothing",
         {"a", "b"},
         [](ListScreen& s) {
             // The unseen third element is the probe: a rebuild set off by Title would make a view
             // for it.
             s.plain->items.push_back(Engine::Value(MakeReward("c")));
             s.vm->Announce("Title");
         },
         {"a", "b"},
         true},
        {"a filter hides views until it is cleared",
         {"a", "b", "c"},
         [](ListScreen& s) {
             auto view = s.vm->View();
             ASSERT_TRUE(view);
             view->SetFilter([](const Engine::Value& v) { return (*v.To<RewardPtr>())->name != "b"; });
             // The filter takes effect with the Refresh. It leaves two of three elements in the
             // collection view, while the view of b stays in the container, switched off.
             view->Refresh();
             EXPECT_EQ(view->Count(), 2);
             EXPECT_FALSE(s.ViewOf("b")->activeSelf());
             s.list->Add(MakeReward("d")); // a change refreshes the view with the filter
             // No Refresh by hand this time: the change of the list applies the filter again, and
             // a, c and d pass.
             EXPECT_EQ(view->Count(), 3);
             view->SetFilter(nullptr);
             view->Refresh();
             EXPECT_EQ(view->Count(), 4);
         },
         {"a", "b", "c", "d"}},
        {"a filter left set shows in the sibling list",
         {"a", "b", "c"},
         [](ListScreen& s) {
             // The hidden view keeps its place as first sibling, so it still appears in the
             // expected list, with its mark.
             s.vm->View()->SetFilter([](const Engine::Value& v) { return (*v.To<RewardPtr>())->name != "a"; });
             s.vm->View()->Refresh();
         },
         {"a(hidden)", "b", "c"}},
        {"a sort of the collection view orders views and items",
         {"a", "b", "c"},
         [](ListScreen& s) {
             s.vm->View()->SetSort(Descending);
             s.vm->View()->Refresh();
             // The sort also writes each element's position into the model: c gets 0 and a gets 2.
             // The list itself isn't reordered by the test.
             EXPECT_EQ(s.Model("c")->index, 0);
             EXPECT_EQ(s.Model("a")->index, 2);
         },
         {"c", "b", "a"}},
        {"a pool of capacity 2 keeps two of five views",
         {"a", "b", "c", "d", "e"},
         [](ListScreen& s) {
             s.list->Clear();
             // Five views come back but only two fit. They wait as children of the pool object,
             // and the container no longer holds them.
             EXPECT_EQ(s.pool->FreeCount(), 2);
             EXPECT_EQ(s.pool->transform().childCount(), 2);
             s.list->Add(MakeReward("f")); // the oldest free view comes back, active, under the container
             EXPECT_EQ(s.pool->FreeCount(), 1);
         },
         {"f"},
         false,
         true},
        {"views of a hidden template from a dry pool are shown",
         {"a", "b", "c"},
         [](ListScreen& s) { EXPECT_EQ(s.pool->FreeCount(), 0); },
         {"a", "b", "c"},
         false,
         true,
         true},
        {"the view model holds the collection view while bound",
         {"a"},
         [](ListScreen& s) {
             ASSERT_TRUE(s.vm->View());
             // The binder hands its own collection view to the model, so filters set through the
             // model act on these very views.
             EXPECT_EQ(s.vm->View(), s.binder->CollectionView());
             // Taking the source away unbinds: the model loses the collection view and every item
             // view is released.
             s.context->SetSource(Engine::Value());
             EXPECT_FALSE(s.vm->View());
             EXPECT_EQ(s.ViewCount(), 0);
         },
         {}},
    };
    for (const CollectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a whole new screen, so the engine is reset to keep the objects of the
        // case before out of it.
        Engine::EngineLoop::Reset();
        ListScreen screen(c.initial, c.plain, c.pooled, c.hiddenTemplate);
        StepFrame(); // the binder starts and binds
        // The checks inside act see what happens at once; the comparison with shown comes one
        // frame later.
        c.act(screen);
        StepFrame();
        EXPECT_EQ(screen.Shown(), c.shown);
    }
}

namespace {
// Views made by hand, for the binding alone.
struct CountingFactory : IViewFactory {
    Engine::Ref<Engine::GameObject> CreateViewItem() override
    {
        auto view = Engine::GameObject::Create("View");
        // The binding sets each view's element as the source of its data context, so a view needs
        // one.
        view->AddComponent<DataContext>();
        ++made;
        return view;
    }
    void ReleaseViewItem(const Engine::Ref<Engine::GameObject>& view) override
    {
        ++released;
        Engine::Object::Destroy(view);
    }
    int made = 0, released = 0;
};
} // namespace

TEST_F(CollectionViewTest, SetupAndSourceErrorsAreLoggedAndChangeNothing)
{
    // Declared before the bindings, which hold a pointer to it. Locals are destroyed in reverse
    // order, so it outlives them.
    CountingFactory factory;
    // Must be in place before the next two lines, since both messages are logged on construction
    // and not by Bind.
    Engine::LogCapture log;
    CollectionBinding noFactory("Rewards", nullptr);
    CollectionBinding noPath("", &factory);
    EXPECT_TRUE(log.Contains("factory is null"));
    EXPECT_TRUE(log.Contains("sourcePath is null"));
    noFactory.Bind(Engine::Value(std::make_shared<RewardScreen>()));
    EXPECT_FALSE(noFactory.IsBound());

    struct SourceCase {
        const char* path;
        Engine::Value rewards;
        // Only a part of the logged line. The texts that follow it, such as the source, aren't
        // compared.
        const char* message;
    };
    const std::vector<SourceCase> cases = {
        {"Rewards", Engine::Value(), "Binding failed, collectionObject is null"},
        {"Rewards", Engine::Value(int32_t(3)),
         "Binding failed, collection source is not IEnumerable object. source=" /* then the texts */},
        {"Missing", Engine::Value(), "Failed to find property Missing in "},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.message);
        // Emptied for each case, so a message from an earlier one can't satisfy the check.
        log.Clear();
        auto vm = std::make_shared<RewardScreen>();
        vm->rewards = c.rewards;
        CollectionBinding binding(c.path, &factory);
        binding.Bind(Engine::Value(vm));
        EXPECT_FALSE(binding.IsBound());
        EXPECT_TRUE(log.Contains(c.message));
    }
    log.Clear();
    CollectionBinding binding("Rewards", &factory);
    binding.Bind(Engine::Value());
    EXPECT_TRUE(log.Contains("source is null"));
    // Covers all the failed binds above, since they share this factory.
    EXPECT_EQ(factory.made, 0);

    // Once bound, a property that turns null or into a non-sequence keeps the views.
    auto vm = std::make_shared<RewardScreen>();
    auto list = MakeList({"a", "b"});
    vm->rewards = Engine::Value(list);
    // The same binding that just refused a null source: a failed Bind doesn't keep a later one
    // from working.
    binding.Bind(Engine::Value(vm));
    ASSERT_TRUE(binding.IsBound());
    EXPECT_EQ(factory.made, 2);
    vm->SetRewards(Engine::Value());
    // A string is refused as well; it isn't taken for a sequence of characters.
    vm->SetRewards(Engine::Value(std::string("text")));
    EXPECT_TRUE(log.Contains("OnPropertyChanged failed, collectionObject is null"));
    EXPECT_TRUE(log.Contains("OnPropertyChanged failed, collectionObject is not IEnumerable"));
    // The two views of the last good list stay, and nothing is released until the Unbind.
    EXPECT_EQ(binding.BindingDictionary().Count(), 2);
    EXPECT_EQ(factory.released, 0);
    binding.Unbind();
    EXPECT_EQ(factory.released, 2);
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test.
    EXPECT_EQ(binding.ToString().rfind("CollectionBinding (", 0), 0u);
}

TEST_F(CollectionViewTest, TemplatesNeedADataContextAndPoolsAreFoundByTemplate)
{
    Engine::LogCapture log;
    auto bare = Engine::GameObject::CreatePrefab("Bare");
    auto root = Engine::GameObject::Create("Screen");
    root->AddComponent<DataContext>();
    auto binder = root->AddComponent<CollectionBinder>();
    binder->collectionPath = "Rewards";
    binder->viewTemplate = bare;
    StepFrame();
    EXPECT_TRUE(log.Contains("ViewTemplate need IDataContext component"));
    // The template is checked before a binding is made, so a refused one leaves none behind.
    EXPECT_FALSE(binder->Binding());

    // Asking without a manager is allowed: it logs and gives an empty reference.
    EXPECT_FALSE(ViewPoolManager::Instance());
    EXPECT_TRUE(log.Contains("Can not find ViewPoolManager instance"));

    auto first = MakeTemplate("First"), second = MakeTemplate("Second");
    auto holder = Engine::GameObject::Create("Pools");
    // Inactive while the pools and the manager are filled in. The activation below then preloads
    // and registers with the settings complete.
    holder->SetActive(false);
    auto a = holder->AddComponent<ViewPool>(), b = holder->AddComponent<ViewPool>();
    a->itemTemplate = first;
    a->preloadCount = 2;
    b->itemTemplate = first; // a second pool of the same template
    auto manager = holder->AddComponent<ViewPoolManager>();
    manager->pools = {a, b};
    holder->SetActive(true);
    EXPECT_TRUE(log.Contains("ViewPool of First is already added."));
    EXPECT_EQ(ViewPoolManager::Instance(), manager);
    // The pool listed first keeps the template; the duplicate is logged and left out.
    EXPECT_EQ(manager->GetPool(first), a);
    EXPECT_FALSE(manager->GetPool(second));
    EXPECT_TRUE(log.Contains("Can not find ViewPool of Second"));

    // Preloaded copies wait inactive under the pool; a taken one is active.
    EXPECT_EQ(a->FreeCount(), 2);
    auto view = a->GetViewItem();
    EXPECT_TRUE(view->activeSelf());
    a->ResetName(*view);
    EXPECT_EQ(view->name(), "First(Cached)");
    // The manager still exists here. Disabling its object is enough to withdraw it as the
    // instance.
    holder->SetActive(false);
    EXPECT_FALSE(ViewPoolManager::Instance()) << "a disabled manager is no longer the instance";
}
