/*
 * Reads and writes single bits by splitting an index into a word number (index / 32) and a bit
 * number (index % 32). Get and Set check the index first, then use either the single inline word
 * or the vector, depending on length.
 */
#include "databinding/BitArraySlim.h"

#include <algorithm>
#include <stdexcept>

namespace Corvane::DataBinding {

BitArraySlim::BitArraySlim(int32_t length) : length(length)
{
    if (length <= 0) throw std::out_of_range("length");
    // Rounds up to whole words: length 33 gives (33 + 31) / 32 = 2. The sum is 64-bit because
    // adding 31 to a length near INT32_MAX would overflow int32_t.
    if (length > 32) dataArray.assign(static_cast<size_t>((static_cast<int64_t>(length) + 31) / 32), 0);
}

void BitArraySlim::CheckIndex(int32_t index) const
{
    if (index < 0 || index >= length) throw std::out_of_range("index");
}

bool BitArraySlim::Get(int32_t index) const
{
    CheckIndex(index);
    const uint32_t mask = 1u << (index % 32);
    const int32_t word = UseDataArray() ? dataArray[static_cast<size_t>(index / 32)] : data;
    return (static_cast<uint32_t>(word) & mask) != 0;
}

void BitArraySlim::Set(int32_t index, bool value)
{
    CheckIndex(index);
    // Index 37 selects bit 5 of word 1. The unsigned literal keeps the shift to bit 31 well
    // defined.
    const uint32_t mask = 1u << (index % 32);
    int32_t& word = UseDataArray() ? dataArray[static_cast<size_t>(index / 32)] : data;
    const uint32_t bits = value ? (static_cast<uint32_t>(word) | mask) : (static_cast<uint32_t>(word) & ~mask);
    word = static_cast<int32_t>(bits);
}

void BitArraySlim::SetAll(bool value)
{
    const int32_t word = value ? -1 : 0;
    if (UseDataArray())
        std::fill(dataArray.begin(), dataArray.end(), word);
    else
        data = word;
}

} // namespace Corvane::DataBinding
