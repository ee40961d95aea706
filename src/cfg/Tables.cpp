/*
 * Loads the six configuration tables one after another through a caller-supplied loader, then lets
 * each table resolve its references. An exception from any step leaves no Tables object behind.
 */
#include "cfg/Tables.h"

namespace cfg {

TableLoadException::TableLoadException(std::string table, std::string reason, int offset)
    : std::runtime_error("table \"" + table + "\": " + reason + " at byte offset " + std::to_string(offset)),
      table_(std::move(table)),
      reason_(std::move(reason)),
      offset_(offset) {}

namespace {
template <class T>
std::unique_ptr<T> Read(const Tables::Loader& loader, std::string_view name) {
    std::shared_ptr<ByteBuf> buf = loader ? loader(std::string(name)) : nullptr;
    // With no loader or a null result, an empty buffer stands in, so reading a row count from it
    // fails instead of a null being dereferenced.
    if (!buf) buf = std::make_shared<ByteBuf>();
    return Tables::Build<T>(name, *buf);
}
}  // namespace

Tables::Tables(const Loader& loader)
    : tbLevelConfig_(Read<::cfg::TbLevelConfig>(loader, kTableNames[0])),
      tbStickerConfig_(Read<::cfg::TbStickerConfig>(loader, kTableNames[1])),
      tbBubbleConfig_(Read<::cfg::TbBubbleConfig>(loader, kTableNames[2])),
      tbSpineCharacter_(Read<::cfg::TbSpineCharacter>(loader, kTableNames[3])),
      tbFigidToy_(Read<::cfg::TbFigidToy>(loader, kTableNames[4])),
      tbSoundEventHub_(Read<::cfg::TbSoundEventHub>(loader, kTableNames[5])) {
    // Runs last because it dereferences every table pointer and hands *this to the rows.
    ResolveRef();
}

void Tables::ResolveRef() const {
    tbLevelConfig_->ResolveRef(*this);
    tbStickerConfig_->ResolveRef(*this);
    tbBubbleConfig_->ResolveRef(*this);
    tbSpineCharacter_->ResolveRef(*this);
    tbFigidToy_->ResolveRef(*this);
    tbSoundEventHub_->ResolveRef(*this);
}

}  // namespace cfg
