#pragma once
// One element of an analytics argument list (key, value, key, value, ...):
// a text, an integer, a floating value or a bool. Null is a value too (an ad
// network the service left unnamed); it is sent as "null".
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace hexpop {

class EventArg {
 public:
  using Variant = std::variant<std::nullptr_t, std::string, int64_t, double, bool>;
  EventArg(std::nullptr_t) : v_(nullptr) {}
  EventArg(const char* text) : v_(text ? Variant(std::string(text)) : Variant(nullptr)) {}
  EventArg(std::string text) : v_(std::move(text)) {}
  EventArg(std::string_view text) : v_(std::string(text)) {}
  EventArg(int32_t value) : v_(int64_t(value)) {}
  EventArg(int64_t value) : v_(value) {}
  EventArg(float value) : v_(double(value)) {}
  EventArg(double value) : v_(value) {}
  EventArg(bool value) : v_(value) {}

  const Variant& value() const { return v_; }
  bool isString() const { return std::holds_alternative<std::string>(v_); }
  const std::string* text() const { return std::get_if<std::string>(&v_); }

 private:
  Variant v_;
};

}  // namespace hexpop
