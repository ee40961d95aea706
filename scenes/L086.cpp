// "L086": boarding the plane. The airport hall at the gate, seen from the side: the window wall
// with a plane outside, the check-in counter on the left with its boarding-group sign and the
// queue's first passenger, the gate's sliding doors behind the counter, and the moving walkway
// along the floor towards the right end of the hall, where the follow camera takes over.
//
// The level runs on the counter's clock: four periods of timerMax of counted time after its
// start, group E is called and "End" comes; the doors open, the first passenger walks through
// the gate, and the graph's "End" -> "Exit" follows. The flow itself moves "Introduction" to
// "Interaction" (3 s, then the frame opens to one panel over 2 s). No art exists: every picture
// is a stand-in named after what it shows.
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/L086/Container/ViewController/GateControllers.h"
#include "Codes/Levels/L086/Gameplay/PunchEffects.h"
#include "Codes/Levels/L086/Container/ViewController/VendingHandController.h"
#include "Codes/Levels/L086/Container/ViewController/VendingMachineController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Levels/L086/Gameplay/ByPassers.h"
#include "Codes/Levels/L086/Gameplay/VendingNoodles.h"
#include "Codes/Levels/L086/Interaction/JuliaInteractable.h"
#include "Codes/Levels/L086/Interaction/VendingInteractables.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/text/WorldText.h"
#include "Codes/Levels/L086/L086LevelFlow.h"
#include "Codes/Levels/L086/WaitPlaneBoardingMainActorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonBoneLink.h"
#include "engine/skeleton/SkeletonData.h"
#include "scenes/L086/L086Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PanelMask.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L086;
using namespace Codes::Levels::L086::Container::ViewController;
using namespace Scenes::L086;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using AdamSpine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;
using UnitSpine = Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController;

// The people and the bowls share this sorting layer, so their order numbers decide who covers
// whom: the first passenger at -20, the travellers at -10, Adam at 0 and the noodle bowls at 20. A
// figure put on another layer would drop out of that ranking whatever its number.
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;
// These numbers tie a mask to the content it reveals. BuildFlow gives them to the left and right
// PanelMask, and PanelContent is given kOpeningPanel for both the close-up and the opening
// picture, so the right mask and those two materials must keep the same number.
constexpr int kMainPanel = 1, kOpeningPanel = 2;

// Builds a skeleton figure on `owner` and returns its spine controller, typed by the caller's
// choice of TSpine. The result is a pointer, and BuildAdam tests it for null before it reaches
// into the skeleton, so new callers that dereference it need the same test.
template <class TSpine>
TSpine* L086Figure(engine::GameObject& owner, const char* skeleton, const char* skin, const char* clip, int order = 0) {
    // The scale of 2 is repeated by hand on LookWithJulia in BuildAdam, whose skeleton is not made
    // here. Change both together, or Adam and the pair will no longer match when one look replaces
    // the other.
    return Scenes::Templates::SkeletonFigure<TSpine>(owner, {.level = "L086", .skeleton = skeleton, .skin = skin, .sortingOrder = order, .scale = 2.0f,
                                                              .clip = clip, .configKey = "Default", .sortingLayer = kMiddle});
}

// A solid wall of the hall's floor.
void L086Wall(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size) {
    // `at` is the middle of the box, so callers shift it by half the thickness to put the inner
    // face on the wanted edge: a left wall 1 thick at kHallLeftX - 0.5 ends exactly at kHallLeftX.
    // No layer is chosen here; BuildFlow turns on the collisions between the Player and Default
    // layers.
    auto& wall = Place(name, parent, at);
    wall.AddComponent<engine::BoxCollider2D>().SetSize(size);
}

// ---- the vending machine: its close-up (in the right panel while split) and its hall look

// A close-up picture, drawn only inside the close-up's panel.
engine::SpriteRenderer& CloseUpArea(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& colour,
                                    int order) {
    // Made on the first call and then shared by each later close-up picture. A change to this
    // material therefore shows on all of them at once; a picture that needs its own setting needs
    // its own material with the same panel number.
    static auto content = Scenes::Templates::PanelContent(kOpeningPanel, "L086CloseUpContent");
    auto& area = PlainArea(name, parent, at, size, colour, order);
    area.SetSharedMaterial(content);
    area.SetSortingLayerName(Layer::SortingLayerName::Front);
    return area;
}

// Builds one cup with two looks side by side under a common root, an upright one and a tilted one,
// and hands both to NoodleBehavior. Neither is switched off here, so which one is seen is up to
// that component. The returned reference is what BuildCloseUp passes on to the pusher and the
// machine's controller.
Gameplay::NoodleBehavior& CloseUpNoodle(const std::string& name, engine::Transform* m, const Vector3& at, const Color& lid) {
    auto& cup = Place(name, m, at);
    // Order 0 on Front places the cup as a whole above the machine's pieces (-10 to -5) and below
    // the hand (6 to 8).
    Scenes::Templates::SortAsOne(cup, Layer::SortingLayerName::Front, 0);
    auto& normal = Place(name + "Normal", &cup.transform(), {0, 0, 0});
    auto& body = CloseUpArea("l086_closeup_noodle_cup_white", &normal.transform(), {0, 0, 0}, {1.2f, 1.3f}, Color(0.97f, 0.95f, 0.9f, 1), 2);
    CloseUpArea("l086_closeup_noodle_lid", &normal.transform(), {0, 0.7f, 0}, {1.3f, 0.2f}, lid, 3);
    // The deformation sits on the upright cup's body alone. The lid is a separate object beside it
    // and the tilted look gets no modifier, so a squeeze does not reach either of them.
    body.gameObject().AddComponent<engine::deform::ModifyObject>();
    auto& squeeze = body.gameObject().AddComponent<engine::deform::Squeeze>();
    auto& inclined = Place(name + "Inclined", &cup.transform(), {0, 0, 0});
    // A negative turn about z leans the top to the right, away from the pusher on the left. The
    // lid hangs under the same object and turns with it: from (0, 0.7) it moves to about (0.30,
    // 0.63), so it stays on the rim.
    inclined.transform().SetLocalEulerAngles({0, 0, -25.0f});
    CloseUpArea("l086_closeup_noodle_cup_tilted_white", &inclined.transform(), {0, 0, 0}, {1.2f, 1.3f}, Color(0.97f, 0.95f, 0.9f, 1), 2);
    CloseUpArea("l086_closeup_noodle_lid_tilted", &inclined.transform(), {0, 0.7f, 0}, {1.3f, 0.2f}, lid, 3);
    // The speed lines beside the falling cup: drawn for the half second of their animation.
    auto& dash = Place(name + "Dashline", &cup.transform(), {0.9f, 0.4f, 0});
    // The lines need an object of their own below the one with the Animator, because the clips'
    // curves address them by the path "Lines". Renaming this object or moving it elsewhere would
    // leave the curves without a target.
    auto& lines = Place("Lines", &dash.transform(), {0, 0, 0});
    for (int i = 0; i < 3; ++i)
        CloseUpArea("l086_closeup_dashline_grey", &lines.transform(), {0.2f * static_cast<float>(i), 0.3f * static_cast<float>(i), 0}, {0.06f, 0.9f},
                    Color(0.4f, 0.4f, 0.45f, 1), 4);
    // A height of zero hides the lines from the moment they are built, before the Animator has
    // written its first value. The Rest clip then holds the same zero for as long as it loops.
    lines.transform().SetLocalScale({1, 0, 1});
    auto rest = Scenes::Templates::Clip("Rest", 1.0f, true);
    rest->SetCurve("Lines", engine::AnimatedProperty::LocalScaleY, {{0, 0}, {1, 0}});
    auto play = Scenes::Templates::Clip("ANM_Dashline_Play", 0.5f, false);
    // The lines shoot out to full height in 0.1 s, hold until 0.4 s and are back at zero at 0.5 s.
    // Ending on zero matches the value Rest holds, so going back to Rest causes no jump.
    play->SetCurve("Lines", engine::AnimatedProperty::LocalScaleY, {{0, 0}, {0.1f, 1}, {0.4f, 1}, {0.5f, 0}});
    auto& animator = dash.AddComponent<engine::Animator>();
    // The trigger "Play" finds its clip by name, so the second string must be spelled exactly as
    // the name given to Clip above. The cup's name is part of the controller's name, which keeps
    // the upper and lower cup apart.
    animator.SetController(Scenes::Templates::TriggeredStates(name + "Dashline", {rest, play}, {{"Play", "ANM_Dashline_Play"}}));
    auto& noodle = cup.AddComponent<Gameplay::NoodleBehavior>();
    noodle.normalNoodle = &normal.transform();
    noodle.inclinedNoodle = &inclined.transform();
    noodle.normalNoodleSqueeze = &squeeze;
    noodle.dashlineAnimator = &animator;
    return noodle;
}

// Needs a finished cup, since it keeps a pointer to the cup's root; aiming at the root rather than
// at one look means both looks move together. With the positions BuildCloseUp uses, the box's
// right edge is at -2.3 + 0.15 = -2.15 and the cup's left edge at -1.4 - 0.6 = -2.0, so they rest
// 0.15 apart.
Gameplay::NoodlePushBehavior& CloseUpPusher(const std::string& name, engine::Transform* m, const Vector3& at, Gameplay::NoodleBehavior& cup) {
    auto& pusher = Place(name, m, at);
    auto& box = Place(name + "Box", &pusher.transform(), {0, 0, 0});
    CloseUpArea("l086_closeup_pusher_steel", &box.transform(), {0, 0, 0}, {0.3f, 1.0f}, Color(0.55f, 0.57f, 0.6f, 1), 1);
    auto& push = pusher.AddComponent<Gameplay::NoodlePushBehavior>();
    push.targetNoodle = &cup.transform();
    push.pushBox = &box.transform();
    return push;
}

// The close-up's hand: its finger tip (the interaction actor's point query) right at the hand's
// origin, which glides over the keys; the finger above it tilts to tap, the palm and sleeve below.
void BuildHand(engine::Transform* m) {
    // The hand starts one step right of and one step above the pad's zero key, which is the middle
    // of the grid: the key "5". The negative z brings it in front of the machine.
    auto& hand = Place("VendingHand", m, kNumPadZero + Vector3{kNumPadStep.x, kNumPadStep.y, -0.3f});
    auto& input = hand.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& tip = Place("VendingFingerTip", &hand.transform(), {0, 0, 0});
    auto& actor = tip.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    actor.detectionMethod = Codes::Modules::InteractableSystem::Actors::InteractableActor::EDetectionMethod::ByRaycast;
    // This is the mask form of the layer that BuildCloseUp gives the keys through
    // LayerId::CloseUp. Both must name the same layer, or the finger's query will pass over the
    // keys.
    actor.collisionLayer = Layer::LayerMaskValue::CloseUp;
    // The pivot lies at the finger's lower end, so a tilt swings the tip. The picture reaches up
    // to -0.55 + 0.3 + 0.35 = 0.1, just past the hand's origin. VendingFingerTip hangs on the hand
    // and not on this pivot, so tilting the finger leaves the query point where it is.
    auto& pivot = Place("VendingFingerPivot", &hand.transform(), {0, -0.55f, 0});
    CloseUpArea("l086_closeup_hand_finger_skin", &pivot.transform(), {0, 0.3f, 0}, {0.22f, 0.7f}, Color(0.95f, 0.8f, 0.66f, 1), 8);
    CloseUpArea("l086_closeup_hand_palm_skin", &hand.transform(), {0.05f, -1.1f, 0}, {0.8f, 0.9f}, Color(0.93f, 0.76f, 0.62f, 1), 7);
    CloseUpArea("l086_closeup_hand_sleeve_green", &hand.transform(), {0.05f, -2.2f, 0}, {0.8f, 1.5f}, Color(0.3f, 0.5f, 0.35f, 1), 6);
    auto& controller = hand.AddComponent<VendingHandController>();
    controller.inputController = &input;
    controller.interactableActor = &actor;
    controller.fingerPivot = &pivot.transform();
    // Origin and step must be the same constants that lay out the keys in BuildCloseUp. With
    // these, grid coordinate (2, 0) leads to kNumPadZero plus two steps in x, which is the "OK"
    // key; other values would stop the hand beside the keys.
    controller.zeroCoordinatePosition = {kNumPadZero.x, kNumPadZero.y};
    controller.xyDistance = {kNumPadStep.x, kNumPadStep.y};
    controller.moveSpeed = 8.0f;
}

// Builds the machine under `view`, which hangs on the camera, and fills in its controller piece by
// piece. The cups must exist before the pushers, which dereference the controller's cup pointers.
void BuildCloseUp(engine::Transform* view) {
    auto& machine = Place("VendingMachine", view, {0, 0, 0});
    auto* m = &machine.transform();
    // The close-up's own backdrop: the hall's wall seen close, filling its panel.
    CloseUpArea("l086_closeup_wall_cream", view, {0, 0, 0.5f}, {40.0f, 24.0f}, Color(0.86f, 0.84f, 0.78f, 1), -30);
    CloseUpArea("l086_closeup_machine_red", m, {0, 0, 0}, {7.0f, 14.0f}, Color(0.78f, 0.2f, 0.2f, 1), -10);
    CloseUpArea("l086_closeup_window_glass", m, {-1.4f, 1.0f, 0}, {3.4f, 9.0f}, Color(0.75f, 0.86f, 0.92f, 1), -9);
    // The shelf's top edge is at kCloseUpUpperY - 0.675, while the cup's bottom edge is at
    // kCloseUpUpperY - 0.65, so the cup appears to stand on it. The lower shelf uses the same
    // offset; a change in cup height has to be carried over to both.
    CloseUpArea("l086_closeup_shelf_upper", m, {-1.4f, kCloseUpUpperY - 0.75f, 0}, {3.2f, 0.15f}, Color(0.4f, 0.4f, 0.44f, 1), -8);
    CloseUpArea("l086_closeup_shelf_lower", m, {-1.4f, kCloseUpLowerY - 0.75f, 0}, {3.2f, 0.15f}, Color(0.4f, 0.4f, 0.44f, 1), -8);
    // The tray reaches from 1.2 below kCloseUpFallY to 0.4 above it. A cup centred on
    // kCloseUpFallY has its bottom 0.65 below that height, so it ends inside the tray.
    CloseUpArea("l086_closeup_tray_dark", m, {-1.4f, kCloseUpFallY - 0.4f, 0}, {3.4f, 1.6f}, Color(0.2f, 0.2f, 0.22f, 1), -9);
    CloseUpArea("l086_closeup_display_black", m, {2.0f, 4.2f, 0}, {2.6f, 1.1f}, Color(0.08f, 0.1f, 0.08f, 1), -8);
    auto& controller = machine.AddComponent<VendingMachineController>();
    // The number and the two icons below occupy the same spot on the display. All three are handed
    // over as built, so it falls to the controller to show one and hide the others.
    controller.numberText = &Scenes::Templates::Label("VendingNumberText", m, {2.0f, 4.2f, -0.1f}, "", 8.0f, {2.4f, 1.0f}, 5, Color(0.4f, 1.0f, 0.4f, 1));
    // Labels do not pass through CloseUpArea, so they have to be put on Front here. Their order
    // counts only against other things on that same layer, and on another one the 5 would not lift
    // the text over the display's -8.
    controller.numberText->SetSortingLayerName(Layer::SortingLayerName::Front);
    auto& invalid = Place("InvalidIcon", m, {2.0f, 4.2f, -0.1f});
    CloseUpArea("l086_closeup_icon_invalid_cross", &invalid.transform(), {0, 0, 0}, {0.9f, 0.9f}, Color(0.95f, 0.3f, 0.25f, 1), 5);
    controller.invalidIcon = &invalid.transform();
    auto& empty = Place("EmptyIcon", m, {2.0f, 4.2f, -0.1f});
    CloseUpArea("l086_closeup_icon_sold_out_amber", &empty.transform(), {0, 0, 0}, {2.2f, 0.7f}, Color(0.95f, 0.7f, 0.2f, 1), 5);
    controller.emptyIcon = &empty.transform();
    // The number pad: three rows of keys, 1 2 3 / 4 5 0 / Backspace Cancel Confirm.
    auto& pad = Place("NumPad", m, {0, 0, 0});
    // The rows run from bottom to top, because y = 0 is the lowest row on the screen. `keys` and
    // `labels` are read with the same [y][x], so a key that moves must move in both: keys[2][0] is
    // One and labels[2][0] is "1".
    const ENumPadType keys[3][3] = {{ENumPadType::Backspace, ENumPadType::Cancel, ENumPadType::Confirm},
                                    {ENumPadType::Four, ENumPadType::Five, ENumPadType::Zero},
                                    {ENumPadType::One, ENumPadType::Two, ENumPadType::Three}};
    const char* labels[3][3] = {{"<", "X", "OK"}, {"4", "5", "0"}, {"1", "2", "3"}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const Vector3 at{kNumPadZero.x + static_cast<float>(x) * kNumPadStep.x, kNumPadZero.y + static_cast<float>(y) * kNumPadStep.y, 0};
            auto& key = Place(std::string("NumPadKey") + labels[y][x], &pad.transform(), at);
            // The layer makes the key visible to the finger's query, and the trigger on the next
            // line gives that query something to hit. The trigger has the same 0.7 square as the
            // picture, so what looks like the key is what reacts.
            key.SetLayer(Layer::LayerId::CloseUp);
            Scenes::Templates::Trigger(key, {0.7f, 0.7f});
            CloseUpArea("l086_closeup_key_cream", &key.transform(), {0, 0, 0}, {0.7f, 0.7f}, Color(0.95f, 0.93f, 0.86f, 1), -6);
            Scenes::Templates::Label(std::string("NumPadKeyLabel") + labels[y][x], &key.transform(), {0, 0, -0.05f}, labels[y][x],
                                     // "OK" at the size of one digit would break onto two lines.
                                     std::string_view(labels[y][x]).size() > 1 ? 3.4f : 5.0f, {0.7f, 0.7f}, -5,
                                     Color(0.15f, 0.15f, 0.18f, 1))
                .SetSortingLayerName(Layer::SortingLayerName::Front);
            key.AddComponent<Interaction::VendingNumPadInteractable>().numPadType = keys[y][x];
        }
    }
    controller.numPad = &pad.transform();
    controller.upperNoodle = &CloseUpNoodle("UpperNoodle", m, {-1.4f, kCloseUpUpperY, 0}, Color(0.9f, 0.55f, 0.15f, 1));
    controller.lowerNoodle = &CloseUpNoodle("LowerNoodle", m, {-1.4f, kCloseUpLowerY, 0}, Color(0.3f, 0.55f, 0.85f, 1));
    controller.upperPush = &CloseUpPusher("UpperPush", m, {-2.3f, kCloseUpUpperY, 0}, *controller.upperNoodle);
    controller.lowerPush = &CloseUpPusher("LowerPush", m, {-2.3f, kCloseUpLowerY, 0}, *controller.lowerNoodle);
    // The bubble's foot lies 0.6 below the height at which the cup is hit. Each half is raised by
    // 0.5, half its own height, so its pivot is at the bottom edge and it can turn or grow from
    // there. With pivots at -0.3 and 0.3 the two squares overlap by 0.4 in the middle.
    auto& bubble = Place("SlapBubble", m, {-1.4f, kCloseUpHitY - 0.6f, -0.2f});
    auto& half1 = Place("BubblePivot1", &bubble.transform(), {-0.3f, 0, 0});
    CloseUpArea("l086_closeup_slap_bubble_yellow", &half1.transform(), {0, 0.5f, 0}, {1.0f, 1.0f}, Color(1.0f, 0.92f, 0.3f, 1), 6);
    auto& half2 = Place("BubblePivot2", &bubble.transform(), {0.3f, 0, 0});
    CloseUpArea("l086_closeup_slap_bubble_yellow", &half2.transform(), {0, 0.5f, 0}, {1.0f, 1.0f}, Color(1.0f, 0.92f, 0.3f, 1), 6);
    auto& slap = bubble.AddComponent<Gameplay::SlapBubble>();
    slap.bubblePivot1 = &half1.transform();
    slap.bubblePivot2 = &half2.transform();
    controller.slapBubble = &slap;
    controller.noodleMoveOutDifference = {0.5f, 0, 0};
    controller.noodleStuckY = kCloseUpStuckY;
    controller.noodleHitY = kCloseUpHitY;
    controller.noodleFallY = kCloseUpFallY;
    controller.noodleFallSpeed = 12.0f;
    controller.noodleInclineSqueezeAmount = 0.3f;
    controller.noodleInclineSqueezeCrv = 1.0f;
    // The hand hangs on the machine, as the pad does, and the pad sits at the machine's origin.
    // That is why kNumPadZero means the same place for both; moving the pad object alone would
    // separate the keys from the hand's grid.
    BuildHand(m);
}

void BuildHallVending(engine::Transform* h) {
    auto& machine = Place("HallVendingMachine", h, kVendingAt);
    // BuildFlow switches on the Player and Interactables collision pair for objects on this layer.
    // The trigger surrounds the machine's foot, where Adam walks, and not the tall picture above
    // it.
    machine.SetLayer(Layer::LayerId::Interactables);
    Scenes::Templates::Trigger(machine, {2.0f, 1.6f});
    auto* m = &machine.transform();
    PlainArea("l086_vending_machine_red", m, {0, 1.7f, 0}, {2.2f, 3.6f}, Color(0.78f, 0.2f, 0.2f, 1), -50);
    PlainArea("l086_vending_window_glass", m, {-0.3f, 2.2f, 0}, {1.2f, 2.2f}, Color(0.75f, 0.86f, 0.92f, 1), -49);
    // The two cups repeat the lid colours of the close-up's upper and lower cup, so that the
    // player can recognise them in both views. The values are written out in both places and have
    // to be changed together.
    auto& upper = PlainArea("l086_vending_cup_upper_orange", m, {-0.3f, 2.8f, 0}, {0.5f, 0.5f}, Color(0.9f, 0.55f, 0.15f, 1), -48);
    auto& lower = PlainArea("l086_vending_cup_lower_blue", m, {-0.3f, 1.9f, 0}, {0.5f, 0.5f}, Color(0.3f, 0.55f, 0.85f, 1), -48);
    auto& dropped = PlainArea("l086_vending_cup_in_tray_white", m, {-0.3f, 0.4f, 0}, {0.5f, 0.4f}, Color(0.97f, 0.95f, 0.9f, 1), -48);
    auto& interactable = machine.AddComponent<Interaction::VendingMachineInteractable>();
    // The point hangs under the hall and not under the machine, which is why kVendingAt is added.
    // It lies 1.6 below the machine's origin, and the trigger centred there reaches down only 0.8,
    // so Adam's stopping place is outside it.
    interactable.autoMovePoint = &Place("VendingAutoMovePoint", h, kVendingAt + Vector3{0, -1.6f, 0}).transform();
    interactable.upperNoodle = &upper.transform();
    interactable.lowerNoodle = &lower.transform();
    interactable.droppedNoodle = &dropped.transform();
}

// ---- the flow, the page and its two panels

L086LevelFlow& BuildFlow(Scenes::Templates::LevelCameraRig& rig) {
    const int player = Layer::LayerId::Player;
    // Passing false turns the collisions on. The setting belongs to the physics system and not to
    // this scene, so both pairs are set explicitly and do not depend on what was there before.
    // Adam's feet need Default for the walls and Interactables for the machine and Julia.
    engine::Physics2D::IgnoreLayerCollision(player, Layer::LayerId::Interactables, false);
    engine::Physics2D::IgnoreLayerCollision(player, Layer::LayerId::Default, false);
    auto& flowObject = engine::GameObject::Create("L086LevelFlow");
    // The flow moves "Introduction" on itself; "End" -> "Exit" is the graph's.
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L086LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L086_A0", "L086_A1", "L086_A2", "L086_A3"});

    // Fills the caller's rig. This must happen before the lines below that reach through rig.frame
    // and rig.camera, and before BuildAdam, which adds the follow camera to the same rig.
    rig = Scenes::Templates::AddLevelCameraRig(kCameraSize, Color(0.9f, 0.92f, 0.95f, 1));
    rig.frame->tilt = 0.25f;
    rig.frame->maskMeshL = &Scenes::Templates::PanelMask("MaskMeshL", false, rig.frame->transform(), kMainPanel);
    rig.frame->maskMeshR = &Scenes::Templates::PanelMask("MaskMeshR", true, rig.frame->transform(), kOpeningPanel);
    Scenes::Templates::AddLevelPage(rig, flow);
    // The opening shows split: the hall on the left, the plane at the window on the right.
    rig.frame->SetClipValue(L086LevelFlow::kSplitValue);
    auto& defaultCamera = Scenes::Templates::AddVirtualCamera(rig, "VcamDefault", {0, 0, -10}, kCameraSize);
    // The follow camera gets the same priority in BuildAdam. At the start it is that camera's
    // inactive object, not a lower number, that leaves the picture to this one.
    defaultCamera.SetPriority(10);
    flow.defaultCamera = &defaultCamera;
    flow.cutscene2FocusNoodleY = kFocusNoodleY;

    // The opening picture, in the right panel: the plane outside the window.
    static auto openingContent = Scenes::Templates::PanelContent(kOpeningPanel, "L086OpeningContent");
    // The default camera stands at z -10, so 10 in front of it puts these pictures at world z 0.
    // As a child of the camera, the group keeps its place on the screen wherever the camera goes.
    auto& opening = Place("OpeningGroup", &rig.camera->transform(), {0, 0, 10});
    auto* o = &opening.transform();
    // Collects the addresses of the renderers PlainArea returns, which belong to scene objects and
    // outlive the loop. The orders from 900 up matter because the close-up shares this panel and
    // layer with orders no higher than 8, so the opening picture covers it for as long as it is
    // shown.
    for (auto* r : {&PlainArea("l086_opening_sky_blue", o, {8.0f, 0, 0}, {18, 18}, Color(0.55f, 0.75f, 0.95f, 1), 900),
                    &PlainArea("l086_opening_plane_white", o, {8.0f, 0.5f, 0}, {10, 2.2f}, Color(0.97f, 0.97f, 0.98f, 1), 901),
                    &PlainArea("l086_opening_plane_tail_red", o, {3.6f, 2.0f, 0}, {1.4f, 2.0f}, Color(0.8f, 0.2f, 0.2f, 1), 902),
                    &PlainArea("l086_opening_apron_grey", o, {8.0f, -6.0f, 0}, {18, 6}, Color(0.5f, 0.5f, 0.52f, 1), 901)}) {
        r->SetSharedMaterial(openingContent);
        r->SetSortingLayerName(Layer::SortingLayerName::Front);
    }
    flow.openingGroup = o;

    // The two panel views: the close-up's (slid in while the screen is split) and the second one.
    auto& closeUp = Place("VendingCloseUpView", &rig.camera->transform(), {kCloseUpEndX, 0, 10});
    // The view was placed at kCloseUpEndX, the same value that cutscene1EndX receives below, so it
    // begins in its end position and not in the split one. Keep the two equal, or the first slide
    // would start from a different place than later ones end.
    BuildCloseUp(&closeUp.transform());
    flow.cutsceneControl.cutscene1 = &closeUp.transform();
    flow.cutsceneControl.cutscene1SplitX = kCloseUpSplitX;
    flow.cutsceneControl.cutscene1EndX = kCloseUpEndX;
    auto& second = Place("SecondPanelView", &rig.camera->transform(), {kCloseUpEndX, 0, 10});
    flow.cutsceneControl.cutscene2 = &second.transform();
    return flow;
}

// ---- the hall

void BuildHall(engine::Transform* h) {
    // The wall spans y -3 to 9 and the floor below spans -10 to -3, so they meet at -3 without a
    // gap. A change to the height or centre of one needs a matching change to the other.
    PlainArea("l086_hall_wall_cream", h, {kHallCentreX, 3.0f, 0}, {kHallWidth, 12}, Color(0.93f, 0.91f, 0.85f, 1), -100);
    for (int i = 0; i < 6; ++i) {
        // The windows' centres run from -12 to 33 in steps of 9. Each is 7 wide, which leaves 2 of
        // wall between neighbours.
        const float x = -12.0f + static_cast<float>(i) * 9.0f;
        PlainArea("l086_window_sky_blue", h, {x, 4.0f, 0}, {7.0f, 5.0f}, Color(0.6f, 0.8f, 0.96f, 1), -95);
    }
    PlainArea("l086_floor_grey", h, {kHallCentreX, -6.5f, 0}, {kHallWidth, 7.0f}, Color(0.74f, 0.74f, 0.76f, 1), -90);
    // The waiting floor ends at kWaitingRightX; only the walkway's lane runs on to the hall's far end.
    const float depth = kFloorBack - kFloorFront;
    // The side walls are 2 longer than the floor is deep, 1 at each end. That covers the ends of
    // the back and front walls, which are 1 thick, so there is no gap at the corners to slip
    // through.
    L086Wall("HallWallLeft", h, {kHallLeftX - 0.5f, (kFloorBack + kFloorFront) / 2, 0}, {1.0f, depth + 2});
    L086Wall("HallWallBack", h, {kHallCentreX, kFloorBack + 0.5f, 0}, {kHallWidth, 1.0f});
    L086Wall("HallWallFront", h, {kHallCentreX, kFloorFront - 0.5f, 0}, {kHallWidth, 1.0f});
    L086Wall("HallWallRight", h, {kHallRightX + 0.5f, (kFloorBack + kFloorFront) / 2, 0}, {1.0f, depth + 2});
    // The barrier reaches from the floor's back edge down to kLaneBackY and stops there. Below it,
    // down to kFloorFront, the way stays open, and that opening is the lane Adam takes to the
    // right end. Lengthening the box would close it.
    L086Wall("WaitingFloorEnd", h, {kWaitingRightX + 0.25f, (kFloorBack + kLaneBackY) / 2, 0}, {0.5f, kFloorBack - kLaneBackY});
    PlainArea("l086_waiting_floor_end_planter_green", h, {kWaitingRightX + 0.25f, (kFloorBack + kLaneBackY) / 2 + 0.6f, 0}, {0.8f, 2.4f},
              Color(0.35f, 0.55f, 0.35f, 1), -85);
}

void BuildTeleport(engine::Transform* h) {
    auto& zone = Place("TeleportZone", h, kTeleportZoneAt);
    Scenes::Templates::Trigger(zone, {3.0f, 2.0f});
    // The door is a picture with no collider; the trigger on TeleportZone does the detecting. They
    // are placed by separate constants, so moving the door does not move the spot that sends Adam
    // on.
    PlainArea("l086_hall_far_end_door_dark", h, {kHallRightX - 0.6f, -5.4f, 0}, {1.4f, 4.0f}, Color(0.3f, 0.3f, 0.34f, 1), -86);
    auto& teleport = zone.AddComponent<TeleportAdamController>();
    // Both points hang under the hall beside the zone, not inside it, so their constants are hall
    // coordinates and stay put when the zone is shifted.
    teleport.preTeleportMovePoint = &Place("PreTeleportMovePoint", h, kPreTeleportAt).transform();
    teleport.teleportPoint = &Place("TeleportPoint", h, kTeleportPointAt).transform();
}

void BuildGate(engine::Transform* h) {
    // The counter and its sign.
    auto& counter = Place("CounterGroup", h, kCounterAt);
    auto* c = &counter.transform();
    PlainArea("l086_counter_desk_wood", c, {0, 0.6f, 0}, {5.0f, 2.4f}, Color(0.62f, 0.47f, 0.32f, 1), -40);
    PlainArea("l086_counter_sign_board_navy", c, {0, 5.0f, 0}, {3.4f, 2.6f}, Color(0.15f, 0.2f, 0.38f, 1), -41);
    auto& letter = Place("GroupLetter", c, {0, 5.0f, -0.1f});
    auto& controller = counter.AddComponent<CounterGroupController>();
    const char* letters[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i) {
        // The cast relies on the enum numbering its groups from 0 to 4 in the order of the
        // letters: index 4 gets the picture ending in "E". Reordering or inserting an enum value
        // would put wrong letters on the sign without any compile error.
        controller.groupSpritePairs.push_back(
            {static_cast<CounterGroupController::EBoardingGroup>(i), Picture(std::string("l086_boarding_group_") + letters[i], {1.8f, 1.8f})});
    }
    // The sign starts on A, in the same 1.8 square as the pictures in the list, so exchanging the
    // sprite does not change the letter's size.
    controller.groupLetterRenderer = &Scenes::Templates::AddPicture(letter, "l086_boarding_group_A", {1.8f, 1.8f}, -39);
    controller.timerMax = kTimerMax;

    // The gate's doors, behind the counter's right.
    auto& doors = Place("DoorGroup", h, kGateAt);
    auto* d = &doors.transform();
    PlainArea("l086_gate_frame_dark", d, {0, 2.2f, 0}, {6.4f, 5.2f}, Color(0.25f, 0.27f, 0.3f, 1), -60);
    PlainArea("l086_gate_bridge_light", d, {0, 2.0f, 0}, {6.0f, 4.8f}, Color(0.85f, 0.88f, 0.9f, 1), -59);
    // Each door is 3 wide and centred 1.5 from the middle, so closed they meet at x 0 and cover
    // the 6-wide bridge picture exactly. Their order -58 keeps them in front of the bridge at -59
    // and the frame at -60.
    auto& left = Place("LeftDoor", d, {-1.5f, 2.0f, 0});
    PlainArea("l086_gate_left_door_glass", &left.transform(), {0, 0, 0}, {3.0f, 4.8f}, Color(0.45f, 0.6f, 0.7f, 1), -58);
    auto& right = Place("RightDoor", d, {1.5f, 2.0f, 0});
    PlainArea("l086_gate_right_door_glass", &right.transform(), {0, 0, 0}, {3.0f, 4.8f}, Color(0.42f, 0.57f, 0.68f, 1), -58);
    auto& doorGroup = doors.AddComponent<DoorGroupController>();
    doorGroup.leftDoor = &left.transform();
    doorGroup.rightDoor = &right.transform();
    // Taken as positions under DoorGroup, like the doors' resting places, the targets leave the
    // inner edges at -2.7 and 2.7: an opening 5.4 wide, with a strip of 0.3 still showing at
    // either side of the bridge.
    doorGroup.leftDoorTargetX = -4.2f;
    doorGroup.rightDoorTargetX = 4.2f;

    // The queue's first passenger, in front of the gate, back to the player.
    auto& passenger = Place("FirstPassenger", h, kPassengerAt);
    auto& first = passenger.AddComponent<FirstPassengerController>();
    first.spineController = L086Figure<UnitSpine>(passenger, "Passenger_SkeletonData", "Passenger_Default1", "Idle_Back", -20);
    // Both points are full positions with kPassengerAt added in, not steps from the previous
    // point. The second lies 0.6 to the left of the first and 0.6 higher, so the path goes
    // straight up and then bends left.
    first.inGatePosition1 = kPassengerAt + Vector3{0, 2.0f, 0};
    first.inGatePosition2 = kPassengerAt + Vector3{-0.6f, 2.6f, 0};
}

WalkWayController& BuildWalkWay(engine::Transform* h) {
    auto& way = Place("WalkWay", h, kWalkWayAt);
    auto* w = &way.transform();
    PlainArea("l086_walkway_belt_pale", w, {0, 0, 0}, {kWalkWayLength, 1.6f}, Color(0.84f, 0.86f, 0.88f, 1), -80);
    PlainArea("l086_walkway_rail_steel", w, {0, 0.95f, 0}, {kWalkWayLength, 0.3f}, Color(0.62f, 0.64f, 0.68f, 1), -79);
    // The trigger has the belt's size and centre, without the rail above it. Being carried
    // therefore begins and ends where the belt is seen to; a new belt height must be entered here
    // too.
    Scenes::Templates::Trigger(way, {kWalkWayLength, 1.6f});
    auto& lines = Place("WalkWayLines", w, {0, 0, 0});
    auto& controller = way.AddComponent<WalkWayController>();
    // The prefab holds a recipe that is run for each copy. The controller gets it together with
    // one finished stripe made from it below, so it has both a template for more stripes and a
    // first one to start from.
    controller.movingLineSource = std::make_shared<engine::Prefab>("L086WalkWayStripe", [](engine::GameObject& root) {
        PlainArea("l086_walkway_stripe_light", &root.transform(), {0, 0, 0}, {0.25f, 1.5f}, Color(0.66f, 0.68f, 0.72f, 1), -78);
    });
    auto& stripe = engine::Instantiate(*controller.movingLineSource, &lines.transform(), false);
    controller.movingLine = &stripe;
    // The ends are children of the same object as the stripes, so their x can be compared directly
    // with a stripe's local x. They lie half a belt length either side of the centre, at the
    // belt's two ends.
    controller.movingLineLeftMost = &Place("MovingLineLeftMost", &lines.transform(), {-kWalkWayLength / 2, 0, 0}).transform();
    controller.movingLineRightMost = &Place("MovingLineRightMost", &lines.transform(), {kWalkWayLength / 2, 0, 0}).transform();
    controller.numberOfLines = kWalkWayLines;
    controller.movingSpeed = kWalkWayStripeSpeed;
    return controller;
}

// The travellers: copies made past the hall's right end, between the floor's back and the walkway's
// lane, walking left (carried while on the walkway), turning down off the floor's front (clear of the gate) between
// x 1 and 6 and gone well below it.
void BuildByPassers(engine::Transform* h) {
    auto& generatorObject = Place("ByPasserGenerator", h, {0, 0, 0});
    auto* g = &generatorObject.transform();
    auto& generator = generatorObject.AddComponent<Gameplay::ByPasserGenerator>();
    generator.byPasser = std::make_shared<engine::Prefab>("L086ByPasser", [](engine::GameObject& root) {
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        // A kinematic body is moved by its script and is not stopped by walls, which the
        // travellers need because they come in from beyond the hall's right wall. The body is
        // still required: the walkway has only a trigger, and two colliders without any rigidbody
        // report no contact.
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        Scenes::Templates::Trigger(root, {0.6f, 0.4f});
        auto& movement = root.AddComponent<Gameplay::ByPasserMovement>();
        movement.spineBaseController = L086Figure<UnitSpine>(root, "Bypasser_SkeletonData", "Bypasser_Male_Normal0", "Walk", -10);
        // Negative x is left and negative y is down. On the belt the walker's own share is 0.05
        // instead of 0.06.
        movement.normalSpeed = {-0.06f, 0, 0};
        movement.onBeltSpeed = {-0.05f, 0, 0};
        movement.walkDownSpeed = {0, -0.06f, 0};
    });
    generator.spawnPointUp = &Place("SpawnPointUp", g, {kHallRightX + 3.0f, kFloorBack - 0.8f, 0}).transform();
    generator.spawnPointDown = &Place("SpawnPointDown", g, {kHallRightX + 3.0f, kWalkWayAt.y, 0}).transform();
    generator.endPointLeft = &Place("EndPointLeft", g, {1.0f, kFloorFront - 6.0f, 0}).transform();
    generator.endPointRight = &Place("EndPointRight", g, {6.0f, kFloorFront - 6.0f, 0}).transform();
    // The two collider marks lie on the edges of the hall. A traveller crosses kHallRightX 3 units
    // after the spawn points, and on the way down crosses kFloorFront 6 units before the end
    // points.
    generator.enableColliderPoint = &Place("EnableColliderPoint", g, {kHallRightX, 0, 0}).transform();
    generator.disableColliderPoint = &Place("DisableColliderPoint", g, {0, kFloorFront, 0}).transform();
    generator.spawnDurationInterval = {4.0f, 9.0f};
    generator.spawnDuration = 2.0f;
}

// ---- Julia and the screen her punch shakes

void BuildJulia(engine::Transform* h) {
    auto& julia = Place("Julia", h, kJuliaAt);
    julia.SetLayer(Layer::LayerId::Interactables);
    Scenes::Templates::Trigger(julia, {1.6f, 1.2f});
    auto& look = Place("JuliaPicture", &julia.transform(), {0, 0, 0});
    auto& picture = Scenes::Templates::AddPicture(look, "l086_julia_standing", {1.3f, 3.6f}, 0);
    picture.SetSortingLayerName(kMiddle);
    // The picture is centred on its object, so raising it by 1.8, half its height of 3.6, puts
    // Julia's feet on her origin. The trigger stays on the parent at floor level, where Adam can
    // reach it.
    look.transform().SetLocalPosition({0, 1.8f, 0});
    auto& interactable = julia.AddComponent<Interaction::JuliaInteractable>();
    interactable.juliaSpriteRenderer = &picture;
    // Same size as the standing picture, so exchanging the two neither resizes her nor lifts her
    // feet off the floor.
    interactable.holdNoodleSprite = Picture("l086_julia_holding_noodle", {1.3f, 3.6f});
}

void BuildPunchedScreen(engine::Transform* h) {
    auto& kiosk = Place("InformationKiosk", h, kScreenAt);
    PlainArea("l086_kiosk_stand_steel", &kiosk.transform(), {0, -1.6f, 0}, {0.5f, 3.0f}, Color(0.55f, 0.57f, 0.6f, 1), -30);
    auto& screen = Place("PunchedScreen", &kiosk.transform(), {0, 0.6f, 0});
    // The zone reaches from 1.5 above the screen's centre to 3.5 below it, covering the frame and
    // most of the stand. It is made this tall so that the fists, which are set at fixed heights
    // above Adam's feet, can meet it from different depths of the floor.
    Scenes::Templates::Trigger(screen, {1.8f, 5.0f}).SetOffset({0, -1.0f});
    PlainArea("l086_screen_frame_black", &screen.transform(), {0, 0, 0}, {2.4f, 1.7f}, Color(0.1f, 0.1f, 0.12f, 1), -29);
    auto& content = PlainArea("l086_screen_flights_blue", &screen.transform(), {0, 0, -0.01f}, {2.1f, 1.4f}, Color(0.2f, 0.35f, 0.7f, 1), -28);
    // The picture's own material carries "_Intensity", its brightness (1 at rest): the punch
    // dims the screen to 0.2.
    auto material = std::make_shared<engine::Material>(*engine::SpriteRenderer::DefaultMaterial());
    // The material is a copy of the default one, so that "_Intensity" changes this picture alone.
    // Setting it on the default material itself would dim every sprite that shares it.
    material->name = "L086ScreenContent";
    material->SetFloat("_Intensity", 1.0f);
    content.SetSharedMaterial(material);
    auto& punched = screen.AddComponent<Gameplay::PunchedScreen>();
    punched.displayContent = &content;
}

// ---- Adam

// Who carries the noodle: Adam's left hand with its bowl on his own skeleton; Julia's two hands,
// the pair's bowl and its hit zone (the kiosk's screen counts only her fists) on the pair's.
void BuildNoodleHands(engine::SkeletonAnimation& adamSpine, engine::Transform& pairLook) {
    auto& left = Place("LeftHandUtilityBone", &adamSpine.transform(), {0.04f, 0.97f, 0});
    left.AddComponent<engine::SkeletonBoneLink>().SetBone("hand_far_target");
    auto& adamBowl = Place("AdamNoodleBowl", &adamSpine.transform(), {0.3f, 1.05f, -0.01f});
    PlainArea("l086_noodle_bowl_white", &adamBowl.transform(), {0, 0, 0}, {0.32f, 0.26f}, Color(0.97f, 0.95f, 0.9f, 1), 20)
        .SetSortingLayerName(kMiddle);
    auto& adamHand = left.AddComponent<DefaultLeftHandOverrideController>();
    adamHand.noodleBowl = &adamBowl.transform();
    // Fetches the link added to this same object a few lines earlier, so that line has to come
    // first. Without it there would be no link to find.
    adamHand.leftHandUtilityBone = left.GetComponent<engine::SkeletonBoneLink>();
    adamHand.overridePosition = {0.28f, 1.0f, 0};

    auto& hands = Place("WithJuliaHands", &pairLook, {0, 0, 0});
    auto& juliaLeft = Place("JuliaLeftHandUtilityBone", &hands.transform(), {-0.04f, 0.97f, 0});
    auto& leftLink = juliaLeft.AddComponent<engine::SkeletonBoneLink>();
    // The link looks the bone up by its name in the skeleton's data, so the string must match that
    // data exactly. Here it is the pair's skeleton, though the name is the same as the one used on
    // Adam's own.
    leftLink.SetBone("hand_far_target");
    auto& juliaRight = Place("JuliaRightHandUtilityBone", &hands.transform(), {0.04f, 0.97f, 0});
    auto& rightLink = juliaRight.AddComponent<engine::SkeletonBoneLink>();
    rightLink.SetBone("hand_near_target");
    auto& bowl = Place("JuliaNoodleBowl", &hands.transform(), {0.26f, 1.08f, -0.01f});
    PlainArea("l086_noodle_bowl_white", &bowl.transform(), {0, 0, 0}, {0.32f, 0.26f}, Color(0.97f, 0.95f, 0.9f, 1), 20).SetSortingLayerName(kMiddle);
    // The pair starts without a bowl. The hit zone is a child of the bowl, so it is off as well
    // and cannot touch anything until the bowl is switched on.
    bowl.SetActive(false);
    auto& hit = Place("NoodleHitCollider", &bowl.transform(), {0, 0.3f, 0});
    auto& hitZone = Scenes::Templates::Trigger(hit, {0.3f, 0.3f});
    auto& controller = hands.AddComponent<WithJuliaHandOverrideController>();
    controller.juliaLeftHandUtilityBone = &leftLink;
    controller.juliaRightHandUtilityBone = &rightLink;
    controller.noodleBowl = &bowl.transform();
    controller.noodleHitCollider = &hitZone;
    controller.leftHandOverridePosition = {0.2f, 1.05f, 0};
    controller.rightHandOverridePosition = {0.3f, 1.05f, 0};
    // Both hands rise by 0.4 from their holding positions, 1.05 to 1.45, so they stay level.
    // LookWithJulia is scaled by 2, which makes this a lift of 0.8 in the hall.
    controller.leftHandMoveUpPosition = {0.2f, 1.45f, 0};
    controller.rightHandMoveUpPosition = {0.3f, 1.45f, 0};
}

WaitPlaneBoardingMainActorController& BuildAdam(Scenes::Templates::LevelCameraRig& rig, L086LevelFlow& flow) {
    // Adam has no parent, so kAdamStart is a world position. It agrees with the hall's coordinates
    // only as long as the Hall object itself stays at the origin.
    auto& adam = Place("Adam", nullptr, kAdamStart);
    auto parts = Scenes::Templates::WalkingPlayer(adam, 0.4f);
    // His feet keep him on the floor between the hall's walls.
    auto& feet = Place("AdamFeet", &adam.transform(), {0, 0, 0});
    // The feet are a separate child so that the walls act on this small circle and not on his
    // whole figure. With a radius of 0.2, his origin can come within 0.2 of a wall.
    feet.SetLayer(Layer::LayerId::Player);
    feet.AddComponent<engine::CircleCollider2D>().SetRadius(0.2f);
    auto* spine = L086Figure<AdamSpine>(adam, "AdamMidAge_SkeletonData", "Adam_MidAge_Default", "Idle");
    parts.mover.spineController = spine;
    auto& actor = adam.AddComponent<WaitPlaneBoardingMainActorController>();
    actor.inputController = &parts.input;
    actor.moverController = &parts.mover;
    actor.interactableActor = &parts.interactor;
    actor.autoMoveSpeed = 5.0f;
    actor.walkWayPushingForce = kWalkWayPush;
    actor.transitDefaultCameraX = kTransitDefaultCameraX;
    actor.transitFollowCameraX = kTransitFollowCameraX;
    // Without a skeleton there is nothing to exchange or to hang a bowl on, so his renderers, the
    // pair's look and the noodle hands are left out together. The fists and the follow camera
    // below do not need it and are built either way.
    if (spine) {
        actor.defaultSpine = spine->skeletonAnimation;
        // The actor gets one renderer list for Adam alone and one for the pair, so it can show one
        // look and hide the other. A further renderer belonging to either look has to join the
        // right list.
        actor.defaultMeshRenderers = {engine::Ref<engine::Renderer>(spine->skeletonAnimation.get())};
        // The pair's skeleton beside his own, shown while Julia walks with him.
        auto& pairLook = Place("LookWithJulia", &adam.transform(), {0, 0, 0});
        pairLook.transform().SetLocalScale({2.0f, 2.0f, 1});
        auto& pair = pairLook.AddComponent<engine::SkeletonAnimation>();
        pair.SetSkeletonData(engine::SkeletonData::Load("AdamAndJulia_SkeletonData"));
        pair.SetInitialSkin("AdamAndJulia");
        pair.SetInitialAnimation("Idle", true);
        pair.SetSortingLayerName(kMiddle);
        actor.withJuliaSpine = &pair;
        actor.withJuliaMeshRenderers = {engine::Ref<engine::Renderer>(&pair)};
        BuildNoodleHands(*spine->skeletonAnimation, pairLook.transform());
    }
    // Julia's fists, under a parent mirrored with Adam's facing.
    auto& fists = Place("JuliaFists", &adam.transform(), {0, 0, 0});
    // The fists are placed for one facing, 1.3 to the left; mirroring the parent puts them at 1.3
    // to the right. In height they overlap: this one covers 2.3 to 2.9 and the left one 2.6 to
    // 3.2.
    auto& rightFist = Place("RightPunchCollider", &fists.transform(), {-1.3f, 2.6f, 0});
    actor.rightPunchCollider = &Scenes::Templates::Trigger(rightFist, {0.6f, 0.6f});
    rightFist.AddComponent<Gameplay::JuliaPunchDetector>();
    auto& leftFist = Place("LeftPunchCollider", &fists.transform(), {-1.3f, 2.9f, 0});
    actor.leftPunchCollider = &Scenes::Templates::Trigger(leftFist, {0.6f, 0.6f});
    leftFist.AddComponent<Gameplay::JuliaPunchDetector>();

    auto& follow = Scenes::Templates::AddVirtualCamera(rig, "VcamFollow", {kTransitFollowCameraX, 0, -10}, kCameraSize, &adam.transform(),
                                                       {0, kFollowCameraY, -10});
    follow.SetPriority(10);
    follow.gameObject().AddComponent<FollowCameraController>();
    // Starts switched off, so the default camera shows the waiting floor until the follow camera
    // is needed.
    follow.gameObject().SetActive(false);
    // BuildFlow could not set this, because the camera follows Adam and he did not exist yet.
    flow.followCamera = &follow;
    return actor;
}

// BuildFlow has to come first, since it fills the rig and creates the flow that BuildAdam
// completes at the end. The hall's parts in between depend only on `h`. The rig is a local that
// merely points at scene objects, so letting it go at the end is fine.
void BuildL086() {
    Scenes::Templates::LevelCameraRig rig;
    auto& flow = BuildFlow(rig);
    auto& hall = engine::GameObject::Create("Hall");
    auto* h = &hall.transform();
    BuildHall(h);
    BuildGate(h);
    BuildWalkWay(h);
    BuildTeleport(h);
    BuildJulia(h);
    BuildHallVending(h);
    BuildByPassers(h);
    BuildPunchedScreen(h);
    BuildAdam(rig, flow);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L086") { BuildL086(); }
