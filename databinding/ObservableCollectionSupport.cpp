/*
 * Throws the standard errors of the observable collections from plain functions, so the list and
 * dictionary templates share one copy of each text.
 */
#include "databinding/ObservableCollectionSupport.h"

namespace Corvane::DataBinding::detail {

void ThrowIndexOutOfRange()
{
    throw std::out_of_range("Index was out of range. Must be non-negative and less than the size of the collection.");
}
// Separate from the plain index error because an insert index may equal the size, which appends.
void ThrowInsertIndexOutOfRange()
{
    throw std::out_of_range("Index must be within the bounds of the List.");
}
// ObservableList reaches this with both numbers non-negative: with 5 elements, index 3 and count
// 3, 5 - 3 = 2 is less than 3.
void ThrowBadRange()
{
    throw std::invalid_argument("Offset and length were out of bounds for the array or count is greater than the "
                                "number of elements from index to the end of the source collection.");
}
void ThrowArrayTooShort()
{
    throw std::invalid_argument(
        "Destination array was not long enough. Check the destination index, length, and the array's lower bounds.");
}
void ThrowDuplicateKey()
{
    throw std::invalid_argument("An item with the same key has already been added.");
}
void ThrowKeyNotFound(const std::string& key)
{
    throw std::out_of_range("The given key '" + key + "' was not present in the dictionary.");
}
void ThrowArgumentNull(const char* name)
{
    throw std::invalid_argument(name);
}

} // namespace Corvane::DataBinding::detail
