// Fuzz target: the sound bank and project files (engine::audio::BankFormat), read from the
// bank folder when a bank loads. A file either reads or is refused with a BankFileError; nothing
// else may escape, crash, trip a sanitizer or take memory out of proportion to the file.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <span>

#include "engine/audio/BankFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    for (bool project : {false, true}) {
        try {
            if (project) {
                (void)engine::audio::BankFormat::ReadProject(bytes, "fuzz.bnk");
            } else {
                (void)engine::audio::BankFormat::ReadBank(bytes, "fuzz.bnk");
            }
        } catch (const engine::audio::BankFileError&) {
        } catch (const std::exception&) {
            std::abort();
        }
    }
    return 0;
}
