#pragma once
// A catalogue of records by id that keeps the table's order (the shop lists
// products in that order) and finds records by id. Markup sees it as one
// dictionary id -> record (ordered_dict.h).
#include <memory>
#include <string_view>

#include "state/ordered_dict.h"

namespace hexpop {

template <class T>
class IdMap : public OrderedDict<std::shared_ptr<T>> {
 public:
  // Null when absent.
  std::shared_ptr<T> Find(std::string_view id) const {
    const std::shared_ptr<T>* record = this->Get(id);
    return record ? *record : nullptr;
  }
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
