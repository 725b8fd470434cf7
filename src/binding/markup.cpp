/*
 * Scans markup text by hand, with the pattern that a function follows written beside it as a
 * regular expression. Results are views into the caller's text, so that text must outlive them.
 * MarkupPath and MarkupAttributes each read the inner text from its start, independently of one
 * another, and SplitAttributeName takes a single attribute name apart.
 */
#include "binding/markup.h"

#include <cctype>

namespace Kestrav {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsWordChar(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '_'; }
bool IsNameChar(char c) { return IsWordChar(c) || c == '.'; }
bool IsPathChar(char c) { return IsWordChar(c) || c == '/'; }
// The cast is needed because std::isspace is undefined for negative values, which bytes above 127
// have where char is signed.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

size_t RunOf(std::string_view s, size_t at, bool (*pred)(char)) {
  size_t end = at;
  while (end < s.size() && pred(s[end])) ++end;
  return end - at;
}

// [A-Za-z_][\w.]* at `at`; 0 when none starts there.
size_t NameLength(std::string_view s, size_t at) {
  if (at >= s.size() || !(IsLetter(s[at]) || s[at] == '_')) return 0;
  return 1 + RunOf(s, at + 1, IsNameChar);
}

// One attribute starting exactly at `at`:
//   @?([A-Za-z_][\w.]*)=({([^}]+)}|([A-Za-z_][\w.]*)|"([^"]+)")
std::optional<MarkupAttribute> AttributeAt(std::string_view s, size_t at) {
  size_t p = at + (at < s.size() && s[at] == '@' ? 1 : 0);
  const size_t nameLength = NameLength(s, p);
  if (nameLength == 0 || p + nameLength >= s.size() || s[p + nameLength] != '=') return std::nullopt;
  MarkupAttribute a{{}, s.substr(p, nameLength), MarkupAttribute::Kind::Bare, {}};
  const size_t v = p + nameLength + 1;
  size_t end = 0;
  if (v < s.size() && s[v] == '{') {
    size_t close = s.find('}', v + 1);
    // An unclosed or empty pair of braces makes the whole attribute fail, and its text is then
    // skipped like any other unmatched text.
    if (close == std::string_view::npos || close == v + 1) return std::nullopt;
    a.kind = MarkupAttribute::Kind::Expression;
    a.value = s.substr(v + 1, close - v - 1);
    end = close + 1;
  } else if (size_t bare = NameLength(s, v); bare > 0) {
    a.value = s.substr(v, bare);
    end = v + bare;
  } else if (v < s.size() && s[v] == '"') {
    size_t close = s.find('"', v + 1);
    if (close == std::string_view::npos || close == v + 1) return std::nullopt;
    a.kind = MarkupAttribute::Kind::Quoted;
    a.value = s.substr(v + 1, close - v - 1);
    end = close + 1;
  } else {
    return std::nullopt;
  }
  a.text = s.substr(at, end - at);
  return a;
}

}  // namespace

bool IsMarkupName(std::string_view name) { return name.size() >= 2 && name.front() == '<' && name.back() == '>'; }

// Needs a name that IsMarkupName accepts: on empty text, substr(1) would throw std::out_of_range.
std::string_view MarkupInner(std::string_view name) { return name.substr(1, name.size() - 2); }

std::optional<std::string_view> MarkupPath(std::string_view inner) {
  // ^([a-zA-Z][\w/]*)(\s|$)
  if (inner.empty() || !IsLetter(inner.front())) return std::nullopt;
  const size_t length = 1 + RunOf(inner, 1, IsPathChar);
  // The run must end at a blank or at the end of the text. In text={coin} it stops at "=", so
  // there is no path.
  if (length < inner.size() && !IsBlank(inner[length])) return std::nullopt;
  return inner.substr(0, length);
}

std::vector<MarkupAttribute> MarkupAttributes(std::string_view inner) {
  std::vector<MarkupAttribute> out;
  size_t at = 0;
  while (at < inner.size()) {
    // Only at the start or after a blank.
    if (at == 0 || IsBlank(inner[at - 1]))
      if (std::optional<MarkupAttribute> a = AttributeAt(inner, at)) {
        out.push_back(*a);
        // A match is never empty, so the scan moves on. In a=b c=d it resumes at index 3, the
        // blank, and finds c=d one step later.
        at += a->text.size();
        continue;
      }
    ++at;
  }
  return out;
}

AttributeName SplitAttributeName(std::string_view name) {
  // ([A-Za-z_]\w*(?=\.))?\.?([A-Za-z_]\w*), first match
  auto identifier = [&](size_t at) -> size_t {
    if (at >= name.size() || !(IsLetter(name[at]) || name[at] == '_')) return 0;
    return 1 + RunOf(name, at + 1, IsWordChar);
  };
  // The first position that matches decides: a.b.c gives {"a", "b"} and leaves the rest, while
  // "a." has no second identifier and gives {"", "a"}.
  for (size_t at = 0; at < name.size(); ++at) {
    const size_t first = identifier(at);
    if (first > 0 && at + first < name.size() && name[at + first] == '.')
      if (size_t second = identifier(at + first + 1); second > 0)
        return {name.substr(at, first), name.substr(at + first + 1, second)};
    if (first > 0) return {{}, name.substr(at, first)};
    if (name[at] == '.')
      if (size_t second = identifier(at + 1); second > 0) return {{}, name.substr(at + 1, second)};
  }
  return {};
}

}  // namespace Kestrav
