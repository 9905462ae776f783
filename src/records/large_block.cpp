#include "records/large_block.hpp"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tab::detail {
namespace {

constexpr std::size_t kHugePage = kLargeBlockBytes;

void ReleaseHeap(void* p) {
  ::operator delete[](p);
}

#if defined(__linux__)
void ReleaseAligned(void* p) {
  std::free(p);
}
#endif

}  // namespace

void* AllocateLargeBlock(std::size_t bytes, void (*&release)(void*)) {
#if defined(__linux__)
  if (bytes >= kHugePage) {
    void* p = nullptr;
    if (::posix_memalign(&p, kHugePage, bytes) != 0) throw std::bad_alloc();
    // Only the block's whole huge pages ask for them; the rest takes small pages as it is
    // written, so that the memory a block costs follows what it holds. Only a hint: where the
    // system has no huge pages, the block works as any other.
    ::madvise(p, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
    release = ReleaseAligned;
    return p;
  }
#endif
  release = ReleaseHeap;
  return ::operator new[](bytes);
}

void ReleaseLargeBlock(void* memory, std::size_t bytes) noexcept {
#if defined(__linux__)
  if (bytes >= kHugePage) {
    ReleaseAligned(memory);
    return;
  }
#endif
  ReleaseHeap(memory);
}

}  // namespace tab::detail
