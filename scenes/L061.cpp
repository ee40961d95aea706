// "L061": the haircut. Seen from behind, a man sits in the salon chair under a cape; his long
// hair hangs from under the short hair of his crown down over the cape. The player moves the
// hairdresser's hand with the scissors (the cutter, its ring the cutting circle) over the hair
// and cuts at the ring on each press: the hair goes from its tips (the outer row, at the bottom)
// upwards, row by row, and the level ends when the last of it is cut, or after a minute.
//
// The flow runs the five level states; no code of the level moves them. The graph moves
// "Introduction" to "Interaction" after kIntroductionSeconds, "Interaction" to "End" when no
// uncut triangle of hair is left or after kInteractionSeconds, and "End" to "Exit" after
// kEndToExit. The level gives no achievement and its pause menu lists none.
//
// The hair's mesh: kColumns quads across and kRows rows down, each quad two triangles, listed row
// by row from the tips (row 0) up; its corners lie kCell apart across and kRowHeight down, so the
// cutter (radius 0.3) covers at most the corners of one line across, and a cut at the corners of
// one line removes the two rows beside it. The hand's lowest place is that line above the tips.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/L061/HaircutMainActorController.h"
#include "Codes/Levels/L061/HaircutMeshController.h"
#include "Codes/Levels/L061/L061LevelFlow.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "engine/core/Ref.h"
#include "engine/graph/Tasks.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"

namespace {

using namespace Codes::Levels::L061;
using namespace Scenes::Templates::BuilderNames;
using Scenes::Templates::Place;
using Scenes::Templates::PlainArea;

constexpr float kIntroductionSeconds = 1.0f;
constexpr float kInteractionSeconds = 60.0f;
constexpr float kEndToExit = 3.0f;
constexpr float kCircleRadius = 0.3f;

constexpr int kColumns = 12;
constexpr int kRows = 8;
constexpr float kCell = 0.5f;
constexpr float kRowHeight = 0.6f;
// The hair's tips (the bottom of row 0) and its left edge, in the room.
constexpr float kHairLeft = -kColumns * kCell / 2;
constexpr float kHairTips = -3.0f;

// A round picture: filled (ring 0) or a ring `ring` pixels wide, in `ink`.
template <int kRing>
Color L061RoundPaint(int x, int y, int w, int h) {
    const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(w) * 0.5f;
    const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(h) * 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy), half = static_cast<float>(w) * 0.5f;
    const bool in = r <= half - 0.5f && (kRing == 0 || r >= half - 0.5f - kRing);
    return in ? Color(1, 1, 1, 1) : Color(1, 1, 1, 0);
}

engine::SpriteRenderer& L061Round(const std::string& name, engine::Transform* parent, const Vector3& at, float diameter, const Color& colour,
                              int order, bool ring) {
    static const auto disc = Scenes::Templates::PaintedPicture("l061_disc", 128, 128, &L061RoundPaint<0>);
    static const auto circle = Scenes::Templates::PaintedPicture("l061_ring", 128, 128, &L061RoundPaint<8>);
    auto& go = Place(name, parent, at);
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(engine::Sprite::Create(ring ? circle : disc, {0, 0, 128, 128}, {0.5f, 0.5f}, 128.0f / diameter));
    r.SetColor(colour);
    r.SetSortingOrder(order);
    return r;
}

// A new mesh each build: cuts edit it in place, so a level played again starts with all its hair.
std::shared_ptr<engine::Mesh> L061HairMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "l061_hair_brown";
    std::vector<Vector3> vertices;
    std::vector<Color> colours;
    // The tips hang unevenly, as grown hair does: the corners of line 0 lie a little below it,
    // each by its own amount (the hand never reaches that line, so the cuts are unchanged).
    static constexpr float kTipDrop[kColumns + 1] = {0.2f, 0.05f, 0.3f, 0.1f, 0.25f, 0.0f, 0.35f, 0.1f, 0.2f, 0.05f, 0.3f, 0.15f, 0.25f};
    for (int line = 0; line <= kRows; ++line)
        for (int x = 0; x <= kColumns; ++x) {
            const float drop = line == 0 ? kTipDrop[x] : 0.0f;
            vertices.emplace_back(static_cast<float>(x) * kCell, static_cast<float>(line) * kRowHeight - drop, 0.0f);
            // Strands: lighter and darker brown by turns, darker towards the roots.
            const float shade = (x % 2 == 0 ? 1.0f : 0.8f) * (1.0f - 0.04f * static_cast<float>(line));
            colours.emplace_back(0.45f * shade, 0.27f * shade, 0.12f * shade, 1.0f);
        }
    std::vector<int> triangles;
    auto at = [](int x, int line) { return line * (kColumns + 1) + x; };
    for (int row = 0; row < kRows; ++row)
        for (int x = 0; x < kColumns; ++x) {
            const int bl = at(x, row), br = at(x + 1, row), tl = at(x, row + 1), tr = at(x + 1, row + 1);
            triangles.insert(triangles.end(), {bl, br, tr, bl, tr, tl});
        }
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(colours));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// The salon behind, the chair and the man under his cape.
void L061BuildSalon(engine::Transform* room) {
    PlainArea("l061_salon_wall_pale_teal", room, {0, 0, 3}, {44.0f, 26.0f}, Color(0.72f, 0.86f, 0.84f, 1), -90);
    PlainArea("l061_salon_floor_tiles_light", room, {0, -8.5f, 2.5f}, {44.0f, 4.0f}, Color(0.9f, 0.88f, 0.82f, 1), -89);
    PlainArea("l061_mirror_frame_gold", room, {-11.0f, 1.5f, 2.4f}, {6.4f, 8.4f}, Color(0.8f, 0.65f, 0.3f, 1), -88);
    PlainArea("l061_mirror_glass_silver", room, {-11.0f, 1.5f, 2.3f}, {5.6f, 7.6f}, Color(0.82f, 0.88f, 0.92f, 1), -87);
    PlainArea("l061_shelf_wood", room, {11.0f, 0.0f, 2.4f}, {6.0f, 0.4f}, Color(0.55f, 0.38f, 0.22f, 1), -88);
    PlainArea("l061_shampoo_bottle_pink", room, {10.0f, 1.0f, 2.3f}, {0.8f, 1.6f}, Color(0.9f, 0.5f, 0.65f, 1), -87);
    PlainArea("l061_comb_jar_blue", room, {12.0f, 0.8f, 2.3f}, {1.0f, 1.2f}, Color(0.35f, 0.55f, 0.85f, 1), -87);
    PlainArea("l061_chair_back_dark_red", room, {0, -4.5f, 2.0f}, {11.0f, 7.0f}, Color(0.55f, 0.12f, 0.14f, 1), -80);
    PlainArea("l061_chair_stand_chrome", room, {0, -8.3f, 2.0f}, {1.2f, 2.0f}, Color(0.7f, 0.72f, 0.75f, 1), -81);
    // The cape over his shoulders, his neck, his ears and the short hair of his crown.
    PlainArea("l061_cape_slate_blue", room, {0, -4.6f, 1.5f}, {12.0f, 6.4f}, Color(0.3f, 0.38f, 0.52f, 1), -70);
    PlainArea("l061_neck_skin", room, {0, 0.0f, 1.4f}, {2.6f, 3.0f}, Color(0.95f, 0.78f, 0.64f, 1), -69);
    L061Round("l061_ear_left_skin", room, {-2.55f, 2.6f, 1.3f}, 1.1f, Color(0.95f, 0.78f, 0.64f, 1), -68, false);
    L061Round("l061_ear_right_skin", room, {2.55f, 2.6f, 1.3f}, 1.1f, Color(0.95f, 0.78f, 0.64f, 1), -68, false);
    L061Round("l061_crown_short_hair_brown", room, {0, 3.0f, 1.2f}, 5.2f, Color(0.4f, 0.24f, 0.1f, 1), -67, false);
}

void BuildL061() {
    // ---- the flow and its graph
    auto& flowObject = engine::GameObject::Create("L061LevelFlow");
    auto states = Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionSeconds, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L061LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));

    auto& roomObject = Place("Salon", nullptr, {0, 0, 0});
    auto* room = &roomObject.transform();
    L061BuildSalon(room);

    // ---- the long hair, cut from its tips upwards
    // At the hand's depth: the cutter measures in three dimensions.
    auto& hairObject = Place("Hair", room, {kHairLeft, kHairTips, 0.0f});
    hairObject.AddComponent<engine::MeshFilter>().SetSharedMesh(L061HairMesh());
    auto& hairRenderer = hairObject.AddComponent<engine::MeshRenderer>();
    auto hairMaterial = std::make_shared<engine::Material>();
    hairMaterial->name = "l061_hair_brown";
    hairRenderer.SetMaterial(hairMaterial);
    hairRenderer.SetSortingOrder(-60);
    auto& hair = hairObject.AddComponent<HaircutMeshController>();
    hair.rowCount = kRows;
    hair.circleRadius = kCircleRadius;
    // What the player must see: the hair (clear of the title band).
    hairObject.AddComponent<ViewTarget>();

    // ---- the hairdresser's hand with the scissors: the main actor
    auto& handObject = Place("HairdresserHand", nullptr, {0, 0, 0});
    auto hand = Scenes::Templates::PlayerHand(handObject, {.tipRadius = kCircleRadius, .moveSpeed = 200.0f});
    auto* ht = &handObject.transform();
    L061Round("l061_cutter_ring_white", ht, {0, 0, 0}, 2 * kCircleRadius, Color(1, 1, 1, 1), 52, true);
    PlainArea("l061_scissor_blade_upper_silver", ht, {0.55f, 0.12f, 0}, {0.9f, 0.14f}, Color(0.85f, 0.87f, 0.9f, 1), 51);
    PlainArea("l061_scissor_blade_lower_silver", ht, {0.55f, -0.12f, 0}, {0.9f, 0.14f}, Color(0.85f, 0.87f, 0.9f, 1), 51);
    L061Round("l061_scissor_handle_upper_black", ht, {1.2f, 0.3f, 0}, 0.45f, Color(0.1f, 0.1f, 0.12f, 1), 51, true);
    L061Round("l061_scissor_handle_lower_black", ht, {1.2f, -0.3f, 0}, 0.45f, Color(0.1f, 0.1f, 0.12f, 1), 51, true);
    PlainArea("l061_hairdresser_hand_skin", ht, {1.75f, 0, 0}, {0.9f, 1.1f}, Color(0.85f, 0.64f, 0.5f, 1), 50);
    PlainArea("l061_hairdresser_sleeve_black", ht, {2.7f, -0.1f, 0}, {1.2f, 1.0f}, Color(0.15f, 0.15f, 0.18f, 1), 49);
    auto& actor = handObject.AddComponent<HaircutMainActorController>();
    actor.inputController = &hand.input;
    actor.moverController = &hand.mover;
    actor.interactableActor = &hand.interactor;
    // The hand reaches over the hair and the chair, never below the first line above the tips.
    actor.screenXRange = {-6.0f, 6.0f};
    actor.screenYRange = {kHairTips + kRowHeight, 4.0f};
    actor.hair = &hair;

    // The haircut ends when the last of the hair is cut, or after a minute.
    auto* fsm = flowObject.GetComponent<MorvLib::FStateMachine::FiniteStateMachineOwner>()->graph();
    auto* interaction = states.interaction;
    fsm->Connect(*states.interaction, *states.end)
        ->SetCondition(std::make_unique<engine::FunctionCondition>([interaction, h = engine::Ref<HaircutMeshController>(&hair)](auto*, auto*) {
            return (h && !h->HairTriangles().empty() && h->UncutTriangleCount() == 0) || interaction->elapsedTime() + 1e-6f >= kInteractionSeconds;
        }));
    (void)rig;
}

}  // namespace

MOMENTS_LEVEL_SCENE("L061") { BuildL061(); }
