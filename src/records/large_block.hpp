#pragma once
// Blocks of memory that are filled once, front to back, and read many times (the lines of a
// grid, the bytes and field ends of a data file, a grid's rows). Blocks of 2 MiB and more ask the
// system for huge pages where it has them: a fresh block of 4 MiB costs one or two page faults
// instead of a thousand, which is most of what loading a large table into new memory takes.
// Smaller blocks come from the usual heap.
#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

namespace tab {

namespace detail {
// At least `bytes` of memory, uninitialised.
void* AllocateLargeBlock(std::size_t bytes);
// Frees memory of AllocateLargeBlock, given the size it was asked for.
void ReleaseLargeBlock(void* memory, std::size_t bytes) noexcept;
}  // namespace detail

// The smallest block that asks for huge pages.
inline constexpr std::size_t kLargeBlockBytes = std::size_t{2} << 20;

template <class T>
std::shared_ptr<T[]> NewLargeBlock(std::size_t count) {
  static_assert(std::is_trivially_default_constructible_v<T> &&
                std::is_trivially_destructible_v<T>);
  const std::size_t bytes = count * sizeof(T);
  return std::shared_ptr<T[]>(static_cast<T*>(detail::AllocateLargeBlock(bytes)),
                              [bytes](T* p) { detail::ReleaseLargeBlock(p, bytes); });
}

// An allocator whose large requests are served as large blocks: a container that grows to
// megabytes (the rows of a grid of 100,000 rows) gets them with few page faults.
template <class T>
struct LargeBlockAllocator {
  using value_type = T;
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

  LargeBlockAllocator() = default;
  template <class U>
  explicit LargeBlockAllocator(const LargeBlockAllocator<U>& /*other*/) noexcept {}

  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(detail::AllocateLargeBlock(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { detail::ReleaseLargeBlock(p, n * sizeof(T)); }

  friend bool operator==(const LargeBlockAllocator& /*a*/, const LargeBlockAllocator& /*b*/) {
    return true;
  }
};

}  // namespace tab
