#pragma once
// Identifiers, keys and tokens of outside services are never written to a log
// in the clear: Masked keeps enough of the ends to tell two values apart.
//   Masked("abcdefghijkl") == "ab********kl"   Masked("abc123") == "******"
#include <string>
#include <string_view>

namespace services {

std::string Masked(std::string_view secret);

}  // namespace services
