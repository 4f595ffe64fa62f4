#pragma once
// The untyped views of collections, for code that does not know the element type (collection
// bindings, views over any bound list). Elements are boxed values.
//   IEnumerable: the items in enumeration order.
//   IList: an indexed list. Values of the wrong type throw std::invalid_argument on writes and
//   give false / -1 / nothing on lookups; an index out of range throws std::out_of_range.
#include "engine/reflection/IReflectable.h"
#include "engine/reflection/Value.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Corvane::DataBinding {

class IEnumerable {
public:
    ZANDREL_TYPE(IEnumerable)
    virtual ~IEnumerable() = default;
    virtual std::vector<Engine::Value> BoxedItems() const = 0;
};

class IList : public IEnumerable {
public:
    ZANDREL_TYPE(IList)
    virtual int32_t Count() const = 0;
    virtual Engine::Value GetValue(int32_t index) const = 0;
    virtual void SetValue(int32_t index, const Engine::Value& value) = 0;
    // Returns the new element's index.
    virtual int32_t AddValue(const Engine::Value& value) = 0;
    virtual void InsertValue(int32_t index, const Engine::Value& value) = 0;
    virtual void RemoveValue(const Engine::Value& value) = 0;
    virtual void RemoveAt(int32_t index) = 0;
    virtual bool ContainsValue(const Engine::Value& value) const = 0;
    virtual int32_t IndexOfValue(const Engine::Value& value) const = 0;
    virtual void Clear() = 0;
    virtual bool IsReadOnly() const = 0;
    virtual bool IsFixedSize() const = 0;
    virtual bool IsSynchronized() const = 0;
    // Copies every element into `array` from `index` on (std::invalid_argument when it does not fit).
    virtual void CopyToValues(std::span<Engine::Value> array, int32_t index) const = 0;
};

} // namespace Corvane::DataBinding
