/*
 * Declares a two-string row and its table, which is keyed by text instead of an integer.
 */
#pragma once
// The sticker table: sticker ids and their description terms.
#include <cstdint>
#include <memory>
#include <string>

#include "cfg/RowBase.h"
#include "cfg/Table.h"

namespace cfg {

class StickerConfig final : public RowBase {
public:
    static constexpr std::int32_t kTypeId = 1456080575;

    explicit StickerConfig(ByteBuf& buf);
    static std::shared_ptr<StickerConfig> Deserialize(ByteBuf& buf) { return std::make_shared<StickerConfig>(buf); }

    // Table uses this as the map key, so its type must fit the Key argument given to
    // TbStickerConfig's base, and a repeated id makes loading throw DuplicateKeyException.
    const std::string id;
    const std::string description;

    std::string ToString() const override;
    std::int32_t GetTypeId() const override { return kTypeId; }
    void ResolveRef(const Tables&) const {}
};

class TbStickerConfig final : public Table<StickerConfig, std::string> {
public:
    explicit TbStickerConfig(ByteBuf& buf) : Table(buf, "TbStickerConfig") {}
};

}  // namespace cfg
