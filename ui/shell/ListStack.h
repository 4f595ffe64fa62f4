#pragma once
// ListStack<T>: a stack kept in a list, bottom first, that can also lose an element from anywhere.
// Peek and Pop on an empty stack give T's default value.
#include <algorithm>
#include <cstdint>
#include <vector>

template <class T> class ListStack {
public:
    int32_t Count() const { return static_cast<int32_t>(contentList.size()); }
    void Push(const T& t) { contentList.push_back(t); }
    T Peek() const { return contentList.empty() ? T{} : contentList.back(); }
    T Pop()
    {
        if (contentList.empty()) return T{};
        T last = std::move(contentList.back());
        contentList.pop_back();
        return last;
    }
    bool Contains(const T& t) const
    {
        return std::find(contentList.begin(), contentList.end(), t) != contentList.end();
    }
    // Removes the first element equal to t, wherever it stands.
    void Remove(const T& t)
    {
        auto it = std::find(contentList.begin(), contentList.end(), t);
        if (it != contentList.end()) contentList.erase(it);
    }
    void Clear() { contentList.clear(); }
    // The backing list itself.
    std::vector<T>& ToList() { return contentList; }
    const std::vector<T>& ToList() const { return contentList; }

private:
    std::vector<T> contentList;
};
