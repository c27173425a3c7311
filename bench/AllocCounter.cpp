// The process's operator new and delete, counting each allocation. Only the benchmark binary links
// this file; the game and its tests keep the library's own.
#include "AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Replaces the global allocation functions so that requests for heap memory pass through one
// counter. Plain and array forms go to Allocate, over-aligned ones to AllocateAligned; both add
// one to g_news before asking the C library for memory. Callers read Count before and after a
// stretch of work and subtract, since the total is never reset. Relaxed atomics suffice: threads
// lose no increments, and the counter orders no other data.
std::atomic<uint64_t> g_news{0};

void* Allocate(std::size_t size) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the loop below would take for exhausted memory.
    if (size == 0) size = 1;
    for (;;) {
        if (void* p = std::malloc(size)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        // The handler must free memory, throw or end the process; if it merely returns, the loop
        // tries again without limit.
        handler();
    }
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(align);
    if (size == 0) size = a;
    // Rounds up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at 64 become
    // 163 / 64 * 64 = 128.
    size = (size + a - 1) / a * a;
    for (;;) {
        if (void* p = std::aligned_alloc(a, size)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}
}  // namespace

namespace alloccount {
uint64_t Count() { return g_news.load(std::memory_order_relaxed); }
}  // namespace alloccount

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        // Turns the bad_alloc into the null that nothrow callers test for; the failed request
        // stays counted.
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }

// free takes memory from both malloc and aligned_alloc, so every delete form can share it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
