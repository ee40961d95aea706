#pragma once
// The level table: one row per scene of the story (the start menu, the tutorial and every level),
// with the scene that follows it, its title term and its page text.
#include <cstdint>
#include <memory>
#include <string>

#include "cfg/RowBase.h"
#include "cfg/Table.h"

namespace cfg {

class LevelConfig final : public RowBase {
public:
    static constexpr std::int32_t kTypeId = -1308229690;

    explicit LevelConfig(ByteBuf& buf);
    static std::shared_ptr<LevelConfig> Deserialize(ByteBuf& buf) { return std::make_shared<LevelConfig>(buf); }

    const std::int32_t id;
    const std::string SceneId;
    const std::string ExitToId;
    const std::string title;
    const std::string pageIndex;

    std::string ToString() const override;
    std::int32_t GetTypeId() const override { return kTypeId; }
    void ResolveRef(const Tables&) const {}
};

class TbLevelConfig final : public Table<LevelConfig, std::int32_t> {
public:
    explicit TbLevelConfig(ByteBuf& buf) : Table(buf, "TbLevelConfig") {}
};

}  // namespace cfg
