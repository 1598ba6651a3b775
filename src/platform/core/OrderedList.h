#pragma once
// A list of items kept in a fixed order, for the world's indexes (the components of each frame
// phase, of each type, the objects of each name and tag).
//
// Each item is listed under a key that does not change while it is listed (attach or creation
// order). Adding at the end and taking out are cheap; a walk tolerates the hooks it calls
// adding and taking out items, as a walk by index over the world's whole list used to.

#include <algorithm>
#include <compare>
#include <cstdint>
#include <vector>

namespace rl {

struct OrderKey {
  std::uint64_t major = 0, minor = 0;
  auto operator<=>(const OrderKey&) const = default;
};

template <class T>
class OrderedList {
 public:
  // Lists `item` under `key`, which no other listed item has.
  void Insert(OrderKey key, T* item) {
    auto at = LowerBound(key);
    ++live_;
    if (at != entries_.end() && at->key == key) {  // the hole it left when it was taken out
      at->item = item;
      --holes_;
      return;
    }
    if (at != entries_.end()) ++moves_;  // the walk in progress finds its place again
    entries_.insert(at, Entry{key, item});
  }

  // Takes out the item listed under `key`; the walk in progress skips it if it has not got there.
  void Remove(OrderKey key) {
    auto at = LowerBound(key);
    if (at == entries_.end() || at->key != key || !at->item) return;
    at->item = nullptr;
    --live_;
    ++holes_;
    if (walking_ == 0 && holes_ > 32 && holes_ * 2 > entries_.size()) Compact();
  }

  bool empty() const { return live_ == 0; }
  std::size_t size() const { return live_; }

  // Calls visit(item) for each item listed under a key below `limit`, in key order, including
  // items listed during the walk ahead of it, and not items taken out before their turn.
  template <class Visit>
  void Walk(OrderKey limit, Visit visit) {
    ++walking_;
    std::size_t i = 0;
    std::uint64_t moves = moves_;
    OrderKey last{};
    bool begun = false;
    while (true) {
      if (moves != moves_) {
        moves = moves_;
        i = begun ? static_cast<std::size_t>(
                        std::upper_bound(entries_.begin(), entries_.end(), last,
                                         [](const OrderKey& k, const Entry& e) { return k < e.key; }) -
                        entries_.begin())
                  : 0;
      }
      if (i >= entries_.size() || !(entries_[i].key < limit)) break;
      const Entry entry = entries_[i++];
      last = entry.key;
      begun = true;
      if (entry.item) visit(*entry.item);
    }
    if (--walking_ == 0 && holes_ > 0) Compact();
  }

  // The first listed item for which `accept(item)` holds, or nullptr.
  template <class Accept>
  T* First(Accept accept) const {
    for (const Entry& e : entries_)
      if (e.item && accept(*e.item)) return e.item;
    return nullptr;
  }

  // Calls visit(key, item) for each listed item in order; the visit must not change the list.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (const Entry& e : entries_)
      if (e.item) visit(e.key, *e.item);
  }

 private:
  struct Entry {
    OrderKey key;
    T* item;
  };
  typename std::vector<Entry>::iterator LowerBound(OrderKey key) {
    return std::lower_bound(entries_.begin(), entries_.end(), key, [](const Entry& e, const OrderKey& k) { return e.key < k; });
  }
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.item == nullptr; });
    holes_ = 0;
    ++moves_;
  }

  std::vector<Entry> entries_;  // by key; a taken-out item leaves a hole until the next compaction
  std::size_t live_ = 0, holes_ = 0;
  int walking_ = 0;
  std::uint64_t moves_ = 0;  // counts shifts of entries, so a walk knows to find its place again
};

}  // namespace rl
