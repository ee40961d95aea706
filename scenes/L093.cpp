// "L093": Adam at the mahjong table with Peter and Jessi. The wall deals a tile to each player in
// turn; the other two reach for theirs, think and lay it on the discard row; Adam's hand draws his
// by itself, and within his turn's three seconds the player points it at the tile to give up. The
// tile he keeps shows in his thinking bubble while the others play.
//
// The flow's graph (no code of the level moves it): "Introduction" to "Interaction" after 2 s
// (the first deal); "Interaction" to "End" once the wall's play is over (every tile dealt and the
// deal after the last discard run); "End" to "Exit" after 3 s.
//
// Layout: see scenes/L093/L093Scene.h.
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Bubbles/Base/ThinkingBubble.h"
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/Common/TweenAnim/PunchSwitchController.h"
#include "Codes/Levels/L093/AdamMahjongMainActorController.h"
#include "Codes/Levels/L093/Container/ViewController/DominoHandController.h"
#include "Codes/Levels/L093/Container/ViewController/MahjongTableControllers.h"
#include "Codes/Levels/L093/Interaction/DominoInteractables.h"
#include "Codes/Levels/L093/Gameplay/MahjongTile.h"
#include "Codes/Levels/L093/L093LevelFlow.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "MorvLib/FStateMachine/LevelState.h"
#include "engine/graph/Tasks.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "scenes/L093/L093Scene.h"
#include "scenes/Templates/LevelScene.h"

namespace {

using namespace Codes::Levels::L093;
using namespace Codes::Levels::L093::Container;
using namespace Codes::Levels::L093::Container::ViewController;
using namespace Codes::Levels::L093::Gameplay;
using namespace Scenes::L093;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using namespace Codes::Levels::L093::Interaction;
using Codes::Levels::Common::TweenAnim::PunchSwitchController;

// Scenery behind play (room wall, table, box, place marks) goes on this sorting layer; tiles,
// hands and bubble go on the middle one, so they cover the scenery whatever their order numbers
// are.
constexpr const char* kBack = Layer::SortingLayerName::Background;
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;
// The nominal tile outline. Face-down backs and face pictures use it as is, while rims, sides and
// place marks add small margins to the same two constants, so a change here has to be made to
// those constants instead.
constexpr engine::Vector2 kTileSize{kTileWidth, kTileHeight};
// What hangs under the level camera (the page, its margin, the titles, the domino picture) is on
// this layer, which the domino table's camera leaves out.
constexpr int kCameraRigLayer = Layer::LayerId::SpecialCameraRigLayer;

// Takes the order before the color, the other way round from the template it forwards to. The
// default layer is the middle one, so anything meant to lie behind the tiles has to pass kBack
// explicitly.
engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                             const Color& color, const char* layer = kMiddle) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, layer);
}

// A text on the table, on a sorting layer over the table's felt (the labels' own, "Default", lies
// under every layer the room is drawn on).
engine::WorldText& TableLabel(const std::string& name, engine::Transform* parent, const Vector3& at, const std::string& text, float size,
                              const Vector2& box, int order, const Color& color, const char* layer = kMiddle) {
    // The text is made by the common label helper first and only then moved to the wanted sorting
    // layer; the order given here counts among the things already on that layer.
    auto& label = Label(name, parent, at, text, size, box, order, color);
    label.SetSortingLayerName(layer);
    return label;
}

// A punch switch over the given groups (the first one shown).
PunchSwitchController& Switcher(engine::GameObject& go, const std::vector<engine::Transform*>& groups) {
    auto& s = go.AddComponent<PunchSwitchController>();
    // The groups go in in the caller's order and are told apart by position alone, so rearranging
    // a caller's list changes which look comes first and what each index stands for.
    for (auto* g : groups) s.groups.emplace_back(g);
    return s;
}

// ---------------------------------------------------------------- tiles

const char* SuitName(ETileSuit suit) {
    // These words are part of the picture names in the face table, on the built tiles and in the
    // revealed hand, so changing one here renames the pictures in all three places. There is no
    // default case, which lets a compiler warn about a suit that was added but not handled.
    switch (suit) {
        case ETileSuit::Circle: return "circle";
        case ETileSuit::Bamboo: return "bamboo";
        case ETileSuit::Character: return "character";
        case ETileSuit::Wind: return "wind";
        case ETileSuit::Dragon: return "dragon";
        case ETileSuit::Bonus: return "bonus";
    }
    // Reached only by a value outside the listed suits; the picture name then holds "unknown"
    // rather than the function ending without a result.
    return "unknown";
}

// The face table: 9 + 9 + 9 numbered faces, 4 winds, 3 dragons and 8 bonus tiles, each a picture
// named after its tile.
TileFaceSprites& FaceTable() {
    // The table stands at the top of the scene, outside the room, and is shared by reference: the
    // wall and the thinking bubble both keep a pointer to it, so it has to live as long as they
    // do.
    auto& go = Place("TileFaceSprites", nullptr, {0, 0, 0});
    auto& faces = go.AddComponent<TileFaceSprites>();
    auto fill = [](std::vector<TileFaceSprites::SpritePair>& list, ETileSuit suit, int count) {
        // Values count from 1 but the list counts from 0, so value v ends up at index v - 1:
        // circle 3 is the third entry, index 2, with the picture "l093_tile_circle_3".
        for (int v = 1; v <= count; ++v) {
            const std::string base = std::string("l093_tile_") + SuitName(suit) + "_" + std::to_string(v);
            // One picture for both poses, so a tile shows the same face standing and lying.
            auto picture = Picture(base, kTileSize);
            list.push_back({picture, picture});
        }
    };
    // Each count has to match the number of values its suit can take, since a list holds exactly
    // that many entries. Together the six calls give 27 + 4 + 3 + 8 = 42 pairs.
    fill(faces.circleTileSprites, ETileSuit::Circle, 9);
    fill(faces.bambooTileSprites, ETileSuit::Bamboo, 9);
    fill(faces.characterTileSprites, ETileSuit::Character, 9);
    fill(faces.windTileSprites, ETileSuit::Wind, 4);
    fill(faces.dragonTileSprites, ETileSuit::Dragon, 3);
    fill(faces.bonusTileSprites, ETileSuit::Bonus, 8);
    return faces;
}

// A tile on `root`: its three poses (face down, face up, standing) and its two face renderers.
MahjongTile& BuildTile(engine::GameObject& root, ETileSuit suit, int value, int order) {
    // All three poses are built at once as children of the root, and the switcher picks between
    // them. A tile uses two order numbers, `order` for the body and `order + 1` for the face, so
    // neighbours in depth need to be at least two apart.
    auto* r = &root.transform();
    const std::string face = std::string("l093_tile_") + SuitName(suit) + "_" + std::to_string(value);
    auto& down = Place("FaceDown", r, {0, 0, 0});
    // The face-down pose has a back and no face renderer, so nothing of the tile's suit or value
    // is drawn while it lies this way.
    Prop("l093_tile_back_green", &down.transform(), {0, 0, 0}, kTileSize, order, Color(0.2f, 0.55f, 0.35f, 1));
    auto& up = Place("FaceUp", r, {0, 0, 0});
    // The rim is 0.08 larger than the tile in both directions, which leaves 0.04 showing on each
    // side of a full-size face; the face itself is drawn at 80 percent, so the ivory border is
    // wider still.
    Prop("l093_tile_rim_ivory", &up.transform(), {0, 0, 0}, {kTileWidth + 0.08f, kTileHeight + 0.08f}, order, Color(0.93f, 0.9f, 0.8f, 1));
    auto& upFace = AddProp(face, &up.transform(), {0, 0, 0}, {kTileWidth * 0.8f, kTileHeight * 0.8f}, order + 1);
    // The face has to be on the same sorting layer as the rim, or `order + 1` would not be what
    // puts it on top.
    upFace.SetSortingLayerName(kMiddle);
    auto& stand = Place("Standing", r, {0, 0, 0});
    // The body is 0.3 taller but 0.15 lower, so its top stays level with the tile's top edge
    // (-0.15 + 0.15 = 0 shift) and all the extra height, 0.3, shows below as the tile's thickness.
    Prop("l093_tile_side_ivory", &stand.transform(), {0, -0.15f, 0}, {kTileWidth + 0.1f, kTileHeight + 0.3f}, order,
         Color(0.96f, 0.94f, 0.86f, 1));
    auto& standFace = AddProp(face, &stand.transform(), {0, 0.05f, 0}, {kTileWidth * 0.8f, kTileHeight * 0.8f}, order + 1);
    standFace.SetSortingLayerName(kMiddle);
    auto& tile = root.AddComponent<MahjongTile>();
    // Same order as the poses above: face down, face up, standing. The first is the one shown at
    // the start, which agrees with the LayingFaceDown state set below.
    tile.tileSwitcher = &Switcher(root, {&down.transform(), &up.transform(), &stand.transform()});
    // The tile keeps both face renderers because the two visible poses have separate pictures; a
    // change of face has to reach both of them to look the same after a change of pose.
    tile.layFaceUpTileRenderer = &upFace;
    tile.standTileRenderer = &standFace;
    tile.defaultSuit = suit;
    tile.defaultSuitValue = value;
    tile.tileState = ETileState::LayingFaceDown;
    return tile;
}

// Every copy starts as a face-down circle 1 at order 20, so any other face has to be set on the
// copy after it is made. The builder captures nothing and can therefore run long after this
// function has returned.
std::shared_ptr<engine::Prefab> TileTemplate() {
    return std::make_shared<engine::Prefab>("MahjongTile", [](engine::GameObject& root) { BuildTile(root, ETileSuit::Circle, 1, 20); });
}

// ---------------------------------------------------------------- the table

void BuildTable(engine::Transform* room) {
    // From back to front: wall -60, felt -50, table edge -49. The felt spans y -8.0 to 5.6 (middle
    // -1.2, height 13.6), and the edge covers its lowest 0.8, from -8.0 to -7.2.
    Prop("l093_wall_cream", room, {0, 0, 0}, {40.0f, 24.0f}, -60, Color(0.93f, 0.88f, 0.76f, 1), kBack);
    // The felt leaves the top of the view to the wall behind the table (the title's band), and
    // its sides short of the frame's, so the page number in the bottom right corner reads on the
    // cream wall; Peter's and Jessi's sleeves reach over the table's sides.
    Prop("l093_table_felt_green", room, {0, -1.2f, 0}, {kTableWidth, 13.6f}, -50, Color(0.18f, 0.42f, 0.3f, 1), kBack);
    Prop("l093_table_edge_dark", room, {0, -7.6f, 0}, {kTableWidth, 0.8f}, -49, Color(0.3f, 0.2f, 0.14f, 1), kBack);
}

// Makes only the places, the tile template and the pool of faces; no tile object is created here.
// The controller is given everything by pointer or shared pointer, so the face table has to be
// built before this call.
MahjongWallController& BuildWall(engine::Transform* room, TileFaceSprites& faces) {
    auto& wallObject = Place("MahjongWall", room, {0, kWallY, 0});
    auto& wall = wallObject.AddComponent<MahjongWallController>();
    // Centres the row on the wall object: n slots have n - 1 gaps, so the first lies half of that
    // width to the left. With 5 slots 1.0 apart, for instance, x would run from -2 to 2.
    const float left = -(kWallTiles - 1) * kWallSpacing / 2;
    for (int i = 0; i < kWallTiles; ++i) {
        auto& slot = Place("WallSlot" + std::to_string(i), &wallObject.transform(), {left + i * kWallSpacing, 0, 0});
        // Slots are added from left to right, so index 0 is the leftmost one.
        wall.tileSlots.emplace_back(&slot.transform());
    }
    wall.mahjongTilePrefab = TileTemplate();
    wall.tileFaceSprites = &faces;
    // More copies than slots: the circles 1 to 9 and the three dragons, four of each.
    for (int v = 1; v <= 9; ++v) wall.tilePool.push_back({.suit = ETileSuit::Circle, .suitValue = v, .count = 4});
    // The enum counts from 0 and the tile values from 1, so both are given: d = 2 makes value 3
    // with the third dragon, matching picture "dragon_3". With the circles the pool holds 9 * 4 +
    // 3 * 4 = 48 copies, and the wall must not have more slots than that.
    for (int d = 0; d < 3; ++d)
        wall.tilePool.push_back({.suit = ETileSuit::Dragon, .suitValue = d + 1, .dragon = static_cast<ETileDragon>(d), .count = 4});
    // The first deal goes to Adam, so the play opens with the player's own turn.
    wall.initialNextPlayer = EPlayer::Adam;
    return wall;
}

// The row has one place for each slot of the wall, so every tile dealt can be laid down without
// the row running out. Keep the two counts tied to the same constant.
MahjongDiscardController& BuildDiscards(engine::Transform* room) {
    auto& rowObject = Place("DiscardRow", room, {0, kDiscardY, 0});
    auto& row = rowObject.AddComponent<MahjongDiscardController>();
    // The same centring as the wall's, but with the discard row's own spacing, so a discard place
    // need not lie straight below the wall slot of the same index.
    const float left = -(kWallTiles - 1) * kDiscardSpacing / 2;
    for (int i = 0; i < kWallTiles; ++i) {
        auto& slot = Place("DiscardSlot" + std::to_string(i), &rowObject.transform(), {left + i * kDiscardSpacing, 0, 0});
        // The mark is a child of its slot and lies on the background layer, above the felt (-50
        // against -40) but under any tile laid on the place.
        Prop("l093_discard_place_mark", &slot.transform(), {0, 0, 0}, {kTileWidth + 0.1f, kTileHeight + 0.1f}, -40,
             Color(0.15f, 0.36f, 0.26f, 1), kBack);
        row.discardSlots.emplace_back(&slot.transform());
    }
    return row;
}

// Peter's or Jessi's hand: an open and a holding look, resting at `rest`.
MahjongPlayerController& BuildPlayer(engine::Transform* room, const std::string& name, EPlayer player, const Vector3& rest,
                                     const Color& sleeve) {
    // The side object stands at the room's origin, so `rest` means the same point for the hand,
    // its resting target and the name label. Hand and target are siblings: the hand can move away
    // without taking the target with it.
    auto& sideObject = Place(name + "Side", room, {0, 0, 0});
    auto& restObject = Place(name + "HandRest", &sideObject.transform(), rest);
    auto& hand = Place(name + "Hand", &sideObject.transform(), rest);
    auto* h = &hand.transform();
    // Points outward from the table's middle: -1 for a hand resting left of x 0, otherwise 1. On
    // the left the sleeve's middle is at -1.5 from the hand, away from the table, and the name
    // moves 1.0 the other way, inward.
    const float side = rest.x < 0 ? -1.0f : 1.0f;
    // The sleeve covers 0.4 to 2.6 outward from the hand's middle, so it reaches under the open
    // hand (half width 0.65) and leaves no gap at the wrist. It is drawn one order below the hand.
    Prop("l093_" + name + "_sleeve", h, {side * 1.5f, 0, 0}, {2.2f, 1.1f}, 40, sleeve);
    auto& open = Place("Open", h, {0, 0, 0});
    Prop("l093_" + name + "_hand_open_skin", &open.transform(), {0, 0, 0}, {1.3f, 1.1f}, 41, Color(0.93f, 0.76f, 0.62f, 1));
    auto& holding = Place("Holding", h, {0, 0, 0});
    Prop("l093_" + name + "_hand_holding_skin", &holding.transform(), {0, 0.2f, 0}, {1.1f, 0.9f}, 41, Color(0.9f, 0.72f, 0.58f, 1));
    // A child of the hand, so whatever is put into it travels along as the hand moves.
    auto& carrier = Place("TileContainer", h, {0, -0.3f, 0});
    // The name over the hand, a little in from the table's side.
    TableLabel(name + "Name", &sideObject.transform(), {rest.x - side * 1.0f, rest.y + 1.3f, 0}, name, 6.0f, {4.0f, 0.8f}, 45,
               Color(1, 1, 1, 1));
    auto& controller = sideObject.AddComponent<MahjongPlayerController>();
    // The controller sits on the side object, which stays put, and moves the hand through this
    // pointer; the look switcher is on the hand itself.
    controller.handTransform = h;
    controller.restingHandTarget = &restObject.transform();
    controller.tileContainer = &carrier.transform();
    controller.handSwitcher = &Switcher(hand, {&open.transform(), &holding.transform()});
    controller.player = player;
    controller.thinkingTimes = {2.0f, 3.0f};
    return controller;
}

// A hand the player steers: on the Player layer, a gravity-free body, a trigger circle at its tip,
// a smooth mover and its own game input.
struct SteeredHand {
    // These refer to components owned by the hand object, so the struct is only good while that
    // object exists. Copying it copies the references, not the components.
    engine::CircleCollider2D& tip;
    Codes::Levels::Common::Characters::Mover::SmoothMoverController& mover;
    Codes::Modules::InputSystem::GameInput& input;
};
// Shared by Adam's mahjong hand and the domino hand, which differ here only in speed (400 and
// 300). The body is added before the mover because the mover is given a pointer to it.
SteeredHand SteerHand(engine::GameObject& hand, float moveSpeed) {
    hand.SetLayer(Layer::LayerId::Player);
    auto& body = Scenes::Templates::FloatingBody(hand);
    body.SetMass(1);
    auto& tip = hand.AddComponent<engine::CircleCollider2D>();
    tip.SetRadius(0.3f);
    // As a trigger the circle reports what it overlaps without pushing it, so the hand can pass
    // over tiles and dominoes. It has no offset, so the hand object's origin is the fingertip and
    // the pictures are placed around that point.
    tip.SetIsTrigger(true);
    auto& mover = hand.AddComponent<Codes::Levels::Common::Characters::Mover::SmoothMoverController>();
    mover.rb2d = &body;
    mover.moveSpeed = moveSpeed;
    auto& input = hand.AddComponent<Codes::Modules::InputSystem::GameInput>();
    // The callers unpack this by position, so the order of the members in the struct has to stay
    // tip, mover, input.
    return {tip, mover, input};
}

// Adam's hand and his two tile places; the hand and the places share one parent.
AdamMahjongMainActorController& BuildAdam(engine::Transform* room, MahjongTile*& initialTile) {
    // Everything below is placed relative to this side object, so moving it shifts the hand, both
    // tile places, the domino zone and the targets together.
    auto& side = Place("AdamSide", room, kAdamSide);
    auto* s = &side.transform();
    auto& left = Place("LeftSlot", s, kLeftSlot);
    auto& right = Place("RightSlot", s, kRightSlot);
    auto& initial = Place("InitialTile", s, {-3.0f, 0, 0});
    // Dragon 3 is also the tile the thinking bubble is built with, so the two agree before the
    // first deal; change them together. Order 30 puts it over the wall's tiles (20 and 21) and
    // under Adam's hand (50 to 52).
    initialTile = &BuildTile(initial, ETileSuit::Dragon, 3, 30);

    auto& hand = Place("AdamHand", s, kHandStart);
    auto [tip, mover, input] = SteerHand(hand, 400.0f);
    auto& interactor = hand.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    interactor.detectionMethod = Codes::Modules::InteractableSystem::Actors::InteractableActor::EDetectionMethod::ByTrigger;
    // The same fingertip circle serves for finding tiles and, as switchGameTrigger below, for
    // reaching the domino zone, so its radius affects both.
    interactor.actorCollider = &tip;
    auto* h = &hand.transform();
    Prop("l093_adam_sleeve_blue", h, {0, -1.4f, 0}, {1.2f, 2.0f}, 50, Color(0.25f, 0.35f, 0.6f, 1));
    auto& open = Place("Default", h, {0, 0, 0});
    Prop("l093_adam_hand_open_skin", &open.transform(), {0, -0.3f, 0}, {1.2f, 1.0f}, 51, Color(0.95f, 0.8f, 0.66f, 1));
    auto& grab = Place("Grabbing", h, {0, 0, 0});
    Prop("l093_adam_hand_grab_skin", &grab.transform(), {0, -0.2f, 0}, {1.0f, 0.9f}, 51, Color(0.93f, 0.77f, 0.63f, 1));
    auto& point = Place("Pointing", h, {0, 0, 0});
    Prop("l093_adam_hand_point_skin", &point.transform(), {0, -0.5f, 0}, {0.9f, 0.8f}, 51, Color(0.95f, 0.8f, 0.66f, 1));
    // The finger reaches from y -0.25 to 0.45 and the palm's top is at -0.1, so they overlap by
    // 0.15 and look like one hand; the fingertip ends a little above the detecting circle's
    // middle.
    Prop("l093_adam_finger_point_skin", &point.transform(), {0, 0.1f, 0}, {0.25f, 0.7f}, 52, Color(0.95f, 0.8f, 0.66f, 1));
    auto& carrier = Place("HandTileContainer", h, {0, 0.2f, 0});
    // The same point the hand starts from, so a return from the dominoes ends where the level
    // began.
    auto& returnPoint = Place("ReturnFromDominoTarget", s, kHandStart);
    // Beside the table's right edge, short of the way to the dominoes.
    auto& dominoTarget = Place("BringToDominoTarget", s, {11.5f, 1.0f, 0});
    auto& zone = Area("ToDominoGameZone", s, kToDominoZone, {2.4f, 1.8f});
    zone.gameObject().SetLayer(Layer::LayerId::Player);
    zone.gameObject().AddComponent<ToDominoGameTriggerLocator>();
    // On the background layer at -45: over the felt, under the discard marks and under every hand
    // and tile of the middle layer. The label at -44 follows the box's layer for the same reason.
    Prop("l093_domino_box_ivory", &zone.transform(), {0, 0, 0}, {2.2f, 1.6f}, -45, Color(0.85f, 0.8f, 0.62f, 1), kBack);
    TableLabel("DominoBoxLabel", &zone.transform(), {0, 0, 0}, "Dominoes", 3.8f, {2.2f, 0.6f}, -44, Color(0.25f, 0.18f, 0.1f, 1), kBack);

    auto& actor = hand.AddComponent<AdamMahjongMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    actor.smoothMover = &mover;
    actor.switchGameTrigger = &tip;
    // Order of the looks: open, grabbing, pointing; the open hand is shown first.
    actor.handSwitcher = &Switcher(hand, {&open.transform(), &grab.transform(), &point.transform()});
    actor.handTileContainer = &carrier.transform();
    actor.leftSlot = &left.transform();
    actor.rightSlot = &right.transform();
    actor.bringToDominoTarget = &dominoTarget.transform();
    actor.returnFromDominoTarget = &returnPoint.transform();
    // The hand is given the tile that already lies on the table, so the tile has to be built
    // before this point.
    actor.initialTile = initialTile;
    actor.tweenSpeed = 5.0f;
    actor.afterDiscardMoveVec = {0, -1.0f, 0};
    // Local to AdamSide: the whole table but its very edges.
    actor.screenXRange = {-12.7f, 12.7f};
    // Also measured from the side object: the hand may go 1.5 below its origin and 12 above it,
    // which leaves the way up to the zones open while holding it back at the bottom.
    actor.screenYRange = {-1.5f, 12.0f};
    return actor;
}

// The dark ring is 1.5 across and the yellow circle 1.3, so a border of 0.1 stays visible around
// the circle however far it is filled.
void BuildTurnTimer(engine::Transform* room) {
    auto& timerObject = Place("AdamTurnTimer", room, kTurnTimer);
    Prop("l093_timer_ring_dark", &timerObject.transform(), {0, 0, 0}, {1.5f, 1.5f}, 44, Color(0.1f, 0.2f, 0.15f, 1));
    auto& circle = AddProp("l093_timer_circle_yellow", &timerObject.transform(), {0, 0, 0}, {1.3f, 1.3f}, 45);
    circle.SetSortingLayerName(kMiddle);
    // The circle gets a material of its own, so changing its fill touches no other sprite. The
    // fill starts at 0.
    auto material = std::make_shared<engine::Material>();
    material->name = "l093_timer_fill";
    material->SetFloat("_Fill", 0.0f);
    circle.SetMaterial(material);
    auto& timer = timerObject.AddComponent<MahjongAdamTurnTimerController>();
    timer.timerCircle = &circle;
    // Seconds, the length of Adam's turn. It has to stay in step with the time the player really
    // has, or the circle would fill too early or too late.
    timer.timerDuration = 3.0f;
}

void BuildBubble(engine::Transform* room, TileFaceSprites& faces) {
    auto& bubbleObject = Place("AdamThinkingBubble", room, kBubble);
    auto* b = &bubbleObject.transform();
    // Each disc is a holder with the picture inside it. The bubble is given the holder, whose
    // scale is 1, so it can be scaled from 0 to 1 without knowing the picture's own size.
    auto disc = [](const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& c,
                   int order) -> engine::Transform& {
        auto& holder = Place(name, parent, at);
        Prop(name, &holder.transform(), {0, 0, 0}, size, order, c);
        return holder.transform();
    };
    const Color ink(0.1f, 0.1f, 0.12f, 1);
    auto& bubble = bubbleObject.AddComponent<Codes::Levels::Common::Bubbles::Base::ThinkingBubble>();
    // Every outline is a slightly larger dark disc one order below its white one: 0.42 against 0.3
    // leaves a ring 0.06 wide, and 0.62 against 0.46 one of 0.08.
    bubble.subBubbleOutline0 = &disc("l093_thought_small_outline", b, {-3.2f, -1.0f, 0}, {0.42f, 0.42f}, ink, 60);
    bubble.subBubble0 = &disc("l093_thought_small_white", b, {-3.2f, -1.0f, 0}, {0.3f, 0.3f}, Color::white(), 61);
    bubble.subBubbleOutline1 = &disc("l093_thought_mid_outline", b, {-2.5f, -0.4f, 0}, {0.62f, 0.62f}, ink, 60);
    bubble.subBubble1 = &disc("l093_thought_mid_white", b, {-2.5f, -0.4f, 0}, {0.46f, 0.46f}, Color::white(), 61);
    auto& main = Place("MainBubble", b, {0, 0.8f, 0});
    // The main outline hangs under the main bubble, unlike the small ones, which are siblings of
    // their white discs. Scaling the main bubble therefore scales its outline, its white and the
    // tile in it at once.
    bubble.mainBubbleOutline = &disc("l093_thought_main_outline", &main.transform(), {0, 0, 0}, {3.0f, 2.4f}, ink, 62);
    bubble.mainBubble = &main.transform();
    Prop("l093_thought_main_white", &main.transform(), {0, 0, 0}, {2.9f, 2.3f}, 63, Color::white());
    auto& tileObject = Place("BubbleWaitingTile", &main.transform(), {0, 0, 0});
    // Orders 64 and 65 lie just over the white at 63 and under the turn labels at 66.
    auto& tile = BuildTile(tileObject, ETileSuit::Dragon, 3, 64);
    bubble.outlineWidth = 0.1f;

    auto& peter = Place("PeterTurnIndicator", b, {2.6f, 2.4f, 0});
    TableLabel("PeterTurnLabel", &peter.transform(), {0, 0, 0}, "Peter", 5.5f, {2.4f, 0.7f}, 66, Color(1, 0.95f, 0.6f, 1));
    peter.transform().SetLocalScale({0, 0, 0});
    auto& jessi = Place("JessiTurnIndicator", b, {2.6f, 1.6f, 0});
    TableLabel("JessiTurnLabel", &jessi.transform(), {0, 0, 0}, "Jessi", 5.5f, {2.4f, 0.7f}, 66, Color(1, 0.8f, 0.9f, 1));

    auto& controller = bubbleObject.AddComponent<MahjongAdamThinkingBubbleController>();
    controller.thinkingBubble = &bubble;
    controller.bubbleWaitingTile = &tile;
    // The bubble's tile takes its face from the same table as the wall's tiles, so a kept tile
    // looks the same in the bubble as on the table.
    controller.tileFaceSprites = &faces;
    controller.peterTurnIndicator = &peter.transform();
    controller.jessiTurnIndicator = &jessi.transform();
    controller.popTime = 0.3f;
}

void BuildRevealedHand(engine::Transform* room) {
    auto& handObject = Place("AdamRevealedHand", room, {0, 0, 0});
    // The row object marks the first tile's place; the others follow to the right, at i times the
    // spacing, so the row is not centred on it.
    auto& row = Place("RevealedTiles", &handObject.transform(), kRevealedRow);
    auto& controller = handObject.AddComponent<MahjongAdamRevealedHandController>();
    controller.tileContainer = &row.transform();
    // Suits and values are read in pairs by index: circles 2, 3 and 4, then dragon 1. The loop's
    // count of 4 has to change together with both lists.
    const ETileSuit suits[] = {ETileSuit::Circle, ETileSuit::Circle, ETileSuit::Circle, ETileSuit::Dragon};
    const int values[] = {2, 3, 4, 1};
    for (int i = 0; i < 4; ++i) {
        auto& t = Place("RevealedTile" + std::to_string(i), &row.transform(), {i * kRevealedSpacing, 0, 0});
        const std::string base = std::string("l093_tile_") + SuitName(suits[i]) + "_" + std::to_string(values[i]);
        // These are plain pictures with the rim and face of a face-up tile but no tile component,
        // so nothing can take, turn or discard them. Orders 24 and 25 keep them between the wall's
        // tiles and Adam's starting tile.
        Prop("l093_tile_rim_ivory", &t.transform(), {0, 0, 0}, {kTileWidth + 0.08f, kTileHeight + 0.08f}, 24, Color(0.93f, 0.9f, 0.8f, 1));
        auto& face = AddProp(base, &t.transform(), {0, 0, 0}, {kTileWidth * 0.8f, kTileHeight * 0.8f}, 25);
        face.SetSortingLayerName(kMiddle);
        controller.revealedTiles.emplace_back(&t.transform());
    }
    // The controller gets the spacing the tiles were just placed with, so any layout it works out
    // agrees with the one built here.
    controller.tileSpacing = kRevealedSpacing;
}

// ---------------------------------------------------------------- the dominoes

// A domino: a dynamic body (off until it lies free on the table), its pile look and its standing
// look.
void BuildDomino(engine::GameObject& root, bool standing) {
    root.SetLayer(Layer::LayerId::Interactables);
    auto* r = &root.transform();
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetMass(0.3f);
    auto& box = root.AddComponent<engine::BoxCollider2D>();
    // The box has the upright domino's size in both looks; only the picture changes when the
    // switcher shows the other one.
    box.SetSize(kDominoSize);
    auto& lying = Place("InPile", r, {0, 0, 0});
    // The lying look swaps width and height instead of turning the object, and hangs 0.5 below the
    // origin. The pile's slots are raised by the same 0.5, which brings the picture back to the
    // pile's height.
    Prop("l093_domino_lying_ivory", &lying.transform(), {0, -0.5f, 0}, {kDominoSize.y, kDominoSize.x}, 10, Color(0.95f, 0.93f, 0.85f, 1));
    auto& upright = Place("Standing", r, {0, 0, 0});
    Prop("l093_domino_standing_ivory", &upright.transform(), {0, 0, 0}, kDominoSize, 10, Color(0.97f, 0.95f, 0.88f, 1));
    Prop("l093_domino_pips_black", &upright.transform(), {0, 0.3f, 0}, {0.12f, 0.12f}, 11, Color(0.1f, 0.1f, 0.1f, 1));
    auto& tile = root.AddComponent<DominoTileInteractable>();
    tile.tileRigidbody = &body;
    // Pile look first, standing look second. The starting look is the pile one, and
    // initiallyStanding tells the tile whether it begins upright.
    tile.tileSwitcher = &Switcher(root, {&lying.transform(), &upright.transform()});
    tile.initiallyStanding = standing;
}

// Each call makes a separate template from the same builder; the pile and the domino hand have one
// each, so their dominoes are alike. Copies begin in the pile look, not standing.
std::shared_ptr<engine::Prefab> DominoTemplate() {
    return std::make_shared<engine::Prefab>("Domino", [](engine::GameObject& root) { BuildDomino(root, false); });
}

// The domino table's wall, its wood and the floor the dominoes fall on.
void BuildDominoTableTop(engine::Transform* t) {
    Prop("l093_domino_wall_cream", t, {0, 2.0f, 0}, {22.0f, 12.0f}, -60, Color(0.9f, 0.86f, 0.74f, 1), kBack);
    // The wood is 3.0 high with its middle 1.5 below the floor height, and the floor's box is 1.0
    // high with its middle 0.5 below. Both tops land exactly on kDominoFloorY, so dominoes rest on
    // the visible edge of the wood.
    Prop("l093_domino_table_wood", t, {0, kDominoFloorY - 1.5f, 0}, {22.0f, 3.0f}, -50, Color(0.5f, 0.34f, 0.22f, 1), kBack);
    auto& floor = Place("DominoFloor", t, {0, kDominoFloorY - 0.5f, 0});
    auto& floorBody = floor.AddComponent<engine::Rigidbody2D>();
    // Static, so the weight and the falls of the dominoes cannot move the table.
    floorBody.SetBodyType(engine::RigidbodyType2D::Static);
    floor.AddComponent<engine::BoxCollider2D>().SetSize({22.0f, 1.0f});
}

void BuildDominoPile(engine::Transform* t) {
    // The pile: its slots toward the right, the last one where the hand takes from.
    auto& pileObject = Place("DominoPile", t, {0, 0, 0});
    pileObject.SetLayer(Layer::LayerId::Interactables);
    auto& pileBox = pileObject.AddComponent<engine::BoxCollider2D>();
    // The pile object stands at the table's origin, so the offset moves the box to the middle of
    // the slots. With 4 slots 1.0 apart from x 2, say, the middle is 3.5 and the width 4.6,
    // reaching 0.8 past the middle of each end slot.
    pileBox.SetOffset({kPileLeft + (kPileSlots - 1) * kPileSpacing / 2, kPileY});
    pileBox.SetSize({kPileSlots * kPileSpacing + 0.6f, 1.2f});
    // A trigger, so the hand can reach in and dominoes are not stopped by an invisible block
    // around the pile.
    pileBox.SetIsTrigger(true);
    Prop("l093_domino_pile_tray_brown", t, {kPileLeft + (kPileSlots - 1) * kPileSpacing / 2, kPileY - 0.4f, 0},
         {kPileSlots * kPileSpacing + 0.6f, 0.3f}, 5, Color(0.4f, 0.26f, 0.16f, 1));
    auto& pile = pileObject.AddComponent<DominoTilePileInteractable>();
    pile.dominoGameObject = DominoTemplate();
    // Dominoes made by the pile go under the table object, the same parent as the slots, so slot
    // positions and domino positions are in the same space.
    pile.dominoContainer = t;
    for (int i = 0; i < kPileSlots; ++i)
        pile.dominoPositions.emplace_back(&Place("PileSlot" + std::to_string(i), t, {kPileLeft + i * kPileSpacing, kPileY + 0.5f, 0}).transform());
}

// The first domino of the row.
void BuildInitialDomino(engine::Transform* t) {
    // Built apart from the other dominoes: it has the same mass and box but a single look and no
    // switcher, since it stands from the start and is not taken from the pile.
    auto& first = Place("InitialDomino", t, kFirstDomino);
    first.SetLayer(Layer::LayerId::Interactables);
    auto& firstBody = first.AddComponent<engine::Rigidbody2D>();
    firstBody.SetMass(0.3f);
    first.AddComponent<engine::BoxCollider2D>().SetSize(kDominoSize);
    Prop("l093_domino_first_red", &first.transform(), {0, 0, 0}, kDominoSize, 10, Color(0.8f, 0.25f, 0.2f, 1));
    // 0.6 above the domino's middle. A sideways push applied that high turns the domino as well as
    // moving it, so it tips over toward +x; at the middle it would mostly slide.
    auto& forcePoint = Place("ForcePoint", &first.transform(), {0, 0.6f, 0});
    auto& initial = first.AddComponent<InitialDominoTileInteractable>();
    initial.tileRigidbody = &firstBody;
    initial.forcePoint = &forcePoint.transform();
    // A push that topples the light domino (0.3) onto the row; a stronger one sends it sliding
    // along the table and under the pile.
    initial.pushVector = {1.2f, 0, 0};
    initial.resetVelocityThreshold = 5.0f;
}

// The way back to the mahjong table: the left edge, above the row.
void BuildWayToMahjong(engine::Transform* t) {
    // Covers x -8.0 to -6.8 and y -0.5 to 3.5 from the table's middle. The empty hand may go as
    // far as -7.5 and so can enter it; with a domino in hand the limit is -4.5, which keeps it
    // out.
    auto& back = Area("ToMahjongGameZone", t, {-7.4f, 1.5f, 0}, {1.2f, 4.0f});
    back.gameObject().SetLayer(Layer::LayerId::Player);
    back.gameObject().AddComponent<ToMahjongGameTriggerLocator>();
    Prop("l093_mahjong_way_mark_green", &back.transform(), {0, 0, 0}, {1.0f, 3.8f}, -40, Color(0.18f, 0.42f, 0.3f, 1), kBack);
}

// The domino hand.
void BuildDominoHand(engine::Transform* t, engine::Transform& dropped) {
    // The hand hangs from a root at the world's origin: its ranges and the holding height are
    // world values (its lift to yValHoldingTile limits the world x by xRangeHoldingTile).
    auto& handRoot = Place("DominoHandRoot", nullptr, {0, 0, 0});
    // The table's position is added by hand here because the root is not under the table. The
    // ranges below do the same, so moving kDominoTable still moves everything together.
    auto& hand = Place("DominoHand", &handRoot.transform(), {kDominoTable.x + 2.0f, kDominoTable.y + 3.0f, 0});
    auto [tip, mover, input] = SteerHand(hand, 300.0f);
    auto& ray = Place("DominoHandRay", &hand.transform(), {0, 0, 0});
    auto& interactable = ray.AddComponent<Codes::Levels::Common::Interactbles::RaycastInteractable>();
    auto* h = &hand.transform();
    Prop("l093_domino_sleeve_blue", h, {0.4f, 1.3f, 0}, {1.0f, 2.0f}, 30, Color(0.25f, 0.35f, 0.6f, 1));
    auto& open = Place("Open", h, {0, 0, 0});
    Prop("l093_domino_hand_open_skin", &open.transform(), {0, 0.1f, 0}, {1.0f, 0.9f}, 31, Color(0.95f, 0.8f, 0.66f, 1));
    auto& holding = Place("Holding", h, {0, 0, 0});
    Prop("l093_domino_hand_holding_skin", &holding.transform(), {0, 0.2f, 0}, {0.9f, 0.8f}, 31, Color(0.93f, 0.77f, 0.63f, 1));
    // 0.8 below the fingertip, so a carried domino hangs under the hand and not over it.
    auto& carry = Place("DominoContainer", h, {0, -0.8f, 0});
    // Unlike the ranges, these two points are children of the table and so are given relative to
    // it. The start, at x 8.0, is outside the steering limit of 7.5, and the end, at 2.0, is well
    // inside it.
    auto& enterStart = Place("EnterTweenStart", t, {8.0f, -7.0f, 0});
    auto& enterEnd = Place("EnterTweenEnd", t, {2.0f, 1.0f, 0});
    auto& controller = hand.AddComponent<DominoHandController>();
    controller.dominoGameObject = DominoTemplate();
    controller.dominoArmGameInput = &input;
    controller.smoothMover = &mover;
    controller.interactable = &interactable;
    controller.switchGameTrigger = &tip;
    controller.dominoContainer = &carry.transform();
    // Under the table and not the hand, so a domino that is let go stays where it is when the hand
    // moves on.
    controller.worldTileContainer = &dropped;
    controller.enterTweenStart = &enterStart.transform();
    controller.enterTweenEnd = &enterEnd.transform();
    controller.handSwitcher = &Switcher(hand, {&open.transform(), &holding.transform()});
    controller.xRange = {kDominoTable.x - 7.5f, kDominoTable.x + 7.5f};
    // The lower limit keeps the fingertip 0.8 above the table top; the upper one is 4.0 above the
    // table's middle.
    controller.yRange = {kDominoTable.y + kDominoFloorY + 0.8f, kDominoTable.y + 4.0f};
    controller.xRangeHoldingTile = {kDominoTable.x - 4.5f, kDominoTable.x + 2.5f};
    // With the carrier 0.8 below the fingertip, this height holds a domino's origin 2.2 - 0.8 =
    // 1.4 above the table top, which gives it room to pass over standing dominoes of less than
    // that height.
    controller.yValHoldingTile = kDominoTable.y + kDominoFloorY + 2.2f;
    controller.tweenSpeed = 14.0f;
}

// The domino table's camera and its picture in the frame's right panel.
void BuildDominoView(Scenes::Templates::LevelCameraRig& rig, L093LevelFlow& flow) {
    // 30 pixels for each world unit in both directions, so the picture keeps the panel's
    // proportions: a panel of 10 by 18 units would give 300 by 540. Fractions are cut off by the
    // cast. The last number is the depth buffer's bits.
    auto picture = std::make_shared<engine::RenderTexture>(static_cast<int>(30.0f * kDominoPictureWidth),
                                                           static_cast<int>(30.0f * kDominoPictureHeight), 16);
    picture->name = "L093DominoTable";
    auto& cameraObject = Place("DominoCamera", nullptr, {kDominoTable.x, kDominoTable.y, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(kDominoCameraSize);
    camera.SetBackgroundColor(Color(0.9f, 0.86f, 0.74f, 1));
    // Takes over what the level camera sees, less the layer of the page and the panel. Without
    // this the table's picture could show the page, or itself, inside the picture.
    camera.SetCullingMask(rig.camera->cullingMask() & ~Layer::LayerMaskOf(kCameraRigLayer));
    // Cameras of lower depth draw first, so the table's picture is finished before a camera of
    // higher depth shows it on the panel.
    camera.SetDepth(-10);
    camera.SetTargetTexture(picture);
    // The panel hangs under the level camera and so keeps its place in the frame wherever that
    // camera goes. It is built at its end position, the same value the flow gets as cutscene1EndX.
    auto& panel = Place("DominoPanel", &rig.camera->transform(), {kDominoPictureEndX, 0, 10});
    auto& pictureObject = Scenes::Templates::CameraPicture("DominoPicture", "DominoPictureImage", &panel.transform(),
                                                           {kDominoPictureWidth, kDominoPictureHeight}, picture, 500,
                                                           Scenes::Templates::kPageSortingLayer);
    auto& view = panel.AddComponent<::ViewPanel>();
    view.size = {kDominoPictureWidth, kDominoPictureHeight};
    view.content.emplace_back(&pictureObject.transform());
    // The panel is tied to the camera that fills its picture, so one object holds both the view
    // and its source.
    view.camera = &camera;
    flow.cutsceneControl.cutscene1 = &panel.transform();
    flow.cutsceneControl.cutscene1SplitX = kDominoPictureSplitX;
    flow.cutsceneControl.cutscene1EndX = kDominoPictureEndX;
    // The level has just one extra view. The second is an empty object in the middle with split
    // and end at 0, so the flow has a transform to work with but nothing is drawn for it.
    auto& empty = Place("SecondView", &rig.camera->transform(), {0, 0, 10});
    flow.cutsceneControl.cutscene2 = &empty.transform();
    flow.cutsceneControl.cutscene2SplitX = 0.0f;
    flow.cutsceneControl.cutscene2EndX = 0.0f;
}

// The table is a separate object at kDominoTable, not part of the mahjong room, and the level sees
// it only as the picture from its own camera. The flow is handed the panel here, so it has to
// exist before this call.
void BuildDominoes(Scenes::Templates::LevelCameraRig& rig, L093LevelFlow& flow) {
    auto& table = Place("DominoTable", nullptr, kDominoTable);
    auto* t = &table.transform();
    BuildDominoTableTop(t);
    // Made before the hand, which is given this container as the place for dominoes it lets go.
    auto& dropped = Place("DroppedDominoes", t, {0, 0, 0});
    BuildDominoPile(t);
    BuildInitialDomino(t);
    BuildWayToMahjong(t);
    BuildDominoHand(t, dropped.transform());
    BuildDominoView(rig, flow);
}

// The graph's move out of "Interaction": once the wall's play is over.
void AddPlayOver(engine::GameObject& flowObject, Scenes::Templates::LevelStates& states, MahjongWallController& wall) {
    // The condition outlives this function and is asked again and again while the level runs, so
    // it keeps an engine reference that can turn null instead of a bare one to the wall.
    engine::Ref<MahjongWallController> wallRef(&wall);
    // The graph comes from the owner component on the flow object, which is dereferenced
    // unchecked; AddLevelGraph has to have run on that object first.
    auto& fsm = *flowObject.GetComponent<MorvLib::FStateMachine::FiniteStateMachineOwner>()->graph();
    fsm.Connect(*states.interaction, *states.end)->SetCondition(std::make_unique<engine::FunctionCondition>([wallRef](auto*, auto*) {
        auto* w = wallRef.get();
        // A wall that is gone counts as play not over, so the graph then stays in "Interaction"
        // rather than reading a destroyed object.
        return w && w->IsPlayOver();
    }));
}

}  // namespace

MOMENTS_LEVEL_SCENE("L093") {
    auto& flowObject = engine::GameObject::Create("L093LevelFlow");
    // Sets up the two timed moves and returns the states. The third move, out of "Interaction",
    // depends on the wall and is added near the end, once the wall exists.
    auto states = Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionTime, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L093LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});
    flow.splitTime = 1.0f;
    flow.dominoClipVal = 0.2f;

    // Half the view's height, so the level shows y from -9 to 9. The felt's top at 5.6 thus leaves
    // a band of 3.4 for the title.
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.2f, 0.16f, 0.12f, 1));
    rig.frame->tilt = 0.0f;
    Scenes::Templates::AddLevelPage(rig, flow);
    Scenes::Templates::ShootFromLevelCamera(flow, rig);

    auto& room = Place("MahjongRoom", nullptr, {0, 0, 0});
    auto* r = &room.transform();
    BuildTable(r);
    // Before the wall and the bubble, as both take a reference to it.
    auto& faces = FaceTable();
    auto& wall = BuildWall(r, faces);
    BuildDiscards(r);
    BuildPlayer(r, "Peter", EPlayer::Peter, kPeterRest, Color(0.6f, 0.25f, 0.25f, 1));
    BuildPlayer(r, "Jessi", EPlayer::Jessi, kJessiRest, Color(0.55f, 0.3f, 0.6f, 1));
    MahjongTile* initialTile = nullptr;
    BuildAdam(r, initialTile);
    BuildTurnTimer(r);
    BuildBubble(r, faces);
    BuildRevealedHand(r);
    BuildDominoes(rig, flow);
    AddPlayOver(flowObject, states, wall);
    // Last on purpose: by now the page, the titles, the domino panel and the empty second view all
    // hang under the camera, so they can be put on the layer together. Anything hung there later
    // would miss it and could show up in the domino camera's picture.
    Scenes::Templates::PutPageOnLayer(*rig.camera, kCameraRigLayer);
}
