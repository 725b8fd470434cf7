/*
 * Turns dynamic values into numbers, truths, texts and reflected types. ConvertTo picks a rule by
 * the target type's kind and hands primitives and enumerations to helpers, which share the public
 * parsing, rounding and text functions. ToNumber and ToTruth follow the value's own kind instead
 * and throw when it has no reading. All text output, including that in error messages, goes
 * through AppendTextAt. No state is kept between calls.
 */
#include "binding/conversions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "binding/errors.h"

namespace Kestrav {

using engine::Value;
using engine::ValueKind;

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Being noreturn lets the switches below end a case with this call, with no break or return after
// it.
[[noreturn]] void CannotRead(const Value& v, std::string_view as) {
  throw EvalError("Cannot read '" + ToText(v) + "' (" + engine::ValueKindName(v.kind()) + ") as " +
                  std::string(as));
}

// std::from_chars takes neither leading spaces nor a plus sign, so both are stripped first.
std::optional<int32_t> ParseInt(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int32_t out = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The parse must use up the whole text, so "12px" and "1.5" are no integers; a number beyond 32
  // bits is refused through ec.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return out;
}

// Colours print their channels like "RGBA(1.000, 0.500, 0.000, 1.000)".
void AppendColor(std::string& out, engine::Color c) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
  out += buf;
}

// Lists and dictionaries may contain themselves; deeper levels print "...".
constexpr int kMaxTextDepth = 8;

// Appends to one shared string while it recurses through nested containers. The top value has
// depth 0, so a list that contains itself prints eight levels and then "[...]" in place of the
// ninth.
void AppendTextAt(std::string& out, const Value& v, int depth) {
  switch (v.kind()) {
    case ValueKind::Null: return;
    case ValueKind::Float: out += FormatFloat(v.AsFloat()); return;
    case ValueKind::Int: out += std::to_string(v.AsInt()); return;
    case ValueKind::Bool: out += v.AsBool() ? "True" : "False"; return;
    case ValueKind::String: out += v.AsString(); return;
    case ValueKind::Color: AppendColor(out, v.AsColor()); return;
    case ValueKind::List: {
      if (depth >= kMaxTextDepth) {
        out += "[...]";
        return;
      }
      out += '[';
      // Empty before the first item and ", " afterwards, so an empty list prints "[]" with no
      // stray comma.
      const char* separator = "";
      for (const Value& item : *v.AsList()) {
        out += separator;
        AppendTextAt(out, item, depth + 1);
        separator = ", ";
      }
      out += ']';
      return;
    }
    case ValueKind::Dict: {
      if (depth >= kMaxTextDepth) {
        out += "{...}";
        return;
      }
      out += '{';
      const char* separator = "";
      for (const auto& [key, item] : *v.AsDict()) {
        out += separator;
        out += key;
        out += ": ";
        AppendTextAt(out, item, depth + 1);
        separator = ", ";
      }
      out += '}';
      return;
    }
    case ValueKind::Object: {
      const engine::Object* o = v.AsObject();
      const engine::TypeInfo* t = o ? o->GetTypeInfo() : nullptr;
      // An object prints its type name, not its contents; a missing object adds nothing.
      if (o) out += t ? t->name : "Object";
      return;
    }
    case ValueKind::Type: out += v.AsType() ? v.AsType()->name : ""; return;
    case ValueKind::Callable: {
      const engine::MethodInfo* m = v.AsCallable().method;
      // A callable prints as owner and method, such as "Shop.Buy", or just the method name when it
      // has no owner.
      if (m) out += (m->owner ? m->owner->name + "." : std::string()) + m->name;
      return;
    }
  }
}

// The outer switch is the wanted kind, the inner one the kind at hand. An empty optional means no
// conversion exists; it differs from an optional holding a null value, which is a successful
// result.
std::optional<Value> ToPrimitive(const Value& v, const engine::TypeInfo* type) {
  switch (type->valueKind) {
    case ValueKind::Int:
      switch (v.kind()) {
        case ValueKind::Int: return v;
        case ValueKind::Float:
          // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. NaN and values too large
          // for an int give no result.
          if (auto i = RoundToEven(v.AsFloat())) return Value(*i);
          return std::nullopt;
        case ValueKind::Bool: return Value(int32_t(v.AsBool() ? 1 : 0));
        case ValueKind::String:
          if (auto i = ParseInt(v.AsString())) return Value(*i);
          return std::nullopt;
        default: return std::nullopt;
      }
    case ValueKind::Float:
      switch (v.kind()) {
        case ValueKind::Float: return v;
        case ValueKind::Int: return Value(float(v.AsInt()));
        case ValueKind::Bool: return Value(v.AsBool() ? 1.f : 0.f);
        case ValueKind::String:
          if (auto f = ParseNumber(v.AsString())) return Value(*f);
          return std::nullopt;
        default: return std::nullopt;
      }
    case ValueKind::Bool:
      switch (v.kind()) {
        case ValueKind::Bool: return v;
        case ValueKind::Int:
        case ValueKind::Float: return Value(v.ToFloat() != 0.f);
        case ValueKind::String:
          if (auto b = ParseBool(v.AsString())) return Value(*b);
          return std::nullopt;
        default: return std::nullopt;
      }
    case ValueKind::String:
      // Null stays null here, although ToText would turn it into an empty string.
      if (v.IsNull()) return Value();
      return Value(ToText(v));
    case ValueKind::Color:
      if (v.Is(ValueKind::Color)) return v;
      return std::nullopt;
    default: return std::nullopt;
  }
}

// The result is the enumeration's number, not its name. Names match in any case and with spaces
// around them; if two differ only in case, the first listed wins.
std::optional<Value> ToEnum(const Value& v, const engine::TypeInfo* type) {
  if (v.Is(ValueKind::String)) {
    for (const auto& [name, value] : type->enumValues)
      if (EqualsIgnoreCase(name, Trim(v.AsString()))) return Value(value);
    return std::nullopt;
  }
  // A number passes without being looked up among the named values.
  if (v.Is(ValueKind::Int)) return v;
  if (v.Is(ValueKind::Float))
    if (auto i = RoundToEven(v.AsFloat())) return Value(*i);
  return std::nullopt;
}

}  // namespace

float ToNumber(const Value& v) {
  switch (v.kind()) {
    case ValueKind::Null: return 0.f;
    case ValueKind::Bool: return v.AsBool() ? 1.f : 0.f;
    case ValueKind::Int: return float(v.AsInt());
    case ValueKind::Float: return v.AsFloat();
    case ValueKind::String:
      if (auto f = ParseNumber(v.AsString())) return *f;
      CannotRead(v, "a number");
    default:
      if (v.IsNull()) return 0.f;  // an object that is gone
      CannotRead(v, "a number");
  }
}

bool ToTruth(const Value& v) {
  switch (v.kind()) {
    case ValueKind::Null: return false;
    case ValueKind::Bool: return v.AsBool();
    case ValueKind::Int: return v.AsInt() != 0;
    case ValueKind::Float: return v.AsFloat() != 0.f;
    case ValueKind::String:
      // Only the two words are read as truths, so text such as "1" or "" throws.
      if (auto b = ParseBool(v.AsString())) return *b;
      CannotRead(v, "true or false");
    default:
      if (v.IsNull()) return false;
      CannotRead(v, "true or false");
  }
}

std::string ToText(const Value& v) {
  if (v.Is(ValueKind::String)) return v.AsString();
  std::string out;
  AppendTextAt(out, v, 0);
  return out;
}

void AppendText(std::string& out, const Value& v) { AppendTextAt(out, v, 0); }

std::string FormatFloat(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  if (f == 0.f) return std::signbit(f) ? "-0" : "0";
  // The shortest digits that read back as f, then placed by hand: plain
  // notation for everyday magnitudes, "1.5E+20" style beyond them.
  char buf[32];
  // Scientific form gives digits and exponent separately: 1500 comes out as "1.5e+03".
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::scientific);
  std::string_view sci(buf, size_t(end - buf));
  size_t e = sci.find('e');
  std::string_view mantissa = sci.substr(0, e);
  int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
  bool negative = mantissa.front() == '-';
  if (negative) mantissa.remove_prefix(1);
  // With the point removed, 1500 is the digits "15" and exponent 3; the branches below place the
  // point from these two.
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;

  std::string out = negative ? "-" : "";
  // Exponents -5 to 14 use plain notation, so 0.00001 is written out while 0.000001 becomes
  // "1E-06".
  if (exponent >= -5 && exponent < 15) {
    if (exponent < 0) {
      // For 0.05 the digits are "5" and the exponent -2, so one zero goes between the point and
      // the digits.
      out += "0." + std::string(size_t(-exponent - 1), '0') + digits;
    } else if (size_t(exponent) + 1 >= digits.size()) {
      // A whole number is filled up with zeros: "15" with exponent 3 needs four digits, so two
      // zeros follow.
      out += digits + std::string(size_t(exponent) + 1 - digits.size(), '0');
    } else {
      // The point falls inside the digits: "125" with exponent 1 splits into "12" and "5", giving
      // 12.5.
      out += digits.substr(0, size_t(exponent) + 1) + "." + digits.substr(size_t(exponent) + 1);
    }
    return out;
  }
  out += digits.substr(0, 1);
  if (digits.size() > 1) out += "." + digits.substr(1);
  char exp[16];
  // The exponent always has a sign and at least two digits, as in "E-07".
  std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + exp;
}

std::optional<int32_t> RoundToEven(float f) {
  // The comparison is negated so that NaN, which fails every ordered comparison, is turned away
  // too. Converting it or an oversized float to int32_t would be undefined behaviour.
  if (!(std::fabs(f) < 2147483648.f)) return std::nullopt;
  return int32_t(std::nearbyint(f));  // the default rounding mode rounds ties to even
}

std::optional<float> ParseNumber(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  float out = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Leftover characters are checked before the range error, so an overflowing number with text
  // behind it is no number rather than infinity.
  if (end != text.data() + text.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) return text.front() == '-' ? -INFINITY : INFINITY;
  if (ec != std::errc()) return std::nullopt;
  return out;
}

std::optional<bool> ParseBool(std::string_view text) {
  text = Trim(text);
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  return std::nullopt;
}

// A result of the same kind is a copy of the value passed in.
std::optional<Value> ConvertTo(const Value& v, const engine::TypeInfo* type) {
  if (!type || type == engine::Reflection().ValueType()) return v;
  switch (type->typeKind) {
    case engine::TypeKind::Primitive:
      // Must come before ToPrimitive: strings are the only primitive that accepts null, so null to
      // an int is impossible rather than 0.
      if (v.IsNull() && type->valueKind != ValueKind::String) return std::nullopt;
      return ToPrimitive(v, type);
    case engine::TypeKind::Enum: return ToEnum(v, type);
    case engine::TypeKind::List:
      if (v.IsNull()) return Value();
      // Only the container kind is checked; the elements are neither inspected nor converted.
      if (v.Is(ValueKind::List)) return v;
      return std::nullopt;
    case engine::TypeKind::Dict:
      if (v.IsNull()) return Value();
      if (v.Is(ValueKind::Dict)) return v;
      return std::nullopt;
    case engine::TypeKind::Class: {
      if (v.IsNull()) return Value();
      const engine::Object* o = v.AsObject();
      const engine::TypeInfo* t = o ? o->GetTypeInfo() : nullptr;
      // An object without type information cannot be matched against the class, so it is refused.
      if (t && t->IsA(type)) return v;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace Kestrav
