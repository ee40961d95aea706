#pragma once
// Tables: the six configuration tables, built once at start-up from their files and read-only
// afterwards.
//
// The constructor asks its loader for one reader at a time, in a fixed order, and builds that
// table before asking for the next. Any failure (a read past the end, a negative list count, a
// key met twice, a table whose file is missing and so reaches here as an empty reader) aborts
// the whole build with a TableLoadException naming the table file and the byte offset, so no
// partly built set of tables is ever seen.
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cfg/BubbleConfig.h"
#include "cfg/ByteBuf.h"
#include "cfg/FigidToy.h"
#include "cfg/LevelConfig.h"
#include "cfg/SoundEventHub.h"
#include "cfg/SpineCharacter.h"
#include "cfg/StickerConfig.h"

namespace cfg {

// A table that could not be built: "table \"<name>\": <reason> at byte offset <n>".
class TableLoadException : public std::runtime_error {
public:
    TableLoadException(std::string table, std::string reason, int offset);
    const std::string& table() const { return table_; }
    const std::string& reason() const { return reason_; }
    int offset() const { return offset_; }

private:
    std::string table_;
    std::string reason_;
    int offset_;
};

class Tables {
public:
    // A table file name to the reader over its bytes (null counts as an empty reader).
    using Loader = std::function<std::shared_ptr<ByteBuf>(const std::string&)>;

    // The table file names, in build order.
    static constexpr std::array<std::string_view, 6> kTableNames = {
        "level_tblevelconfig",    "level_tbstickerconfig", "interaction_tbbubbleconfig",
        "spine_tbspinecharacter", "figid_tbfigidtoy",      "audio_tbsoundeventhub"};

    // Builds every table; throws TableLoadException.
    explicit Tables(const Loader& loader);

    const ::cfg::TbLevelConfig& TbLevelConfig() const { return *tbLevelConfig_; }
    const ::cfg::TbStickerConfig& TbStickerConfig() const { return *tbStickerConfig_; }
    const ::cfg::TbBubbleConfig& TbBubbleConfig() const { return *tbBubbleConfig_; }
    const ::cfg::TbSpineCharacter& TbSpineCharacter() const { return *tbSpineCharacter_; }
    const ::cfg::TbFigidToy& TbFigidToy() const { return *tbFigidToy_; }
    const ::cfg::TbSoundEventHub& TbSoundEventHub() const { return *tbSoundEventHub_; }

    void ResolveRef() const;

    // Builds one table of type T from `buf`, turning its failures into TableLoadException
    // for `tableName` (used by the constructor and the table tool).
    template <class T>
    static std::unique_ptr<T> Build(std::string_view tableName, ByteBuf& buf) {
        try {
            return std::make_unique<T>(buf);
        } catch (const SerializationException& e) {
            throw TableLoadException(std::string(tableName), e.reason(), e.offset());
        } catch (const DuplicateKeyException& e) {
            throw TableLoadException(std::string(tableName), e.reason(), e.offset());
        }
    }

private:
    std::unique_ptr<::cfg::TbLevelConfig> tbLevelConfig_;
    std::unique_ptr<::cfg::TbStickerConfig> tbStickerConfig_;
    std::unique_ptr<::cfg::TbBubbleConfig> tbBubbleConfig_;
    std::unique_ptr<::cfg::TbSpineCharacter> tbSpineCharacter_;
    std::unique_ptr<::cfg::TbFigidToy> tbFigidToy_;
    std::unique_ptr<::cfg::TbSoundEventHub> tbSoundEventHub_;
};

}  // namespace cfg
