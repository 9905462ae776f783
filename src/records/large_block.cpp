#include "records/large_block.hpp"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tab::detail {

void* AllocateLargeBlock(std::size_t bytes) {
#if defined(__linux__)
  if (bytes >= kLargeBlockBytes) {
    void* p = nullptr;
    if (::posix_memalign(&p, kLargeBlockBytes, bytes) != 0) throw std::bad_alloc();
    // Only the block's whole huge pages ask for them; the rest takes small pages as it is
    // written, so that the memory a block costs follows what it holds. Only a hint: where the
    // system has no huge pages, the block works as any other.
    ::madvise(p, bytes / kLargeBlockBytes * kLargeBlockBytes, MADV_HUGEPAGE);
    return p;
  }
#endif
  return ::operator new[](bytes);
}

void ReleaseLargeBlock(void* memory, std::size_t bytes) noexcept {
#if defined(__linux__)
  if (bytes >= kLargeBlockBytes) {
    std::free(memory);
    return;
  }
#endif
  ::operator delete[](memory);
}

}  // namespace tab::detail
