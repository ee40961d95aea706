/*
 * Looks up tile faces by suit and value and sets a tile's identity, pictures and pose.
 * SetTileValues fetches both faces through the shared table, so SetTileFaceSprites has to come
 * first. FlipTile changes the pose alone and needs no table.
 */
#include "Codes/Levels/L093/Gameplay/MahjongTile.h"

#include <stdexcept>
#include <string>

#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L093::Gameplay {

using Container::ETileState;
using Container::ETileSuit;
using MorvLib::Core::Logger::D;

std::shared_ptr<engine::Sprite> TileFaceSprites::GetTileFaceSprite(ETileSuit suit, int value, bool standing) const {
    const std::vector<SpritePair>* list = nullptr;
    switch (suit) {
        case ETileSuit::Circle: list = &circleTileSprites; break;
        case ETileSuit::Bamboo: list = &bambooTileSprites; break;
        case ETileSuit::Character: list = &characterTileSprites; break;
        case ETileSuit::Wind: list = &windTileSprites; break;
        case ETileSuit::Dragon: list = &dragonTileSprites; break;
        case ETileSuit::Bonus: list = &bonusTileSprites; break;
        default: throw std::out_of_range("suit");
    }
    // The lower bound is tested first, so zero and negatives never reach the cast. With nine
    // entries, value 9 reads entry 8; an empty list refuses every value.
    if (value < 1 || static_cast<size_t>(value) > list->size())
        throw std::out_of_range(engine::Format("value: {0} {1} has no tile face", suit, value));
    const auto& pair = (*list)[static_cast<size_t>(value - 1)];
    return standing ? pair.standingSprite : pair.layingSprite;
}

// Overwrites the identity with the defaults, so values meant to last are set after this has run.
void MahjongTile::Start() {
    suit = defaultSuit;
    suitValue = defaultSuitValue;
}

void MahjongTile::SetTileValues(ETileSuit newSuit, int value) {
    // Stored before the lookup: GetTileValues gives the new identity even when the table is
    // missing or the lookup throws.
    suit = newSuit;
    suitValue = value;
    auto* faces = tileFaceSprites.get();
    if (!faces) {
        D::Err("Failed to set sprites for tile " + gameObject().name() + ". Did you forget to call SetTileFaceSprites?");
        return;
    }
    // Both looked up before either is shown, so a failed lookup leaves both pictures as they were.
    auto laying = faces->GetTileFaceSprite(newSuit, value, false);
    auto standing = faces->GetTileFaceSprite(newSuit, value, true);
    if (auto* r = layFaceUpTileRenderer.get()) r->SetSprite(laying);
    if (auto* r = standTileRenderer.get()) r->SetSprite(standing);
}

void MahjongTile::FlipTile() {
    ETileState next;
    switch (tileState) {
        case ETileState::LayingFaceDown:
        case ETileState::LayingFaceUp: next = ETileState::Standing; break;
        case ETileState::Standing: next = ETileState::LayingFaceUp; break;
        default: throw std::out_of_range("tileState");
    }
    // The state's number is also the switcher's group index: a tile that starts face down goes 0,
    // 2, 1 over two flips.
    tileState = next;
    if (auto* s = tileSwitcher.get()) s->PunchSwitch(static_cast<int>(next), false);
}

}  // namespace Codes::Levels::L093::Gameplay
