#pragma once
// A mahjong tile of the table (the wall's, the two in Adam's hand, the one in his thinking bubble)
// and the shared table of tile faces.
//
// MahjongTile knows which tile it is (suit, value) and its pose: lying face down, lying face up or
// standing in a hand, each a group of its switcher (0, 1, 2). When it starts it takes its
// identity from defaultSuit and defaultSuitValue and leaves its pictures as authored. FlipTile
// stands a lying tile up and lays a standing one face up (never face down again), with the
// switcher's punch. SetTileValues stores the identity, then shows the faces of the face table;
// without a table it logs the error "Failed to set sprites for tile <name>. Did you forget to call
// SetTileFaceSprites?" and the pictures stay.
//
// TileFaceSprites holds one standing and one lying picture per suit and value (value v at entry
// v - 1). A suit outside the six is an out-of-range error naming "suit"; so is a value without its
// entry (the scene must give every value that can be dealt).
#include <memory>
#include <vector>

#include "Codes/Levels/Common/TweenAnim/PunchSwitchController.h"
#include "Codes/Levels/L093/Container/WaitForMahjongContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L093::Gameplay {

class TileFaceSprites : public engine::Component {
public:
    ENGINE_TYPE_NAME(TileFaceSprites)

    struct SpritePair {
        std::shared_ptr<engine::Sprite> standingSprite;
        std::shared_ptr<engine::Sprite> layingSprite;
    };

    std::vector<SpritePair> circleTileSprites;
    std::vector<SpritePair> bambooTileSprites;
    std::vector<SpritePair> characterTileSprites;
    std::vector<SpritePair> windTileSprites;
    std::vector<SpritePair> dragonTileSprites;
    std::vector<SpritePair> bonusTileSprites;

    std::shared_ptr<engine::Sprite> GetTileFaceSprite(Container::ETileSuit suit, int value, bool standing) const;
};

class MahjongTile : public engine::Component {
public:
    ENGINE_TYPE_NAME(MahjongTile)

    // Scene data.
    engine::Ref<Common::TweenAnim::PunchSwitchController> tileSwitcher;
    engine::Ref<engine::SpriteRenderer> layFaceUpTileRenderer;
    engine::Ref<engine::SpriteRenderer> standTileRenderer;
    Container::ETileSuit defaultSuit = Container::ETileSuit::Circle;
    int defaultSuitValue = 1;
    // Run time.
    Container::ETileSuit suit = Container::ETileSuit::Circle;
    int suitValue = 1;
    Container::ETileState tileState = Container::ETileState::LayingFaceDown;
    engine::Ref<TileFaceSprites> tileFaceSprites;

    void Start() override;
    void SetTileFaceSprites(TileFaceSprites* sprites) { tileFaceSprites = sprites; }
    void SetTileValues(Container::ETileSuit newSuit, int value);
    Container::TileValues GetTileValues() const { return {suit, suitValue}; }
    void FlipTile();
};

}  // namespace Codes::Levels::L093::Gameplay
