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
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

// Allocations made while it lives.
class AllocationScope {
public:
    AllocationScope() : start_(gAllocations.load()) {}
    long Count() const { return gAllocations.load() - start_; }

private:
    long start_;
};
