#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding), as the common .NET conversion writes and
// reads it: decoding skips white space and wants whole, correctly padded groups of four.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Base64 {

std::string Encode(std::span<const uint8_t> bytes);
// False (out unchanged) for text that is not Base64.
bool Decode(std::string_view text, std::vector<uint8_t>& out);

}  // namespace engine::Base64
