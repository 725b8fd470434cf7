#pragma once
// A catalogue of records by id that keeps the table's order (the shop lists
// products in that order) and finds records by id.
//
// Markup sees a catalogue as one shared dictionary id -> record, the same
// dictionary object until the catalogue changes, so a view bound to it is
// not refreshed on every poll.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/value_traits.h"

namespace hexpop {

template <class T>
class IdMap {
 public:
  using Entry = std::pair<std::string, std::shared_ptr<T>>;

  // False, and nothing added, when the id is already present.
  bool Add(std::string id, std::shared_ptr<T> record) {
    if (index_.contains(id)) return false;
    index_.emplace(id, entries_.size());
    entries_.emplace_back(std::move(id), std::move(record));
    value_ = engine::Value();
    return true;
  }
  // Null when absent.
  std::shared_ptr<T> Find(std::string_view id) const {
    auto it = index_.find(std::string(id));
    return it == index_.end() ? nullptr : entries_[it->second].second;
  }
  bool Contains(std::string_view id) const { return index_.contains(std::string(id)); }
  void Clear() {
    entries_.clear();
    index_.clear();
    value_ = engine::Value();
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  engine::Value AsValue() const {
    if (value_.IsNull()) {
      engine::Dict dict;
      for (const auto& [id, record] : entries_) dict.emplace(id, engine::ToValue(record));
      value_ = engine::Value::NewDict(std::move(dict));
    }
    return value_;
  }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;
  mutable engine::Value value_;
};

}  // namespace hexpop

namespace engine {
// Catalogues are filled from the tables only: their reflected fields are
// registered read-only, so From is never used to replace one.
template <class T>
struct ValueTraits<hexpop::IdMap<T>> {
  static Value To(const hexpop::IdMap<T>& map) { return map.AsValue(); }
  static hexpop::IdMap<T> From(const Value&) { return {}; }
};
}  // namespace engine
