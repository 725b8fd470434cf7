/*
 * Turns a products-table cell into a pack and answers the reads a bound view makes of a product.
 * ParsePack supplies the id and amount pairs, from which contents() makes Item objects on first
 * read. The obtained total lives in the key/value store, not in the object, so total() and
 * enable() read the store each time and follow SetTotal.
 */
#include "state/product_info.h"

#include <charconv>
#include <stdexcept>

#include "engine/store/key_value_store.h"
#include "state/item.h"
#include "state/localization.h"

namespace hexpop {

namespace {

engine::Value Localized(const std::string& id, const char* suffix) {
  auto text = Localization::Get("product." + id + suffix);
  return text ? engine::Value(*text) : engine::Value();
}

int32_t ParseAmount(std::string_view text, std::string_view entry) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: from_chars stops at the first character that is not part of
  // the number, so "12x" leaves end short and throws. Overflow, a leading plus and a leading space
  // throw too, while "-3" is accepted.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument("pack entry '" + std::string(entry) + "': the amount is not an integer");
  return value;
}

}  // namespace

Pack ParsePack(const std::string& cell) {
  Pack pack;
  std::string_view rest = cell;
  // With "coin=100|bomb=2", bar is 8 and equals is 4, giving "coin" and 100; rest then becomes
  // "bomb=2", where no bar is found and the loop ends. An empty cell or a trailing "|" leaves an
  // empty entry, which throws.
  for (;;) {
    size_t bar = rest.find('|');
    std::string_view entry = rest.substr(0, bar);
    size_t equals = entry.find('=');
    if (equals == std::string_view::npos || equals == 0 || entry.find('=', equals + 1) != std::string_view::npos)
      throw std::invalid_argument("pack entry '" + std::string(entry) + "' is not id=amount");
    std::string id(entry.substr(0, equals));
    if (!pack.Add(id, ParseAmount(entry.substr(equals + 1), entry)))
      throw std::invalid_argument("pack id '" + id + "' is repeated");
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
  return pack;
}

int32_t ProductInfo::total() const { return engine::Store().GetInt("sku_count_" + id, 0); }

void ProductInfo::SetTotal(int32_t units) {
  engine::Store().SetInt("sku_count_" + id, units);
  engine::Store().Save();
}

engine::Value ProductInfo::contents() const {
  // A null contents_ marks a list not made yet; a pack changed after the first read does not reach
  // the list.
  if (contents_.IsNull()) {
    engine::List list;
    for (const auto& [itemId, amount] : pack) {
      contentItems_.push_back(std::make_shared<Item>(itemId, amount));
      list.push_back(engine::ToValue(contentItems_.back()));
    }
    contents_ = engine::Value::NewList(std::move(list));
  }
  return contents_;
}

engine::Value ProductInfo::title() const { return Localized(id, ".title"); }
engine::Value ProductInfo::desc() const { return Localized(id, ".desc"); }
engine::Value ProductInfo::tag() const { return Localized(id, ".tag"); }

void ReflectProductInfo(engine::Registry& r) {
  engine::TypeSlot<Pack>::info = r.DictType();
  r.Class<ProductInfo>("ProductInfo", engine::Assembly::Game)
      .Field("id", &ProductInfo::id)
      .Field("sprite", &ProductInfo::sprite)
      .Field("price", &ProductInfo::price)
      .Field("count", &ProductInfo::count)
      .Field("cash", &ProductInfo::cash)
      .Field("onetime", &ProductInfo::onetime)
      .Field("pack", &ProductInfo::pack)
      .Attr("CsvParse", {"pack"})
      .Property("total", &ProductInfo::total, &ProductInfo::SetTotal)
      .Property("enable", &ProductInfo::enable)
      .Property("title", &ProductInfo::title)
      .Property("desc", &ProductInfo::desc)
      .Property("tag", &ProductInfo::tag)
      .Property("contents", &ProductInfo::contents);
}

}  // namespace hexpop
