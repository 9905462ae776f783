/*
 * Keeps files as bytes in a map keyed by normalised path and folders in a set, with the single
 * live instance published through a static pointer that the constructor sets and the destructor
 * clears. Put records a file and, through AddFolder, every folder above it up to the root, which
 * the constructor inserts first. Names walks both sorted containers from the folder's prefix.
 */
#include "records/memory_files.hpp"

#include <algorithm>
#include <cstdlib>

namespace tab {
namespace {

// "/a/b/" and "/a/b" name the same folder; "/" stays.
std::string_view Normal(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

// Cuts off the last component: "/a/b" gives "/a", "/a" gives "/", and a path without '/' gives an
// empty view, which ends AddFolder's walk.
std::string_view Parent(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

}  // namespace

MemoryFiles::MemoryFiles() {
  // Two at once would leave the first one's files visible after the second is gone.
  if (inUse_ != nullptr) std::abort();
  inUse_ = this;
  folders_.emplace("/");
}

MemoryFiles::~MemoryFiles() {
  inUse_ = nullptr;
}

void MemoryFiles::Put(std::string_view path, std::string bytes) {
  path = Normal(path);
  AddFolder(Parent(path));
  const auto found = files_.find(path);
  if (found != files_.end()) {
    found->second = std::move(bytes);
  } else {
    files_.emplace(std::string(path), std::move(bytes));
  }
}

void MemoryFiles::AddFolder(std::string_view path) {
  // Adds each missing folder going upward and stops at the first one already known, so "/a/b" adds
  // "/a/b", then "/a", and stops at "/".
  for (path = Normal(path); !path.empty() && !folders_.contains(path); path = Parent(path)) {
    folders_.emplace(path);
  }
}

void MemoryFiles::Remove(std::string_view path) {
  const auto found = files_.find(Normal(path));
  if (found != files_.end()) files_.erase(found);
}

void MemoryFiles::SetReadError(std::string_view path, int error) {
  path = Normal(path);
  if (error == 0) {
    const auto found = readErrors_.find(path);
    if (found != readErrors_.end()) readErrors_.erase(found);
    return;
  }
  readErrors_.insert_or_assign(std::string(path), error);
}

int MemoryFiles::ReadError(std::string_view path) const {
  const auto found = readErrors_.find(Normal(path));
  return found == readErrors_.end() ? 0 : found->second;
}

const std::string* MemoryFiles::File(std::string_view path) const {
  const auto found = files_.find(Normal(path));
  return found == files_.end() ? nullptr : &found->second;
}

bool MemoryFiles::IsFolder(std::string_view path) const {
  return folders_.contains(Normal(path));
}

std::vector<std::string> MemoryFiles::Names(std::string_view folder) const {
  folder = Normal(folder);
  // The trailing '/' keeps "/ab" out of the listing of "/a".
  const std::string prefix = folder == "/" ? std::string(folder) : std::string(folder) + "/";
  std::vector<std::string> names;
  // Paths right inside the folder: the prefix and a name without a further '/'.
  const auto take = [&](std::string_view path) {
    if (!path.starts_with(prefix)) return false;
    const std::string_view name = path.substr(prefix.size());
    if (!name.empty() && name.find('/') == std::string_view::npos) names.emplace_back(name);
    return true;
  };
  // In sorted order every path with the prefix lies in one run starting at lower_bound; take
  // returns false at the first path past that run, which ends the loop, while deeper paths inside
  // the run are skipped.
  for (auto it = folders_.lower_bound(prefix); it != folders_.end() && take(*it); ++it) {
  }
  for (auto it = files_.lower_bound(prefix); it != files_.end() && take(it->first); ++it) {
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tab
