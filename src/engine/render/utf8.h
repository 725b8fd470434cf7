#pragma once
// UTF-8 decoding for text layout. A malformed sequence gives U+FFFD and the
// decoder moves on by one byte, so broken text still shows.
#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
