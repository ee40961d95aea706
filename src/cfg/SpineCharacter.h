/*
 * Declares a two-level row: each character is a shared immutable record that holds its clips by
 * value in a list, and the table keys the characters by integer id. Reading and resolving a
 * character both reach down into its clips.
 */
#pragma once
// The animated-character table: each character's skeleton asset, name and clip speeds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cfg/RowBase.h"
#include "cfg/Table.h"

namespace cfg {

// One clip of a character (nested in SpineCharacter only).
class ClipConfig final : public RowBase {
public:
    static constexpr std::int32_t kTypeId = 1137259837;

    explicit ClipConfig(ByteBuf& buf);
    // Returned by value because clips live inside their row's vector rather than behind a table's
    // shared pointers.
    static ClipConfig Deserialize(ByteBuf& buf) { return ClipConfig(buf); }

    // Not const here, but fixed once loaded, since ClipConfigList is a const vector.
    std::string name;
    float speed;

    std::string ToString() const override;
    std::int32_t GetTypeId() const override { return kTypeId; }
    void ResolveRef(const Tables&) const {}
};

class SpineCharacter final : public RowBase {
public:
    static constexpr std::int32_t kTypeId = -335260122;

    explicit SpineCharacter(ByteBuf& buf);
    static std::shared_ptr<SpineCharacter> Deserialize(ByteBuf& buf) { return std::make_shared<SpineCharacter>(buf); }

    const std::int32_t id;
    const std::string AssetsName;
    const std::string CharacterName;
    const std::vector<ClipConfig> ClipConfigList;

    std::string ToString() const override;
    std::int32_t GetTypeId() const override { return kTypeId; }
    void ResolveRef(const Tables& tables) const;
};

class TbSpineCharacter final : public Table<SpineCharacter, std::int32_t> {
public:
    explicit TbSpineCharacter(ByteBuf& buf) : Table(buf, "TbSpineCharacter") {}
};

}  // namespace cfg
