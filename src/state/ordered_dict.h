#pragma once
// A dictionary from string keys that keeps the order its entries were added
// in (a table's order) and finds an entry by key.
//
// Markup sees it as one shared dictionary key -> value, the same dictionary
// object until the entries change, so a view bound to it is not refreshed on
// every poll.
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/value_traits.h"

namespace hexpop {

template <class V>
class OrderedDict {
 public:
  using Entry = std::pair<std::string, V>;

  OrderedDict() = default;
  // Entries in order; a repeated key keeps its first value.
  OrderedDict(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) Add(e.first, e.second);
  }

  // False, and nothing added, when the key is already present.
  bool Add(std::string key, V value) {
    if (index_.contains(key)) return false;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
    value_ = engine::Value();
    return true;
  }
  // Null when absent.
  const V* Get(std::string_view key) const {
    auto it = index_.find(std::string(key));
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool Contains(std::string_view key) const { return index_.contains(std::string(key)); }
  void Clear() {
    entries_.clear();
    index_.clear();
    value_ = engine::Value();
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // In the order the entries were added.
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  bool operator==(const OrderedDict& other) const { return entries_ == other.entries_; }

  // The entries as a list of [key, value] pairs, in order: the form that
  // carries the order through a value (a CSV converter's result).
  engine::Value AsPairs() const {
    engine::List pairs;
    for (const auto& [key, value] : entries_)
      pairs.push_back(engine::Value::NewList({engine::Value(key), engine::ToValue(value)}));
    return engine::Value::NewList(std::move(pairs));
  }

  engine::Value AsValue() const {
    if (value_.IsNull()) {
      engine::Dict dict;
      for (const auto& [key, value] : entries_) dict.emplace(key, engine::ToValue(value));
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
// Read as a dictionary. Written from a list of [key, value] pairs in their
// order (AsPairs), or from a dictionary value in key order, the only order
// it has.
template <class V>
struct ValueTraits<hexpop::OrderedDict<V>> {
  static Value To(const hexpop::OrderedDict<V>& dict) { return dict.AsValue(); }
  static hexpop::OrderedDict<V> From(const Value& v) {
    hexpop::OrderedDict<V> out;
    if (v.Is(ValueKind::Dict))
      for (const auto& [key, value] : *v.AsDict()) out.Add(key, ValueTraits<V>::From(value));
    if (v.Is(ValueKind::List))
      for (const Value& pair : *v.AsList())
        if (pair.Is(ValueKind::List) && pair.AsList()->size() == 2 && (*pair.AsList())[0].Is(ValueKind::String))
          out.Add((*pair.AsList())[0].AsString(), ValueTraits<V>::From((*pair.AsList())[1]));
    return out;
  }
};
}  // namespace engine
