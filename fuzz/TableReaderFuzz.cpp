// Fuzz target: the configuration-table reader. The input is one table file; it is read as each
// of the six tables. A read either gives rows that agree with each other or throws the reader's
// TableLoadException; anything else (another exception, a crash, a sanitizer report) is a fault.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "cfg/Tables.h"

namespace {

template <class T>
void ReadAs(std::string_view name, std::span<const std::uint8_t> bytes) {
    cfg::ByteBuf buf(bytes);
    try {
        auto table = cfg::Tables::Build<T>(name, buf);
        if (table->DataList().size() != table->DataMap().size()) std::abort();
        if (buf.Remaining() < 0) std::abort();  // the rows never end past the bytes (what follows them is not read)
        for (const auto& row : table->DataList()) {
            if (table->GetOrDefault(row->id) != row) std::abort();
            (void)row->ToString();
        }
    } catch (const cfg::TableLoadException& e) {
        if (e.offset() < 0 || e.offset() > static_cast<int>(bytes.size())) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    ReadAs<cfg::TbLevelConfig>("level_tblevelconfig", bytes);
    ReadAs<cfg::TbStickerConfig>("level_tbstickerconfig", bytes);
    ReadAs<cfg::TbBubbleConfig>("interaction_tbbubbleconfig", bytes);
    ReadAs<cfg::TbSpineCharacter>("spine_tbspinecharacter", bytes);
    ReadAs<cfg::TbFigidToy>("figid_tbfigidtoy", bytes);
    ReadAs<cfg::TbSoundEventHub>("audio_tbsoundeventhub", bytes);
    return 0;
}
