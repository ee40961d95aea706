// "L094": the air conditioner. An air conditioner high on the left wall sweeps its fan to and fro;
// its stream bounces off the floor and the right wall. A tissue box stands on a cabinet right
// under the fan, where the stream passes over it at every angle of the sweep: the tissue standing
// in it ripples in the wind and is blown out after 5 s, and the box pushes up the next one, five
// in all. The tissues fly into the room and settle on the floor.
//
// The level has no flow of its own: the scene gives it a plain one whose graph moves
// "Introduction" to "Interaction" after 2 s and "End" to "Exit" after 3 s; TissuesBlownAwayEnd
// triggers "End" 5 s after the fifth tissue is blown away. There is no player input to give.
//
// Layout (the camera's view is x -16..16, y -9..9; the fan's parent is the scene root, as the
// wind's path needs): the floor line at y -5 and the wall line at x 10 are the fan's defaults;
// the fan at (-8, 4); the box on its cabinet at (-5.8, 1). No art exists: every picture is a
// stand-in named after what it shows.
#include <memory>
#include <string>

#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L094/Container/ViewController/AirConditionerFanController.h"
#include "Codes/Levels/L094/Container/ViewController/TissuePaperControllers.h"
#include "Codes/Levels/L094/Gameplay/TissuesBlownAwayEnd.h"
#include "Codes/Levels/L094/L094LevelFlow.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "scenes/Templates/LevelScene.h"

namespace {

using namespace Codes::Levels::L094;
using namespace Codes::Levels::L094::Container::ViewController;
using namespace Scenes::Templates::BuilderNames;
using Codes::Levels::Common::TweenAnim::IdleRotateControl;
using Codes::Levels::Common::TweenAnim::IdleSwingControl;

const Vector3 kFanAt{-8.0f, 4.0f, 0};
const Vector3 kBoxAt{-5.8f, 1.0f, 0};
const Vector2 kTissueSize{1.0f, 1.4f};
constexpr float kFloorY = -5.0f;
constexpr float kWallX = 10.0f;

engine::SpriteRenderer& L094Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size,
                                 const Color& color, int order) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order);
}

engine::BoxCollider2D& Solid(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size) {
    auto& go = Place(name, parent, at);
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    return box;
}

// One tissue: its body and trigger on the root (the wind zones look for the controller there),
// its picture on a child that swings in the box and spins in the air, rippled by a noise.
void BuildTissue(engine::GameObject& root) {
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    body.SetGravityScale(0.25f);
    body.SetDrag(0.6f);
    auto& collider = root.AddComponent<engine::BoxCollider2D>();
    collider.SetSize(kTissueSize);
    collider.SetIsTrigger(true);
    auto& look = Place("TissueLook", &root.transform(), {0, 0, 0});
    auto& picture = L094Flat("l094_tissue_paper_white", &look.transform(), {0, 0, 0}, kTissueSize, Color(0.99f, 0.99f, 1.0f, 1), 30);
    L094Flat("l094_tissue_fold_grey", &picture.transform(), {0, 0.1f, 0}, {0.08f, 0.8f}, Color(0.82f, 0.84f, 0.88f, 1), 31);
    auto& mesh = picture.gameObject().AddComponent<engine::deform::ModifyObject>();
    mesh.SetGrid(4, 6);
    auto& noise = picture.gameObject().AddComponent<engine::deform::Noise>();
    noise.SetStrength({0.08f, 0.05f, 0});
    noise.SetSpeed(1.5f);
    noise.SetFrequency(0.0f);
    auto& swing = look.AddComponent<IdleSwingControl>();
    swing.useLocalRotation = true;
    swing.rotateIntensity = {0, 0, 8.0f};
    swing.rotateFrequency = 6.0f;
    swing.SetEnabled(false);
    auto& spin = look.AddComponent<IdleRotateControl>();
    spin.rotationSpeed = {0, 0, 180.0f};
    spin.SetEnabled(false);
    auto& tissue = root.AddComponent<TissuePaperController>();
    tissue.megaSprite = &mesh;
    tissue.noise = &noise;
    tissue.collider2D = &collider;
    tissue.rigidbody2D = &body;
    tissue.idleSwingControl = &swing;
    tissue.idleRotateControl = &spin;
}

void BuildRoom(engine::Transform* room) {
    L094Flat("l094_wall_paper_pale_green", room, {-3.0f, 2.0f, 0}, {26.0f, 14.0f}, Color(0.84f, 0.9f, 0.84f, 1), -60);
    L094Flat("l094_right_wall_shade_green", room, {13.0f, 0, 0}, {6.0f, 20.0f}, Color(0.66f, 0.76f, 0.68f, 1), -59);
    L094Flat("l094_floor_wood_brown", room, {0, -7.0f, 0}, {34.0f, 4.0f}, Color(0.78f, 0.64f, 0.48f, 1), -58);
    L094Flat("l094_window_sky_blue", room, {3.0f, 2.5f, 0}, {5.0f, 3.5f}, Color(0.62f, 0.8f, 0.95f, 1), -57);
    L094Flat("l094_window_frame_white", room, {3.0f, 2.5f, 0}, {0.15f, 3.5f}, Color(0.97f, 0.97f, 0.97f, 1), -56);
    L094Flat("l094_cabinet_wood", room, {kBoxAt.x, (kFloorY + kBoxAt.y - 0.5f) / 2, 0}, {3.2f, kBoxAt.y - 0.5f - kFloorY},
             Color(0.55f, 0.38f, 0.24f, 1), -40);
    L094Flat("l094_cabinet_handle_brass", room, {kBoxAt.x, -1.5f, 0}, {0.8f, 0.15f}, Color(0.85f, 0.72f, 0.3f, 1), -39);
    // The floor, the right wall, the left wall and a ceiling above the view: the flying tissues
    // come to rest in the room.
    Solid("Floor", room, {0, kFloorY - 1.0f, 0}, {40.0f, 2.0f});
    Solid("RightWall", room, {kWallX + 1.0f, 0, 0}, {2.0f, 24.0f});
    Solid("LeftWall", room, {-17.0f, 0, 0}, {2.0f, 24.0f});
    Solid("Ceiling", room, {0, 10.0f, 0}, {40.0f, 2.0f});
}

AirConditionerFanController& BuildFan(engine::Transform* room) {
    L094Flat("l094_air_conditioner_body_white", room, {kFanAt.x - 0.5f, kFanAt.y + 0.9f, 0}, {5.0f, 1.8f}, Color(0.96f, 0.96f, 0.95f, 1), -30);
    Scenes::Templates::Label("AirConditionerLabel", room, {kFanAt.x - 0.5f, kFanAt.y + 1.1f, 0}, "Air Conditioner", 3.0f, {4.6f, 0.6f}, -29,
                             Color(0.3f, 0.35f, 0.4f, 1));
    auto& fanObject = Place("Fan", nullptr, kFanAt);
    // The louvre points the way the air leaves: against the fan's up.
    L094Flat("l094_fan_louvre_grey", &fanObject.transform(), {0, -0.7f, 0}, {0.25f, 1.4f}, Color(0.5f, 0.52f, 0.56f, 1), -28);
    auto& controllerObject = Place("AirConditionerFan", nullptr, {0, 0, 0});
    auto& fan = controllerObject.AddComponent<AirConditionerFanController>();
    fan.fanTransform = &fanObject.transform();
    fan.groundY = kFloorY;
    fan.wallX = kWallX;
    engine::Ref<engine::Transform>* zones[] = {&fan.firstTrigger, &fan.secondTrigger, &fan.thirdTrigger};
    const char* names[] = {"FirstWindTrigger", "SecondWindTrigger", "ThirdWindTrigger"};
    for (int i = 0; i < 3; ++i) {
        auto& zone = Place(names[i], nullptr, {0, 0, 0});
        Scenes::Templates::Trigger(zone, {1.0f, 1.0f});
        zone.AddComponent<WindTrigger>();
        *zones[i] = &zone.transform();
    }
    auto& first = Place("FirstTurbulenceTrigger", nullptr, {0, 0, 0});
    L094Flat("l094_turbulence_swirl_pale_blue", &first.transform(), {0, 0.3f, 0}, {1.2f, 0.6f}, Color(0.75f, 0.88f, 1.0f, 0.7f), -20);
    auto& second = Place("SecondTurbulenceTrigger", nullptr, {0, 0, 0});
    L094Flat("l094_turbulence_swirl_pale_blue", &second.transform(), {0, 0.3f, 0}, {1.2f, 0.6f}, Color(0.75f, 0.88f, 1.0f, 0.7f), -20);
    fan.firstTurbulenceTrigger = &first.transform();
    fan.secondTurbulenceTrigger = &second.transform();
    return fan;
}

TissuePaperBoxController& BuildBox(engine::Transform* room) {
    auto& boxObject = Place("TissuePaperBox", room, kBoxAt);
    auto& spawn = Place("SpawnPoint", &boxObject.transform(), {0, -0.4f, 0});
    auto& first = Place("TissuePaper", &spawn.transform(), {0, 0, 0});
    BuildTissue(first);
    // The box's front hides a tissue that has not risen yet.
    L094Flat("l094_tissue_box_blue", &boxObject.transform(), {0, 0, 0}, {2.0f, 1.0f}, Color(0.35f, 0.55f, 0.85f, 1), 40);
    L094Flat("l094_tissue_box_flower_pink", &boxObject.transform(), {0.4f, 0, 0}, {0.4f, 0.4f}, Color(0.95f, 0.6f, 0.75f, 1), 41);
    // What the player watches: the box and the tissue rising from it.
    boxObject.AddComponent<ViewTarget>();
    auto& box = boxObject.AddComponent<TissuePaperBoxController>();
    box.spawnPoint = &spawn.transform();
    box.tissueTemplate = std::make_shared<engine::Prefab>("L094TissuePaper", [](engine::GameObject& root) { BuildTissue(root); });
    first.transform().SetLocalPosition({0, box.tissuePaperTargetLocalY, 0});
    return box;
}

}  // namespace

MOMENTS_LEVEL_SCENE("L094") {
    auto& flowObject = engine::GameObject::Create("L094LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 2.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L094LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));
    Scenes::Templates::AddVirtualCamera(rig, "VcamRoom", {0, 0, -10}, 9.0f);

    auto& roomObject = Place("Room", nullptr, {0, 0, 0});
    BuildRoom(&roomObject.transform());
    BuildFan(&roomObject.transform());
    auto& box = BuildBox(&roomObject.transform());
    auto& end = flowObject.AddComponent<Gameplay::TissuesBlownAwayEnd>();
    end.tissueBox = &box;
}
