/*
 * Reads one sticker row, two strings in file order, and builds its text form.
 */
#include "cfg/StickerConfig.h"

namespace cfg {

StickerConfig::StickerConfig(ByteBuf& buf) : id(buf.ReadString()), description(buf.ReadString()) {}

std::string StickerConfig::ToString() const { return "{ id:" + id + ",description:" + description + ",}"; }

}  // namespace cfg
