#pragma once
// FailingNew: replaces every form of the program's operator new and delete (on malloc and
// free, so a library's allocations and ours always pair), and lets a test make large
// allocations fail on every thread: memory running out. Include it from exactly one source
// of a test program.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace testsupport {

// While non-zero, every allocation of this many bytes or more throws std::bad_alloc (or,
// for the nothrow forms, gives null).
inline std::atomic<std::size_t> failAllocationsFrom{0};

inline void* Allocate(std::size_t size, std::size_t align) {
    const std::size_t limit = failAllocationsFrom.load(std::memory_order_relaxed);
    if (limit != 0 && size >= limit) return nullptr;
    if (size == 0) size = 1;
    if (align <= alignof(std::max_align_t)) return std::malloc(size);
    return std::aligned_alloc(align, (size + align - 1) / align * align);
}

inline void* AllocateOrThrow(std::size_t size, std::size_t align) {
    if (void* p = Allocate(size, align)) return p;
    throw std::bad_alloc();
}

}  // namespace testsupport

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// clang-format off
void* operator new(std::size_t n) { return testsupport::AllocateOrThrow(n, 0); }
void* operator new[](std::size_t n) { return testsupport::AllocateOrThrow(n, 0); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return testsupport::Allocate(n, 0); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return testsupport::Allocate(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return testsupport::AllocateOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return testsupport::AllocateOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return testsupport::Allocate(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return testsupport::Allocate(n, static_cast<std::size_t>(a)); }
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
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
// clang-format on
#pragma GCC diagnostic pop
