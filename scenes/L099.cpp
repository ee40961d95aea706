// "L099": in hospital. Old Adam lies in a hospital bed, seen through his own eyes: the room's wall
// with the TV, the IV drip above the bed, the call button on the left and the bed tablet's four
// side buttons on the right (mattress up and down, TV up and down), and his hand. The drip's
// small bag runs dry in 30 s of no doctor and no mattress move, and then the level ends. The call
// button brings the doctor, who walks in along the floor and holds up the pain board; the hand
// answers (Good, Medium, Big, or with the TV on its first channel a burger). The outside view of
// the bed (the right panel) slides in while the mattress moves and while the doctor is there.
//
// The flow: the graph moves "Introduction" to "Interaction" after 2 s and "End" to "Exit" after
// 3 s; the drip triggers "End". No art exists: every picture is a stand-in named after what it
// shows.
#include <memory>
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/L099/Container/ViewController/HospitalControllers.h"
#include "Codes/Levels/L099/HospitalButtons.h"
#include "Codes/Levels/L099/HospitalizedMainActorController.h"
#include "Codes/Levels/L099/L099LevelFlow.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Prefab.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PanelMask.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L099;
using namespace Codes::Levels::L099::Container::ViewController;
using namespace Codes::Levels::L099::Gameplay;
using namespace Scenes::Templates::BuilderNames;
using Codes::Levels::Common::Characters::Spine::SpineBaseController;
namespace Layer = Brinvale::Constants;

constexpr float kCameraSize = 5.0f;
constexpr int kRoomPanel = 1, kOutsidePanel = 2;
// The outside view's place under the camera: out of sight, and in the right panel.
constexpr float kOutsideHiddenX = 40.0f, kOutsideMattressX = 5.6f, kOutsideDoctorX = 6.4f;
const float kMattressYs[] = {0.0f, -0.5f, -1.0f, -1.5f};
const Vector3 kDoctorStart{-10.5f, -1.2f, 0};
constexpr float kRatePainX = -2.0f;
// The pain board the doctor holds up at the bed (world y).
constexpr float kBoardY = 2.2f;
const char* const kFront = Layer::SortingLayerName::Front;

engine::SpriteRenderer& Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& c,
                             int order, const char* layer = nullptr) {
    return Scenes::Templates::PlainArea(name, parent, at, size, c, order, layer);
}

const std::shared_ptr<engine::Material>& OutsideContent() {
    static auto m = Scenes::Templates::PanelContent(kOutsidePanel, "L099OutsideViewContent");
    return m;
}

engine::SpriteRenderer& OutsideFlat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size,
                                    const Color& c, int order) {
    auto& r = Flat(name, parent, at, size, c, order, kFront);
    r.SetSharedMaterial(OutsideContent());
    return r;
}

// A liquid drawn with a size of its own, standing on its bottom edge (it sinks as it drains).
engine::SpriteRenderer& Fill(const std::string& name, engine::Transform* parent, const Vector3& at, float width, float height, int order) {
    static const auto white = Scenes::Templates::PaintedPicture("l099_fill", 8, 8, [](int, int, int, int) { return Color::white(); });
    auto& go = Place(name, parent, at);
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(engine::Sprite::Create(white, {0, 0, 8, 8}, {0.5f, 0.0f}, 8.0f));
    r.SetDrawMode(engine::SpriteDrawMode::Sliced);
    r.SetSize({width, height});
    r.SetColor(Color(0.75f, 0.9f, 1.0f, 1));
    r.SetSortingOrder(order);
    return r;
}

// A bag of the drip: its group (the bag's outline and its liquid).
engine::Transform& Bag(const std::string& name, engine::Transform* stand, float width, float height, engine::SpriteRenderer*& fill) {
    auto& group = Place(name, stand, {0, 0, 0});
    Flat("l099_iv_bag_" + name + "_clear", &group.transform(), {0, height / 2, 0}, {width + 0.2f, height + 0.2f}, Color(0.92f, 0.95f, 0.97f, 1), 10);
    fill = &Fill(name + "Fill", &group.transform(), {0, 0, 0}, width, height, 11);
    Scenes::Templates::Label(name + "Label", &group.transform(), {0, -0.35f, 0}, "IV", 2.0f, {1.0f, 0.4f}, 12, Color(0.2f, 0.3f, 0.5f, 1));
    return group.transform();
}

template <class T>
T& Button(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const std::string& text, const Color& c) {
    auto& go = Place(name, parent, at);
    go.SetLayer(Layer::LayerId::Interactables);
    Scenes::Templates::Trigger(go, size);
    Flat("l099_" + name + "_button", &go.transform(), {0, 0, 0}, size, c, 30);
    Scenes::Templates::Label(name + "Label", &go.transform(), {0, 0, 0}, text, 2.2f, size, 31, Color(0.1f, 0.1f, 0.12f, 1));
    return go.AddComponent<T>();
}

// Returns the pain board (the doctor as seen from the bed), which moves with the room.
engine::Transform& BuildRoom(engine::Transform* world) {
    // The wall and the TV move with the mattress: the first-person background.
    auto& room = Place("FirstPersonRoom", world, {0, kMattressYs[3], 0});
    auto* r = &room.transform();
    Flat("l099_ward_wall_mint", r, {0, 2.0f, 0}, {40.0f, 14.0f}, Color(0.78f, 0.9f, 0.86f, 1), -60);
    Flat("l099_ward_floor_grey", r, {0, -5.5f, 0}, {40.0f, 4.0f}, Color(0.66f, 0.68f, 0.7f, 1), -58);
    Flat("l099_tv_case_black", r, {2.5f, 3.2f, 0}, {3.6f, 2.2f}, Color(0.1f, 0.1f, 0.12f, 1), -50);
    auto& pivot = Place("TvContentPivot", r, {2.5f, 3.2f, 0});
    const Color pictures[] = {Color(0.95f, 0.6f, 0.3f, 1), Color(0.4f, 0.7f, 0.4f, 1), Color(0.45f, 0.5f, 0.9f, 1)};
    const char* labels[] = {"Burger ad", "Nature", "News"};
    auto& background = room.AddComponent<FirstPersonBackgroundController>();
    for (int i = 0; i < 3; ++i) {
        auto& pic = Place("TvChannel" + std::to_string(i + 1), &pivot.transform(), {0, 0, 0});
        Flat("l099_tv_picture_" + std::to_string(i + 1), &pic.transform(), {0, 0, 0}, {3.2f, 1.8f}, pictures[i], -49);
        Scenes::Templates::Label("TvLabel" + std::to_string(i + 1), &pic.transform(), {0, 0, 0}, labels[i], 3.0f, {3.0f, 0.6f}, -48,
                                 Color(0.1f, 0.1f, 0.1f, 1));
        pic.SetActive(i == 0);
        background.tvContents.emplace_back(&pic.transform());
    }
    background.tvContentPivot = &pivot.transform();
    // The doctor as seen from the bed, with the pain board (shown while he is at the bed).
    auto& doctorPicture = Place("DoctorAtBed", r, {kRatePainX, kBoardY - kMattressYs[3], 0});
    Flat("l099_pain_board_tan", &doctorPicture.transform(), {0, -0.2f, 0}, {4.2f, 1.3f}, Color(0.85f, 0.76f, 0.55f, 1), -39);
    const char* answers[] = {"Good", "Medium", "Big"};
    for (int i = 0; i < 3; ++i)
        Scenes::Templates::Label(std::string("Answer") + answers[i], &doctorPicture.transform(), {-1.4f + 1.4f * static_cast<float>(i), -0.2f, 0},
                                 answers[i], 2.4f, {1.3f, 0.5f}, -38, Color(0.2f, 0.15f, 0.1f, 1));
    doctorPicture.SetActive(false);
    background.doctor = &doctorPicture.transform();
    background.mattressLevel1Y = kMattressYs[0];
    background.mattressLevel2Y = kMattressYs[1];
    background.mattressLevel3Y = kMattressYs[2];
    background.mattressLevel4Y = kMattressYs[3];
    return doctorPicture.transform();
}

void BuildDrip(engine::Transform* world) {
    auto& stand = Place("IvStand", world, {-5.0f, 1.2f, 0});
    Flat("l099_iv_pole_steel", &stand.transform(), {0, -1.5f, 0}, {0.12f, 4.0f}, Color(0.6f, 0.62f, 0.66f, 1), 8);
    auto& iv = stand.AddComponent<IvGroupController>();
    engine::SpriteRenderer *small = nullptr, *medium = nullptr, *big = nullptr;
    iv.smallBagGroup = &Bag("SmallBag", &stand.transform(), 0.8f, 0.5f, small);
    iv.mediumBagGroup = &Bag("MediumBag", &stand.transform(), 0.9f, 1.0f, medium);
    iv.bigBagGroup = &Bag("BigBag", &stand.transform(), 1.0f, 2.0f, big);
    iv.mediumBagGroup->gameObject().SetActive(false);
    iv.bigBagGroup->gameObject().SetActive(false);
    iv.smallFill = small;
    iv.mediumFill = medium;
    iv.bigFill = big;
}

void BuildDoctorAndCart(engine::Transform* world) {
    auto& doctorObject = Place("Doctor", world, kDoctorStart);
    Scenes::Templates::SortAsOne(doctorObject, "Background", 20);
    auto* spine = Scenes::Templates::SkeletonFigure<SpineBaseController>(
        doctorObject, {.level = "L099", .skeleton = "HospitalizedDoctor_SkeletonData", .skin = "Doctor", .sortingOrder = 0, .scale = 1.1f,
                       .configKey = nullptr});
    auto& doctor = doctorObject.AddComponent<DoctorController>();
    doctor.spineController = spine;
    doctor.moveSpeed = 4.0f;
    // Below every place he walks: in the room he is always behind the hand and the buttons.
    doctor.doctorChangeSortingPoint = &Place("DoctorSortingPoint", world, {0, -3.5f, 0}).transform();
    doctor.ratePainPoint = &Place("RatePainPoint", world, {kRatePainX, -1.2f, 0}).transform();
    for (const auto& [name, at] : {std::pair{"IvPathPoint1", Vector3{-3.5f, -0.8f, 0}}, std::pair{"IvPathPoint2", Vector3{-5.0f, -0.8f, 0}}})
        doctor.ratePainToIvDripPoints.emplace_back(&Place(name, world, at).transform());
    for (const auto& [name, at] : {std::pair{"LeavePoint1", Vector3{-7.5f, -1.4f, 0}}, std::pair{"LeavePoint2", Vector3{-10.5f, -1.4f, 0}}})
        doctor.ivDripToLeavePoints.emplace_back(&Place(name, world, at).transform());

    // The cart where the doctor sets the burgers down, 5 left of the rating place.
    auto& cart = Place("BurgerCart", world, {kRatePainX - 5.0f, -3.0f, 0});
    Flat("l099_burger_cart_steel", &cart.transform(), {0, -0.3f, 0}, {1.8f, 0.3f}, Color(0.55f, 0.57f, 0.6f, 1), 40);
    // The burger: one template, of which the one placed on the cart (where the first burger
    // lands) is an instance like every copy the doctor brings.
    auto burger = std::make_shared<engine::Prefab>("L099Burger", [](engine::GameObject& root) {
        Flat("l099_burger_brown", &root.transform(), {0, 0, 0}, {0.9f, 0.35f}, Color(0.62f, 0.38f, 0.18f, 1), 41);
    });
    auto& place = engine::Instantiate(*burger, &cart.transform(), false);
    place.SetName("BurgerTemplate");
    place.transform().SetLocalPosition({0, 0.05f, 0});
    auto& pile = cart.AddComponent<BurgerCartController>();
    pile.burgerPrefab = &place;
    pile.burgerHeight = 0.3f;
    pile.burgerTemplate = burger;
}

void BuildButtons(engine::Transform* world) {
    auto& call = Button<CallDoctorButtonInteractable>("CallButton", world, {-6.0f, -2.0f, 0}, {1.6f, 0.8f}, "Call", Color(0.95f, 0.35f, 0.3f, 1));
    call.buttonPressX = -6.2f;
    // The side buttons lie further apart than the finger tip is wide (0.5), so a tip that touches
    // one, from whichever side it comes, never touches its neighbour too: one press, one button.
    Flat("l099_tablet_body_dark", world, {6.3f, -0.8f, 0}, {2.4f, 4.3f}, Color(0.2f, 0.22f, 0.26f, 1), 25);
    struct Side {
        const char* name;
        const char* text;
        float y;
        TabletSideButtonInteractable::EButtonDirection dir;
        TabletSideButtonInteractable::EButtonType type;
    };
    using D = TabletSideButtonInteractable::EButtonDirection;
    using T = TabletSideButtonInteractable::EButtonType;
    for (const Side& s : {Side{"MattressUp", "Bed up", 0.9f, D::Up, T::MattressLevel}, Side{"MattressDown", "Bed down", -0.25f, D::Down, T::MattressLevel},
                          Side{"TvUp", "TV up", -1.4f, D::Up, T::TvChannel}, Side{"TvDown", "TV down", -2.55f, D::Down, T::TvChannel}}) {
        auto& b = Button<TabletSideButtonInteractable>(s.name, world, {6.0f, s.y, 0}, {1.6f, 0.55f}, s.text, Color(0.85f, 0.88f, 0.92f, 1));
        b.buttonDirection = s.dir;
        b.buttonType = s.type;
        b.pressX = 6.2f;
    }
}

void BuildHand(engine::Transform* world, engine::Transform& board) {
    auto& handObject = Place("AdamHand", world, {0, -2.5f, 0});
    auto hand = Scenes::Templates::PlayerHand(handObject, {.tipRadius = 0.25f, .moveSpeed = 300.0f});
    auto* h = &handObject.transform();
    Flat("l099_adam_old_hand_skin", h, {0, -0.3f, 0}, {0.8f, 0.8f}, Color(0.93f, 0.78f, 0.66f, 1), 110, kFront);
    Flat("l099_adam_finger_skin", h, {0, 0.25f, 0}, {0.22f, 0.5f}, Color(0.93f, 0.78f, 0.66f, 1), 111, kFront);
    Flat("l099_hospital_gown_sleeve", h, {0.1f, -0.9f, 0}, {0.9f, 0.6f}, Color(0.7f, 0.8f, 0.9f, 1), 109, kFront);
    auto& actor = handObject.AddComponent<HospitalizedMainActorController>();
    actor.inputController = &hand.input;
    actor.moverController = &hand.mover;
    actor.interactableActor = &hand.interactor;
    actor.screenXRange = {-7.2f, 7.2f};
    actor.screenYRange = {-2.6f, 3.2f};
    actor.ratePainRotation = {0, 0, -20};
    // On the board (it moves with the room, so the hand finds the answers at every mattress
    // level); the burger's point on the TV's left half: the split that stands while the doctor is
    // in the room runs its gutter through the TV's right side, and the hand's palm and sleeve keep
    // left of it there (under the TV's middle the gutter cut the sleeve).
    const Vector3 points[] = {{-1.4f, -0.6f, 0}, {0, -0.6f, 0}, {1.4f, -0.6f, 0}, {1.3f - kRatePainX, 1.5f - kBoardY, 0}};
    const char* names[] = {"RateGood", "RateMedium", "RateBig", "RateBurger"};
    for (int i = 0; i < 4; ++i) actor.ratePainPoints.emplace_back(&Place(names[i], &board, points[i]).transform());
    auto& bubble = Place("BurgerThinkingBubble", world, {4.6f, 2.6f, 0});
    Flat("l099_thinking_bubble_white", &bubble.transform(), {0, 0, 0}, {2.0f, 1.4f}, Color(1, 1, 1, 1), 120, kFront);
    Flat("l099_bubble_burger_brown", &bubble.transform(), {0, 0, 0}, {1.2f, 0.5f}, Color(0.62f, 0.38f, 0.18f, 1), 121, kFront);
    actor.burgerThinkingBubble = &bubble.transform();
}

// The bed seen from outside, in the right panel: the four mattress drawings and Adam on them.
void BuildOutsideView(Scenes::Templates::LevelCameraRig& rig, L099LevelFlow& flow) {
    auto& view = Place("OutsideView", &rig.camera->transform(), {kOutsideHiddenX, 0, 10});
    auto* v = &view.transform();
    OutsideFlat("l099_outside_ward_wall_cream", v, {0, 0, 0}, {14.0f, 12.0f}, Color(0.95f, 0.92f, 0.84f, 1), 100);
    OutsideFlat("l099_bed_frame_steel", v, {0, -2.6f, 0}, {6.0f, 0.5f}, Color(0.55f, 0.58f, 0.62f, 1), 101);
    auto& bedObject = Place("BedGroup", v, {0, -2.0f, 0});
    auto& bed = bedObject.AddComponent<BedGroupController>();
    engine::Transform* drawings[4];
    for (int i = 0; i < 4; ++i) {
        auto& m = Place("Level" + std::to_string(i + 1) + "Mattress", &bedObject.transform(), {0, 0, 0});
        const float tilt = 10.0f * static_cast<float>(3 - i);
        OutsideFlat("l099_mattress_level" + std::to_string(i + 1) + "_white", &m.transform(), {0, 0.2f, 0}, {5.6f, 0.5f}, Color(0.98f, 0.98f, 0.98f, 1), 102)
            .transform()
            .SetLocalEulerAngles({0, 0, tilt});
        m.SetActive(i == 3);
        drawings[i] = &m.transform();
    }
    bed.level1Mattress = drawings[0];
    bed.level2Mattress = drawings[1];
    bed.level3Mattress = drawings[2];
    bed.level4Mattress = drawings[3];
    auto& adam = Place("AdamOld", &bedObject.transform(), {0, 0.4f, 0});
    adam.transform().SetLocalEulerAngles({0, 0, 90});
    bed.spineController = Scenes::Templates::SkeletonFigure<SpineBaseController>(
        adam, {.level = "L099", .skeleton = "AdamOldBed_SkeletonData", .skin = "AdamOld_MattressUp4", .sortingOrder = 103, .scale = 1.2f,
               .configKey = nullptr, .sortingLayer = kFront});
    flow.cutsceneControl.cutscene2 = v;
    flow.cutscene2DefaultX = kOutsideHiddenX;
    flow.cutscene2MoveMattressX = kOutsideMattressX;
    flow.doctorStateClipValues = {{EDoctorState::None, 1.0f, kOutsideHiddenX},
                                  {EDoctorState::Coming, 0.6f, kOutsideDoctorX},
                                  {EDoctorState::RatePain, 0.6f, kOutsideDoctorX},
                                  {EDoctorState::Leaving, 0.6f, kOutsideDoctorX}};
}

}  // namespace

MOMENTS_LEVEL_SCENE("L099") {
    auto& flowObject = engine::GameObject::Create("L099LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 2.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L099LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L099_A0", "L099_A1", "L099_A2"});

    auto rig = Scenes::Templates::AddLevelCameraRig(kCameraSize, Color(0.93f, 0.92f, 0.88f, 1));
    rig.frame->maskMeshL = &Scenes::Templates::PanelMask("MaskMeshL", false, rig.frame->transform(), kRoomPanel);
    rig.frame->maskMeshR = &Scenes::Templates::PanelMask("MaskMeshR", true, rig.frame->transform(), kOutsidePanel);
    Scenes::Templates::AddLevelTexts(rig, flow, {.titleFontSize = 6.0f, .pageFontSize = 6.0f});
    flow.frameOutlineControl = rig.frame;
    flow.cutsceneControl.frameOutlineGroupControl = rig.frame;
    flow.defaultClip = 1.0f;
    flow.moveMattressClip = 0.6f;
    rig.frame->SetClipValue(1.0f);
    Scenes::Templates::AddVirtualCamera(rig, "VcamWard", {0, 0, -10}, kCameraSize).SetPriority(10);

    auto& ward = Place("Ward", nullptr, {0, 0, 0});
    auto* world = &ward.transform();
    auto& board = BuildRoom(world);
    BuildDrip(world);
    BuildDoctorAndCart(world);
    BuildButtons(world);
    BuildHand(world, board);
    BuildOutsideView(rig, flow);
}
