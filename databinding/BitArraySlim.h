#pragma once
// BitArraySlim: a fixed-length bit array; up to 32 bits live in one word, longer arrays in
// (length + 31) / 32 words. A length below 1 throws std::out_of_range("length"); an index
// outside [0, Length) throws std::out_of_range("index").
#include <cstdint>
#include <vector>

namespace Corvane::DataBinding {

class BitArraySlim {
public:
    explicit BitArraySlim(int32_t length);

    int32_t Length() const { return length; }
    bool UseDataArray() const { return length > 32; }
    bool Get(int32_t index) const;
    void Set(int32_t index, bool value);
    bool operator[](int32_t index) const { return Get(index); }
    // Every word to all ones or all zeros (bits beyond Length included).
    void SetAll(bool value);

private:
    void CheckIndex(int32_t index) const;

    std::vector<int32_t> dataArray; // used above 32 bits
    int32_t data = 0;               // used up to 32 bits
    int32_t length = 0;
};

} // namespace Corvane::DataBinding
