/*
 * Hashes a lower-cased name to 32 bits and folds the result to the width last set, which all
 * callers share.
 */
#include "Codes/Modules/AudioSystem/ShortIDGenerator.h"

#include "engine/audio/ShortId.h"

namespace Codes::Modules::AudioSystem {

void ShortIDGenerator::SetHashSize(std::uint8_t size) {
    hashSize_ = size;
    // The remainder keeps the shift below 32, since shifting by the full width is undefined.
    mask_ = (1u << (size % 32u)) - 1u;
}

std::uint32_t ShortIDGenerator::Compute(std::string_view name) {
    const std::uint32_t hash = engine::audio::ShortId::HashBytes(engine::audio::ShortId::LowerCase(name));
    if (hashSize_ == 32) return hash;
    // At size 24, hash 0xAB123456 becomes 0xAB ^ 0x123456 = 0x1234FD.
    return (hash >> (hashSize_ % 32u)) ^ (hash & mask_);
}

}  // namespace Codes::Modules::AudioSystem
