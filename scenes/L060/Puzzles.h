#pragma once
// The restroom's close-ups: the fixtures that open them (a scissor lock box on the wall left of
// the cells, the middle cell boarded up, the closet's keypad by its door, a locker in the closet
// with a strapped screwdriver inside, shown once the locker is open), the first-person view that slides up in front of the camera
// (the panel with each puzzle's objects, the inventory bar with its two slots and the exit
// button, the hand cursor) and the broken cell whose door drops when its board is off.
//
// The view and its cursor live on the CloseUp physics layer, which meets nothing but itself while
// the level lives (the view's CloseUpLayerCollisions): the cursor touches only the panel's
// objects, never the restroom behind it, and Adam's pointer never the panel's.
#include <algorithm>
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/L060/Container/Interaction/JanitorClosetDoorInteractable.h"
#include "Codes/Levels/L060/Puzzle/FirstPersonView.h"
#include "Codes/Levels/L060/Puzzle/Puzzles.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/LiquidDrops2D.h"
#include "engine/scene/Prefab.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/effects/Liquid.h"
#include "engine/render/Sprite.h"
#include "engine/render/deform/ModifyObject.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"

namespace Scenes::L060 {

using namespace Scenes::Templates::BuilderNames;
namespace P = Codes::Levels::L060::Puzzle;
using Codes::Levels::L060::Container::EInventoryTool;
using Codes::Levels::L060::Container::EPuzzleType;

inline const char* const kPuzzleFront = Brinvale::Constants::SortingLayerName::Front;
inline constexpr int kPanelOrder = 500;  // the view draws over the restroom, under the black mask
inline constexpr float kPanelOpenY = -0.6f;
inline constexpr float kPanelClosedY = -20.0f;
inline constexpr float kInventoryOpenY = -6.9f;
// The view is laid out for a page 18 high and 32 wide (a camera of size 9 over the whole page).
inline constexpr float kViewLayoutHalfHeight = 9.0f;

// Where the view shows: the room cameras' size and height and the page's split (its left part
// the panel inside the taken cell). The view's layout page is fitted into the right part of the
// page, centred in it, whatever the cameras' size.
struct CloseUpFrame {
    float cameraSize = kViewLayoutHalfHeight;
    float cameraY = 0.0f;
    float split = 0.0f;
    float aspect = 16.0f / 9.0f;

    float Scale() const { return (1.0f - split) * cameraSize / kViewLayoutHalfHeight; }
    // From the camera's centre to the right part's centre.
    float OffsetX() const { return split * cameraSize * aspect; }
    // The world height of a point of the open panel (its local y).
    float OpenPanelWorldY(float panelLocalY) const { return cameraY + Scale() * (kPanelOpenY + panelLocalY); }
};

inline engine::SpriteRenderer& PuzzleFlat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size,
                                          const Color& color, int order) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, kPanelOrder + order, kPuzzleFront);
}

// A touch box of the view (the cursor's layer).
inline engine::BoxCollider2D& PuzzleTouch(engine::GameObject& go, const Vector2& size) {
    go.SetLayer(Brinvale::Constants::LayerId::CloseUp);
    return Scenes::Templates::Trigger(go, size);
}

// A one-line name by a thing the player picks (a fixture, a tap, a tool), on one line whatever
// its box.
inline engine::WorldText& PuzzleName(const std::string& name, engine::Transform* parent, const Vector3& at, const std::string& text, float fontSize,
                                     int order, const Color& color, const char* layer = nullptr) {
    auto& label = Label(name, parent, at, text, fontSize, {0.5f * static_cast<float>(text.size()) * fontSize / 5.0f, fontSize / 8.0f}, order, color);
    label.SetEnableWordWrapping(false);
    if (layer) label.SetSortingLayerName(layer);
    return label;
}

// An area of a close-up where a tool works, read by the cursor's area detector.
inline void PuzzleToolArea(engine::Transform* parent, const std::string& name, const Vector3& at, const Vector2& size, EInventoryTool tool) {
    auto& area = Place(name, parent, at);
    PuzzleTouch(area, size);
    area.AddComponent<P::ToolAreaDetector>().targetTool = tool;
}

// A one-colour picture as a sprite of its own (lamps lit and unlit).
inline std::shared_ptr<engine::Sprite> PuzzleSolidSprite(const char* name, engine::Color (*paint)(int, int, int, int)) {
    auto texture = Scenes::Templates::PaintedPicture(name, 8, 8, paint);
    return engine::Sprite::Create(texture, engine::Rect(0, 0, 8, 8), {0.5f, 0.5f}, 8.0f);
}

// A restroom fixture that opens a close-up: its touch box on the Interactables layer, and the spot
// where Adam stands to look at it.
template <class T = P::BasePuzzleTriggerInteractable>
T& PuzzleTrigger(engine::Transform* room, const std::string& name, const Vector3& at, const Vector2& size, EPuzzleType type,
                 const Vector3& standAt, bool destroyAfterSolve) {
    auto& go = Place(name, room, at);
    go.SetLayer(Brinvale::Constants::LayerId::Interactables);
    Scenes::Templates::Trigger(go, size);
    auto& trigger = go.AddComponent<T>();
    trigger.puzzleType = type;
    trigger.moveTarget = &Place(name + "MoveTarget", room, standAt).transform();
    trigger.adamFaceDirection = Codes::Levels::L060::Container::Direction::Right;
    trigger.destroyAfterPuzzleSolved = destroyAfterSolve;
    return trigger;
}

// A small particle system of the view: `loop` for steam, else a short puff; stopped until played.
inline engine::ParticleSystem& PuzzleParticles(engine::Transform* parent, const std::string& name, const Vector3& at, bool loop) {
    auto& ps = Place(name, parent, at).AddComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.loop = loop;
    ps.main.duration = loop ? 1.0f : 0.3f;
    ps.main.startLifetime = loop ? 1.2f : 0.5f;
    ps.main.startSpeed = loop ? 1.2f : 3.0f;
    ps.main.startSize = loop ? 0.6f : 0.4f;
    ps.main.startColor = Color(1, 1, 1, loop ? 0.5f : 0.9f);
    ps.main.maxParticles = 40;
    ps.emission.rateOverTime = loop ? 12.0f : 80.0f;
    ps.shape.radius = 0.4f;
    ps.renderer().SetSortingLayerName(kPuzzleFront);
    ps.renderer().SetSortingOrder(kPanelOrder + 9);
    ps.Stop();
    return ps;
}

inline engine::GameObject& PuzzleGroup(engine::Transform* holder, const std::string& name, EPuzzleType type) {
    auto& g = Place(name, holder, {0, 0, 0});
    g.AddComponent<P::PuzzleObjectRecognizer>().targetPuzzleType = type;
    return g;
}

inline void BuildScissorLockView(engine::Transform* holder) {
    auto& g = PuzzleGroup(holder, "ScissorLockPuzzle", EPuzzleType::ScissorLock);
    auto* gt = &g.transform();
    auto& lock = g.AddComponent<P::ScissorLockPuzzleController>();
    auto& scissors = Place("Scissors", gt, {0, 1.6f, 0});
    PuzzleFlat("l060_fp_scissor_blade_steel", &scissors.transform(), {-0.5f, 0.8f, 0}, {0.4f, 3.0f}, {0.75f, 0.78f, 0.82f, 1}, 3);
    PuzzleFlat("l060_fp_scissor_blade_steel", &scissors.transform(), {0.5f, 0.8f, 0}, {0.4f, 3.0f}, {0.75f, 0.78f, 0.82f, 1}, 3);
    PuzzleFlat("l060_fp_scissor_handle_red", &scissors.transform(), {-0.8f, -1.2f, 0}, {1.2f, 1.0f}, {0.85f, 0.15f, 0.15f, 1}, 3);
    PuzzleFlat("l060_fp_scissor_handle_red", &scissors.transform(), {0.8f, -1.2f, 0}, {1.2f, 1.0f}, {0.85f, 0.15f, 0.15f, 1}, 3);
    auto& lockPicture = PuzzleFlat("l060_fp_lock_body_brass", &scissors.transform(), {0, -0.2f, 0}, {2.2f, 1.2f}, {0.8f, 0.65f, 0.2f, 1}, 4);
    lock.scissorTransform = &scissors.transform();
    lock.lockSpriteRenderer = &lockPicture;
    lock.unlockedSprite = PuzzleSolidSprite("l060_fp_lock_open_pale_brass", [](int, int, int, int) { return engine::Color(1.0f, 0.9f, 0.55f, 1); });
    auto& numbers = Place("ScissorLockNumbers", gt, {0, -2.5f, 0});
    lock.numbersGroup = &numbers.transform();
    lock.numbersPositionOnUnlock = {0, -3.2f};
    const struct {
        const char* name;
        P::EScissorLockNumberColor color;
        Color tint;
    } wheels[] = {{"Red", P::EScissorLockNumberColor::Red, {0.85f, 0.2f, 0.2f, 1}},
                  {"Yellow", P::EScissorLockNumberColor::Yellow, {0.95f, 0.85f, 0.2f, 1}},
                  {"Blue", P::EScissorLockNumberColor::Blue, {0.25f, 0.45f, 0.9f, 1}},
                  {"Green", P::EScissorLockNumberColor::Green, {0.25f, 0.75f, 0.35f, 1}}};
    for (int i = 0; i < 4; ++i) {
        auto& w = Place(std::string("ScissorLockWheel") + wheels[i].name, &numbers.transform(), {-4.5f + 3.0f * static_cast<float>(i), 0, 0});
        PuzzleTouch(w, {2.4f, 2.4f});
        PuzzleFlat(std::string("l060_fp_wheel_") + wheels[i].name, &w.transform(), {0, 0, 0}, {2.2f, 2.2f}, wheels[i].tint, 5);
        auto& text = Label(std::string("ScissorLockDigit") + wheels[i].name, &w.transform(), {0, 0, 0}, "0", 16.0f, {2.0f, 2.0f},
                           kPanelOrder + 6, {0.05f, 0.05f, 0.05f, 1});
        text.SetSortingLayerName(kPuzzleFront);
        auto& wheel = w.AddComponent<P::ScissorLockNumberInteractable>();
        wheel.displayText = &text;
        wheel.scissorLockNumberColor = wheels[i].color;
    }
    for (int i = 0; i < 2; ++i) {
        auto& e = Place(i == 0 ? "UnlockEffect1" : "UnlockEffect2", gt, {i == 0 ? -2.5f : 2.5f, 1.4f, 0});
        PuzzleFlat("l060_fp_unlock_burst_white", &e.transform(), {0, 0, 0}, {1.6f, 0.3f}, {1, 1, 1, 1}, 7);
        (i == 0 ? lock.unlockEffect1 : lock.unlockEffect2) = &e.transform();
    }
    lock.poofParticle = &PuzzleParticles(gt, "ScissorPoof", {0, 1.6f, 0}, false);
}

inline void BuildZipTieView(engine::Transform* holder) {
    auto& g = PuzzleGroup(holder, "ScrewDriverPuzzle", EPuzzleType::ScrewDriver);
    auto* gt = &g.transform();
    auto& puzzle = g.AddComponent<P::ScrewDriverPuzzleController>();
    PuzzleFlat("l060_fp_pipe_grey", gt, {0, 0, 0}, {20.0f, 1.0f}, {0.5f, 0.52f, 0.56f, 1}, 1);
    puzzle.screwDriver = &PuzzleFlat("l060_fp_screwdriver_yellow_handle", gt, {0, 0, 0}, {14.0f, 0.8f}, {0.95f, 0.8f, 0.15f, 1}, 2);
    puzzle.poofParticle = &PuzzleParticles(gt, "ScrewDriverPoof", {0, 0, 0}, false);
    PuzzleToolArea(gt, "ZipTiesScissorArea", {0, 0, 0}, {12.0f, 3.4f}, EInventoryTool::Scissor);
    for (int i = 0; i < 3; ++i) {
        auto& tie = Place("ZipTie" + std::to_string(i), gt, {-4.5f + 4.5f * static_cast<float>(i), 0, 0});
        PuzzleTouch(tie, {1.8f, 3.2f});
        auto strap = [&](const char* name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& c) -> engine::deform::Stretch& {
            auto& r = PuzzleFlat(name, parent, at, size, c, 4);
            r.gameObject().AddComponent<engine::deform::ModifyObject>();
            return r.gameObject().AddComponent<engine::deform::Stretch>();
        };
        auto& whole = Place("ZipTieWhole", &tie.transform(), {0, 0, 0});
        auto& cut = Place("ZipTieCutParts", &tie.transform(), {0, 0, 0});
        auto& tieAt = tie.AddComponent<P::ZipTieInteractable>();
        tieAt.zipTieFront = &strap("l060_fp_zip_tie_black", &whole.transform(), {0, 0, 0}, {0.4f, 2.6f}, {0.1f, 0.1f, 0.1f, 1});
        tieAt.zipTieCut = &strap("l060_fp_zip_tie_cut_black", &cut.transform(), {0, 1.1f, 0}, {0.4f, 0.5f}, {0.1f, 0.1f, 0.1f, 1});
        tieAt.zipTieBack = &strap("l060_fp_zip_tie_back_dark_grey", &tie.transform(), {0.25f, 0, 0}, {0.15f, 2.6f}, {0.25f, 0.25f, 0.25f, 1});
        tieAt.zipTieIndex = i;
    }
}

inline void BuildBoardView(engine::Transform* holder) {
    auto& g = PuzzleGroup(holder, "ScrewedBoardPuzzle", EPuzzleType::ScrewedBoard);
    auto* gt = &g.transform();
    auto& controller = g.AddComponent<P::ScrewedBoardPuzzleController>();
    PuzzleFlat("l060_fp_cell_door_beige", gt, {0, 0, 0}, {12.0f, 9.2f}, {0.9f, 0.84f, 0.72f, 1}, 1);
    auto& board = Place("Board", gt, {0, 0.5f, 0});
    PuzzleFlat("l060_fp_board_plank_brown", &board.transform(), {0, 0, 0}, {11.0f, 4.0f}, {0.55f, 0.38f, 0.2f, 1}, 2);
    Label("BoardSign", &board.transform(), {0, 0, 0}, "OUT OF ORDER", 12.0f, {9.0f, 1.5f}, kPanelOrder + 3, {0.95f, 0.95f, 0.9f, 1})
        .SetSortingLayerName(kPuzzleFront);
    controller.board = &board.transform();
    PuzzleToolArea(gt, "BoardScrewDriverArea", {0, 0.5f, 0}, {11.0f, 4.0f}, EInventoryTool::ScrewDriver);
    const Vector3 screws[] = {{-4.5f, 1.4f, 0}, {4.5f, 1.4f, 0}, {-4.5f, -1.4f, 0}, {4.5f, -1.4f, 0}};
    for (int i = 0; i < 4; ++i) {
        auto& s = Place("Screw" + std::to_string(i), &board.transform(), screws[i]);
        PuzzleTouch(s, {1.6f, 1.6f});
        auto& body = Place("ScrewBody", &s.transform(), {0, 0, 0});
        auto& rb = body.AddComponent<engine::Rigidbody2D>();
        rb.SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& top = Place("ScrewHead", &body.transform(), {0, 0, 0});
        PuzzleFlat("l060_fp_screw_head_silver", &top.transform(), {0, 0, 0}, {0.8f, 0.8f}, {0.8f, 0.82f, 0.86f, 1}, 5);
        PuzzleFlat("l060_fp_screw_slot_dark", &top.transform(), {0, 0, 0}, {0.7f, 0.12f}, {0.2f, 0.2f, 0.22f, 1}, 6);
        auto& screw = s.AddComponent<P::ScrewOnBoardInteractable>();
        screw.screwObject = &body.transform();
        screw.screwTop = &top.transform();
        screw.screwIndex = i;
        screw.screwMoveTargetPosition = {0.3f, 0.3f, 0};
    }
}

inline void BuildKeypadView(engine::Transform* holder) {
    auto& g = PuzzleGroup(holder, "JanitorClosetKeypad", EPuzzleType::JanitorCloset);
    auto* gt = &g.transform();
    auto& panel = g.AddComponent<P::JanitorClosetPasswordPanelController>();
    PuzzleFlat("l060_fp_keypad_body_black", gt, {0, 0.3f, 0}, {8.5f, 9.2f}, {0.12f, 0.12f, 0.14f, 1}, 1);
    PuzzleFlat("l060_fp_keypad_display_dark_green", gt, {0, 3.8f, 0}, {5.0f, 1.4f}, {0.1f, 0.25f, 0.15f, 1}, 2);
    auto& display = Label("KeypadDisplay", gt, {0, 3.8f, 0}, "", 14.0f, {4.8f, 1.3f}, kPanelOrder + 3, {0.5f, 1.0f, 0.6f, 1});
    display.SetSortingLayerName(kPuzzleFront);
    panel.passwordDisplayText = &display;
    auto lamp = [&](const char* name, float x, engine::Color (*off)(int, int, int, int)) -> engine::SpriteRenderer& {
        auto& r = PuzzleFlat(name, gt, {x, 3.8f, 0}, {0.6f, 0.6f}, {1, 1, 1, 1}, 3);
        r.SetSprite(PuzzleSolidSprite(name, off));
        return r;
    };
    panel.redLight = &lamp("l060_fp_keypad_lamp_red_unlit", -3.4f, [](int, int, int, int) { return engine::Color(0.35f, 0.08f, 0.08f, 1); });
    panel.greenLight = &lamp("l060_fp_keypad_lamp_green_unlit", 3.4f, [](int, int, int, int) { return engine::Color(0.08f, 0.3f, 0.1f, 1); });
    panel.redLightOnSprite = PuzzleSolidSprite("l060_fp_keypad_lamp_red_lit", [](int, int, int, int) { return engine::Color(1.0f, 0.15f, 0.15f, 1); });
    panel.greenLightOnSprite = PuzzleSolidSprite("l060_fp_keypad_lamp_green_lit", [](int, int, int, int) { return engine::Color(0.2f, 1.0f, 0.3f, 1); });
    // 1 2 3 / 4 5 6 / 7 8 9 / Back 0 OK
    const P::EPasswordPanelButton keys[] = {P::EPasswordPanelButton::One,   P::EPasswordPanelButton::Two,   P::EPasswordPanelButton::Three,
                                            P::EPasswordPanelButton::Four,  P::EPasswordPanelButton::Five,  P::EPasswordPanelButton::Six,
                                            P::EPasswordPanelButton::Seven, P::EPasswordPanelButton::Eight, P::EPasswordPanelButton::Nine,
                                            P::EPasswordPanelButton::Backspace, P::EPasswordPanelButton::Zero, P::EPasswordPanelButton::Confirm};
    for (int i = 0; i < 12; ++i) {
        const int k = static_cast<int>(keys[i]);
        const std::string word = k <= 9 ? std::to_string(k) : (keys[i] == P::EPasswordPanelButton::Confirm ? "OK" : "<");  // the words fit the key
        auto& b = Place("KeypadKey" + (k <= 9 ? word : (k == 10 ? std::string("Confirm") : std::string("Backspace"))), gt,
                        {-2.2f + 2.2f * static_cast<float>(i % 3), 2.2f - 1.6f * static_cast<float>(i / 3), 0});
        PuzzleTouch(b, {1.9f, 1.4f});
        // The key's face at scale 1: its press punches the scale.
        Scenes::Templates::AddProp("l060_fp_keypad_key_grey", &b.transform(), {0, 0, 0}, {1.8f, 1.3f}, kPanelOrder + 4)
            .SetSortingLayerName(kPuzzleFront);
        Label("KeypadKeyText", &b.transform(), {0, 0, 0}, word, k <= 9 ? 12.0f : 9.0f, {1.7f, 1.2f}, kPanelOrder + 5, {0.05f, 0.05f, 0.05f, 1})
            .SetSortingLayerName(kPuzzleFront);
        b.AddComponent<P::PasswordPanelButtonInteractable>().buttonType = keys[i];
    }
}

inline void BuildLockerView(engine::Transform* holder) {
    auto& g = PuzzleGroup(holder, "LockerDoorPuzzle", EPuzzleType::LockerDoor);
    auto* gt = &g.transform();
    auto& controller = g.AddComponent<P::LockerDoorPuzzleController>();
    PuzzleFlat("l060_fp_locker_inside_dark", gt, {0, 0, 0}, {13.0f, 9.2f}, {0.2f, 0.22f, 0.25f, 1}, 1);
    auto& door = Place("LockerDoor", gt, {0, 0, 0});
    PuzzleFlat("l060_fp_locker_door_olive", &door.transform(), {0, 0, 0}, {13.0f, 9.2f}, {0.45f, 0.5f, 0.35f, 1}, 2);
    controller.lockerDoor = &door.transform();
    controller.lockerDoorOpenX = -13.5f;
    const struct {
        const char* name;
        P::ERoundPanelColor color;
        Color tint;
    } dials[] = {{"Black", P::ERoundPanelColor::Black, {0.1f, 0.1f, 0.1f, 1}},
                 {"Purple", P::ERoundPanelColor::Purple, {0.55f, 0.25f, 0.7f, 1}},
                 {"Blue", P::ERoundPanelColor::Blue, {0.2f, 0.4f, 0.9f, 1}}};
    for (int i = 0; i < 3; ++i) {
        auto& d = Place(std::string("LockerDial") + dials[i].name, &door.transform(), {-4.0f + 4.0f * static_cast<float>(i), -1.0f, 0});
        PuzzleTouch(d, {2.8f, 2.8f});
        auto& face = Place("DialFace", &d.transform(), {0, 0, 0});
        PuzzleFlat(std::string("l060_fp_dial_") + dials[i].name, &face.transform(), {0, 0, 0}, {2.6f, 2.6f}, dials[i].tint, 3);
        PuzzleFlat("l060_fp_dial_pointer_white", &face.transform(), {0, 0.9f, 0}, {0.25f, 0.8f}, {1, 1, 1, 1}, 4);
        auto& dial = d.AddComponent<P::RoundLockerPanelInteractable>();
        dial.roundPanel = &face.transform();
        dial.targetColor = dials[i].color;
    }
}

// The broken cell in the middle of the back wall: its door, boarded up, drops, tips over and
// lands flat when the board is off.
inline void BuildBrokenCell(engine::Transform* room, float cellX) {
    auto& cellObject = Place("BrokenRestroomCell", room, {cellX, 0, 0});
    auto* ct = &cellObject.transform();
    auto& controller = cellObject.AddComponent<P::BrokenRestroomCellController>();
    auto& door = Place("BrokenCellDoor", ct, {0, 2.3f, 0});
    Scenes::Templates::PlainArea("l060_broken_door_beige", &door.transform(), {0, 0, 0}, {4.5f, 7.2f}, {0.9f, 0.84f, 0.72f, 1}, -30);
    auto& plank = Place("BrokenCellBoard", &door.transform(), {0, 0.3f, 0});
    Scenes::Templates::PlainArea("l060_broken_board_brown", &plank.transform(), {0, 0, 0}, {4.8f, 1.4f}, {0.55f, 0.38f, 0.2f, 1}, -29);
    Label("BrokenCellSign", &plank.transform(), {0, 0, 0}, "OUT OF ORDER", 5.0f, {4.4f, 1.0f}, -28, {0.95f, 0.95f, 0.9f, 1});
    controller.door = &door.transform();
    auto& falling = Scenes::Templates::PlainArea("l060_broken_door_falling_beige", ct, {0, 2.3f, 0}, {4.5f, 7.2f}, {0.85f, 0.78f, 0.66f, 1}, -30);
    falling.gameObject().AddComponent<engine::deform::ModifyObject>();
    auto& skew = falling.gameObject().AddComponent<engine::deform::Skew>();
    skew.SetAxis(engine::deform::DeformAxis::Y);
    skew.SetDirection(engine::deform::DeformAxis::X);
    controller.fallingDoorSkew = &skew;
    auto& ground = Place("BrokenCellDoorOnGround", ct, {0, -2.9f, 0});
    Scenes::Templates::PlainArea("l060_broken_door_on_floor_beige", &ground.transform(), {0, 0, 0}, {4.5f, 1.2f}, {0.85f, 0.78f, 0.66f, 1}, -20);
    controller.doorOnGround = &ground.transform();
    controller.doorFirstDropPositionY = 1.9f;
    controller.targetDoorSkewAmount = 2.5f;
    controller.targetDoorScaleY = 1.2f;  // the picture is scaled to its size: 7.2 tall standing
    controller.targetDoorPosition = {0, -2.6f, 0};
}

// The drops of the close-ups' water: on the view's layer, gone after 2 s; drawn only by the
// spawner's liquid (WaterLiquid).
inline std::shared_ptr<engine::Prefab> CloseUpWaterDrop() {
    if (auto found = engine::Prefab::Find("L060/CloseUpWaterDrop")) return found;
    return engine::Prefab::Register("L060/CloseUpWaterDrop", [](engine::GameObject& root) {
        root.SetLayer(Brinvale::Constants::LayerId::CloseUp);
        root.AddComponent<engine::Rigidbody2D>();
        root.AddComponent<engine::CircleCollider2D>().SetRadius(0.08f);
        root.AddComponent<engine::LiquidDrop2D>();
        root.AddComponent<engine::DropSelfDestroy2D>();
    });
}

// The picture of a spawner's running water: its drops (the children of `drops`) splatted into a
// density picture over `area` (in the units of `parent`, from the spawner's place `at`) that a
// quad of the same size shows through "_Opacity": the drops that touch merge into one stream.
// The spawner writes its opacity into the quad's own material.
inline void WaterLiquid(Codes::Levels::L060::Container::ViewController::RestroomWaterSpawner& spawner, engine::Transform* parent,
                        const std::string& name, const Vector3& at, const engine::Rect& area, const Color& color, int order,
                        const char* layer, float dropRadius) {
    auto& go = Place(name, parent, at);
    auto& splatter = go.AddComponent<engine::effects::LiquidSplatter>();
    splatter.dropsParent = spawner.DropsParent ? &spawner.DropsParent->transform() : nullptr;
    splatter.area = area;
    splatter.areaFollowsObject = true;
    splatter.dropRadius = dropRadius;
    constexpr float kTexelsPerUnit = 24.0f;
    splatter.textureWidth = std::max(8, static_cast<int>(area.width * kTexelsPerUnit));
    splatter.textureHeight = std::max(8, static_cast<int>(area.height * kTexelsPerUnit));
    auto& quad = Scenes::Templates::PlainArea(name + "Surface", &go.transform(), {area.x + area.width / 2, area.y + area.height / 2, 0},
                                              {area.width, area.height}, color, order, layer);
    auto material = std::make_shared<engine::Material>(*(quad.sharedMaterial() ? quad.sharedMaterial() : engine::SpriteRenderer::DefaultMaterial()));
    material->name = name + "Material";
    material->SetTexture("_OverrideTexture", splatter.texture());
    quad.SetSharedMaterial(material);
    spawner.renderQuad = &quad.transform();
}

// `floorY`: the world height (with a room's camera) below which a drop is gone: the bowl, at
// `localFloorY` in the view.
inline Codes::Levels::L060::Container::ViewController::RestroomWaterSpawner& CloseUpSpawner(engine::Transform* parent, const std::string& name,
                                                                                              const Vector3& at, float floorY, float localFloorY) {
    auto& go = Place(name, parent, at);
    auto& spawner = go.AddComponent<Codes::Levels::L060::Container::ViewController::RestroomWaterSpawner>();
    spawner.waterDropPrefab = CloseUpWaterDrop();
    spawner.DropsParent = &Place(name + "Drops", parent, {0, 0, 0});
    spawner.dropsCount = 120;
    spawner.destroyAfterSeconds = 2.0f;
    spawner.timeBetweenSpawning = 40.0f;
    spawner.destroyOutsideBound = true;
    spawner.BoundMinX = -60.0f;
    spawner.BoundMaxX = 60.0f;
    spawner.BoundMinY = floorY;
    spawner.BoundMaxY = 30.0f;
    spawner.opacity = 0.85f;
    // The stream from the spout down to the bowl (`floorY` in the view's units, from the spout).
    const float fall = std::max(1.0f, at.y - localFloorY) + 0.6f;
    WaterLiquid(spawner, parent, name + "Water", at, engine::Rect(-1.5f, -fall, 3.0f, fall + 0.5f), {0.55f, 0.75f, 1.0f, 1}, kPanelOrder + 8,
                kPuzzleFront, 0.2f);
    return spawner;
}

inline void BuildSinkView(engine::Transform* holder, const CloseUpFrame& frame) {
    auto& g = PuzzleGroup(holder, "WaterSinkPuzzle", EPuzzleType::WaterSink);
    auto* gt = &g.transform();
    auto& sink = g.AddComponent<P::WaterSinkPuzzleController>();
    PuzzleFlat("l060_fp_mirror_silver", gt, {0, 2.2f, 0}, {9.0f, 3.8f}, {0.8f, 0.86f, 0.92f, 1}, 1);
    auto& code = Label("MirrorCode", gt, {0, 2.2f, 0}, "264095", 16.0f, {8.0f, 3.0f}, kPanelOrder + 2, {0.1f, 0.12f, 0.15f, 1});
    code.SetSortingLayerName(kPuzzleFront);
    sink.passwordOnMirror = &code;
    PuzzleFlat("l060_fp_basin_white", gt, {0, -2.6f, 0}, {9.0f, 2.2f}, {0.97f, 0.97f, 0.97f, 1}, 1);
    PuzzleFlat("l060_fp_tap_spout_chrome", gt, {0, -0.6f, 0}, {0.5f, 1.2f}, {0.75f, 0.78f, 0.82f, 1}, 2);
    sink.waterSpawner = &CloseUpSpawner(gt, "SinkWaterSpawner", {0, -1.2f, 0}, frame.OpenPanelWorldY(-2.4f), -2.4f);  // in the basin
    sink.vaporParticle = &PuzzleParticles(gt, "SinkSteam", {0, -1.4f, 0}, true);
    for (int i = 0; i < 2; ++i) {
        const bool hot = i == 0;
        auto& tap = Place(hot ? "SinkTapHot" : "SinkTapCold", gt, {hot ? -3.0f : 3.0f, -0.6f, 0});
        PuzzleTouch(tap, {1.6f, 1.8f});
        auto& handle = Place("TapHandle", &tap.transform(), {0, 0, 0});
        PuzzleFlat(hot ? "l060_fp_tap_hot_red" : "l060_fp_tap_cold_blue", &handle.transform(), {0, 0, 0}, {1.2f, 0.8f},
                   hot ? Color(0.85f, 0.2f, 0.2f, 1) : Color(0.25f, 0.45f, 0.9f, 1), 3);
        PuzzleName(hot ? "SinkTapHotText" : "SinkTapColdText", &tap.transform(), {0, 0.65f, 0}, hot ? "HOT" : "COLD", 5.0f, kPanelOrder + 4,
                   {1, 1, 1, 1}, kPuzzleFront);
        auto& h = tap.AddComponent<P::WaterSinkHandleInteractable>();
        h.handle = &handle.transform();
        (hot ? sink.hotHandle : sink.coldHandle) = &h;
    }
}

inline void BuildUrinalView(engine::Transform* holder, const CloseUpFrame& frame) {
    auto& g = PuzzleGroup(holder, "UrinalPuzzle", EPuzzleType::Urinal);
    auto* gt = &g.transform();
    PuzzleFlat("l060_fp_urinal_white", gt, {0, -0.8f, 0}, {5.0f, 7.0f}, {0.96f, 0.96f, 0.94f, 1}, 1);
    PuzzleFlat("l060_fp_urinal_pipe_chrome", gt, {0, 3.4f, 0}, {0.5f, 1.6f}, {0.75f, 0.78f, 0.82f, 1}, 2);
    auto& dot = PuzzleFlat("l060_fp_urinal_dot_black", gt, {0.8f, -2.0f, 0}, {0.3f, 0.3f}, {0.1f, 0.1f, 0.1f, 1}, 3);
    auto& button = Place("UrinalHandle", gt, {1.4f, 3.6f, 0});
    PuzzleTouch(button, {1.8f, 1.2f});
    auto& handle = Place("FlushHandle", &button.transform(), {0, 0, 0});
    PuzzleFlat("l060_fp_flush_handle_chrome", &handle.transform(), {0.4f, 0, 0}, {1.4f, 0.35f}, {0.7f, 0.72f, 0.78f, 1}, 3);
    auto& flush = button.AddComponent<P::UrinalHandleInteractable>();
    flush.handle = &handle.transform();
    flush.flushedDot = &dot;
    flush.restroomWaterSpawner = &CloseUpSpawner(gt, "UrinalWaterSpawner", {0, 2.4f, 0}, frame.OpenPanelWorldY(-3.0f), -3.0f);  // in the bowl
    flush.stopSpawnDuration = 2.0f;
    flush.resetSpawnDuration = 1.0f;
}

struct PuzzleSceneParts {
    P::FirstPersonInterfaceController& view;
    P::PuzzleCursorController& cursor;
};

// The fixtures in the rooms that open the close-ups: the lock box, the boarded cell, the locker and
// its screwdriver, the basin and the urinal.
inline void BuildPuzzleFixtures(engine::Transform* room, float closetX, float brokenCellX) {
    auto& lockBox = PuzzleTrigger(room, "ScissorLockBox", {-9.8f, 0.6f, 0}, {1.6f, 1.6f}, EPuzzleType::ScissorLock, {-9.8f, -3.6f, 0}, true);
    Scenes::Templates::PlainArea("l060_scissor_lock_box_brass", &lockBox.transform(), {0, 0, 0}, {1.2f, 1.2f},
                                 {0.8f, 0.65f, 0.2f, 1}, -50);
    PuzzleName("ScissorLockBoxSign", &lockBox.transform(), {0, 1.0f, 0}, "LOCK BOX", 5.0f, -49, {0.2f, 0.3f, 0.5f, 1});
    PuzzleTrigger(room, "BoardedCellDoor", {brokenCellX, 1.0f, 0}, {3.6f, 4.0f}, EPuzzleType::ScrewedBoard, {brokenCellX, -3.6f, 0}, true);
    BuildBrokenCell(room, brokenCellX);
    auto& locker = PuzzleTrigger<P::LockerDoorInteractable>(room, "ClosetLocker", {closetX - 4.0f, 0.5f, 0}, {2.6f, 5.0f}, EPuzzleType::LockerDoor,
                                                            {closetX - 2.2f, -4.0f, 0}, false);
    PuzzleName("ClosetLockerSign", &locker.transform(), {0, 3.0f, 0}, "LOCKER", 5.0f, -49, {0.2f, 0.3f, 0.5f, 1});
    locker.lockerDoorClosed = &Scenes::Templates::PlainArea("l060_locker_closed_olive", &locker.transform(), {0, 0, 0}, {2.4f, 5.0f},
                                                            {0.45f, 0.5f, 0.35f, 1}, -50).transform();
    locker.lockerDoorOpen = &Scenes::Templates::PlainArea("l060_locker_open_dark", &locker.transform(), {-1.2f, 0, 0}, {0.4f, 5.0f},
                                                          {0.3f, 0.33f, 0.24f, 1}, -49).transform();
    // Inside the locker, seen once its door has folded away: the screwdriver strapped to its back
    // wall, whose trigger shows only then.
    Scenes::Templates::PlainArea("l060_locker_inside_dark", &locker.transform(), {0, 0, 0}, {2.4f, 5.0f}, {0.2f, 0.22f, 0.25f, 1}, -51);
    auto& strapped = PuzzleTrigger(room, "StrappedScrewDriver", {closetX - 4.0f, 0.8f, 0}, {1.8f, 1.4f}, EPuzzleType::ScrewDriver,
                                   {closetX - 2.2f, -4.0f, 0}, true);  // beside the locker, clear of it
    Scenes::Templates::PlainArea("l060_strapped_screwdriver_yellow", &strapped.transform(), {0, 0, 0}, {1.6f, 0.3f},
                                 {0.95f, 0.8f, 0.15f, 1}, -48);
    locker.screwDriverInteractable = &strapped;

    auto& basin = PuzzleTrigger(room, "WashBasin", {-13.0f, 0.0f, 0}, {3.0f, 1.4f}, EPuzzleType::WaterSink, {-12.0f, -3.6f, 0}, false);
    (void)basin;
    auto& urinal = PuzzleTrigger(room, "Urinal", {-7.2f, -0.4f, 0}, {1.4f, 2.2f}, EPuzzleType::Urinal, {-7.2f, -3.6f, 0}, false);
    Scenes::Templates::PlainArea("l060_urinal_white", &urinal.transform(), {0, 0, 0}, {1.2f, 2.0f}, {0.96f, 0.96f, 0.94f, 1}, -50);
    PuzzleName("UrinalSign", &urinal.transform(), {0, 1.5f, 0}, "URINAL", 5.0f, -49, {0.2f, 0.3f, 0.5f, 1});
}

// The inventory bar under the panel: the two tools' slots and the exit button.
inline void BuildInventoryBar(engine::Transform* rt, P::FirstPersonInterfaceController& view) {
    auto& bar = Place("InventoryBar", rt, {0, kPanelClosedY, 0});
    PuzzleFlat("l060_fp_inventory_bar_dark_grey", &bar.transform(), {0, -0.35f, 0}, {15.0f, 3.1f}, {0.22f, 0.22f, 0.25f, 1}, 0);
    view.inventory = &bar.transform();
    view.inventoryTargetY = kInventoryOpenY;
    const struct {
        const char* name;
        EInventoryTool tool;
        Color tint;
        Vector2 size;
        const char* word;
    } slots[] = {{"Scissor", EInventoryTool::Scissor, {0.85f, 0.15f, 0.15f, 1}, {1.0f, 1.2f}, "SCISSORS"},
                 {"ScrewDriver", EInventoryTool::ScrewDriver, {0.95f, 0.8f, 0.15f, 1}, {1.6f, 0.5f}, "SCREWDRIVER"}};
    for (int i = 0; i < 2; ++i) {
        auto& s = Place(std::string("InventorySlot") + slots[i].name, &bar.transform(), {-4.8f + 4.2f * static_cast<float>(i), 0, 0});
        PuzzleTouch(s, {2.2f, 2.2f});
        auto& grid = Place("SlotFrame", &s.transform(), {0, 0, 0});
        PuzzleFlat("l060_fp_slot_frame_light_grey", &grid.transform(), {0, 0, 0}, {2.2f, 2.2f}, {0.6f, 0.6f, 0.65f, 1}, 1);
        auto& toolPicture = Scenes::Templates::AddProp(std::string("l060_fp_slot_tool_") + slots[i].name, &s.transform(), {0, 0, 0}, slots[i].size,
                                                       kPanelOrder + 3);
        toolPicture.SetSortingLayerName(kPuzzleFront);
        // The tool's name under its picture, coming and going with it.
        PuzzleName(std::string("InventoryToolName") + slots[i].name, &toolPicture.transform(), {0, -1.35f, 0}, slots[i].word, 5.0f,
                   kPanelOrder + 4, {1, 1, 1, 1}, kPuzzleFront);
        auto& slot = s.AddComponent<P::InventoryToolInteractable>();
        slot.toolSprite = &toolPicture;
        slot.inventoryGrid = &grid.transform();
        slot.toolSpawnPosition = {0, 6.0f, 0};
        slot.targetTool = slots[i].tool;
    }
    auto& exit = Place("ExitButton", &bar.transform(), {5.5f, 0, 0});
    PuzzleTouch(exit, {2.6f, 1.8f});
    auto& exitPicture = Place("ExitButtonPicture", &exit.transform(), {0, 0, 0});
    PuzzleFlat("l060_fp_exit_button_red", &exitPicture.transform(), {0, 0, 0}, {2.6f, 1.6f}, {0.8f, 0.2f, 0.2f, 1}, 1);
    Label("ExitButtonText", &exitPicture.transform(), {0, 0, 0}, "EXIT", 9.0f, {2.4f, 1.4f}, kPanelOrder + 2, {1, 1, 1, 1})
        .SetSortingLayerName(kPuzzleFront);
    exit.AddComponent<P::ExitButtonInteractable>().buttonSprite = &exitPicture.transform();
}

// The cursor: a hand at the panel's centre, its own input.
inline P::PuzzleCursorController& BuildPuzzleCursor(engine::GameObject& panel) {
    using Brinvale::Constants::LayerId;
    auto& hand = Place("PuzzleCursor", &panel.transform(), {0, 0, 0});
    auto parts = Scenes::Templates::PlayerHand(hand, {.tipRadius = 0.15f, .moveSpeed = 400.0f});
    hand.SetLayer(LayerId::CloseUp);
    auto& cursorPicture = Scenes::Templates::AddProp("PuzzleCursorPicture", &hand.transform(), {0, 0, 0}, {0.9f, 0.9f}, kPanelOrder + 50);
    cursorPicture.SetSortingLayerName(kPuzzleFront);
    auto& cursor = hand.AddComponent<P::PuzzleCursorController>();
    cursor.isSetMainActor = false;
    cursor.cursorSprite = &cursorPicture;
    cursor.handPointIcon = Picture("l060_fp_cursor_hand_point", {0.9f, 0.9f});
    cursor.scissorOpenIcon = Picture("l060_fp_cursor_scissor_open", {0.9f, 0.9f});
    cursor.screwDriverTiltIcon = Picture("l060_fp_cursor_screwdriver_tilt", {0.9f, 0.9f});
    hand.AddComponent<P::FirstPersonTriggerAreaDetector>();  // beside the hand's trigger
    cursor.inputController = &parts.input;
    cursor.moverController = &parts.mover;
    cursor.interactableActor = &parts.interactor;
    cursor.screenXRange = {-12.0f, 12.0f};
    cursor.screenYRange = {-7.0f, 4.4f};
    return cursor;
}

// Everything of the close-ups; `room` is the restroom (the closet under it at closetX), `camera`
// the level's main camera, `frame` where the rooms' cameras show the view.
inline PuzzleSceneParts BuildL060Puzzles(engine::Transform* room, engine::Camera& camera, float closetX, float brokenCellX, CloseUpFrame frame) {
    using Brinvale::Constants::LayerId;

    BuildPuzzleFixtures(room, closetX, brokenCellX);

    // ---- the view in front of the camera, centred in the page's right part and fitted into it
    if (camera.aspect() > 0.0f) frame.aspect = camera.aspect();
    auto& root = Place("FirstPersonView", nullptr, camera.transform().position() + Vector3(frame.OffsetX(), 0, 5.0f));
    root.transform().SetLocalScale({frame.Scale(), frame.Scale(), 1});
    root.AddComponent<P::FollowCamera>().cameraTransform = &camera.transform();
    root.AddComponent<P::CloseUpLayerCollisions>().layer = LayerId::CloseUp;
    auto* rt = &root.transform();
    auto& view = root.AddComponent<P::FirstPersonInterfaceController>();
    auto& panel = Place("PuzzlePanel", rt, {0, kPanelClosedY, 0});
    PuzzleFlat("l060_fp_panel_back_dark_teal", &panel.transform(), {0, 0, 0}, {25.0f, 9.6f}, {0.16f, 0.3f, 0.32f, 1}, 0);
    auto& holder = Place("PuzzlesHolder", &panel.transform(), {0, 0, 0});
    BuildScissorLockView(&holder.transform());
    BuildZipTieView(&holder.transform());
    BuildBoardView(&holder.transform());
    BuildKeypadView(&holder.transform());
    BuildLockerView(&holder.transform());
    BuildSinkView(&holder.transform(), frame);
    BuildUrinalView(&holder.transform(), frame);
    view.puzzlePanel = &panel.transform();
    view.puzzlesHolder = &holder.transform();
    view.puzzlePanelTargetY = kPanelOpenY;

    BuildInventoryBar(rt, view);
    auto& cursor = BuildPuzzleCursor(panel);
    return {view, cursor};
}

}  // namespace Scenes::L060
