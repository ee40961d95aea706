// "L003": young Adam waits for the bus. A street with a bus stop (a student and a man wait
// there), a man handing out flyers, a bulletin board, a pug and a money bag; cars pass on the
// road. The flow object runs the five level states and two of the level's own, "BusComing" and
// "RandomCarComing"; the code moves between them (Adam's intro walk gives "Interaction"), and
// only "End" to "Exit" is the graph's own, 8 s into "End": time for Adam's 2 s walk to the bus,
// the bus leaving with him (at most 3 s later) and a look at it driving off.
//
// Layout (see scenes/L003/L003Scene.h): the sidewalk along y -3, the road below it with the
// cars' lane and the bus lane, a flying carpet's lane in the sky; the close-up of the board far
// above the street. Four virtual cameras: the left and right parts of the street (the right one
// live at the start), the board close-up and the pug close-up. No art exists: every picture is a
// stand-in named after what it shows.
#include <string>
#include <tuple>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Debugger/ViewSteeredPart.h"
#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/CinemachineExtension/LockCinemachineCamera.h"
#include "Codes/Levels/Common/MiscItem/MovingCarItem.h"
#include "Codes/Levels/L003/BusStopMainActorController.h"
#include "Codes/Levels/L003/BusStopWaitingHint.h"
#include "Codes/Levels/L003/Container/ViewController/BulletinBoard.h"
#include "Codes/Levels/L003/Container/ViewController/FlyerControllers.h"
#include "Codes/Levels/L003/Container/ViewController/StreetControllers.h"
#include "Codes/Levels/L003/L003LevelFlow.h"
#include "Codes/Modules/AudioSystem/Units/AudioPlayableUnit.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableDisable.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonRenderSeparator.h"
#include "engine/text/WorldText.h"
#include "scenes/L003/L003Scene.h"
#include "scenes/Templates/HintBubble.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/WalkSpot.h"

namespace {

using namespace Codes::Levels::L003;
using namespace Codes::Levels::L003::Container;
using namespace Codes::Levels::L003::Container::ViewController;
using Codes::Levels::Common::MiscItem::MovingCarItem;
using Codes::Levels::Common::Sequence::Sequences::InActionSequenceMoverUnit;
using Codes::Modules::InteractableSystem::Core::InteractableMoveTarget;
using namespace Scenes::Templates::BuilderNames;
using Stage = Codes::Levels::Common::FrameworkContainer::EStateMachineStage;

engine::BoxCollider2D& BoxTrigger(engine::GameObject& go, const engine::Vector2& size, const engine::Vector2& offset = {0, 0}) {
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetOffset(offset);
    box.SetIsTrigger(true);
    return box;
}

// A vehicle under a lane: its body picture, two wheels, the engine sound that follows Adam's
// distance, and the drive.
MovingCarItem& AddVehicle(const std::string& name, const std::string& picture, engine::Transform& lane, const engine::Vector3& start,
                          const engine::Vector2& size, int soundTableId, bool withWheels = true) {
    auto& go = engine::GameObject::Create(name, &lane);
    go.transform().SetLocalPosition(start);
    auto& body = engine::GameObject::Create("Body", &go.transform());
    AddProp(picture, &body.transform(), {0, size.y * 0.5f, 0}, size, 0).SetSortingLayerName(Brinvale::Constants::SortingLayerName::Middle);
    go.AddComponent<engine::Animator>().SetController(Scenes::Templates::MovingCarAnimatorController());
    auto& car = go.AddComponent<MovingCarItem>();
    if (withWheels) {
        for (float x : {-size.x * 0.3f, size.x * 0.3f}) {
            auto& wheel = AddProp("l003_vehicle_wheel", &go.transform(), {x, 0.1f, 0}, {0.9f, 0.9f}, 1);
            wheel.SetSortingLayerName(Brinvale::Constants::SortingLayerName::Middle);
            car.wheels.emplace_back(&wheel.transform());
        }
    }
    go.AddComponent<Codes::Modules::AudioSystem::Units::AudioSoundHubSetter>().soundTableId = soundTableId;
    go.AddComponent<Codes::Modules::AudioSystem::Units::AudioRTPCSetter>().RtpcId =
        Codes::Modules::AudioSystem::SoundEventParameterDefine::L003_Vehicle_Distance;
    go.AddComponent<BusStopMovingUnitAudioController>();
    return car;
}

std::shared_ptr<InActionSequenceMoverUnit> CarNode(MovingCarItem& car, float wait, float duration, float endX) {
    auto node = std::make_shared<InActionSequenceMoverUnit>();
    node->moveCarUnit = &car;
    node->WaitDuration = wait;
    node->movingDuration = duration;
    node->endLocalPosition = {endX, 0, 0};
    return node;
}

// A walk-to spot of an interactable (or the intro walk), walked at 3.5 units a second.
InteractableMoveTarget& AddWalkSpot(const std::string& name, const engine::Vector3& position, InteractableMoveTarget::EFaceDirection face,
                                    InteractableMoveTarget::EFaceDirection endFace) {
    return Scenes::Templates::WalkSpot(name, position, {.face = face, .endFace = endFace, .speed = 3.5f});
}

// A skeletal figure under `parent`, or a stand-in sprite where the skeleton file is missing.
template <class TController>
TController* AddFigure(engine::GameObject& figure, const char* skeleton, const char* skin, const char* configKey) {
    try {
        auto data = engine::SkeletonData::Load(skeleton);
        auto& animation = figure.AddComponent<engine::SkeletonAnimation>();
        animation.SetSkeletonData(data);
        animation.SetInitialSkin(skin);
        animation.SetInitialAnimation("Idle", true);
        animation.SetSortingLayerName(Brinvale::Constants::SortingLayerName::Middle);
        auto& controller = figure.AddComponent<TController>();
        controller.skeletonAnimation = &animation;
        controller.spineCharacterConfigDataKey = configKey;
        return &controller;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("L003: a figure is drawn as a stand-in: ") + e.what());
        auto& sprite = figure.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(engine::Sprite::CreatePlaceholder(std::string("l003_") + skin, {120, 220}, {0.5f, 0.0f}));
        return nullptr;
    }
}

using Face = InteractableMoveTarget::EFaceDirection;

// What the parts of the scene hand to each other while it is built.
struct L003Scene {
    L003LevelFlow* flow = nullptr;
    Codes::Levels::Common::CinemachineExtension::LockCinemachineCamera* closeUpLock = nullptr;
    engine::GameObject* adam = nullptr;
    engine::GameObject* boardObject = nullptr;
    engine::GameObject* streetFace = nullptr;
    engine::GameObject* outBottomLeft = nullptr;
    engine::GameObject* outTopRight = nullptr;
    BulletinBoardPositionConverter* converter = nullptr;
    engine::VirtualCamera* vcamCloseUp = nullptr;
    engine::VirtualCamera* vcamCloseUpPug = nullptr;
};

// While a close-up is live the player steers the hand over the board, not Adam (who waits on the
// street far below): the hand is the part of him the player sees then.
class CloseUpHandSteered : public engine::Component {
public:
    ENGINE_TYPE_NAME(CloseUpHandSteered)

    Codes::Debugger::ViewSteeredPart* part = nullptr;
    engine::GameObject* closeUp = nullptr;
    engine::GameObject* closeUpPug = nullptr;

    void LateUpdate() override {
        if (!part || !closeUp || !closeUpPug) return;
        part->SetEnabled(closeUp->activeSelf() || closeUpPug->activeSelf());
    }
};

// A zone's trigger that is off until the level's "Interaction" begins.
class ZoneFromInteraction : public engine::Component, public Codes::FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(ZoneFromInteraction)

    void Awake() override {
        if (auto* zone = gameObject().GetComponent<engine::Collider2D>()) zone->SetEnabled(false);
        Codes::FlowMachine::BaseStateMainFlow::AddThisToLevelFlow(this);
    }
    void OnInteractionEnter() override {
        if (auto* zone = gameObject().GetComponent<engine::Collider2D>()) zone->SetEnabled(true);
    }
};

// The flow and its graph, with the bus's and the random cars' states.
void BuildFlow(L003Scene& scene) {
    auto& flowObject = engine::GameObject::Create("L003LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = 8.0f});
    if (auto* fsm = flowObject.GetComponent<MorvLib::FStateMachine::FiniteStateMachineOwner>()->graph()) {
        fsm->AddNode<MorvLib::FStateMachine::LevelState>(L003LevelFlow::BusComing);
        fsm->AddNode<MorvLib::FStateMachine::LevelState>(L003LevelFlow::RandomCarComing);
    }
    auto& flow = flowObject.AddComponent<L003LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L003_A0", "L003_A1", "L003_A2", "L003_A3"});
    auto bind = [&flow](const char* state, Stage stage, void (L003LevelFlow::*operation)()) {
        Scenes::Templates::BindStateEvent(
            flow, state,
            [f = engine::Ref<L003LevelFlow>(&flow), operation] {
                if (f) (f.get()->*operation)();
            },
            stage);
    };
    bind("Introduction", Stage::OnEnter, &L003LevelFlow::OnEnterIntroduction);
    bind("Interaction", Stage::OnUpdate, &L003LevelFlow::OnUpdateInteractableState);
    bind(L003LevelFlow::BusComing, Stage::OnEnter, &L003LevelFlow::OnEnterBusIsComingState);
    bind(L003LevelFlow::BusComing, Stage::OnUpdate, &L003LevelFlow::OnUpdateBusIsComingState);
    bind(L003LevelFlow::RandomCarComing, Stage::OnEnter, &L003LevelFlow::OnEnterRandomCarsState);
    bind(L003LevelFlow::RandomCarComing, Stage::OnUpdate, &L003LevelFlow::OnUpdateRandomCarsState);
    bind("End", Stage::OnEnter, &L003LevelFlow::OnEnterEndState);
    scene.flow = &flow;
}

// The camera rig, the cutscene's panels and the virtual cameras the switch moves between.
void BuildCameras(L003Scene& scene) {
    auto& flow = *scene.flow;
    auto rig = Scenes::Templates::AddLevelCameraRig(6.0f, engine::Color(0.80f, 0.89f, 0.97f, 1));
    rig.frame->width = 20.6f;
    rig.frame->height = 11.4f;
    // Near-black ink: the title lies on the violet evening sky, where the default blue-grey ink is too faint.
    Scenes::Templates::AddLevelTexts(rig, flow, {.titleFontSize = 8, .pageFontSize = 7,
                                                 .titleColor = {0.05f, 0.06f, 0.12f, 1}, .pageColor = {0.05f, 0.06f, 0.12f, 1}});
    // The split of the board view: the street panel and the board panel slide beside the view.
    flow.cutsceneControl.frameOutlineGroupControl = rig.frame;
    auto& streetPanel = engine::GameObject::Create("CutscenePanelStreet", &rig.camera->transform());
    auto& boardPanel = engine::GameObject::Create("CutscenePanelBoard", &rig.camera->transform());
    flow.cutsceneControl.cutscene1 = &streetPanel.transform();
    flow.cutsceneControl.cutscene2 = &boardPanel.transform();

    auto& vcamObject = engine::GameObject::Create("CameraSwitch", &rig.vcamGroup->transform());
    auto& cameras = vcamObject.AddComponent<CameraSwitchController>();
    cameras.vcamRight = &Scenes::Templates::AddVirtualCamera(rig, "VcamRight", {4, -1.5f, -10}, 6.0f);
    cameras.vcamLeft = &Scenes::Templates::AddVirtualCamera(rig, "VcamLeft", {-12, -1.5f, -10}, 6.0f);
    cameras.vcamCloseUp = &Scenes::Templates::AddVirtualCamera(
        rig, "VcamCloseUp", Scenes::L003::kCloseUpCentre + engine::Vector3(1.5f, 0, -10), 6.5f);
    cameras.vcamCloseUpPug = &Scenes::Templates::AddVirtualCamera(
        rig, "VcamCloseUpPug", Scenes::L003::kCloseUpCentre + Scenes::L003::kPugSpot + engine::Vector3(-1, 1, -10), 4.5f);
    auto& closeUpLock = cameras.vcamCloseUp->gameObject().AddComponent<Codes::Levels::Common::CinemachineExtension::LockCinemachineCamera>();
    closeUpLock.lockY = false;
    closeUpLock.lockXPosition = Scenes::L003::kCloseUpCentre.x + 1.5f;
    for (auto* hidden : {cameras.vcamLeft.get(), cameras.vcamCloseUp.get(), cameras.vcamCloseUpPug.get()}) hidden->gameObject().SetActive(false);
    scene.closeUpLock = &closeUpLock;
    scene.vcamCloseUp = cameras.vcamCloseUp.get();
    scene.vcamCloseUpPug = cameras.vcamCloseUpPug.get();
    // The close-ups hang far above the street: between the street and them the view cuts (a
    // blend would fly through the empty sky between, a bare page with Adam out of the frame).
    if (auto* brain = rig.camera->GetComponent<engine::CameraBrain>()) {
        const engine::CameraBlendDefinition cut(engine::CameraBlendStyle::Cut, 0.0f);
        for (const char* street : {"VcamRight", "VcamLeft"})
            for (const char* closeUp : {"VcamCloseUp", "VcamCloseUpPug"}) {
                brain->SetCustomBlend(street, closeUp, cut);
                brain->SetCustomBlend(closeUp, street, cut);
            }
    }
}

// The street: its pictures, the bus stop with the two who wait there, and the pan zones.
void BuildStreet(L003Scene& scene) {
    auto& flow = *scene.flow;
    const float y = Scenes::L003::kSidewalkY;
    auto& street = engine::GameObject::Create("Street");
    AddProp("l003_sky_houses", &street.transform(), {0, 3, 5}, {90, 12}, -40);
    AddProp("l003_sidewalk", &street.transform(), {0, y - 0.6f, 4}, {90, 1.6f}, -30);
    AddProp("l003_road_asphalt", &street.transform(), {0, y - 3.6f, 4}, {90, 4.4f}, -31);
    AddProp("l003_bus_stop_shelter", &street.transform(), {Scenes::L003::kBusStopX, y + 2.2f, 3}, {5.5f, 4.6f}, -20);
    AddProp("l003_bus_stop_sign", &street.transform(), {Scenes::L003::kBusStopX - 3.2f, y + 2.0f, 3}, {0.5f, 4.0f}, -19);

    auto& stop = engine::GameObject::Create("BusStopZone");
    stop.transform().SetPosition({Scenes::L003::kBusStopX, y + 1, 0});
    BoxTrigger(stop, {Scenes::L003::kBusStopHalfWidth * 2, 4});
    flow.spcBusStop = &stop.transform();
    auto& student = AddProp("l003_student_waiting", nullptr, {Scenes::L003::kBusStopX - 1.8f, y + 1.0f, 0}, {0.9f, 2.0f}, 2);
    auto& man = AddProp("l003_man_waiting", nullptr, {Scenes::L003::kBusStopX + 1.9f, y + 1.1f, 0}, {1.0f, 2.2f}, 2);
    flow.spcStudent = &student.transform();
    flow.spcMan = &man.transform();
    auto& walkTarget = engine::GameObject::Create("AdamWalkTarget");
    walkTarget.transform().SetPosition({Scenes::L003::kBusStopX - 0.5f, y + 0.3f, 0});
    flow.adamWalkTarget = &walkTarget.transform();

    // Pan zones for Adam: the left part of the street and the right one.
    auto pan = [](const std::string& name, float x, float width, ECameraState to) -> engine::GameObject& {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition({x, -2, 0});
        BoxTrigger(go, {width, 6});
        go.AddComponent<PanTriggerController>().cameraTo = to;
        return go;
    };
    pan("PanToLeft", -19.5f, 20.0f, ECameraState::Left);
    pan("PanToRight", 12.0f, 38.0f, ECameraState::Right);
    // The right view ends at x -6.7, short of the left zone: walking left, Adam would leave the
    // frame before the view follows. A nearer left zone turns it while he still shows whole; it
    // wakes with "Interaction", since Adam's intro walk comes in from x -8, through it.
    pan("PanToLeftNear", -7.9f, 3.2f, ECameraState::Left).AddComponent<ZoneFromInteraction>();
}

// The street's two ends, where the frame of the left and the right view ends (x -22.3 and
// 14.3), and the sidewalk's two edges: walls that stop Adam's feet with the whole of him in
// the frame, on the sidewalk. Walls and feet share a layer that meets only itself (and
// water), so his trigger and what it touches stay as they are.
void BuildStreetEnds() {
    const int endLayer = Brinvale::Constants::LayerId::OnlySelfAndWater;
    for (int layer = 0; layer < 32; ++layer)
        engine::Physics2D::IgnoreLayerCollision(endLayer, layer, layer != endLayer && layer != Brinvale::Constants::LayerId::Water);
    {
        namespace S = Scenes::L003;
        const float r = S::kAdamFeetRadius, midX = (S::kStreetLeftX + S::kStreetRightX) / 2, midY = (S::kWalkLowY + S::kWalkHighY) / 2;
        const float width = S::kStreetRightX - S::kStreetLeftX + 2 * r + 2, depth = S::kWalkHighY - S::kWalkLowY + 2 * r + 2;
        for (const auto& [name, at, size] :
             {std::tuple{"StreetEndLeft", engine::Vector3{S::kStreetLeftX - r - 0.5f, midY, 0}, engine::Vector2{1, depth}},
              std::tuple{"StreetEndRight", engine::Vector3{S::kStreetRightX + r + 0.5f, midY, 0}, engine::Vector2{1, depth}},
              std::tuple{"SidewalkBack", engine::Vector3{midX, S::kWalkHighY + r + 0.5f, 0}, engine::Vector2{width, 1}},
              std::tuple{"SidewalkKerb", engine::Vector3{midX, S::kWalkLowY - r - 0.5f, 0}, engine::Vector2{width, 1}}}) {
            auto& wall = engine::GameObject::Create(name);
            wall.SetLayer(endLayer);
            wall.transform().SetPosition(at);
            wall.AddComponent<engine::BoxCollider2D>().SetSize(size);
        }
    }
}

// Adam: his body, feet, figure, the flyer he raises, his shadows and his waiting hint.
void BuildAdam(L003Scene& scene) {
    auto& flow = *scene.flow;
    const float y = Scenes::L003::kSidewalkY;
    const int endLayer = Brinvale::Constants::LayerId::OnlySelfAndWater;
    auto& adam = engine::GameObject::Create("Adam");
    adam.SetLayer(Brinvale::Constants::LayerId::Player);
    adam.transform().SetPosition({Scenes::L003::kAdamStartX, y + 1, 0});
    auto& adamBody = FloatingBody(adam);
    BoxTrigger(adam, {1.0f, 2.0f});
    auto& feet = engine::GameObject::Create("AdamFeet", &adam.transform());
    feet.SetLayer(endLayer);
    feet.AddComponent<engine::CircleCollider2D>().SetRadius(Scenes::L003::kAdamFeetRadius);
    auto& adamGroup = adam.AddComponent<engine::SortingGroup>();
    adamGroup.SetSortingLayerName(Brinvale::Constants::SortingLayerName::Middle);
    adamGroup.SetSortingOrder(10);
    auto& input = adam.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& mover = adam.AddComponent<Codes::Levels::Common::Characters::Mover::DefaultSpineFreeMoverController>();
    mover.rb2d = &adamBody;
    auto& interactor = adam.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    interactor.filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedXY;
    Scenes::Templates::AddHintThinkingBubble(interactor, 2.4f);
    auto& figure = engine::GameObject::Create("AdamFigure", &adam.transform());
    figure.transform().SetLocalPosition({0, -1, 0});
    auto* adamSpine = AddFigure<Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController>(
        figure, "Adam_SkeletonData", BusStopMainActorController::kSkinDefault, "Default");
    auto& separator = figure.AddComponent<engine::SkeletonRenderSeparator>();
    separator.SetSplitSlots({"upperarm_near"});
    separator.SetEnabled(false);
    auto& topSlot = engine::GameObject::Create("RaisedFlyer", &adam.transform());
    topSlot.transform().SetLocalPosition({0, 1.5f, 0});
    AddProp("l003_flyer_raised", &topSlot.transform(), {0, 0, 0}, {0.7f, 0.9f}, 20);
    topSlot.SetActive(false);
    auto& itemContainer = engine::GameObject::Create("ItemContainer", &adam.transform());
    itemContainer.transform().SetLocalPosition({0, 0.2f, 0});
    auto& shadow = AddProp("l003_adam_shadow", &adam.transform(), {0, -1.05f, 0}, {1.2f, 0.3f}, -1);
    auto& bagShadow = AddProp("l003_adam_shadow_money_bag", &adam.transform(), {0, -1.05f, 0}, {1.8f, 0.4f}, -1);
    auto& released = engine::GameObject::Create("ReleasedFlyers");
    auto& intro = AddWalkSpot("IntroWalkTarget", {Scenes::L003::kBusStopX + 0.5f, y + 1, 0}, Face::Right, Face::Right);

    auto& actor = adam.AddComponent<BusStopMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    if (adamSpine) {
        mover.spineController = adamSpine;
        actor.spineController = adamSpine;
    }
    actor.topSlot = &topSlot.transform();
    actor.itemContainer = &itemContainer.transform();
    actor.flyingFlyer = Scenes::L003::FlyingFlyerTemplate();
    actor.flyingFlyerContainer = &released.transform();
    actor.sortingGroup = &adamGroup;
    actor.introWalk = &intro;
    actor.defaultShadow = &shadow;
    actor.holdingMoneyBagShadow = &bagShadow;
    actor.skeletonSeparator = &separator;
    actor.moneyDropPointOffset = {1.4f, -0.8f, 0};
    // While the bus is there to be missed, or has been, his cloud says where it takes him from.
    auto& waitingHintObject = engine::GameObject::Create("BusStopWaitingHint", &adam.transform());
    waitingHintObject.transform().SetLocalPosition({0, 1.2f, 0});
    auto& waitingHint = waitingHintObject.AddComponent<BusStopWaitingHint>();
    waitingHint.flow = &flow;
    waitingHint.mainActor = &actor;
    Scenes::Templates::AddWaitingHintParts(waitingHint, BusStopWaitingHint::kText);
    scene.adam = &adam;
}

// The flyer man, whose hand follows Adam.
void BuildFlyerMan(L003Scene& scene) {
    auto& adam = *scene.adam;
    const float y = Scenes::L003::kSidewalkY;
    auto& flyerMan = engine::GameObject::Create("FlyerMan");
    flyerMan.transform().SetPosition({Scenes::L003::kFlyerManX, y + 1, 0});
    BoxTrigger(flyerMan, {1.6f, 3.0f});
    auto& manFigure = engine::GameObject::Create("FlyerManFigure", &flyerMan.transform());
    manFigure.transform().SetLocalPosition({0, -1, 0});
    auto* manSpine = AddFigure<Codes::Levels::Common::Characters::Spine::TableAnimSpineController>(
        manFigure, "ManHandingOutFlyer_SkeletonData", FlyerManController::kSkinIdle, "Default");
    auto& hand = engine::GameObject::Create("FlyerManHand", &flyerMan.transform());
    hand.transform().SetLocalPosition({-0.7f, 0.3f, 0});
    AddProp("l003_flyer_man_hand_with_flyer", &hand.transform(), {0, 0, 0}, {0.6f, 0.7f}, 15).SetSortingLayerName(
        Brinvale::Constants::SortingLayerName::Middle);
    auto& manController = flyerMan.AddComponent<FlyerManController>();
    manController.handControl = &hand.transform();
    manController.adam = &adam.transform();
    if (manSpine) manController.spineController = manSpine;
    manController.xTrackingRange = 4.0f;
    manController.stopTrackingXThreshold = 0.6f;
    manController.initialHandPos = {-0.7f, 0.3f, 0};
    manController.handTarget = manController.initialHandPos;
    flyerMan.AddComponent<InteractableFlyerMan>().hintIconKeyName = "Talk";
}

// The bulletin board on the street.
void BuildStreetBoard(L003Scene& scene) {
    const float y = Scenes::L003::kSidewalkY;
    auto& boardObject = engine::GameObject::Create("BulletinBoard");
    boardObject.transform().SetPosition({Scenes::L003::kBoardX, y + 2.6f, 0});
    AddProp("l003_board_street", &boardObject.transform(), {0, 0, 1}, {3.6f, 2.4f}, -5);
    AddProp("l003_board_street_post", &boardObject.transform(), {0, -1.9f, 1}, {0.3f, 1.6f}, -6);
    BoxTrigger(boardObject, {3.6f, 4.0f}, {0, -1.0f});
    auto& boardSpot = AddWalkSpot("BulletinBoardSpot", {Scenes::L003::kBoardX, y + 1, 0}, Face::Right, Face::Remain);
    auto& boardTouch = boardObject.AddComponent<InteractableBulletinBoard>();
    boardTouch.isEnableTargetMove = true;
    boardTouch.hintIconKeyName = "Look";
    boardTouch.interactableMoveTarget = &boardSpot;
    auto& streetFace = engine::GameObject::Create("StreetBoardFace", &boardObject.transform());
    auto& outBottomLeft = engine::GameObject::Create("ZoomedOutBottomLeft", &streetFace.transform());
    outBottomLeft.transform().SetLocalPosition({-1.6f, -1.0f, 0});
    auto& outTopRight = engine::GameObject::Create("ZoomedOutTopRight", &streetFace.transform());
    outTopRight.transform().SetLocalPosition({1.6f, 1.0f, 0});
    scene.boardObject = &boardObject;
    scene.streetFace = &streetFace;
    scene.outBottomLeft = &outBottomLeft;
    scene.outTopRight = &outTopRight;
}

// The pug, and the board's copies of the flyers that follow it.
void BuildPug(L003Scene& scene) {
    auto& boardObject = *scene.boardObject;
    auto& streetFace = *scene.streetFace;
    const float y = Scenes::L003::kSidewalkY;
    auto& pug = engine::GameObject::Create("Pug");
    pug.transform().SetPosition({Scenes::L003::kPugX, y + 0.5f, 0});
    AddProp("l003_pug_sitting", &pug.transform(), {0, 0, 0}, {1.6f, 1.1f}, 3);
    auto& pugTouch = engine::GameObject::Create("PugTouch", &pug.transform());
    BoxTrigger(pugTouch, {1.8f, 3.0f}, {0, 0.5f});
    auto& pugSpot = AddWalkSpot("PugSpot", {Scenes::L003::kPugX - 1.4f, y + 1, 0}, Face::Right, Face::Right);
    auto& pugInteractable = pugTouch.AddComponent<InteractablePug>();
    pugInteractable.isEnableTargetMove = true;
    pugInteractable.hintIconKeyName = "Touch";
    pugInteractable.interactableMoveTarget = &pugSpot;

    auto& copies = streetFace.AddComponent<BusStopController>();
    auto& converter = boardObject.AddComponent<BulletinBoardPositionConverter>();
    copies.converter = &converter;
    copies.flyerSource = Scenes::L003::StreetFlyerTemplate();
    copies.pug = &pug.transform();
    scene.converter = &converter;
}

// The money bag.
void BuildMoneyBag() {
    const float y = Scenes::L003::kSidewalkY;
    auto& bag = engine::GameObject::Create("MoneyBag");
    bag.transform().SetPosition({Scenes::L003::kMoneyBagX, y + 0.4f, 0});
    auto& bagBody = FloatingBody(bag);
    BoxTrigger(bag, {1.4f, 3.0f}, {0, 0.6f});
    auto& bagGroup = bag.AddComponent<engine::SortingGroup>();
    bagGroup.SetSortingLayerName(Brinvale::Constants::SortingLayerName::Middle);
    bagGroup.SetSortingOrder(5);
    auto& bagLook = engine::GameObject::Create("MoneyBagLook", &bag.transform());
    auto& bagSprite = AddProp("l003_money_bag", &bagLook.transform(), {0, 0, 0}, {1.0f, 0.9f}, 0);
    auto& bagTouch = bag.AddComponent<InteractableMoneyBag>();
    bagTouch.hintIconKeyName = "Grab";
    auto& bagController = bag.AddComponent<MoneyBagController>();
    bagController.moneyBag = &bagLook.transform();
    bagController.moneyBagRenderer = &bagSprite;
    bagController.interactableMoneyBag = &bagTouch;
    bagController.moneyBagRigidBody = &bagBody;
    bagController.moneyBagSortingGroup = &bagGroup;
}

// The vehicles: the cars, the bus, the flying carpet and what it drops, and the flow's two
// sequences of them.
void BuildVehicles(L003Scene& scene) {
    auto& flow = *scene.flow;
    const float y = Scenes::L003::kSidewalkY;
    auto& carLane = engine::GameObject::Create("CarLane");
    carLane.transform().SetPosition({0, y - 3.7f, 0});
    auto& car0 = AddVehicle("CarRed", "l003_car_red", carLane.transform(), {40, 0, 0}, {4.5f, 1.8f}, Sounds::L003_Car_Engine);
    auto& car1 = AddVehicle("CarTaxi", "l003_car_taxi", carLane.transform(), {40, 0, 0}, {4.8f, 1.9f}, Sounds::L003_Car_Engine);
    auto& car2 = AddVehicle("VanBlue", "l003_van_blue", carLane.transform(), {40, 0, 0}, {5.5f, 2.4f}, Sounds::L003_Car_Engine);
    auto& busLane = engine::GameObject::Create("BusLane");
    busLane.transform().SetPosition({Scenes::L003::kBusLaneX, y - 2.6f, 0});
    auto& bus = AddVehicle("Bus", "l003_bus_city", busLane.transform(), {26, 0, 0}, {11, 4.6f}, Sounds::L003_Bus_Engine);
    flow.bus = &bus;
    auto& skyLane = engine::GameObject::Create("SkyLane");
    skyLane.transform().SetPosition({0, 3.5f, 0});
    auto& carpet = AddVehicle("FlyingCarpet", "l003_flying_carpet", skyLane.transform(), {40, 0, 0}, {3.2f, 0.6f}, Sounds::L003_Carpet_Whoosh,
                              false);
    auto& carpetBody = carpet.gameObject().AddComponent<engine::Rigidbody2D>();
    carpetBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
    BoxTrigger(carpet.gameObject(), {3.0f, 0.8f}, {0, 0.3f});
    carpet.gameObject().AddComponent<Gameplay::FlyingCarpetDetector>();
    auto& drop = engine::GameObject::Create("CarpetDropZone");
    drop.transform().SetPosition({-9.5f, 3.8f, 0});
    BoxTrigger(drop, {2.0f, 2.0f});
    AddProp("l003_parcel_dropped_by_carpet", &drop.transform(), {0, y - 3.5f, 0}, {0.8f, 0.6f}, 4);
    drop.AddComponent<FlyingCarpetDropItemTrigger>();

    flow.normalCarSequence.nodes = {CarNode(car0, 1.0f, 8.0f, -80), CarNode(car1, 3.0f, 8.5f, -80), CarNode(car2, 3.0f, 9.0f, -80)};
    flow.randomCarSequence.nodes = {CarNode(car1, 1.0f, 8.0f, -80), CarNode(carpet, 2.0f, 9.0f, -80), CarNode(car2, 2.0f, 8.5f, -80),
                                    CarNode(car0, 2.0f, 8.0f, -80)};
}

// The close-up of the board, tied to the street board's corners and the close-up camera.
void BuildBoardCloseUp(L003Scene& scene) {
    auto& converter = *scene.converter;
    auto& closeUpLock = *scene.closeUpLock;
    auto& game = Scenes::L003::BuildBoardCloseUp();
    converter.zoomedOutBottomLeft = &scene.outBottomLeft->transform();
    converter.zoomedOutTopRight = &scene.outTopRight->transform();
    if (auto* board = game.bulletinBoard.get()) {
        converter.zoomedInBottomLeft = board->Find("ZoomedInBottomLeft");
        converter.zoomedInTopRight = board->Find("ZoomedInTopRight");
    }
    game.gameInput = &game.gameObject().AddComponent<Codes::Modules::InputSystem::GameInput>();
    game.camLock = &closeUpLock;
    for (const char* name : {"MainHand", "OtherHand"})
        if (auto* t = game.handGroup ? game.handGroup->Find(name) : nullptr)
            if (auto* r = t->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true)) game.renderers.emplace_back(r);
    if (auto* hand = game.mainHand.get()) {
        auto& steered = engine::GameObject::Create("SteeredCloseUpHand", &scene.adam->transform());
        auto& part = steered.AddComponent<Codes::Debugger::ViewSteeredPart>();
        part.shownPart = &hand->gameObject();
        part.SetEnabled(false);
        auto& toggle = steered.AddComponent<CloseUpHandSteered>();
        toggle.part = &part;
        toggle.closeUp = &scene.vcamCloseUp->gameObject();
        toggle.closeUpPug = &scene.vcamCloseUpPug->gameObject();
    }
}

}  // namespace

MOMENTS_LEVEL_SCENE("L003") {
    L003Scene parts;
    BuildFlow(parts);
    BuildCameras(parts);
    BuildStreet(parts);
    BuildStreetEnds();
    BuildAdam(parts);
    BuildFlyerMan(parts);
    BuildStreetBoard(parts);
    BuildPug(parts);
    BuildMoneyBag();
    BuildVehicles(parts);
    BuildBoardCloseUp(parts);
}
