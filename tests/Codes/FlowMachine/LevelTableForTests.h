#pragma once
// Level tests' configuration tables: the level table with the given rows (id, scene, next scene;
// each titled "LevelTitle/<scene>", page "7"), every other table empty.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Codes/Modules/Loader/AssetsLoader.h"
#include "cfg/ByteBufWriter.h"
#include "cfg/Tables.h"

namespace LevelTableForTests {

inline void UseLevelTable(const std::vector<std::tuple<int, std::string, std::string>>& rows) {
    cfg::ByteBufWriter level;
    level.WriteSize(static_cast<int>(rows.size()));
    for (const auto& [id, scene, next] : rows) {
        level.WriteInt(id);
        level.WriteString(scene);
        level.WriteString(next);
        level.WriteString("LevelTitle/" + scene);
        level.WriteString("7");
    }
    auto bytes = level.Bytes();
    Codes::Modules::Loader::AssetsLoader::ConfigTables = std::make_shared<const cfg::Tables>([bytes](const std::string& name) {
        if (name == "level_tblevelconfig") return std::make_shared<cfg::ByteBuf>(bytes);
        return std::make_shared<cfg::ByteBuf>(std::vector<std::uint8_t>{0x00});
    });
}

}  // namespace LevelTableForTests
