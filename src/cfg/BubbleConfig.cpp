/*
 * Reads one row's three fields in file order and joins them into the row's text form.
 */
#include "cfg/BubbleConfig.h"

namespace cfg {

BubbleConfig::BubbleConfig(ByteBuf& buf) : id(buf.ReadInt()), keyName(buf.ReadString()), resUri(buf.ReadString()) {}

std::string BubbleConfig::ToString() const {
    return "{ id:" + std::to_string(id) + ",keyName:" + keyName + ",resUri:" + resUri + ",}";
}

}  // namespace cfg
