#pragma once
// Counts every heap allocation of the test program, so a test can check that a steady state
// (timers, events, routines, tweens) allocates nothing:
//
//   AllocationScope scope;  Frames(50);  EXPECT_EQ(scope.Count(), 0);
//
// It replaces the global operator new and delete: include it from ONE source file of a test program.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> gAllocations{0};

// GCC takes malloc inside a replaced operator new for a mismatch with the delete below; it is not.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Every plain form is replaced, so that each new meets its own delete: a form left to the runtime
// (the nothrow new of std::stable_sort's buffer) would allocate where this delete does not free.
inline void* CountedAllocation(std::size_t size) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size) {
    if (void* p = CountedAllocation(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

// Allocations made while it lives.
class AllocationScope {
public:
    AllocationScope() : start_(gAllocations.load()) {}
    long Count() const { return gAllocations.load() - start_; }

private:
    long start_;
};
