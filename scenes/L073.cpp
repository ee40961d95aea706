// "L073": the clerks chatting. A service counter seen from the waiting side: three clerks behind
// it, the middle one chatting in turn with the left and the right one, their dashed speech lines
// between their heads. Adam's hand rests on the counter beside a pen holder. Taking a pen splits
// the frame: the right panel shows a close-up of the hand holding the pen, which the player aims
// sideways, charges by holding down and lets fly; the pen then flies in the main view at the
// clerks: it interrupts the talking left clerk, makes the talking right clerk duck, and falling
// onto the middle clerk's hair it sticks there. When the talking time has run out the chat
// closes and the middle clerk goes back to work.
//
// The graph moves "Introduction" to "Interaction" after 2 s and "End" to "Exit" after 3 s; "End"
// comes from the flow 5 s after the clerks' closing says the level may end.
//
// Layout: see scenes/L073/L073Scene.h. No art exists: every picture is a stand-in named after
// what it shows.
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/L073/Container/ViewController/ClerksController.h"
#include "Codes/Levels/L073/Container/ViewController/ProjectilePenController.h"
#include "Codes/Levels/L073/Gameplay/ClerkDetectors.h"
#include "Codes/Levels/L073/Interaction/PenHolderInteractable.h"
#include "Codes/Levels/L073/L073LevelFlow.h"
#include "Codes/Levels/L073/PenHandController.h"
#include "Codes/Levels/L073/WaitClerkChattingMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "scenes/L073/L073Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PanelMask.h"
#include "scenes/Templates/PlayerHand.h"

namespace {

using namespace Codes::Levels::L073;
using namespace Codes::Levels::L073::Container::ViewController;
using namespace Scenes::L073;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;

constexpr int kMainPanel = 1, kCloseUpPanel = 2;
const Color kSkin(0.95f, 0.78f, 0.62f, 1);
const Color kPenBlue(0.2f, 0.35f, 0.85f, 1);

const std::shared_ptr<engine::Material>& CloseUpContent() {
    static auto m = Scenes::Templates::PanelContent(kCloseUpPanel, "L073CloseUpContent");
    return m;
}

// A flat picture of the close-up, drawn only inside its panel.
engine::SpriteRenderer& CloseUpProp(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                                    const Color& color) {
    return Scenes::Templates::PanelProp(CloseUpContent(), name, parent, at, size, order, color);
}

// An animator whose states are played by name; each state's clip lasts `length` seconds.
engine::Animator& NamedStates(engine::GameObject& go, const std::string& name, const std::vector<std::string>& states, float length) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    auto& layer = controller->AddLayer("Base Layer");
    layer.AddState("Idle", Clip("Idle", 1.0f, true));
    for (const auto& s : states) layer.AddState(s, Clip(s, length, false));
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
}

// The right clerk's talking figure: talking keeps it up; the dodge ducks it behind the counter
// and back up within the dodge's half second.
engine::Animator& RightClerkStates(engine::GameObject& go) {
    auto controller = std::make_shared<engine::AnimatorController>("RightClerkTalk");
    auto& layer = controller->AddLayer("Base Layer");
    layer.AddState("Idle", Clip("Idle", 1.0f, true));
    auto talking = Clip("ANM_RightClerkTalking", 0.5f, false);
    talking->SetCurve("", engine::AnimatedProperty::LocalPositionY, {{0.0f, 0.0f}, {0.5f, 0.0f}});
    layer.AddState("ANM_RightClerkTalking", talking);
    auto dodging = Clip("ANM_RightClerkDodging", 0.5f, false);
    dodging->SetCurve("", engine::AnimatedProperty::LocalPositionY, {{0.0f, 0.0f}, {0.15f, -2.2f}, {0.35f, -2.2f}, {0.5f, 0.0f}});
    layer.AddState("ANM_RightClerkDodging", dodging);
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
}

// The talking middle clerk: talking opens his mouth, shutting up closes it.
engine::Animator& MidClerkStates(engine::GameObject& go) {
    auto controller = std::make_shared<engine::AnimatorController>("MidClerkTalk");
    auto& layer = controller->AddLayer("Base Layer");
    layer.AddState("Idle", Clip("Idle", 1.0f, true));
    for (const auto& [state, open] : {std::pair{"ANM_MidClerkTalking", 1.0f}, std::pair{"ANM_MidClerkShutUp", 0.0f}}) {
        auto clip = Clip(state, 0.5f, false);
        clip->SetCurve("l073_mid_clerk_mouth_red", engine::AnimatedProperty::Active, {{0.0f, open}, {0.5f, open}});
        layer.AddState(state, clip);
    }
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
}

// A clerk: a shirt, a head and a face line, on a holder named `name`.
engine::GameObject& Clerk(const std::string& name, engine::Transform* parent, const Vector3& at, const Color& shirt, const Color& hair,
                          const char* pose) {
    auto& root = Place(name, parent, at);
    auto* t = &root.transform();
    const std::string p = "l073_" + std::string(pose);
    PlainArea(p + "_shirt", t, {0, 0.4f, 0}, {3.4f, 4.2f}, shirt, 10);
    PlainArea(p + "_head", t, {0, 3.3f, 0}, {2.0f, 2.0f}, kSkin, 11);
    PlainArea(p + "_hair", t, {0, 4.35f, 0}, {2.2f, 0.5f}, hair, 12);
    return root;
}

engine::GameObject& DashLine(const std::string& name, engine::Transform* parent, const Vector3& at) {
    auto& go = Place(name, parent, at);
    for (int i = 0; i < 4; ++i)
        PlainArea("l073_speech_dash_" + std::to_string(i), &go.transform(), {-1.5f + 1.0f * static_cast<float>(i), 0.1f * static_cast<float>(i), 0},
                  {0.6f, 0.18f}, Color(0.2f, 0.2f, 0.25f, 1), 20);
    NamedStates(go, name + "Animator", {"ANM_Dashline_Play"}, 0.5f);
    return go;
}

// The pen that stays in the hair.
std::shared_ptr<engine::Prefab> StuckPen() {
    constexpr const char* kName = "L073/StuckPen";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        PlainArea("l073_stuck_pen_blue", &root.transform(), {0, 0.5f, 0}, {0.25f, 1.6f}, kPenBlue, 14);
    });
}

// The middle clerk drawn in one picture each (36 x 60 pixels, 10 to a unit): talking, upright and
// turned right (a left turn is the picture mirrored), and at work, bent over the desk.
engine::Color MidClerkTalking(int x, int y, int, int) {
    const int up = y;  // rows from the bottom
    if (up < 44) return Color(0.3f, 0.4f, 0.7f, 1);
    if (x >= 8 && x < 28) return kSkin;
    if (x >= 28 && x < 32 && up >= 50 && up < 54) return kSkin;
    return Color(0, 0, 0, 0);
}
engine::Color MidClerkWorking(int x, int y, int, int) {
    const int up = y;
    if (up < 38) return Color(0.3f, 0.4f, 0.7f, 1);
    if (x >= 9 && x < 27 && up < 50) return up >= 46 ? Color(0.1f, 0.1f, 0.12f, 1) : kSkin;
    return Color(0, 0, 0, 0);
}

engine::SpriteRenderer& PaintedProp(const char* name, engine::Transform* parent, const Vector3& at, engine::Color (*paint)(int, int, int, int), int order) {
    auto& go = Place(name, parent, at);
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(engine::Sprite::Create(Scenes::Templates::PaintedPicture(name, 36, 60, paint), {0, 0, 36, 60}, {0.5f, 0.5f}, 10.0f));
    r.SetSortingOrder(order);
    return r;
}

void BuildClerks(engine::Transform* room) {
    auto& clerksObject = Place("Clerks", room, {0, 0, 0});
    auto* c = &clerksObject.transform();
    auto& clerks = clerksObject.AddComponent<ClerksController>();

    // The left clerk: at work (head down), talking (head up), hit by a pen (tilted, a bump).
    auto& left = Place("LeftClerk", c, {kLeftClerkX, kCounterTopY + 2.0f, 0});
    auto& leftWork = Clerk("LeftClerkWork", &left.transform(), {0, -0.6f, 0}, Color(0.35f, 0.55f, 0.35f, 1), Color(0.2f, 0.15f, 0.1f, 1), "left_clerk_working");
    auto& leftTalk = Clerk("LeftClerkTalk", &left.transform(), {0, 0, 0}, Color(0.35f, 0.55f, 0.35f, 1), Color(0.2f, 0.15f, 0.1f, 1), "left_clerk_talking");
    PlainArea("l073_left_clerk_open_mouth", &leftTalk.transform(), {0.3f, 2.9f, 0}, {0.7f, 0.35f}, Color(0.6f, 0.15f, 0.15f, 1), 13);
    auto& leftHit = Clerk("LeftClerkGettingHit", &left.transform(), {0, 0, 0}, Color(0.35f, 0.55f, 0.35f, 1), Color(0.2f, 0.15f, 0.1f, 1), "left_clerk_hit");
    leftHit.transform().SetLocalEulerAngles({0, 0, 10});
    PlainArea("l073_left_clerk_bump_red", &leftHit.transform(), {0, 4.7f, 0}, {0.6f, 0.4f}, Color(0.9f, 0.2f, 0.2f, 1), 13);
    // The left clerk's own hit collider and the side detector of the left talk.
    auto& leftCatch = Place("LeftClerkHit", &left.transform(), {0, 1.5f, 0});
    Trigger(leftCatch, {3.4f, 6.0f});
    leftCatch.AddComponent<LeftClerkGetHitController>();
    auto& leftSide = Place("LeftSideDetector", &left.transform(), {0, 1.5f, 0});
    Trigger(leftSide, {3.8f, 6.4f});
    leftSide.AddComponent<Gameplay::SideClerkDetector>().targetClerksState = EClerksState::LeftMidTalk;

    // The right clerk: at work, and talking (the dodge plays on the same figure).
    auto& right = Place("RightClerk", c, {kRightClerkX, kCounterTopY + 2.0f, 0});
    auto& rightWork = Clerk("RightClerkWork", &right.transform(), {0, -0.6f, 0}, Color(0.75f, 0.45f, 0.3f, 1), Color(0.85f, 0.7f, 0.3f, 1), "right_clerk_working");
    auto& rightTalk = Clerk("RightClerkTalk", &right.transform(), {0, 0, 0}, Color(0.75f, 0.45f, 0.3f, 1), Color(0.85f, 0.7f, 0.3f, 1), "right_clerk_talking");
    PlainArea("l073_right_clerk_open_mouth", &rightTalk.transform(), {-0.3f, 2.9f, 0}, {0.7f, 0.35f}, Color(0.6f, 0.15f, 0.15f, 1), 13);
    auto& rightAnimator = RightClerkStates(rightTalk);
    auto& rightSide = Place("RightSideDetector", &right.transform(), {0, 1.5f, 0});
    Trigger(rightSide, {4.4f, 7.0f});
    rightSide.AddComponent<Gameplay::SideClerkDetector>().targetClerksState = EClerksState::RightMidTalk;

    // The middle clerk: at work, and talking (turned left or right by its scale).
    auto& mid = Place("MidClerk", c, {kMidClerkX, kCounterTopY + 2.0f, 0});
    auto& midWork = PaintedProp("l073_mid_clerk_working", &mid.transform(), {kMidWorkX, 1.4f, 0}, MidClerkWorking, 10);
    auto& midTalk = Place("MidClerkTalk", &mid.transform(), {kMidFaceLeftX, 0, 0});
    auto& midTalkRenderer = PaintedProp("l073_mid_clerk_talking", &midTalk.transform(), {0, 1.4f, 0}, MidClerkTalking, 10);
    // His mouth: open while he talks, shut when he falls silent.
    PlainArea("l073_mid_clerk_mouth_red", &midTalk.transform(), {1.3f, 3.1f, 0}, {0.4f, 0.2f}, Color(0.6f, 0.15f, 0.15f, 1), 11);
    auto& midAnimator = MidClerkStates(midTalk);

    // The middle clerk's hair: a tuft hung by a hinge above the head, where falling pens stick.
    auto& hair = Place("MidClerkHair", c, {kMidClerkX, kCounterTopY + 6.5f, 0});
    PlainArea("l073_mid_clerk_hair_black", &hair.transform(), {0, 0, 0}, {2.6f, 0.9f}, Color(0.1f, 0.1f, 0.12f, 1), 12);
    auto& hairBody = hair.AddComponent<engine::Rigidbody2D>();
    hairBody.SetMass(2.0f);
    hairBody.SetAngularDrag(2.0f);
    Trigger(hair, {2.6f, 0.9f});
    hair.AddComponent<Gameplay::ClerkHairDetector>();
    auto& hinge = hair.AddComponent<engine::HingeJoint2D>();
    hinge.SetAnchor({0, -0.4f});
    hinge.SetUseLimits(true);
    hinge.SetLimits({-15.0f, 15.0f});
    auto& hairController = hair.AddComponent<ClerkHairController>();
    hairController.penTemplate = StuckPen();

    auto& leftLine = DashLine("LeftDashline", c, {-5.0f, kCounterTopY + 5.6f, 0});
    auto& rightLine = DashLine("RightDashline", c, {5.0f, kCounterTopY + 5.6f, 0});
    auto& midLine = DashLine("MidDashline", c, {0.0f, kCounterTopY + 7.6f, 0});

    clerks.leftClerkWork = &leftWork.transform();
    clerks.leftClerkTalk = &leftTalk.transform();
    clerks.leftClerkGettingHit = &leftHit.transform();
    clerks.leftDashlineAnimator = leftLine.GetComponent<engine::Animator>();
    clerks.rightClerkWork = &rightWork.transform();
    clerks.rightClerkTalkAnimator = &rightAnimator;
    clerks.rightDashlineAnimator = rightLine.GetComponent<engine::Animator>();
    clerks.midClerkWorkRenderer = &midWork;
    clerks.midClerkTalkRenderer = &midTalkRenderer;
    clerks.midClerkTalkAnimator = &midAnimator;
    clerks.midDashlineAnimator = midLine.GetComponent<engine::Animator>();
    clerks.midFaceLeftX = kMidFaceLeftX;
    clerks.midFaceRightX = kMidFaceRightX;
    clerks.midWorkX = kMidWorkX;
    clerks.talkingTimerMax = kTalkingTimerMax;
}

void BuildFlyingPen() {
    auto& pen = Place("ProjectilePen", nullptr, kPenStart);
    auto& sprite = PlainArea("l073_flying_pen_blue", &pen.transform(), {0, 0, 0}, {0.3f, 1.8f}, kPenBlue, 30);
    PlainArea("l073_flying_pen_tip", &sprite.transform(), {0, 0.95f, 0}, {0.2f, 0.3f}, Color(0.1f, 0.1f, 0.1f, 1), 31);
    auto& body = pen.AddComponent<engine::Rigidbody2D>();
    body.SetMass(kPenMass);
    body.SetGravityScale(kPenGravityScale);
    body.SetFreezeRotation(true);
    pen.AddComponent<engine::CircleCollider2D>().SetRadius(0.35f);
    pen.GetComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    auto& controller = pen.AddComponent<ProjectilePenController>();
    controller.penSprite = &sprite;
    controller.bottomY = kPenBottomY;
    controller.projectileMaxForce = kProjectileMaxForce;
    controller.highY = kPenHighY;
}

// The close-up: the hand holding the pen, its thumb, the hand after the release.
void BuildCloseUp(Scenes::Templates::LevelCameraRig& rig, L073LevelFlow& flow) {
    auto& view = Place("PenCloseUp", &rig.camera->transform(), {kCloseUpEndX, 0, 10});
    auto* v = &view.transform();
    CloseUpProp("l073_closeup_desk_paper", v, {0, 0, 0}, {30, 20}, 100, Color(0.86f, 0.9f, 0.95f, 1));
    CloseUpProp("l073_closeup_clerks_far", v, {0, 5.4f, 0}, {24, 3}, 101, Color(0.6f, 0.65f, 0.75f, 1));

    auto& handObject = Place("PenHand", v, {0, 0, 0});
    auto& input = handObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& pivot = Place("PenPivot", v, {0, kCloseUpPivotY, 0});
    auto& penBody = Place("PenBody", &pivot.transform(), {0, 2.6f, 0});
    CloseUpProp("l073_closeup_pen_blue", &penBody.transform(), {0, 0, 0}, {0.5f, 5.0f}, 104, kPenBlue);
    CloseUpProp("l073_closeup_pen_tip", &penBody.transform(), {0, 2.7f, 0}, {0.35f, 0.5f}, 105, Color(0.1f, 0.1f, 0.1f, 1));
    // The hand is drawn at its size unscaled, so that the thumb on it keeps its own size and
    // place and turns without shearing.
    auto& handPicture = Place("l073_closeup_hand_skin", v, {0, kCloseUpHandY, 0});
    auto& hand = handPicture.AddComponent<engine::SpriteRenderer>();
    hand.SetSprite(engine::Sprite::Create(Scenes::Templates::PaintedPicture("l073_closeup_hand_skin", 26, 22, [](int, int, int, int) { return kSkin; }),
                                          {0, 0, 26, 22}, {0.5f, 0.5f}, 10.0f));
    hand.SetSortingOrder(106);
    hand.SetSortingLayerName(Layer::SortingLayerName::Front);
    hand.SetSharedMaterial(CloseUpContent());
    auto& thumb = CloseUpProp("l073_closeup_thumb_skin", &hand.transform(), {-1.3f, -0.3f, 0}, {0.6f, 1.4f}, 107, Color(0.9f, 0.7f, 0.55f, 1));
    auto& point = Place("PenHandPoint", &hand.transform(), {0, 0.88f, 0});
    auto& release = Place("HandRelease", v, {0, kCloseUpHandY, 0});
    CloseUpProp("l073_closeup_hand_open", &release.transform(), {0, 0, 0}, {3.0f, 1.6f}, 106, kSkin);

    auto& penHand = handObject.AddComponent<PenHandController>();
    penHand.inputController = &input;
    penHand.handSpriteRenderer = &hand;
    penHand.thumbSpriteRenderer = &thumb;
    penHand.handRelease = &release.transform();
    penHand.penHandPoint = &point.transform();
    penHand.penPivot = &pivot.transform();
    penHand.penBody = &penBody.transform();
    penHand.handMoveDownY = kCloseUpHandY - 2.5f;
    penHand.penBodyDownY = 0.6f;
    penHand.handMoveSpeed = 7.5f;
    penHand.handMoveRange = {-3.0f, 3.0f};
    penHand.penMoveDurationRange = {0.3f, 1.0f};
    penHand.thumbRotationRange = {-20.0f, 20.0f};

    flow.cutsceneControl.cutscene1 = v;
    flow.cutsceneControl.cutscene1SplitX = kCloseUpSplitX;
    flow.cutsceneControl.cutscene1EndX = kCloseUpEndX;
}

void BuildLevel() {
    const int player = Layer::LayerId::Player;
    engine::Physics2D::IgnoreLayerCollision(player, Layer::LayerId::Interactables, false);

    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L073LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 2.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L073LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L073_A0", "L073_A1", "L073_A2"});

    // ---- the camera, the page and the two panels (the close-up on the right)
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.93f, 0.92f, 0.88f, 1));
    rig.frame->tilt = 0.25f;
    rig.frame->maskMeshL = &Scenes::Templates::PanelMask("MaskMeshL", false, rig.frame->transform(), kMainPanel);
    rig.frame->maskMeshR = &Scenes::Templates::PanelMask("MaskMeshR", true, rig.frame->transform(), kCloseUpPanel);
    Scenes::Templates::AddLevelPage(rig, flow);
    rig.frame->SetClipValue(1.0f);
    Scenes::Templates::AddVirtualCamera(rig, "VcamCounter", {0, 0, -10}, 9.0f).SetPriority(10);

    // ---- the office: the wall, the window sign, the counter
    auto& room = engine::GameObject::Create("Office");
    auto* roomT = &room.transform();
    PlainArea("l073_wall_pale_green", roomT, {0, 3.0f, 0}, {40, 18}, Color(0.78f, 0.85f, 0.78f, 1), -40);
    PlainArea("l073_wall_clock_white", roomT, {-13.0f, 3.0f, 0}, {1.6f, 1.6f}, Color(0.98f, 0.98f, 0.98f, 1), -39);
    Label("ServiceSign", roomT, {2.5f, 5.9f, 0}, "SERVICE", 10.0f, {4.5f, 1.4f}, -38, Color(0.2f, 0.3f, 0.45f, 1));
    BuildClerks(roomT);
    PlainArea("l073_counter_top_grey", roomT, {0, kCounterTopY - 0.2f, 0}, {40, 0.5f}, Color(0.45f, 0.45f, 0.5f, 1), 40);
    PlainArea("l073_counter_front_wood", roomT, {0, kCounterTopY - 4.0f, 0}, {40, 7.2f}, Color(0.7f, 0.53f, 0.36f, 1), 39);

    // ---- the pen holder on the counter
    auto& holder = Place("PenHolder", roomT, kPenHolder);
    holder.SetLayer(Layer::LayerId::Interactables);
    PlainArea("l073_pen_holder_cup_grey", &holder.transform(), {0, 0, 0}, {1.4f, 1.8f}, Color(0.35f, 0.35f, 0.4f, 1), 45);
    PlainArea("l073_pen_holder_pen_blue", &holder.transform(), {-0.3f, 1.1f, 0}, {0.2f, 1.2f}, kPenBlue, 44);
    PlainArea("l073_pen_holder_pen_red", &holder.transform(), {0.3f, 1.0f, 0}, {0.2f, 1.1f}, Color(0.85f, 0.2f, 0.2f, 1), 44);
    Trigger(holder, {1.8f, 2.4f});
    holder.AddComponent<Interaction::PenHolderInteractable>();

    // ---- Adam's hand: the level's main actor
    auto& adam = Place("AdamHand", nullptr, kHandHome);
    adam.SetLayer(player);
    auto hand = Scenes::Templates::PlayerHand(adam, {.tipRadius = 0.3f, .moveSpeed = 300.0f});
    PlainArea("l073_adam_hand_skin", &adam.transform(), {0, -0.6f, 0}, {1.6f, 1.4f}, kSkin, 50);
    PlainArea("l073_adam_finger_skin", &adam.transform(), {0, 0.2f, 0}, {0.4f, 1.0f}, kSkin, 50);
    PlainArea("l073_adam_sleeve_navy", &adam.transform(), {0, -1.45f, 0}, {1.8f, 0.9f}, Color(0.15f, 0.2f, 0.4f, 1), 49);
    auto& penInHand = Place("PenInHand", &adam.transform(), {0.5f, -0.2f, 0});
    PlainArea("l073_adam_pen_in_hand_blue", &penInHand.transform(), {0, 0.4f, 0}, {0.22f, 1.6f}, kPenBlue, 51);
    auto& actor = adam.AddComponent<WaitClerkChattingMainActorController>();
    actor.inputController = &hand.input;
    actor.moverController = &hand.mover;
    actor.interactableActor = &hand.interactor;
    actor.screenXRange = {kHandMinX, kHandMaxX};
    actor.screenYRange = {kHandMinY, kHandMaxY};
    actor.penInHand = &penInHand.transform();
    actor.playPenPosition = {kPlayPenPosition.x, kPlayPenPosition.y};

    BuildFlyingPen();
    BuildCloseUp(rig, flow);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L073") { BuildLevel(); }
