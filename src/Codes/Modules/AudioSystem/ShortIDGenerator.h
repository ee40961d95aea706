#pragma once
// ShortIDGenerator: the sound engine's 32-bit short id of a name (FNV-1 of the lower-cased UTF-8
// name, see engine/audio/ShortId.h), folded to HashSize bits when HashSize is not 32. The game's
// ids arrive ready-made (the sound-event table, the bank information file, the components'
// data); this is for tools and checks.
#include <cstdint>
#include <string_view>

namespace Codes::Modules::AudioSystem {

class ShortIDGenerator {
public:
    // The id's bit width; 32 unless set. The fold mask is 2^(size mod 32) - 1.
    static std::uint8_t HashSize() { return hashSize_; }
    static void SetHashSize(std::uint8_t size);
    static std::uint32_t FoldMask() { return mask_; }

    static std::uint32_t Compute(std::string_view name);

private:
    static inline std::uint8_t hashSize_ = 32;
    static inline std::uint32_t mask_ = 0;  // as set for size 32 (unused there)
};

}  // namespace Codes::Modules::AudioSystem
