/*
 * Builds the object trees of seven minigames and links them into the level's chain.
 * BuildLaterMiniGames is the way in: it calls one builder for each minigame, and each controller
 * learns what it plays, for how long, what follows and which background comes next. The builders
 * written out here take a root from MiniGameObject, double its scale, hang the pictures, labels
 * and triggers under it and store pointers to them in the controller, while the grocery, cheque
 * and stock builders get their place as a ChainPlace. The tipping terminal closes the chain, so
 * its controller also goes to AddChainEnd, which connects the flow graph's interaction state to
 * its end state.
 */
#include "scenes/L102/MiniGamesB.h"

#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Bubbles/Base/ThinkingBubble.h"
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L102/Gameplay/SlotsColumn.h"
#include "Codes/Levels/L102/Gameplay/SlotsTile.h"
#include "Codes/Levels/L102/MiniGames/SlotsMiniGameController.h"
#include "Codes/Levels/L102/MiniGames/ThermostatMiniGameController.h"
#include "Codes/Levels/L102/MiniGames/TippingMiniGameController.h"
#include "Codes/Levels/L102/MiniGames/TransportationMiniGameController.h"
#include "Codes/Levels/L102/Container/ViewController/CheckMiniGameController.h"
#include "Codes/Levels/L102/Container/ViewController/GroceryMiniGameController.h"
#include "Codes/Levels/L102/Container/ViewController/StockMarketMiniGameController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "Codes/Levels/L102/Container/PaycheckContainer.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "engine/graph/Tasks.h"

namespace Scenes::L102 {

namespace {

using namespace Codes::Levels::L102::MiniGames;
using Codes::Levels::L102::Gameplay::SlotsColumn;
using Codes::Levels::L102::Gameplay::SlotsTile;
using Codes::Levels::Common::Characters::Mover::SmoothMoverController;
using engine::Color;
using engine::Vector2;
using engine::Vector3;
using Scenes::Templates::AddProp;
using Scenes::Templates::Label;
using Scenes::Templates::Place;
using Scenes::Templates::PlainArea;

const Color kText(0.1f, 0.1f, 0.12f, 1);
// Seconds of play of the choice minigames and of the slot machine (room for a buy, a spin and a
// cash-out); the graph's "End" comes this long after the tipping terminal's countdown ran out.
constexpr float kChoiceSeconds = 6.0f;
constexpr float kSlotsSeconds = 9.0f;
// The terminal's countdown leaves room for a custom tip keyed in full.
constexpr float kTippingSeconds = 12.0f;
constexpr float kTippingToEnd = 3.0f;
// How far below the tip page the keypad page waits (in the tipping builder's units).
constexpr float kKeypadDrop = 9.0f;
const Color kScreen(0.82f, 0.9f, 0.84f, 1);

// A steered hand: a body with a smooth mover, the finger's pivot and, at its tip, the pointer
// whose collider carries the SelectorLocator.
struct Hand {
    // The three pointers only refer to parts of the scene; a Hand is a short-lived bundle that a
    // builder copies into its controller's fields.
    SmoothMoverController* mover = nullptr;
    // Turning this swings the finger and the pointer together, while the palm stays still because
    // it hangs on the hand's own object.
    engine::Transform* indexPivot = nullptr;
    // Moves with the pivot, so its position is the resting fingertip only while the pivot is
    // unturned.
    engine::Transform* pointer = nullptr;
};

// Builds the tree hand → index pivot → pointer and returns its handles. `at` is in the parent's
// units. The pivot sits 0.2 below the hand's origin and the pointer 0.8 above the pivot, so the
// fingertip rests at (0, 0.6) of the hand; tipping's press point relies on that resting place.
Hand MakeHand(const std::string& name, engine::Transform& parent, const Vector3& at) {
    Hand hand;
    auto& go = Place(name, &parent, at);
    auto& body = Scenes::Templates::FloatingBody(go, 0.0f);
    hand.mover = &go.AddComponent<SmoothMoverController>();
    // The mover steers this body, so the body has to exist before the mover is set up.
    hand.mover->rb2d = &body;
    hand.mover->moveSpeed = 150;
    // The palm and finger use orders +40 and +41, above the highest order of the minigames' own
    // parts here (+23) and still below the inner frame at kMiniFrameOrder, so the hand passes over
    // buttons but under the frame's parts.
    AddProp(name + "Palm", &go.transform(), {0, -1.0f, 0}, {1.2f, 1.6f}, kMiniGameOrder + 40);
    auto& pivot = Place(name + "IndexPivot", &go.transform(), {0, -0.2f, 0});
    AddProp(name + "Index", &pivot.transform(), {0, 0.4f, 0}, {0.3f, 0.9f}, kMiniGameOrder + 41);
    hand.indexPivot = &pivot.transform();
    auto& pointer = Place(name + "Pointer", &pivot.transform(), {0, 0.8f, 0});
    auto& tip = pointer.AddComponent<engine::CircleCollider2D>();
    tip.SetRadius(0.1f);
    // As a trigger the fingertip reports what it overlaps without pushing it or being stopped by
    // it.
    tip.SetIsTrigger(true);
    pointer.AddComponent<SelectorLocator>();
    hand.pointer = &pointer.transform();
    return hand;
}

// Makes a rectangular button whose face, text and trigger share one size, so what is seen is what
// can be pressed. It returns the trigger, which sits on the button's own object; a caller that
// needs the face has to look for it among the children.
engine::BoxCollider2D& Button(const std::string& name, engine::Transform& parent, const Vector3& at, const Vector2& size,
                              const std::string& text, const Color& colour) {
    auto& go = Place(name, &parent, at);
    PlainArea(name + "Face", &go.transform(), {0, 0, 0}, size, colour, kMiniGameOrder + 20);
    Label(name + "Text", &go.transform(), {0, 0, 0}, text, 3.0f, size, kMiniGameOrder + 21, kText);
    return Scenes::Templates::Trigger(go, size);
}

// The minigames are drawn at twice their builders' units, to fill the minigame frame.
engine::GameObject& Scaled(engine::GameObject& root) {
    // Everything below the root is doubled with it, colliders and distances included. The 19.9 x
    // 17 frame is therefore about 9.95 x 8.5 in builder units, which puts its edges near x ±4.97
    // and y ±4.25. Z keeps its scale.
    root.transform().SetLocalScale({2, 2, 1});
    return root;
}

}  // namespace

// ---------------------------------------------------------------- transportation

TransportationMiniGameController& BuildTransportation(const Stage& stage) {
    // The choices are nested as root → bubble → main bubble → masked window → pictures, so
    // whatever moves or scales the main bubble takes the window and its choices along.
    auto& root = Scaled(MiniGameObject(stage, "TransportationMiniGame"));
    AddProp("TransportationAdam", &root.transform(), {-2.5f, -2.5f, 0}, {2.2f, 3.6f}, kMiniGameOrder + 10);
    auto& bubbleObject = Place("TransportationBubble", &root.transform(), {0.8f, 1.2f, 0});
    auto& bubble = bubbleObject.AddComponent<Codes::Levels::Common::Bubbles::Base::ThinkingBubble>();
    bubble.subBubble0 = &AddProp("TransportationSubBubble0", &bubbleObject.transform(), {-2.2f, -2.2f, 0}, {0.4f, 0.4f}, kMiniGameOrder + 12).transform();
    bubble.subBubble1 = &AddProp("TransportationSubBubble1", &bubbleObject.transform(), {-1.6f, -1.5f, 0}, {0.7f, 0.7f}, kMiniGameOrder + 12).transform();
    auto& main = AddProp("TransportationMainBubble", &bubbleObject.transform(), {0.4f, 0.6f, 0}, {4.4f, 3.2f}, kMiniGameOrder + 12);
    bubble.mainBubble = &main.transform();
    // Each outline repeats the place and size of its bubble one sorting order lower, so it is
    // drawn behind it. Moving or resizing a bubble means changing its outline too.
    bubble.subBubbleOutline0 = &AddProp("TransportationSubBubbleOutline0", &bubbleObject.transform(), {-2.2f, -2.2f, 0}, {0.4f, 0.4f}, kMiniGameOrder + 11).transform();
    bubble.subBubbleOutline1 = &AddProp("TransportationSubBubbleOutline1", &bubbleObject.transform(), {-1.6f, -1.5f, 0}, {0.7f, 0.7f}, kMiniGameOrder + 11).transform();
    bubble.mainBubbleOutline = &AddProp("TransportationMainBubbleOutline", &bubbleObject.transform(), {0.4f, 0.6f, 0}, {4.4f, 3.2f}, kMiniGameOrder + 11).transform();
    auto& thoughts = AddProp("TransportationIntroThought", &main.transform(), {0, 0, 0}, {0.5f, 0.5f}, kMiniGameOrder + 14);
    auto& window = Place("TransportationChoices", &main.transform(), {0, 0, 0});
    auto& mask = window.AddComponent<engine::SpriteMask>();
    // The window is 0.9 wide, so it shows x -0.45 to 0.45 of its own space; the choice pictures
    // are cut to this area.
    mask.SetSprite(Scenes::Templates::Picture("l102_transport_window", {0.9f, 0.7f}));
    auto& c = root.AddComponent<TransportationMiniGameController>();
    c.thinkingBubble = &bubble;
    c.introThoughts = &thoughts.transform();
    // The three places are 1.0 apart, more than the window's width. A picture 0.7 wide at x 1.0
    // covers 0.65 to 1.35 and is wholly hidden, while one at the centre covers -0.35 to 0.35 and
    // is wholly seen. Targets and pictures share the window as parent, so their local positions
    // can be compared directly.
    c.leftTarget = &Place("TransportationLeft", &window.transform(), {-1.0f, 0, 0}).transform();
    c.centerTarget = &Place("TransportationCenter", &window.transform(), {0, 0, 0}).transform();
    c.rightTarget = &Place("TransportationRight", &window.transform(), {1.0f, 0, 0}).transform();
    auto choice = [&](const char* name, const Vector3& at) -> engine::Transform* {
        auto& picture = AddProp(name, &window.transform(), at, {0.7f, 0.5f}, kMiniGameOrder + 15);
        // Without this a choice waiting at the side would be drawn over the bubble and beyond it.
        picture.SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
        return &picture.transform();
    };
    // The bike starts in view. The car and the subway both start on the right-hand place,
    // overlapping each other but outside the mask.
    c.bikeGroupTransform = choice("TransportationBike", {0, 0, 0});
    c.carGroupTransform = choice("TransportationCar", {1.0f, 0, 0});
    c.subwayGroupTransform = choice("TransportationSubway", {1.0f, 0, 0});
    c.subwayIcon = Scenes::Templates::Picture("l102_icon_subway", {0.5f, 0.5f});
    c.subwayPrice = -2.75f;  // the fare is money spent
    return c;
}

// ---------------------------------------------------------------- thermostat

ThermostatMiniGameController& BuildThermostat(const Stage& stage) {
    // The face, the readings and the buttons hang on the body, but the hand hangs on the root, so
    // moving the body leaves the hand where it is.
    auto& root = Scaled(MiniGameObject(stage, "ThermostatMiniGame"));
    auto& t = Place("ThermostatBody", &root.transform(), {0, 0.8f, 0}).transform();
    PlainArea("ThermostatFace", &t, {0, 0, 0}, {5.0f, 4.2f}, Color(0.93f, 0.93f, 0.9f, 1), kMiniGameOrder + 10);
    PlainArea("ThermostatScreen", &t, {-0.6f, 0.7f, 0}, {2.8f, 1.9f}, kScreen, kMiniGameOrder + 11);
    auto& c = root.AddComponent<ThermostatMiniGameController>();
    c.temperatureText = &Label("ThermostatTemperature", &t, {-1.0f, 0.8f, 0}, "72", 7.5f, {1.6f, 1.0f}, kMiniGameOrder + 12, kText);
    c.roomTemperatureText = &Label("ThermostatRoom", &t, {0.2f, 1.3f, 0}, "65", 3.0f, {0.8f, 0.4f}, kMiniGameOrder + 12, kText);
    // Both unit symbols are built on the same spot, and the controller gets their objects instead
    // of their labels. If both were active at once they would print over each other.
    auto& fahrenheit = Label("ThermostatFahrenheit", &t, {0.0f, 0.8f, 0}, "°F", 3.5f, {0.5f, 0.5f}, kMiniGameOrder + 12, kText);
    auto& celsius = Label("ThermostatCelsius", &t, {0.0f, 0.8f, 0}, "°C", 3.5f, {0.5f, 0.5f}, kMiniGameOrder + 12, kText);
    c.fahrenheitSymbolGroup = &fahrenheit.gameObject();
    c.celsiusSymbolGroup = &celsius.gameObject();
    c.heatLightRenderer = &PlainArea("ThermostatHeatLight", &t, {-1.6f, -0.2f, 0}, {0.3f, 0.3f}, Color(0.95f, 0.35f, 0.2f, 1), kMiniGameOrder + 12);
    c.offLightRenderer = &PlainArea("ThermostatOffLight", &t, {-1.0f, -0.2f, 0}, {0.3f, 0.3f}, Color(0.5f, 0.5f, 0.5f, 1), kMiniGameOrder + 12);
    c.coolLightRenderer = &PlainArea("ThermostatCoolLight", &t, {-0.4f, -0.2f, 0}, {0.3f, 0.3f}, Color(0.25f, 0.55f, 0.95f, 1), kMiniGameOrder + 12);
    // Makes a round button with a trigger radius of half its face's width. The three buttons stand
    // 1.0 apart with faces 0.7 wide, which leaves a gap of 0.3; the fingertip is 0.2 across, so it
    // cannot touch two of them at once.
    auto circle = [&](const char* name, const Vector3& at, const char* text) {
        auto& go = Place(name, &t, at);
        PlainArea(std::string(name) + "Face", &go.transform(), {0, 0, 0}, {0.7f, 0.7f}, Color(0.75f, 0.75f, 0.78f, 1), kMiniGameOrder + 12);
        Label(std::string(name) + "Text", &go.transform(), {0, 0, 0}, text, 3.5f, {0.7f, 0.7f}, kMiniGameOrder + 13, kText);
        auto& trigger = go.AddComponent<engine::CircleCollider2D>();
        trigger.SetRadius(0.35f);
        trigger.SetIsTrigger(true);
        return &trigger;
    };
    c.tempUpTrigger = circle("ThermostatUp", {1.6f, 1.2f, 0}, "+");
    c.tempDownTrigger = circle("ThermostatDown", {1.6f, 0.2f, 0}, "-");
    c.changeUnitsTrigger = circle("ThermostatUnits", {1.6f, -0.8f, 0}, "°");
    c.toggleModeTrigger = &Button("ThermostatMode", t, {-1.0f, -1.3f, 0}, {1.8f, 0.6f}, "MODE", Color(0.75f, 0.75f, 0.78f, 1));
    // The fingertip starts at y -2.8 + 0.6 = -2.2, below the body's lower edge at 0.8 - 2.1 =
    // -1.3, so the hand touches no button when it is built.
    const auto hand = MakeHand("ThermostatHand", root.transform(), {0, -2.8f, 0});
    c.handSmoothMover = hand.mover;
    c.indexPivot = hand.indexPivot;
    return c;
}

// ---------------------------------------------------------------- slot machine

namespace {
// The position in this list is the symbol's number: it picks the colour below, the picture's name
// and, by a cast, the SlotsTile::ETileType. The two lists and the enum must keep the same order
// and length.
const char* const kSymbols[] = {"Cherry", "Watermelon", "Lemon", "Gem", "Heart", "Bar", "Seven"};
const Color kSymbolColours[] = {Color(0.85f, 0.1f, 0.2f, 1), Color(0.3f, 0.75f, 0.3f, 1), Color(0.95f, 0.9f, 0.25f, 1),
                                Color(0.35f, 0.8f, 0.95f, 1), Color(0.95f, 0.45f, 0.7f, 1), Color(0.25f, 0.25f, 0.3f, 1),
                                Color(0.95f, 0.55f, 0.1f, 1)};

// Returns the shared prefab of one symbol. The first call makes all seven and the static list
// keeps them for the rest of the program, so every reel and any later build reuse them. `symbol`
// must be 0 to 6, as it indexes the list directly. Each builder function captures its own copy of
// `s`, so it keeps the right symbol whenever it runs.
std::shared_ptr<engine::Prefab> SymbolTile(int symbol) {
    static std::vector<std::shared_ptr<engine::Prefab>> tiles;
    if (tiles.empty())
        for (int s = 0; s < 7; ++s)
            tiles.push_back(std::make_shared<engine::Prefab>(std::string("L102SlotsTile") + kSymbols[s], [s](engine::GameObject& root) {
                auto& renderer = Scenes::Templates::AddPicture(root, std::string("l102_slot_") + kSymbols[s], {2.8f, 2.8f}, kMiniGameOrder + 14);
                renderer.SetColor(kSymbolColours[s]);
                // The tiles are drawn only inside the slot window's mask, so those above and below
                // the visible rows stay hidden.
                renderer.SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
                auto& tile = root.AddComponent<SlotsTile>();
                tile.tileRenderer = &renderer;
                tile.tileType = static_cast<SlotsTile::ETileType>(s);
                tile.defaultColor = kSymbolColours[s];
                tile.flashColor = Color(1, 1, 1, 1);
            }));
    return tiles[static_cast<size_t>(symbol)];
}
}  // namespace

// Builds the machine's face, the masked window with its five reels, the credits display, the three
// buttons and the hand. The reels hang under the mask's object, so the window and its reels move
// as one.
SlotsMiniGameController& BuildSlots(const Stage& stage) {
    auto& root = Scaled(MiniGameObject(stage, "SlotsMiniGame"));
    auto& t = Place("SlotsMachine", &root.transform(), {0, 0.6f, 0}).transform();
    PlainArea("SlotsMachineFace", &t, {0, 0, 0}, {6.6f, 5.6f}, Color(0.55f, 0.1f, 0.15f, 1), kMiniGameOrder + 10);
    PlainArea("SlotsWindowBack", &t, {0, 0.9f, 0}, {6.0f, 3.2f}, Color(0.97f, 0.96f, 0.92f, 1), kMiniGameOrder + 11);
    auto& window = Place("SlotsWindow", &t, {0, 0.9f, 0});
    auto& mask = window.AddComponent<engine::SpriteMask>();
    // The mask is 3.1 high and rows are 1.1 apart, so three rows show. A tile is 2.8 / 3, about
    // 0.93, high, so the outer rows reach about 1.57 from the middle against the mask's 1.55.
    mask.SetSprite(Scenes::Templates::Picture("l102_slots_window", {6.0f, 3.1f}));
    auto& c = root.AddComponent<SlotsMiniGameController>();
    // The reels stand at x -2.4, -1.2, 0, 1.2 and 2.4. The outermost tiles end near 2.4 + 0.47 =
    // 2.87, within the window's half width of 3.0.
    for (int r = 0; r < 5; ++r) {
        // A reel at a third of the scale: tiles 3.3 apart show a row every 1.1 units, the centre
        // row on the window's middle.
        auto& reelObject = Place("SlotsReel" + std::to_string(r + 1), &window.transform(), {-2.4f + 1.2f * static_cast<float>(r), 0, 0});
        reelObject.transform().SetLocalScale({1.0f / 3.0f, 1.0f / 3.0f, 1});
        auto& reel = reelObject.AddComponent<SlotsColumn>();
        // In the reel's own units the container starts two tile steps above the middle (2 x 3.3 =
        // 6.6). The stop target hangs one step below it, at 3.3, which after the reel's scale is
        // 1.1 above the window's middle, the top row. As the container's child, the target moves
        // along with it.
        auto& container = Place("Tiles", &reelObject.transform(), {0, 6.6f, 0});
        reel.tileContainer = &container;
        reel.stopTarget = &Place("StopTarget", &container.transform(), {0, -3.3f, 0});
        // Pushed in symbol order, so a prefab's index in the reel equals its tile type.
        for (int s = 0; s < 7; ++s) reel.tilePrefabs.push_back(SymbolTile(s));
        c.columns.emplace_back(&reel);
    }
    c.creditsText = &Label("SlotsCredits", &t, {2.2f, -1.2f, 0}, "00", 5.0f, {1.2f, 0.7f}, kMiniGameOrder + 12, Color(0.95f, 0.85f, 0.3f, 1));
    // Made after the label but drawn behind it: the sorting order decides, not the order of
    // creation.
    PlainArea("SlotsCreditsBack", &t, {2.2f, -1.2f, 0}, {1.3f, 0.8f}, Color(0.1f, 0.1f, 0.1f, 1), kMiniGameOrder + 11);
    c.spinButtonTrigger = &Button("SlotsSpin", t, {-2.0f, -1.9f, 0}, {1.6f, 0.7f}, "SPIN", Color(0.3f, 0.8f, 0.35f, 1));
    c.buyCreditsButtonTrigger = &Button("SlotsBuyCredits", t, {-0.1f, -1.9f, 0}, {1.8f, 0.7f}, "BUY", Color(0.95f, 0.85f, 0.3f, 1));
    c.cashOutButtonTrigger = &Button("SlotsCashOut", t, {1.9f, -1.9f, 0}, {1.8f, 0.7f}, "CASH OUT", Color(0.9f, 0.9f, 0.95f, 1));
    // Button returns only the trigger, so each face's renderer is found by searching below the
    // trigger's object. That works because the face is the first child Button makes; putting
    // another sprite ahead of it could change which renderer is found.
    c.spinButtonRenderer = c.spinButtonTrigger->gameObject().GetComponentInChildren<engine::SpriteRenderer>();
    c.buyCreditsButtonRenderer = c.buyCreditsButtonTrigger->gameObject().GetComponentInChildren<engine::SpriteRenderer>();
    c.cashOutButtonRenderer = c.cashOutButtonTrigger->gameObject().GetComponentInChildren<engine::SpriteRenderer>();
    c.buyInIcon = Scenes::Templates::Picture("l102_icon_slots_buy", {0.5f, 0.5f});
    c.cashOutIcon = Scenes::Templates::Picture("l102_icon_slots_cash", {0.5f, 0.5f});
    const auto hand = MakeHand("SlotsHand", root.transform(), {0, -3.6f, 0});
    c.handSmoothMover = hand.mover;
    c.indexPivot = hand.indexPivot;
    return c;
}

// ---------------------------------------------------------------- tipping

TippingMiniGameController& BuildTipping(const Stage& stage) {
    // The terminal hangs at the end of a long line: root → waiter → figure → hand → terminal →
    // screen window → screen. Walking the figure or moving the hand therefore carries the screen
    // and its buttons with it, triggers included.
    auto& root = Scaled(MiniGameObject(stage, "TippingMiniGame"));
    PlainArea("TippingTable", &root.transform(), {0, -3.2f, 0}, {8.0f, 1.6f}, Color(0.6f, 0.42f, 0.3f, 1), kMiniGameOrder + 8);
    auto& c = root.AddComponent<TippingMiniGameController>();
    // The waiter walks in from the right: its figure (the spine's object) carries the hand that
    // holds out the terminal; the walk's target lies in the figure's parent's space.
    auto& waiter = Place("TippingWaiter", &root.transform(), {6.0f, 0.4f, 0});
    c.waiterSpine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::TableAnimSpineController>(
        waiter, {.level = "L102", .skeleton = "Bypasser_SkeletonData", .skin = "Bypasser_Male_Normal1", .sortingOrder = kMiniGameOrder + 9,
                 .scale = 0.9f, .at = {0, -2.0f, 0}});
    // If no skeleton figure was made, the waiter's plain object takes its place as the parent, so
    // the hand and the terminal exist either way.
    engine::Transform& figure = c.waiterSpine ? c.waiterSpine->transform() : waiter.transform();
    // It has the figure's own height of -2.0, so the walk is level: from x 6.0 of the root, past
    // the frame's edge near 4.97, to 2.4.
    c.waiterWalkTarget = &Place("TippingWaiterStop", &waiter.transform(), {-3.6f, -2.0f, 0}).transform();
    // The hand and its held-out place are both in the figure's space, so the reach between them
    // stays the same wherever the waiter has walked.
    auto& hand = Place("TippingWaiterHand", &figure, {-0.8f, 0.6f, 0});
    c.waiterHandOverride = &hand.transform();
    c.waiterHandTarget = &Place("TippingWaiterHandOut", &figure, {-2.0f, 2.0f, 0}).transform();
    auto& terminal = Place("TippingTerminal", &hand.transform(), {0, 0, 0});
    PlainArea("TippingTerminalFace", &terminal.transform(), {0, 0, 0}, {3.0f, 3.6f}, Color(0.2f, 0.2f, 0.24f, 1), kMiniGameOrder + 20);
    auto& screenWindow = Place("TippingScreenWindow", &terminal.transform(), {0, 0.1f, 0});
    auto& mask = screenWindow.AddComponent<engine::SpriteMask>();
    mask.SetSprite(Scenes::Templates::Picture("l102_tipping_screen", {2.7f, 3.2f}));
    auto& screen = Place("TippingScreen", &screenWindow.transform(), {0, 0, 0});
    // The screen moves while its parent, the window with the mask, stays put. At y 0 the tip page
    // fills the window; at y 9 the keypad page, built at -9, lands on 0 and the tip page is at 9.
    // The pages are 3.2 high, so only one is inside the mask at either stop.
    c.screenGroup = &screen.transform();
    // The keypad page waits below the terminal, off the frame, and scrolls up into the screen.
    c.customTipScreenTarget = &Place("TippingKeypadPlace", &screenWindow.transform(), {0, kKeypadDrop, 0}).transform();
    // Hands back the renderer it was given, so it can be wrapped around the call that makes the
    // area.
    auto masked = [](engine::SpriteRenderer& r) -> engine::SpriteRenderer& {
        r.SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
        return r;
    };
    masked(PlainArea("TippingTipPage", &screen.transform(), {0, 0, 0}, {2.7f, 3.2f}, kScreen, kMiniGameOrder + 21));
    masked(PlainArea("TippingKeypadPage", &screen.transform(), {0, -kKeypadDrop, 0}, {2.7f, 3.2f}, kScreen, kMiniGameOrder + 21));
    c.totalText = &Label("TippingTotal", &screen.transform(), {0, 1.2f, 0}, "$87.54+", 2.8f, {2.6f, 0.5f}, kMiniGameOrder + 23, kText);
    c.customTipText = &Label("TippingCustomTip", &screen.transform(), {0, 1.2f - kKeypadDrop, 0}, "$--.--", 3.0f, {2.6f, 0.5f}, kMiniGameOrder + 23, kText);
    // Makes one button on the screen and links it to the controller. It returns the button so that
    // the caller can add what its type needs, a percentage or a digit. `at` is in the screen's
    // units, so keypad buttons have to subtract kKeypadDrop themselves.
    auto button = [&](const std::string& name, const Vector3& at, const Vector2& size, TippingButton::ETippingButtonType type,
                      const std::string& text) -> TippingButton& {
        auto& go = Place(name, &screen.transform(), at);
        auto& area = masked(PlainArea(name + "Face", &go.transform(), {0, 0, 0}, size, Color(0.9f, 0.9f, 0.92f, 1), kMiniGameOrder + 22));
        auto& label = Label(name + "Text", &go.transform(), {0, 0, 0}, text, 2.2f, size, kMiniGameOrder + 23, kText);
        auto& b = go.AddComponent<TippingButton>();
        b.tippingMiniGame = &c;
        b.buttonTrigger = &Scenes::Templates::Trigger(go, size);
        b.buttonRenderer = &area;
        b.tipText = &label;
        b.buttonType = type;
        b.selectedColor = Color(0.45f, 0.8f, 0.5f, 1);
        b.pressedColor = Color(0.6f, 0.6f, 0.65f, 1);
        // Read back from the face, so the resting colour always matches the one the button was
        // built with.
        b.normalColor = area.color();
        return b;
    };
    using BT = TippingButton::ETippingButtonType;
    // Whole percentages, in the order of the buttons from top to bottom. The rows are 0.6 apart at
    // y 0.5, -0.1 and -0.7, and the custom button continues the column at -1.3.
    const float presets[] = {15, 18, 20};
    for (int i = 0; i < 3; ++i) {
        auto& b = button("TippingPreset" + std::to_string(i), {0, 0.5f - 0.6f * static_cast<float>(i), 0}, {2.4f, 0.5f}, BT::PresetTip, "");
        b.tipPercent = presets[i];
        c.presetTipButtons.emplace_back(&b);
    }
    c.customTipButton = &button("TippingCustom", {0, -1.3f, 0}, {2.4f, 0.5f}, BT::CustomTip, "Custom");
    for (int d = 0; d < 10; ++d) {
        // Digits 1 to 9 fill three rows of three from the top left: 7 gives column 6 % 3 = 0 and
        // row 6 / 3 = 2, so x -0.8 and y -0.5 on its page. Zero needs its own case, since (0 - 1)
        // % 3 is -1 in C++ and would put it left of the grid in the top row; it goes to the middle
        // of a fourth row.
        const int col = d == 0 ? 1 : (d - 1) % 3, row = d == 0 ? 3 : (d - 1) / 3;
        auto& b = button("TippingDigit" + std::to_string(d), {-0.8f + 0.8f * static_cast<float>(col), 0.6f - 0.55f * static_cast<float>(row) - kKeypadDrop, 0},
                         {0.7f, 0.45f}, BT::Number, std::to_string(d));
        b.numberValue = d;
    }
    // Backspace and submit flank the zero, whose row is at 0.6 - 3 x 0.55 = -1.05. Like the digits
    // they are not stored in the controller here: their link is the tippingMiniGame pointer set by
    // the lambda, and their type tells them apart.
    button("TippingBackspace", {-0.8f, -1.05f - kKeypadDrop, 0}, {0.7f, 0.45f}, BT::Backspace, "<");
    button("TippingSubmit", {0.8f, -1.05f - kKeypadDrop, 0}, {0.7f, 0.45f}, BT::Submit, "OK");
    c.dinnerIcon = Scenes::Templates::Picture("l102_icon_dinner", {0.5f, 0.5f});
    // The pointer is needed here besides the mover and the pivot. Its world position is turned
    // into the hand's space while the finger is still unturned, which gives (0, 0.6, 0); taken
    // after a dip it would fix the wrong spot.
    const auto adam = MakeHand("TippingHand", root.transform(), {-1.5f, -3.0f, 0});
    c.adamHandSmoothMover = adam.mover;
    c.indexPivot = adam.indexPivot;
    // The fingertip where a press lands: the pointer's place at rest, fixed to the hand, so the
    // finger's dip (which turns the pointer aside) presses where the player aimed.
    c.pressPoint = &Place("TippingHandFingertip", &adam.mover->transform(), adam.mover->transform().InverseTransformPoint(adam.pointer->position())).transform();
    return c;
}

// ---------------------------------------------------------------- the chain and its end

void AddChainEnd(engine::GameObject& flowObject, const Scenes::Templates::LevelStates& states, TippingMiniGameController& tipping) {
    using Codes::Levels::L102::Container::EMiniGameState;
    using Codes::Levels::L102::Container::PaycheckContainer;
    // Copied out of `states` so that the condition, which outlives this call, holds no reference
    // to the caller's struct.
    auto* interaction = states.interaction;
    // The condition tests this reference before using it and stays false if the controller is
    // gone.
    engine::Ref<TippingMiniGameController> last(&tipping);
    // The time in the interaction state at which the tipping's ending was first seen; -1 means not
    // yet. It is shared so that copies of the condition function work on one value.
    auto endingAt = std::make_shared<float>(-1.0f);
    // The flow object must already carry its state machine owner and graph. The transition opens
    // only while the tipping controller is activated and the model says Ending, because that state
    // alone does not tell which minigame is ending. If Ending is first seen at 80.0 s, the
    // condition turns true from 83.0 s, provided the state is still Ending then; the 1e-6 absorbs
    // float rounding.
    flowObject.GetComponent<MorvLib::FStateMachine::FiniteStateMachineOwner>()->graph()->Connect(*states.interaction, *states.end)
        ->SetCondition(std::make_unique<engine::FunctionCondition>([interaction, last, endingAt](engine::Component*, engine::Blackboard*) {
            auto* model = PaycheckContainer::LiveModel();
            if (!last || !model || !last->IsActivated() || model->MiniGameState.Value() != EMiniGameState::Ending) return false;
            if (*endingAt < 0) *endingAt = interaction->elapsedTime();
            return interaction->elapsedTime() + 1e-6f >= *endingAt + kTippingToEnd;
        }));
}

// Builds the minigames and gives each its place. The background in a place is the one for what
// follows: the thermostat ends by switching to the street for the donation. The links made here
// run Transportation → Thermostat → Donation, SlotsGame → Utilities → Stock3 → Tipping, and
// Grocery2 → Stock2. The flow object needs its graph before this is called.
void BuildLaterMiniGames(const Stage& stage, engine::GameObject& flowObject, const Scenes::Templates::LevelStates& states) {
    using Codes::Levels::L102::Container::EBackground;
    using Codes::Levels::L102::Container::EMiniGame;
    BuildTransportation(stage).SetChainPlace(EMiniGame::Transportation, kChoiceSeconds, EMiniGame::Thermostat, EBackground::Home);
    BuildThermostat(stage).SetChainPlace(EMiniGame::Thermostat, kChoiceSeconds, EMiniGame::Donation, EBackground::Street);
    BuildSlots(stage).SetChainPlace(EMiniGame::SlotsGame, kSlotsSeconds, EMiniGame::Utilities, EBackground::Home);
    // The braces fill a ChainPlace in its declared order: what is played, the seconds, what comes
    // next, the background.
    BuildGrocery(stage, {EMiniGame::Grocery2, 5.0f, EMiniGame::Stock2, EBackground::Home});
    BuildCheque(stage, {EMiniGame::Utilities, 4.0f, EMiniGame::Stock3, EBackground::Home}, 120.50f);
    BuildStockMarket(stage, {EMiniGame::Stock3, 5.0f, EMiniGame::Tipping, EBackground::Street});
    auto& tipping = BuildTipping(stage);
    // Nothing follows the tipping, so it names itself as the next minigame; the way on is the
    // graph transition added just below, which is why this controller is kept in a variable.
    tipping.SetChainPlace(EMiniGame::Tipping, kTippingSeconds, EMiniGame::Tipping, EBackground::Home);
    AddChainEnd(flowObject, states, tipping);
}

}  // namespace Scenes::L102
