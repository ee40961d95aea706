// "L035": the wait at the crossing light. Adam stands at the crossing; the player moves his hand,
// pointing, over the street corner: the push button on the pole counts quick presses in the
// engine's log, and ten presses on each of the three screws of the signal head's cover panel
// turn it out; held by two screws the panel stays, hung by the last one at its top-left corner
// it swings down, and it falls once all are out. A wire hangs
// from the signal head to the next building. When "Interaction" begins the frame splits at 0.6:
// the road on the right, where the two waiting cars leave on their timetable and a third passes
// later.
//
// The flow runs the five level states; no code of the level moves them. The graph moves
// "Introduction" to "Interaction" after kIntroductionSeconds, "Interaction" to "End" once the
// cars' sequence has completed and kInteractionSeconds have passed, and "End" to "Exit" after
// kEndToExit. The scene binds the flow's OnEnterInteractionState and OnUpdateInteractionState to
// the entry and the frames of "Interaction", and OnEnterEndState to the entry of "End".
//
// Physics: the cover panel is a dynamic body pinned to the world by three hinge joints, one at
// each screw; the screws are kinematic until they drop. The panel's and the wire's bodies meet
// nothing (their own layer); the hand's finger tip meets the button and the screws.
//
// Layout: see scenes/L035/L035Scene.h. No art exists: every picture is a stand-in named after
// what it shows; the hand's skin and the metal of the panel and its screws are painted in their
// own colours (a named stand-in takes a colour of its name, never a grey).
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/MiscItem/MovingCarItem.h"
#include "Codes/Levels/L035/Container/WaitForLightContainer.h"
#include "Codes/Levels/L035/Gameplay/CarActionSequence.h"
#include "Codes/Levels/L035/Gameplay/WireControl.h"
#include "Codes/Levels/L035/Interaction/LightBoxPanel.h"
#include "Codes/Levels/L035/Interaction/WaitButton.h"
#include "Codes/Levels/L035/L035LevelFlow.h"
#include "Codes/Levels/L035/WaitForLightMainActorController.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/core/Ref.h"
#include "engine/graph/Tasks.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scenes/L035/L035Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"

namespace {

using namespace Codes::Levels::L035;
using namespace Codes::Levels::L035::Gameplay;
using namespace Codes::Levels::L035::Interaction;
using namespace Scenes::L035;
using Codes::Levels::Common::MiscItem::MovingCarItem;
using namespace Scenes::Templates::BuilderNames;
using Layer = Brinvale::Constants::LayerId;
using Stage = Codes::Levels::Common::FrameworkContainer::EStateMachineStage;

const char* const kFront = Brinvale::Constants::SortingLayerName::Front;
// The bodies that only hang and swing: the cover panel and the wire's nodes.
constexpr int kHangingLayer = Layer::IgnoreEachOther;

void SetCollisions() {
    using engine::Physics2D;
    for (int layer = 0; layer < 32; ++layer) Physics2D::IgnoreLayerCollision(kHangingLayer, layer, true);
    Physics2D::IgnoreLayerCollision(Layer::Player, Layer::Interactables, false);
    Physics2D::IgnoreLayerCollision(Layer::Player, Layer::Player, true);
}

// A disc in `color` with a darker rim: a screw's head, a wheel.
engine::SpriteRenderer& Disc(const std::string& name, engine::Transform& parent, const Vector3& at, float diameter, const Color& color,
                             int sortingOrder) {
    static const std::shared_ptr<engine::Sprite> disc = [] {
        auto texture = Scenes::Templates::PaintedPicture("l035_disc", 32, 32, [](int x, int y, int w, int h) {
            const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(w) * 0.5f;
            const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(h) * 0.5f;
            const float edge = static_cast<float>(w) * 0.5f - std::sqrt(dx * dx + dy * dy);
            const float shade = edge < 3.0f ? 0.6f : 1.0f;
            return Color(shade, shade, shade, std::clamp(edge, 0.0f, 1.0f));
        });
        return engine::Sprite::Create(texture, {0, 0, 32, 32}, {0.5f, 0.5f}, 32.0f);
    }();
    auto& go = Place(name, &parent, at);
    go.transform().SetLocalScale({diameter, diameter, 1});
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(disc);
    r.SetColor(color);
    r.SetSortingOrder(sortingOrder);
    return r;
}

// A car on the road panel: its body picture, a window, two wheels, the animator and the drive.
MovingCarItem& Car(const std::string& name, const std::string& picture, const Color& paint, engine::Transform& road, const Vector3& at,
                   const std::shared_ptr<engine::AnimatorController>& controller) {
    auto& go = Place(name, &road, at);
    auto& body = Place("Body", &go.transform(), {0, 0, 0});
    AddProp(picture, &body.transform(), {0, 0.7f, 0}, {3.4f, 1.3f}, 120).SetColor(paint);
    AddProp(picture + "_cabin", &body.transform(), {-0.2f, 1.65f, 0}, {2.0f, 0.9f}, 119).SetColor(paint);
    PlainArea("l035_car_window_pale_blue", &body.transform(), {-0.2f, 1.65f, 0}, {1.6f, 0.6f}, Color(0.75f, 0.88f, 0.95f, 1), 121);
    for (auto* r : body.GetComponentsInChildren<engine::SpriteRenderer>()) r->SetSortingLayerName(kFront);
    go.AddComponent<engine::Animator>().SetController(controller);
    auto& car = go.AddComponent<MovingCarItem>();
    for (float x : {-1.1f, 1.1f}) {
        auto& wheel = Disc("l035_car_wheel_black", go.transform(), {x, 0.05f, 0}, 0.8f, Color(0.2f, 0.2f, 0.22f, 1), 122);
        wheel.SetSortingLayerName(kFront);
        // The hub's bar shows the wheel turning.
        PlainArea("l035_car_wheel_hub", &wheel.transform(), {0, 0, 0}, {0.75f, 0.14f}, Color(0.62f, 0.62f, 0.64f, 1), 123, kFront);
        car.wheels.emplace_back(&wheel.transform());
    }
    return car;
}

std::shared_ptr<AutoCar> CarNode(MovingCarItem* car, engine::Transform* target, float wait, float drive) {
    auto node = std::make_shared<AutoCar>();
    node->carItem = car;
    node->endTarget = target;
    node->waitDuration = wait;
    node->movingDuration = drive;
    return node;
}

void BuildStreetCorner(engine::Transform& corner) {
    PlainArea("l035_sky_pale_blue", &corner, {0, 2.0f, 0}, {34.0f, 16.0f}, Color(0.72f, 0.85f, 0.95f, 1), -60);
    PlainArea("l035_building_wall_brick", &corner, {-11.5f, 0.5f, 0}, {9.0f, 15.0f}, Color(0.72f, 0.46f, 0.38f, 1), -55);
    PlainArea("l035_building_wall_cream", &corner, {4.5f, 1.5f, 0}, {6.0f, 13.0f}, Color(0.93f, 0.88f, 0.74f, 1), -55);
    for (float y : {3.5f, -0.5f})
        for (float x : {-13.5f, -9.5f}) AddProp("l035_building_window_blue", &corner, {x, y, 0}, {2.0f, 2.4f}, -54).SetColor(Color(0.45f, 0.6f, 0.78f, 1));
    PlainArea("l035_pavement_grey", &corner, {0, -7.5f, 0}, {34.0f, 4.0f}, Color(0.68f, 0.68f, 0.66f, 1), -50);
    PlainArea("l035_kerb_light", &corner, {0, -5.6f, 0}, {34.0f, 0.3f}, Color(0.85f, 0.85f, 0.82f, 1), -49);
    // The bracket the wire hangs from.
    AddProp("l035_wire_bracket_dark", &corner, kWireEnd + Vector3{0.3f, 0, 0}, {0.6f, 0.4f}, -35).SetColor(Color(0.2f, 0.2f, 0.22f, 1));
}

void BuildPole(engine::Transform& corner) {
    PlainArea("l035_signal_pole_grey", &corner, {kPoleX, -2.0f, 0}, {0.7f, 14.0f}, Color(0.36f, 0.38f, 0.42f, 1), -40);
    // The signal head: the red man lit, the green man dark, and what the cover panel hides.
    PlainArea("l035_signal_head_dark", &corner, kSignalHead, {3.4f, 6.4f}, Color(0.18f, 0.19f, 0.22f, 1), -30);
    AddProp("l035_signal_red_man_lit", &corner, kSignalHead + Vector3{0, 2.2f, 0}, {1.8f, 1.8f}, -29).SetColor(Color(0.92f, 0.16f, 0.14f, 1));
    AddProp("l035_signal_green_man_dark", &corner, kSignalHead + Vector3{0, 0.6f, 0}, {1.8f, 1.8f}, -29).SetColor(Color(0.1f, 0.28f, 0.16f, 1));
    // Behind the cover: the box's dark inside with its red, yellow and blue wires.
    PlainArea("l035_signal_inside_dark", &corner, kLightBoxPanel, {2.6f, 1.8f}, Color(0.1f, 0.1f, 0.12f, 1), -29);
    const Color wires[] = {Color(0.85f, 0.15f, 0.12f, 1), Color(0.95f, 0.8f, 0.15f, 1), Color(0.2f, 0.4f, 0.9f, 1)};
    for (int i = 0; i < 3; ++i)
        PlainArea("l035_signal_inside_wire", &corner, kLightBoxPanel + Vector3{0, 0.5f - 0.5f * static_cast<float>(i), 0}, {2.2f, 0.12f}, wires[i], -28);
}

LightBoxPanelControl& BuildLightBoxPanel(engine::Transform& corner) {
    auto& panel = Place("LightBoxPanel", &corner, kLightBoxPanel);
    panel.SetLayer(kHangingLayer);
    // Brushed steel with a darker edge.
    PlainArea("l035_light_box_cover_edge", &panel.transform(), {0, 0, 0}, {2.8f, 2.0f}, Color(0.36f, 0.38f, 0.41f, 1), -21);
    PlainArea("l035_light_box_cover_steel", &panel.transform(), {0, 0, 0}, {2.6f, 1.8f}, Color(0.63f, 0.66f, 0.69f, 1), -20);
    auto& body = panel.AddComponent<engine::Rigidbody2D>();
    body.SetAngularDrag(0.5f);
    auto& box = panel.AddComponent<engine::BoxCollider2D>();
    box.SetSize({2.8f, 2.0f});
    box.SetIsTrigger(true);
    // One hinge per screw, pinned to the world where the screw holds the panel, in screw order.
    for (const Vector3& at : kScrews) {
        auto& joint = panel.AddComponent<engine::HingeJoint2D>();
        joint.SetAnchor({at.x, at.y});
    }
    int i = 0;
    for (const Vector3& at : kScrews) {
        auto& screw = Place("Screw" + std::to_string(i++), &panel.transform(), at);
        screw.SetLayer(Layer::Interactables);
        Disc("l035_screw_head_silver", screw.transform(), {0, 0, 0}, 0.45f, Color(0.86f, 0.87f, 0.9f, 1), -18);
        PlainArea("l035_screw_slot_dark", &screw.transform(), {0, 0, 0}, {0.3f, 0.07f}, Color(0.22f, 0.22f, 0.24f, 1), -17);
        auto& screwBody = screw.AddComponent<engine::Rigidbody2D>();
        screwBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& c = screw.AddComponent<engine::CircleCollider2D>();
        c.SetRadius(0.3f);
        c.SetIsTrigger(true);
        screw.AddComponent<ScrewItem>();
    }
    return panel.AddComponent<LightBoxPanelControl>();
}

WaitButton& BuildButton(engine::Transform& corner) {
    auto& housing = Place("WaitButton", &corner, kButton);
    housing.SetLayer(Layer::Interactables);
    AddProp("l035_button_box_yellow", &housing.transform(), {0, 0, 0}, {1.8f, 2.4f}, -25).SetColor(Color(0.98f, 0.82f, 0.2f, 1));
    AddProp("l035_button_socket_dark", &housing.transform(), {0, 0, 0}, {1.0f, 1.0f}, -24).SetColor(Color(0.25f, 0.25f, 0.25f, 1));
    auto& cap = Place("ButtonBody", &housing.transform(), kButtonCapRest);
    AddProp("l035_button_cap_black", &cap.transform(), {0, 0, 0}, {0.9f, 0.9f}, -23).SetColor(Color(0.1f, 0.1f, 0.1f, 1));
    auto& c = housing.AddComponent<engine::BoxCollider2D>();
    c.SetSize({1.6f, 2.2f});
    c.SetIsTrigger(true);
    auto& button = housing.AddComponent<WaitButton>();
    button.buttonBody = &cap.transform();
    return button;
}

void BuildWire(engine::Transform& corner) {
    auto& wire = Place("HangingWire", &corner, {0, 0, 0});
    auto& line = wire.AddComponent<engine::LineRenderer>();
    line.SetUseWorldSpace(true);
    line.SetStartWidth(0.1f);
    line.SetEndWidth(0.1f);
    line.SetStartColor(Color(0.1f, 0.1f, 0.1f, 1));
    line.SetEndColor(Color(0.1f, 0.1f, 0.1f, 1));
    line.SetSortingOrder(-33);
    for (int i = 0; i < kWireNodes; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kWireNodes - 1);
        auto& node = Place("WireNode" + std::to_string(i), &wire.transform(), kWireStart + (kWireEnd - kWireStart) * t);
        node.SetLayer(kHangingLayer);
        Scenes::Templates::AddPicture(node, "l035_wire_node_black", {0.2f, 0.2f}, -33);
        auto& body = node.AddComponent<engine::Rigidbody2D>();
        body.SetMass(0.1f);
        body.SetInertia(0.005f);
        body.SetDrag(1.0f);
        body.SetAngularDrag(1.0f);
    }
    wire.AddComponent<WireControl>();
}

// The wait ends once the cars have all left and the level has played its time.
void ConnectInteractionToEnd(engine::GameObject& flowObject, const Scenes::Templates::LevelStates& states, L035LevelFlow& flow) {
    auto* interaction = states.interaction;
    auto* fsm = flowObject.GetComponent<MorvLib::FStateMachine::FiniteStateMachineOwner>()->graph();
    fsm->Connect(*states.interaction, *states.end)
        ->SetCondition(std::make_unique<engine::FunctionCondition>([interaction, f = engine::Ref<L035LevelFlow>(&flow)](auto*, auto*) {
            return f && f->carActionSequence.IsCompleted() && interaction->elapsedTime() + 1e-6f >= kInteractionSeconds;
        }));
}

void BindStates(L035LevelFlow& flow) {
    Scenes::Templates::BindStateEvent(flow, "Interaction", [f = engine::Ref<L035LevelFlow>(&flow)] {
        if (f) f->OnEnterInteractionState();
    });
    Scenes::Templates::BindStateEvent(
        flow, "Interaction",
        [f = engine::Ref<L035LevelFlow>(&flow)] {
            if (f) f->OnUpdateInteractionState();
        },
        Stage::OnUpdate);
    Scenes::Templates::BindStateEvent(flow, "End", [f = engine::Ref<L035LevelFlow>(&flow)] {
        if (f) f->OnEnterEndState();
    });
}

// The flow and its graph.
L035LevelFlow& AddFlow() {
    auto& flowObject = engine::GameObject::Create("L035LevelFlow");
    auto states = Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionSeconds, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L035LevelFlow>();
    flowObject.AddComponent<Codes::Levels::L035::Container::WaitForLightViewController>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});
    ConnectInteractionToEnd(flowObject, states, flow);
    BindStates(flow);
    return flow;
}

void AddStreetCorner() {
    auto& corner = Place("StreetCorner", nullptr, {0, 0, 0});
    BuildStreetCorner(corner.transform());
    BuildPole(corner.transform());
    BuildLightBoxPanel(corner.transform());
    BuildButton(corner.transform());
    BuildWire(corner.transform());
}

// Adam's hand, pointing: the main actor.
void AddHand() {
    auto& handObject = Place("AdamHand", nullptr, kHandStart);
    auto hand = Scenes::Templates::PlayerHand(handObject, {.tipRadius = 0.25f, .moveSpeed = 300.0f});
    auto& finger = Place("Finger", &handObject.transform(), {0, -1.0f, 0});
    // Named so that their stand-ins come in skin tones.
    AddProp("l035_adam_pointer_finger", &finger.transform(), {0, 0.5f, 0}, {0.36f, 1.1f}, 40);
    AddProp("l035_adam_hand_palm_tan", &handObject.transform(), {0.25f, -1.7f, 0}, {1.3f, 1.5f}, 41);
    AddProp("l035_adam_sleeve_green", &handObject.transform(), {0.35f, -2.95f, 0}, {1.1f, 1.3f}, 39).SetColor(Color(0.3f, 0.6f, 0.4f, 1));
    for (auto* r : handObject.GetComponentsInChildren<engine::SpriteRenderer>()) r->SetSortingLayerName(kFront);
    auto& actor = handObject.AddComponent<WaitForLightMainActorController>();
    actor.inputController = &hand.input;
    actor.moverController = &hand.mover;
    actor.interactableActor = &hand.interactor;
    actor.finger = &finger.transform();
    actor.screenXRange = {kHandMinX, kHandMaxX};
    actor.screenYRange = {kHandMinY, kHandMaxY};
}

// The road, hung before the camera: slid in as the frame splits. Its cars drive on the flow's
// timetable.
void AddRoad(const Scenes::Templates::LevelCameraRig& rig, L035LevelFlow& flow) {
    auto& road = Place("RoadView", &rig.camera->transform(), {kRoadAwayX, 0, 9});
    auto& roadT = road.transform();
    PlainArea("l035_road_view_sky", &roadT, {0, 2.5f, 0}, {12.8f, 13.0f}, Color(0.78f, 0.88f, 0.96f, 1), 100, kFront);
    PlainArea("l035_road_view_houses", &roadT, {0, -1.5f, 0}, {12.8f, 4.0f}, Color(0.8f, 0.7f, 0.6f, 1), 101, kFront);
    // A light asphalt: the page number's dark ink stands on it once the frame splits.
    PlainArea("l035_road_asphalt", &roadT, {0, -6.0f, 0}, {12.8f, 6.0f}, Color(0.6f, 0.6f, 0.63f, 1), 102, kFront);
    PlainArea("l035_road_stop_line_white", &roadT, {kFirstCar.x + 2.2f, -6.0f, 0}, {0.3f, 6.0f}, Color(0.95f, 0.95f, 0.95f, 1), 103, kFront);
    for (int i = 0; i < 4; ++i)
        PlainArea("l035_road_crossing_stripe", &roadT, {kFirstCar.x + 3.0f + 0.9f * i, -6.0f, 0}, {0.45f, 6.0f}, Color(0.95f, 0.95f, 0.95f, 1),
                  103, kFront);
    auto controller = Scenes::Templates::MovingCarAnimatorController();
    auto& first = Car("CarRed", "l035_car_body_red", Color(0.85f, 0.2f, 0.18f, 1), roadT, kFirstCar, controller);
    auto& second = Car("CarBlue", "l035_car_body_blue", Color(0.2f, 0.4f, 0.8f, 1), roadT, kSecondCar, controller);
    auto& third = Car("CarGreen", "l035_car_body_green", Color(0.3f, 0.7f, 0.35f, 1), roadT, kThirdCar, controller);
    // The kiosk the third car waits behind, in front of the road's cars.
    PlainArea("l035_road_view_kiosk_orange", &roadT, kKiosk, {3.5f, 4.4f}, Color(0.93f, 0.55f, 0.2f, 1), 130, kFront);
    PlainArea("l035_road_view_kiosk_roof", &roadT, kKiosk + Vector3{0, 2.4f, 0}, {3.5f, 0.6f}, Color(0.55f, 0.25f, 0.15f, 1), 131, kFront);
    auto& firstTarget = Place("CarRedTarget", &roadT, {kFirstCar.x + kCarsDriveBy, kFirstCar.y, 0});
    auto& secondTarget = Place("CarBlueTarget", &roadT, {kSecondCar.x + kCarsDriveBy, kSecondCar.y, 0});
    auto& thirdTarget = Place("CarGreenTarget", &roadT, {kThirdCar.x + kCarsDriveBy + 4.0f, kThirdCar.y, 0});
    flow.cutsceneControl.cutscene2 = &roadT;
    flow.cutsceneControl.cutscene2SplitX = kRoadSplitX;
    flow.cutsceneControl.cutscene2EndX = kRoadAwayX;

    // The cars' timetable.
    flow.carActionSequence.startDelay = kCarsStartDelay;
    flow.carActionSequence.nodes = {CarNode(&first, &firstTarget.transform(), kFirstCarWait, kCarDriveSeconds),
                                    CarNode(&second, &secondTarget.transform(), kSecondCarWait, kCarDriveSeconds),
                                    CarNode(&third, &thirdTarget.transform(), kThirdCarWait, kThirdCarDriveSeconds)};
}

}  // namespace

MOMENTS_LEVEL_SCENE("L035") {
    SetCollisions();
    auto& flow = AddFlow();
    // The camera and the page: one panel (the corner) until "Interaction" splits it.
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.92f, 0.92f, 0.9f, 1));
    Scenes::Templates::AddVirtualCamera(rig, "VcamCorner", {0, 0, -10}, 9.0f);
    AddStreetCorner();
    AddHand();
    AddRoad(rig, flow);
}
