/*
 * Declares an immutable row that builds itself from a ByteBuf, and the table that gathers such
 * rows by integer id.
 */
#pragma once
// The hint-bubble table: icon keys and the templates they name.
#include <cstdint>
#include <memory>
#include <string>

#include "cfg/RowBase.h"
#include "cfg/Table.h"

namespace cfg {

class BubbleConfig final : public RowBase {
public:
    static constexpr std::int32_t kTypeId = 2031804174;

    explicit BubbleConfig(ByteBuf& buf);
    static std::shared_ptr<BubbleConfig> Deserialize(ByteBuf& buf) { return std::make_shared<BubbleConfig>(buf); }

    // Members are initialised in declaration order, which must match the file's field order;
    // swapping keyName and resUri here would swap their contents.
    const std::int32_t id;
    const std::string keyName;
    const std::string resUri;

    std::string ToString() const override;
    std::int32_t GetTypeId() const override { return kTypeId; }
    void ResolveRef(const Tables&) const {}
};

class TbBubbleConfig final : public Table<BubbleConfig, std::int32_t> {
public:
    explicit TbBubbleConfig(ByteBuf& buf) : Table(buf, "TbBubbleConfig") {}
};

}  // namespace cfg
