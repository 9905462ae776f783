#include "records/text_index.hpp"

#include <algorithm>
#include <cstring>

namespace tab {
namespace {

constexpr std::size_t kFirstSlots = 64;

}  // namespace

std::size_t TextIndex::Add(std::string_view text) {
  // At most half of the slots are taken, so that a search ends soon at an empty one.
  if (2 * (entries_.size() + 1) > marks_.size()) Grow();
  const Probe probe = ProbeOf(text);
  const std::size_t slot = SlotOf(text, probe);
  if (marks_[slot] != 0) return slots_[slot].number - 1;
  entries_.push_back({bytes_.size(), text.size()});
  lowHashes_.push_back(static_cast<std::uint32_t>(probe.hash));
  bytes_.append(text);
  slots_[slot] = {probe.head, probe.tag, static_cast<std::uint32_t>(entries_.size())};
  marks_[slot] = MarkOf(probe);
  return entries_.size() - 1;
}

void TextIndex::Reserve(std::size_t count) {
  entries_.reserve(count);
  lowHashes_.reserve(count);
  std::size_t size = std::max(kFirstSlots, marks_.size());
  while (2 * count > size) size *= 2;
  if (size != marks_.size()) Rehash(size);
}

void TextIndex::Grow() {
  Rehash(marks_.empty() ? kFirstSlots : 2 * marks_.size());
}

void TextIndex::Rehash(std::size_t size) {
  std::unique_ptr<Slot[]> old = std::make_unique_for_overwrite<Slot[]>(size);
  old.swap(slots_);
  std::vector<std::uint8_t> oldMarks(size, 0);
  oldMarks.swap(marks_);
  const std::size_t mask = size - 1;
  // Every text is in a slot of the old table with its head and tag; where it goes now the low
  // half of its hash says (of a table of more than 2^32 slots, the whole hash, made again).
  const bool lowHashEnough = mask <= 0xFFFFFFFFU;
  for (std::size_t at = 0; at < oldMarks.size(); ++at) {
    if (oldMarks[at] == 0) continue;
    const Slot& held = old[at];
    const std::size_t number = held.number - 1;
    std::size_t slot =
        (lowHashEnough ? std::uint64_t{lowHashes_[number]} : ProbeOf(Text(number)).hash) & mask;
    while (marks_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = held;
    marks_[slot] = oldMarks[at];
  }
}

}  // namespace tab
