#pragma once
// The markup designers write into scene-object names. A markup node is an
// object whose name begins with "<" and ends with ">"; between the brackets:
//   1. an optional path at the very start: a letter, then letters, digits,
//      "_" or "/", ended by a blank or the end ("Icon", "Panel/Title");
//   2. attributes, each at the start or after a blank: an optional "@", a
//      name (a letter or "_", then letters, digits, "_" or "."), "=", and a
//      value: {expression} (no "}" inside), a bare name, or "text" (no quote
//      inside). Text that is neither is ignored.
//   <text={coin}>   <Icon sprite={item.sprite}>   <click=OnBtnClose>
//   <@local="title">   <for={boostItems}>   <Panel/Title>
#include <optional>
#include <string_view>
#include <vector>

namespace Kestrav {

struct MarkupAttribute {
  enum class Kind { Expression, Bare, Quoted };
  std::string_view text;   // the whole attribute, as matched: text={coin}
  std::string_view name;   // without the "@"
  Kind kind;
  std::string_view value;  // the expression, the bare name or the quoted text
};

bool IsMarkupName(std::string_view name);
// The text between the brackets of a markup name.
std::string_view MarkupInner(std::string_view name);
// The leading path of the inner text, if it has one.
std::optional<std::string_view> MarkupPath(std::string_view inner);
// Every attribute of the inner text, in order.
std::vector<MarkupAttribute> MarkupAttributes(std::string_view inner);

// A markup attribute name split into "Component." and the member:
// "Image.color" -> {"Image", "color"}, "text" -> {"", "text"}.
struct AttributeName {
  std::string_view component;
  std::string_view member;
};
AttributeName SplitAttributeName(std::string_view name);

}  // namespace Kestrav
