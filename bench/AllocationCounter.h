#pragma once
// Counts the allocations of the program: a bench includes this in exactly one of its sources and
// reads `BenchAllocations` (every thread) or `BenchThreadAllocations` (the calling thread only: the
// main thread's frames without the save worker, say) before and after the code it measures.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> BenchAllocations{0};
inline thread_local long BenchThreadAllocations = 0;

// The replaced forms hand out malloc's memory and give it back to free, which GCC cannot see across
// the pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    ++BenchAllocations;
    ++BenchThreadAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop
