#pragma once
// A counting allocator for tests: replaces the global operator new and delete of the test binary
// (every form, forwarding to malloc and free, which the sanitizers still watch) and counts the
// allocations made on the current thread while an AllocationCount lives. Include it from exactly
// one source of a test binary.
//
//   AllocationCount count;
//   RunTheCode();
//   EXPECT_EQ(count.Made(), 0);
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace TestSupport {

inline thread_local int64_t* currentAllocationCount = nullptr;

class AllocationCount {
public:
    AllocationCount() : outer_(currentAllocationCount) { currentAllocationCount = &made_; }
    ~AllocationCount() { currentAllocationCount = outer_; }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;
    int64_t Made() const { return made_; }

private:
    int64_t made_ = 0;
    int64_t* outer_;
};

inline void* CountedAllocate(std::size_t size, std::size_t alignment = 0)
{
    if (int64_t* count = currentAllocationCount) ++*count;
    if (size == 0) size = 1;
    if (alignment > alignof(std::max_align_t)) {
        void* p = nullptr;
        return ::posix_memalign(&p, alignment, size) == 0 ? p : nullptr;
    }
    return std::malloc(size);
}

} // namespace TestSupport

// The replaced forms hand out malloc's memory and give it back to free, which GCC cannot see across
// the pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    if (void* p = TestSupport::CountedAllocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    if (void* p = TestSupport::CountedAllocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return TestSupport::CountedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return TestSupport::CountedAllocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    if (void* p = TestSupport::CountedAllocate(size, static_cast<std::size_t>(alignment))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    if (void* p = TestSupport::CountedAllocate(size, static_cast<std::size_t>(alignment))) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return TestSupport::CountedAllocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return TestSupport::CountedAllocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop
