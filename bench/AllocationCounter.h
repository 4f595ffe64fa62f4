#pragma once
// Counts every allocation of the program: a bench includes this in exactly one of its sources and
// reads `BenchAllocations` before and after the code it measures.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> BenchAllocations{0};

void* operator new(std::size_t size)
{
    ++BenchAllocations;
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
