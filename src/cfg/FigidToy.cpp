/*
 * Reads one toy row with its five fields in file order, which the header's declaration order must
 * match, and builds its text form.
 */
#include "cfg/FigidToy.h"

namespace cfg {

FigidToy::FigidToy(ByteBuf& buf)
    : id(buf.ReadInt()),
      ToyName(buf.ReadString()),
      ResUri(buf.ReadString()),
      DestroyCount(buf.ReadInt()),
      NextToyId(buf.ReadInt()) {}

std::string FigidToy::ToString() const {
    return "{ id:" + std::to_string(id) + ",ToyName:" + ToyName + ",ResUri:" + ResUri +
           ",DestroyCount:" + std::to_string(DestroyCount) + ",NextToyId:" + std::to_string(NextToyId) + ",}";
}

}  // namespace cfg
