// Preloaded into a game run (LD_PRELOAD) to move where the heap puts things: beside every fourth
// small allocation it takes a block of a drawn size and frees the one it took 64 such blocks ago,
// so the holes, and with them the order of the addresses the program gets, differ from a plain
// run. HEAP_SHUFFLE_SEED picks the pattern. A run whose results depend on addresses (containers
// ordered or hashed by pointer, uninitialised reads of reused memory) ends differently under it.
#include <cstddef>
#include <cstdlib>

extern "C" void* __libc_malloc(size_t size);
extern "C" void __libc_free(void* block);

namespace {

constexpr size_t kSmall = 1024;
constexpr int kKept = 64;

unsigned gState = 12345u;
void* gKept[kKept] = {};
int gNext = 0;
thread_local bool tInside = false;

__attribute__((constructor)) void ReadSeed() {
    if (const char* seed = std::getenv("HEAP_SHUFFLE_SEED")) gState = static_cast<unsigned>(std::atoi(seed));
}

}  // namespace

extern "C" void* malloc(size_t size) {
    void* block = __libc_malloc(size);
    if (tInside || size > kSmall) return block;
    tInside = true;
    gState = gState * 1103515245u + 12345u;
    if (((gState >> 16) & 3u) == 0) {
        if (gKept[gNext]) __libc_free(gKept[gNext]);
        gKept[gNext] = __libc_malloc(size + ((gState >> 20) & 63u));
        gNext = (gNext + 1) % kKept;
    }
    tInside = false;
    return block;
}
