#pragma once
// Short ids: the 32-bit ids by which events, banks, buses, parameters, switches and states are
// addressed, made from their names.
//
// The name is lower-cased (simple Unicode case mapping of each character; invalid UTF-8 bytes are
// kept as they are), then hashed as UTF-8 with 32-bit FNV-1: start from 2166136261 and, for each
// byte, multiply by 16777619 (mod 2^32), then exclusive-or the byte in. The empty name gives
// 2166136261. A hash size other than 32 folds the hash to that many bits: (hash >> size) xor
// (hash & (2^(size mod 32) - 1)), the shift taken modulo 32.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::audio {

class ShortId {
public:
    static constexpr std::uint32_t kOffsetBasis = 2166136261u;
    static constexpr std::uint32_t kPrime = 16777619u;

    static std::uint32_t Compute(std::string_view name) { return Compute(name, 32); }
    static std::uint32_t Compute(std::string_view name, std::uint8_t hashSize);
    // The hash of bytes as they are (no lower-casing).
    static std::uint32_t HashBytes(std::string_view bytes);
    // The lower-cased form the hash is taken of.
    static std::string LowerCase(std::string_view name);
};

}  // namespace engine::audio
