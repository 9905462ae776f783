#pragma once
// Texts numbered in the order they were first added and found again by their bytes: the texts
// lie one after the other in one buffer and a table of slots leads from a hash to them, so that
// a hundred thousand keys cost a few allocations instead of several per key.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/prefetch.hpp"

namespace tab {

class TextIndex {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // What a lookup computes from a text before it looks at the slots.
  struct Probe {
    std::uint64_t head;
    std::uint64_t hash;
    std::uint32_t tag;
  };

  // The number of the text, or kNone when it was never added.
  std::size_t Find(std::string_view text) const;
  // The same in two steps, for many lookups one after the other: Ask asks for the memory that
  // the lookup of the text will look at, Find(text, probe) looks. Between the two a caller asks
  // for the next texts, so that their slots come from memory at the same time.
  Probe Ask(std::string_view text) const;
  std::size_t Find(std::string_view text, const Probe& probe) const;
  // The number of the text; a new text gets the next number (Size() before the call).
  std::size_t Add(std::string_view text);
  std::size_t Size() const { return entries_.size(); }
  // Room for `count` texts, so that adding them rehashes nothing.
  void Reserve(std::size_t count);
  // The text of a number; valid until the next Add.
  std::string_view Text(std::size_t number) const {
    const Entry& entry = entries_[number];
    return {bytes_.data() + entry.begin, entry.size};
  }

 private:
  static Probe ProbeOf(std::string_view text);
  struct Entry {
    std::size_t begin;
    std::size_t size;
  };
  // A slot carries a text's head (its first eight bytes; of a shorter text, bytes that tell it
  // apart from every other text of its length) and, with part of its hash, its length: short keys
  // (codes, numbers) are found with one look at one slot, without the entry or the buffer.
  struct Slot {
    std::uint64_t head;
    std::uint32_t tag;     // high bits of the hash, and the length up to 255 in the low byte
    std::uint32_t number;  // number + 1; 0 is an empty slot
  };
  // The mark of a taken slot: seven bits of the hash (others than those that pick the slot in
  // tables of up to 2^25 slots) and the top bit, so that no mark is 0.
  static std::uint8_t MarkOf(const Probe& probe) {
    return static_cast<std::uint8_t>(probe.hash >> 25 | 0x80U);
  }
  // The slot that holds the text, or the empty slot where it would go.
  std::size_t SlotOf(std::string_view text, const Probe& probe) const;
  void Grow();
  void Rehash(std::size_t slots);

  std::vector<Entry> entries_;
  // The low half of each text's hash, by number: a table that grows moves its slots without
  // reading the texts again.
  std::vector<std::uint32_t> lowHashes_;
  // As many as marks_ has, at most half of them taken; a slot is read only where its mark says
  // it is taken, so the slots are not cleared when made.
  std::unique_ptr<Slot[]> slots_;
  // A byte per slot: 0 for an empty one, else the mark of its text. A lookup looks at the marks
  // first (a table of ten thousand texts has 32 KiB of them) and at a slot only where the mark
  // is the text's: a text that is not there is mostly told without a look at the slots.
  std::vector<std::uint8_t> marks_;
  std::string bytes_;
};

// Lookups run once per row of large tables: they are inline.
namespace text_index_detail {

inline std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ULL;
  h ^= h >> 32;
  return h;
}

inline std::uint64_t Word(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

}  // namespace text_index_detail

inline TextIndex::Probe TextIndex::ProbeOf(std::string_view text) {
  const char* p = text.data();
  const std::size_t size = text.size();
  std::uint64_t head = 0;
  if (size >= 8) {
    head = text_index_detail::Word(p);
  } else if (size >= 4) {
    // Two loads that may overlap: together with the length they tell every byte.
    std::uint32_t low;
    std::uint32_t high;
    std::memcpy(&low, p, 4);
    std::memcpy(&high, p + size - 4, 4);
    head = std::uint64_t{low} | std::uint64_t{high} << 32;
  } else if (size > 0) {
    // An empty text may have no bytes at all, which must not be read.
    const auto byte = [&](std::size_t i) {
      return std::uint64_t{static_cast<unsigned char>(p[i])};
    };
    head = byte(0) | byte(size / 2) << ((size / 2) * 8) | byte(size - 1) << ((size - 1) * 8);
  }
  std::uint64_t h = (0x9E3779B97F4A7C15ULL ^ size ^ head) * 0xBF58476D1CE4E5B9ULL;
  for (std::size_t at = 8; at < size; at += 8) {
    // The last word may overlap the one before; the length is in the hash already.
    h ^= h >> 29;
    h = (h ^ text_index_detail::Word(p + std::min(at, size - 8))) * 0xBF58476D1CE4E5B9ULL;
  }
  h = text_index_detail::Mix(h);
  const auto tag = static_cast<std::uint32_t>(h >> 32 & 0xFFFFFF00U) |
                   static_cast<std::uint32_t>(std::min<std::size_t>(size, 255));
  return {head, h, tag};
}

inline std::size_t TextIndex::SlotOf(std::string_view text, const Probe& probe) const {
  const std::size_t mask = marks_.size() - 1;
  const std::uint8_t mark = MarkOf(probe);
  for (std::size_t slot = probe.hash & mask;; slot = (slot + 1) & mask) {
    const std::uint8_t held = marks_[slot];
    if (held == 0) return slot;
    if (held != mark) continue;
    const Slot& candidate = slots_[slot];
    if (candidate.tag != probe.tag || candidate.head != probe.head) continue;
    // Up to eight bytes, head and length say it all; a longer text's length may exceed the
    // tag's byte, and its bytes after the head are compared.
    if (text.size() <= 8) return slot;
    const Entry& entry = entries_[candidate.number - 1];
    if (entry.size == text.size() &&
        std::memcmp(bytes_.data() + entry.begin + 8, text.data() + 8, text.size() - 8) == 0) {
      return slot;
    }
  }
}

inline std::size_t TextIndex::Find(std::string_view text) const {
  return Find(text, ProbeOf(text));
}

inline TextIndex::Probe TextIndex::Ask(std::string_view text) const {
  const Probe probe = ProbeOf(text);
  if (!entries_.empty()) {
    const std::size_t slot = probe.hash & (marks_.size() - 1);
    PrefetchMemory(&marks_[slot]);
    PrefetchMemory(&slots_[slot]);
  }
  return probe;
}

inline std::size_t TextIndex::Find(std::string_view text, const Probe& probe) const {
  if (entries_.empty()) return kNone;
  const std::size_t slot = SlotOf(text, probe);
  return marks_[slot] == 0 ? kNone : slots_[slot].number - 1;
}

}  // namespace tab
