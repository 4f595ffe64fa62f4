#pragma once
// ListRankChangeBinding: the dynamic list binding of a ranking list. Beside each shown entry it
// keeps an Item whose RankIndex is bound to the entry's "ShowingRankingIndex": the entry's value
// arrives at bind time, and every RankIndex the list sets (a changed one) is written back, so the
// entry shows the rank of its place on screen.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "databinding/views/ListDynamicBinding.h"
#include "engine/reflection/IReflectable.h"

namespace Corvane::DataBinding {

class Binding;
class IDataContext;

class ListRankChangeBinding : public ListDynamicBinding {
public:
    class Item : public Engine::IReflectable, public std::enable_shared_from_this<Item> {
    public:
        ZANDREL_OBJECT(Item)
        int32_t RankIndex() const { return rankIndex; }
        // A changed rank is stored and written to the entry's "ShowingRankingIndex".
        void SetRankIndex(int32_t value);
        // A new rank binding in the view's data context (the previous one taken out first).
        void CreatRankBind(IDataContext& context);
        void RemoveRankBind(IDataContext& context);

        Engine::Ref<Engine::GameObject> view;
        int32_t index = 0;
        int32_t rankIndex = -1;
        std::shared_ptr<Binding> binding;
    };

    ListRankChangeBinding(std::optional<std::string> sourcePath, IDynamicViewFactory* factory);
    ~ListRankChangeBinding() override;

    // Entry index -> its item, for the entries that have views.
    const std::map<int32_t, std::shared_ptr<Item>>& RankItems() const { return rankItems; }
    std::shared_ptr<Item> Find(int32_t index) const;

protected:
    void OnItemBound(ListDynamicBinding::Item& item) override;
    void OnItemUnbound(ListDynamicBinding::Item& item) override;

private:
    std::map<int32_t, std::shared_ptr<Item>> rankItems;
};

} // namespace Corvane::DataBinding
