#pragma once
// How expression values read as numbers, truths and texts, and the standard
// conversion of a value to a reflected type (used for method arguments,
// bound members and stored fields).
//
// Number and truth throw EvalError for values they cannot read; ConvertTo
// says "impossible" with an empty result instead, for the caller to report.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/reflection.h"
#include "engine/core/value.h"

namespace Kestrav {

// null 0, bool 1 or 0, numbers themselves, decimal text with "." as point.
float ToNumber(const engine::Value& v);
// null false, bool itself, numbers not zero, "true"/"false" in any case.
bool ToTruth(const engine::Value& v);
// null "", ints as digits, floats in their shortest form (3, 0.5), bools
// "True"/"False", strings themselves, everything else its own text form.
std::string ToText(const engine::Value& v);
void AppendText(std::string& out, const engine::Value& v);
std::string FormatFloat(float f);

// Nearest integer, ties to even; empty outside the 32-bit range or for NaN.
std::optional<int32_t> RoundToEven(float f);
// Decimal text with "." as point and an optional sign and exponent; spaces
// around it are allowed. Empty when the text is no number.
std::optional<float> ParseNumber(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);  // "true"/"false", any case

// The value as the given type: numbers to ints rounding ties to even, to bools
// as not zero, anything to strings by its text, texts parsed into numbers,
// bools and enumeration names. Null stays null for reference types (strings,
// lists, dictionaries, objects) and is impossible for the others. A null type
// or the generic object type takes any value as it is.
std::optional<engine::Value> ConvertTo(const engine::Value& v, const engine::TypeInfo* type);

}  // namespace Kestrav
