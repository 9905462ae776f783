#pragma once
// Asking for memory before it is read, where lookups or rows lie anywhere.

namespace tab {

// Asks for the memory at p early; a compiler without the builtin asks for nothing.
inline void PrefetchMemory([[maybe_unused]] const void* p) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(p);
#endif
}

}  // namespace tab
