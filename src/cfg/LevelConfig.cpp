/*
 * Reads one level row, an integer id followed by four strings in file order, and joins them into
 * its text form.
 */
#include "cfg/LevelConfig.h"

namespace cfg {

LevelConfig::LevelConfig(ByteBuf& buf)
    : id(buf.ReadInt()),
      SceneId(buf.ReadString()),
      ExitToId(buf.ReadString()),
      title(buf.ReadString()),
      pageIndex(buf.ReadString()) {}

std::string LevelConfig::ToString() const {
    return "{ id:" + std::to_string(id) + ",SceneId:" + SceneId + ",ExitToId:" + ExitToId + ",title:" + title +
           ",pageIndex:" + pageIndex + ",}";
}

}  // namespace cfg
