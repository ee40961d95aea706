// "L023": a card game with friends. The table seen from above with Jessi, Dylan and Peter around
// it and Adam's left hand, moved by the player, over it. The friends deal in turn (Jessi, Dylan,
// Peter); Dylan slips a cheat card under his first deal. A slap on his hand while it goes back
// from that deal catches him: the close-up shows the two cards and Adam's hand carries them back
// to him before he deals again, fairly. After the last turn the view pans to Adam and the level
// ends; Adam's fan takes ten more cards.
//
// The flow runs the five level states. No code moves "Introduction" to "Interaction" or "End" to
// "Exit": the graph does, after kIntroductionSeconds and kEndToExit. The scene binds the flow's
// three entry steps to the entries of "Introduction", "Interaction" and "End", and the table's
// StartAllDeals to the entry of "Interaction", so the first turn starts with the play.
//
// "L023SmallTable" is the same level with a table of three loose cards, the last face down, for
// the routes that separate and stack them.
//
// Collisions (this scene sets every pair it relies on): the cards do not meet one another nor
// the hand's trigger (the hand picks them by a point query), but the open hand's sweeping
// collider pushes them; the hand's trigger meets the friends' hands.
//
// Layout: see scenes/L023/L023Scene.h. No art exists: every picture is a stand-in named after
// what it shows.
#include <memory>
#include <string>
#include <tuple>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Debugger/ViewSteeredPart.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/L023/Container/ViewController/CardTableControllers.h"
#include "Codes/Levels/L023/L023LevelFlow.h"
#include "Codes/Levels/L023/PlayCardsLeftHandMainActorController.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Prefab.h"
#include "scenes/L023/L023Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"

namespace {

using namespace Codes::Levels::L023;
using namespace Codes::Levels::L023::Container;
using namespace Codes::Levels::L023::Container::ViewController;
using namespace Scenes::L023;
using namespace Scenes::Templates::BuilderNames;
using Layer = Brinvale::Constants::LayerId;
using SortingLayerName = Brinvale::Constants::SortingLayerName;

// The layers of the table's cards and of the open hand's sweeping collider.
constexpr int kCardsLayer = Layer::IgnoreEachOther;
constexpr int kSweepLayer = Layer::TableTopStuffOnly;
constexpr engine::Vector2 kCardSize{1.0f, 1.5f};

// A plain surface of one colour (the felt, the rim, the floor, the mask, Adam's wall).
engine::SpriteRenderer& Plain(const std::string& name, engine::Transform* parent, const Vector3& at, const engine::Vector2& size,
                              const Color& color, int order, const char* layer = SortingLayerName::Default) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, layer);
}


void SetCollisions() {
    using engine::Physics2D;
    Physics2D::IgnoreLayerCollision(kCardsLayer, kCardsLayer, true);
    Physics2D::IgnoreLayerCollision(kCardsLayer, Layer::Player, true);
    Physics2D::IgnoreLayerCollision(kCardsLayer, Layer::Default, true);
    Physics2D::IgnoreLayerCollision(kCardsLayer, kSweepLayer, false);
    Physics2D::IgnoreLayerCollision(kSweepLayer, Layer::Default, true);
    Physics2D::IgnoreLayerCollision(kSweepLayer, Layer::Player, true);
    Physics2D::IgnoreLayerCollision(Layer::Player, Layer::Default, false);
}

// A table card: a gravity-free body that slides to rest, a box on the cards' layer, its face a
// child picture (the table and the hands set its sprite and sorting).
std::shared_ptr<engine::Prefab> CardTemplate() {
    return std::make_shared<engine::Prefab>("UmoCard", [](engine::GameObject& root) {
        root.SetLayer(kCardsLayer);
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0.0f);
        body.SetDrag(5.0f);
        body.SetAngularDrag(2.0f);
        root.AddComponent<engine::BoxCollider2D>().SetSize(kCardSize);
        auto& face = Place("Face", &root.transform(), {0, 0, 0});
        face.AddComponent<engine::SpriteRenderer>().SetSprite(Picture("l023_card_back_navy", kCardSize));
    });
}

// A small card of a fan, standing on its foot so that the fan spreads around it.
std::shared_ptr<engine::Prefab> MiniCardTemplate(const std::string& sprite, int order, const char* layer) {
    return std::make_shared<engine::Prefab>("MiniCard", [sprite, order, layer](engine::GameObject& root) {
        auto& face = Place("Face", &root.transform(), {0, 0.45f, 0});
        auto& r = AddPicture(face, sprite, {0.5f, 0.8f}, order);
        r.SetSortingLayerName(layer);
    });
}

// The thought bubble's marks, one for each mood of "State" 1 to 4 (0 hides the bubble).
constexpr const char* kThoughtMarks[] = {"Thinking", "Confident", "Questioning", "Busted"};

// The thought bubble's animator: "State" 0 hides the bubble; each mood 1 to 4 pops it up showing
// that mood's own mark (and none of the others).
std::shared_ptr<engine::AnimatorController> ThoughtsController() {
    auto controller = std::make_shared<engine::AnimatorController>("L023Thoughts");
    controller->AddParameter("State", engine::AnimatorControllerParameterType::Int);
    auto& layer = controller->AddLayer("Base Layer");
    auto showMark = [](engine::AnimationClip& clip, int shown) {
        for (int i = 0; i < 4; ++i) {
            const float on = i + 1 == shown ? 1.0f : 0.0f;
            clip.SetCurve(std::string("Bubble/") + kThoughtMarks[i], engine::AnimatedProperty::Active, {{0, on}, {clip.length, on}});
        }
    };
    auto hidden = std::make_shared<engine::AnimationClip>("Empty", 0.1f);
    hidden->SetCurve("Bubble", engine::AnimatedProperty::LocalScaleX, {{0, 0}, {0.1f, 0}});
    hidden->SetCurve("Bubble", engine::AnimatedProperty::LocalScaleY, {{0, 0}, {0.1f, 0}});
    showMark(*hidden, 0);
    layer.AddState("Empty", hidden);
    layer.AddAnyStateTransition("Empty").AddCondition(engine::AnimatorConditionMode::Equals, 0, "State").canTransitionToSelf = false;
    for (int mood = 1; mood <= 4; ++mood) {
        auto shown = std::make_shared<engine::AnimationClip>(kThoughtMarks[mood - 1], 0.2f);
        shown->SetCurve("Bubble", engine::AnimatedProperty::LocalScaleX, {{0, 0.3f}, {0.2f, 1}});
        shown->SetCurve("Bubble", engine::AnimatedProperty::LocalScaleY, {{0, 0.3f}, {0.2f, 1}});
        showMark(*shown, mood);
        layer.AddState(kThoughtMarks[mood - 1], shown);
        layer.AddAnyStateTransition(kThoughtMarks[mood - 1])
            .AddCondition(engine::AnimatorConditionMode::Equals, static_cast<float>(mood), "State")
            .canTransitionToSelf = false;
    }
    return controller;
}

// Adam's ending: his fan rises into view.
std::shared_ptr<engine::AnimatorController> AdamController() {
    auto controller = std::make_shared<engine::AnimatorController>("L023Adam");
    controller->AddParameter("End", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto& idle = layer.AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f, true));
    auto end = std::make_shared<engine::AnimationClip>("End", 1.0f);
    end->SetCurve("AdamArm", engine::AnimatedProperty::LocalPositionY, {{0, -1.0f}, {1.0f, 0.5f}}, engine::CurveInterpolation::Smooth);
    layer.AddState("End", end);
    idle.AddTransition("End").If("End");
    return controller;
}

struct FriendParts {
    FriendHandController* hand;
    FriendController* figure;
};

FriendParts Friend(const std::string& name, EFriend type, const FriendPlace& place, engine::Transform& table, UmoCardsController& cards,
                   const std::shared_ptr<engine::Prefab>& cardTemplate, const std::string& colour) {
    // The figure: its body (the face), the fan before it, the thought bubble over it.
    auto& figureObject = Place(name, &table, place.body);
    auto& bodyObject = Place(name + "Body", &figureObject.transform(), {0, 0, 0});
    auto& body = AddPicture(bodyObject, "l023_" + name + "_face_idle_" + colour, {2.4f, 2.4f}, 20);
    body.SetSortingLayerName(SortingLayerName::Middle);
    auto& pulse = bodyObject.AddComponent<Codes::Levels::Common::IdleScaleControl>();
    pulse.scaleFrequency = 5.0f;
    // The fan stands between the body and the table.
    const Vector3 towardTable = Vector3{-place.body.x, -place.body.y, 0}.normalized();
    const Vector3 show = towardTable * 1.6f;
    const Vector3 hide = towardTable * 0.6f;
    auto& fanObject = Place(name + "Fan", &figureObject.transform(), show);
    fanObject.transform().SetLocalEulerAngles({0, 0, std::atan2(towardTable.y, towardTable.x) * 57.29578f - 90.0f});
    auto& fan = fanObject.AddComponent<InHandCardController>();
    fan.miniCardPrefab = MiniCardTemplate("l023_mini_card_back_navy", 25, SortingLayerName::Middle);
    fan.cardRotationUnit = 8.0f;
    auto& thoughtsObject = Place(name + "Thoughts", &figureObject.transform(), {1.4f, 1.6f, 0});
    auto& bubble = Place("Bubble", &thoughtsObject.transform(), {0, 0, 0});
    AddPicture(bubble, "l023_thought_bubble_white", {1.4f, 1.0f}, 30).SetSortingLayerName(SortingLayerName::Front);
    // The marks: dots (thinking), a star (confident), a question mark, a red cross (busted).
    const char* markPictures[] = {"l023_thought_dots_grey", "l023_thought_star_gold", "l023_thought_question_blue", "l023_thought_cross_red"};
    for (int i = 0; i < 4; ++i) {
        auto& mark = Place(kThoughtMarks[i], &bubble.transform(), {0, 0.05f, 0});
        AddPicture(mark, markPictures[i], {0.6f, 0.6f}, 31).SetSortingLayerName(SortingLayerName::Front);
        mark.SetActive(false);
    }
    bubble.transform().SetLocalScale({0, 0, 1});
    auto& thoughts = thoughtsObject.AddComponent<engine::Animator>();
    thoughts.SetController(ThoughtsController());
    auto& figure = figureObject.AddComponent<FriendController>();
    figure.friendType = type;
    figure.spriteRenderer = &body;
    figure.idleScaleControl = &pulse;
    figure.inHandCardController = &fan;
    figure.thoughtsAnimator = &thoughts;
    figure.thinkingSprite = Picture("l023_" + name + "_face_thinking_" + colour, {2.4f, 2.4f});
    figure.confidentSprite = Picture("l023_" + name + "_face_confident_" + colour, {2.4f, 2.4f});
    figure.questioningSprite = Picture("l023_" + name + "_face_questioning_" + colour, {2.4f, 2.4f});
    figure.bustedSprite = Picture("l023_" + name + "_face_busted_" + colour, {2.4f, 2.4f});
    figure.inHandCardShowPos = show;
    figure.inHandCardHidePos = hide;

    // The dealing hand: a kinematic body with a trigger at its fingers that Adam's hand meets.
    auto& handObject = Place(name + "Hand", &table, place.handWait);
    handObject.transform().SetLocalEulerAngles({0, 0, place.handWaitZ});
    auto& handBody = handObject.AddComponent<engine::Rigidbody2D>();
    handBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& trigger = handObject.AddComponent<engine::CircleCollider2D>();
    trigger.SetRadius(0.6f);
    trigger.SetIsTrigger(true);
    AddPicture(Place(name + "HandPicture", &handObject.transform(), {0, -0.3f, 0}), "l023_" + name + "_hand_skin", {1.1f, 1.6f}, 40)
        .SetSortingLayerName(SortingLayerName::Middle);
    auto& inHand = Place(name + "CardInHand", &handObject.transform(), {0, 0.2f, 0});
    auto& hand = handObject.AddComponent<FriendHandController>();
    hand.friendType = type;
    hand.cardInHandContainer = &inHand.transform();
    hand.umoCardPrefab = cardTemplate;
    hand.umoCardsController = &cards;
    hand.waitPosition = place.handWait;
    hand.waitRotation = {0, 0, place.handWaitZ};
    hand.dealPositionRandomRangeA = hand.dealPositionRandomRangeB = place.dealPoint;
    hand.dealRotationRandomRangeA = hand.dealRotationRandomRangeB = {0, 0, place.dealZ};
    return {&hand, &figure};
}

struct TableOptions {
    int cards = 40;
    std::vector<int> backCards;
    float left = kScatterLeft, right = kScatterRight, top = kScatterTop, down = kScatterDown;
};

L023LevelFlow& AddFlow() {
    auto& flowObject = engine::GameObject::Create("L023LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionSeconds, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L023LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L023_A0", "L023_A1", "L023_A2"});
    return flow;
}

struct CameraAndPage {
    Scenes::Templates::LevelCameraRig rig;
    Scenes::Templates::LevelPage page;
};

// The camera and the page: one panel (the table) until "Interaction" splits it.
CameraAndPage AddCameraAndPage(L023LevelFlow& flow) {
    CameraAndPage parts;
    auto& rig = parts.rig;
    rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.93f, 0.92f, 0.88f, 1));
    // An upright gutter: Adam's panel is an upright strip whose left edge lies on the gutter, so
    // nothing of his room shows on the table's side of the split.
    rig.frame->tilt = 0.0f;
    parts.page = Scenes::Templates::AddLevelPage(rig, flow);
    rig.frame->SetClipValue(1.0f);
    return parts;
}

struct CardTable {
    engine::Transform* table = nullptr;
    UmoCardsController* cards = nullptr;
    std::shared_ptr<engine::Prefab> cardTemplate;
};

CardTable AddTable(const TableOptions& options) {
    auto& tableObject = Place("UmoCardTable", nullptr, {0, 0, 0});
    auto& table = tableObject.transform();
    Plain("TableFelt", &table, {0, -0.8f, 0}, {15.5f, 9.6f}, Color(0.27f, 0.56f, 0.36f, 1), -50);
    Plain("TableRim", &table, {0, -0.8f, 0}, {16.5f, 10.6f}, Color(0.5f, 0.33f, 0.2f, 1), -51);
    Plain("Floor", &table, {0, 0, 0}, {44, 26}, Color(0.8f, 0.73f, 0.6f, 1), -60);
    auto cardTemplate = CardTemplate();
    auto& cards = tableObject.AddComponent<UmoCardsController>();
    cards.umoCardPrefab = cardTemplate;
    cards.backCardSprite = Picture("l023_card_back_navy", kCardSize);
    for (const char* face : {"l023_card_front_red_seven", "l023_card_front_yellow_two", "l023_card_front_blue_skip", "l023_card_front_green_five"})
        cards.frontCardSprites.push_back(Picture(face, kCardSize));
    cards.initialCardsNumber = options.cards;
    cards.backCardNumberList = options.backCards;
    cards.left = options.left;
    cards.right = options.right;
    cards.top = options.top;
    cards.down = options.down;
    // The darkening mask over the table (see-through until a cheat is caught).
    auto& mask = Plain("FocusMask", &table, {0, 0, 0}, {44, 26}, Color(0, 0, 0, 0), 0, SortingLayerName::Background);
    cards.focusMask = &mask;
    return {&table, &cards, cardTemplate};
}

// The friends, in playing order. Returns Peter, whom Adam's cards end on.
FriendParts AddFriends(const CardTable& t) {
    auto& cards = *t.cards;
    auto jessi = Friend("jessi", EFriend::Jessi, kJessi, *t.table, cards, t.cardTemplate, "orange");
    auto dylan = Friend("dylan", EFriend::Dylan, kDylan, *t.table, cards, t.cardTemplate, "blue");
    auto peter = Friend("peter", EFriend::Peter, kPeter, *t.table, cards, t.cardTemplate, "purple");
    dylan.hand->cheatTurnList = {1};
    cards.dealSequence = {{EFriend::Jessi, Picture("l023_card_front_red_four", kCardSize)},
                          {EFriend::Dylan, Picture("l023_card_front_blue_eight", kCardSize)},
                          {EFriend::Peter, Picture("l023_card_front_yellow_one", kCardSize)}};
    (void)jessi;
    return peter;
}

// The cameras: the wide and close intro shots over the table view, which follows the panner; the
// close-up on a caught cheat above them all.
void AddCameras(Scenes::Templates::LevelCameraRig& rig, L023LevelFlow& flow) {
    auto& panner = Place("FriendsPanner", nullptr, kPannerStart);
    auto& pan = panner.AddComponent<FriendsPannerController>();
    pan.jessiPannerPos = kJessiPan;
    pan.dylanPannerPos = kDylanPan;
    pan.peterPannerPos = kPeterPan;
    pan.adamPannerPos = kAdamPan;
    auto& tableCam = Scenes::Templates::AddVirtualCamera(rig, "VcamTable", kPannerStart + Vector3{0, 0, -10}, 9.0f, &panner.transform());
    tableCam.SetPriority(10);
    auto& introCam = Scenes::Templates::AddVirtualCamera(rig, "VcamIntroWide", kPannerStart + Vector3{0, 0, -10}, 11.0f);
    introCam.SetPriority(30);
    auto& introCloseCam = Scenes::Templates::AddVirtualCamera(rig, "VcamIntroClose", {0, 0, -10}, 7.0f);
    introCloseCam.SetPriority(20);
    flow.introCamera = &introCam;
    flow.introCloseCamera = &introCloseCam;
    auto& focusPoint = Place("CheatFocusPoint", nullptr, {0, 0, 0});
    auto& focusCam = Scenes::Templates::AddVirtualCamera(rig, "VcamCheatFocus", {0, 0, -10}, 6.0f, &focusPoint.transform());
    focusCam.SetPriority(40);
    focusCam.gameObject().SetActive(false);
    auto& focus = focusPoint.AddComponent<PlayCardsVirtualCameraController>();
    focus.cameraFocus = &focusCam;
    focus.focusPoint = &focusPoint.transform();
}

// The hand is not clamped: its palm and walls round the table's part of the view (on a layer that
// meets only itself, so its trigger and the cards stay as they are) keep the whole of it in that
// part, within reach of the friends' hands and marks. The view check measures it by all of its
// pictures.
void AddHandPalmAndWalls(engine::GameObject& handObject) {
    handObject.AddComponent<Codes::Debugger::ViewSteeredPart>();
    const int wallLayer = Layer::OnlySelfAndWater;
    for (int layer = 0; layer < 32; ++layer)
        engine::Physics2D::IgnoreLayerCollision(wallLayer, layer, layer != wallLayer && layer != Layer::Water);
    auto& palm = Place("AdamLeftHandPalm", &handObject.transform(), {0, 0, 0});
    palm.SetLayer(wallLayer);
    palm.AddComponent<engine::CircleCollider2D>().SetRadius(kHandPalmRadius);
    const float r = kHandPalmRadius, midX = (kHandMinX + kHandMaxX) / 2, midY = (kHandMinY + kHandMaxY) / 2;
    const float width = kHandMaxX - kHandMinX + 2 * r + 2, depth = kHandMaxY - kHandMinY + 2 * r + 2;
    for (const auto& [name, at, size] :
         {std::tuple{"HandWallLeft", Vector3{kHandMinX - r - 0.5f, midY, 0}, engine::Vector2{1, depth}},
          std::tuple{"HandWallRight", Vector3{kHandMaxX + r + 0.5f, midY, 0}, engine::Vector2{1, depth}},
          std::tuple{"HandWallFar", Vector3{midX, kHandMaxY + r + 0.5f, 0}, engine::Vector2{width, 1}},
          std::tuple{"HandWallNear", Vector3{midX, kHandMinY - r - 0.5f, 0}, engine::Vector2{width, 1}}}) {
        auto& wall = Place(name, nullptr, at);
        wall.SetLayer(wallLayer);
        wall.AddComponent<engine::BoxCollider2D>().SetSize(size);
    }
}

// Adam's left hand: the main actor.
void AddAdamHand(engine::Transform& table) {
    auto& handObject = Place("AdamLeftHand", nullptr, kAdamHand);
    auto [body, tip, mover, input, interactor] = Scenes::Templates::PlayerHand(handObject, {.tipRadius = 0.4f, .moveSpeed = 400, .maxMoveMagnitude = 7});
    auto& shadow = AddPicture(Place("AdamLeftHandShadow", &handObject.transform(), {0.25f, -0.3f, 0}), "l023_adam_hand_shadow_grey", {1.6f, 2.0f}, 60);
    shadow.SetSortingLayerName(SortingLayerName::Middle);
    shadow.SetColor(Color(0.2f, 0.2f, 0.2f, 0.4f));
    auto handDefault = Picture("l023_adam_left_hand_default_skin", {1.6f, 2.0f});
    auto& handPicture = AddPicture(Place("AdamLeftHandPicture", &handObject.transform(), {0, -0.6f, 0}), "l023_adam_left_hand_default_skin",
                                   {1.6f, 2.0f}, 61);
    handPicture.SetSortingLayerName(SortingLayerName::Middle);
    handPicture.SetSprite(handDefault);
    auto& sweep = Place("AdamLeftHandSweep", &handObject.transform(), {0, -0.4f, 0});
    sweep.SetLayer(kSweepLayer);
    auto& sweepCollider = sweep.AddComponent<engine::BoxCollider2D>();
    sweepCollider.SetSize({1.6f, 1.6f});
    sweepCollider.SetEnabled(false);
    AddHandPalmAndWalls(handObject);
    auto& point = Place("AdamLeftHandPoint", &handObject.transform(), {0, 0, 0});
    auto& actor = handObject.AddComponent<PlayCardsLeftHandMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    actor.rb2d = &body;
    actor.gatherHandCollider = &sweepCollider;
    actor.raycastPoint = &point.transform();
    actor.handSpriteRenderer = &handPicture;
    actor.handShadowSpriteRenderer = &shadow;
    actor.defaultHand = handDefault;
    actor.gatherHand = Picture("l023_adam_left_hand_open_skin", {1.6f, 2.0f});
    actor.dragHand = Picture("l023_adam_left_hand_pinch_skin", {1.6f, 2.0f});
    actor.cardsLayer = Brinvale::Constants::LayerMaskOf(kCardsLayer);
    auto& jessiMark = Place("JessiLocationMark", &table, kJessi.mark);
    auto& dylanMark = Place("DylanLocationMark", &table, kDylan.mark);
    auto& peterMark = Place("PeterLocationMark", &table, kPeter.mark);
    actor.jessiLocationMark = &jessiMark.transform();
    actor.dylanLocationMark = &dylanMark.transform();
    actor.peterLocationMark = &peterMark.transform();
}

// Adam's side of the room, which the ending shows whole: the wall, the table's near edge he sits
// at (its felt, lit lighter near him, so the page number over it reads, and its rim), a window
// and a poster on the wall (right of the title, below the bar).
void AddAdamRoom(engine::Transform& view) {
    Plain("AdamRoomWall", &view, {0, 0, 0}, {32, 18}, Color(0.96f, 0.9f, 0.78f, 1), 100, SortingLayerName::Front);
    Plain("AdamTableFelt", &view, {0, -7.0f, 0}, {32, 4.4f}, Color(0.45f, 0.72f, 0.52f, 1), 104, SortingLayerName::Front);
    Plain("AdamTableRim", &view, {0, -4.7f, 0}, {32, 0.5f}, Color(0.5f, 0.33f, 0.2f, 1), 105, SortingLayerName::Front);
    Plain("AdamRoomWindowFrame", &view, {6.0f, 1.2f, 0}, {7.4f, 5.4f}, Color(0.62f, 0.5f, 0.38f, 1), 101, SortingLayerName::Front);
    Plain("AdamRoomWindowSky", &view, {6.0f, 1.2f, 0}, {6.6f, 4.6f}, Color(0.55f, 0.75f, 0.92f, 1), 102, SortingLayerName::Front);
    Plain("AdamRoomWindowBarUpright", &view, {6.0f, 1.2f, 0}, {0.3f, 4.6f}, Color(0.62f, 0.5f, 0.38f, 1), 103, SortingLayerName::Front);
    Plain("AdamRoomWindowBarAcross", &view, {6.0f, 1.2f, 0}, {6.6f, 0.3f}, Color(0.62f, 0.5f, 0.38f, 1), 103, SortingLayerName::Front);
    Plain("AdamRoomPoster", &view, {-4.0f, 1.8f, 0}, {3.0f, 4.0f}, Color(0.85f, 0.45f, 0.4f, 1), 101, SortingLayerName::Front);
}

// Adam at his edge of the table: his face, his arm and his fan of cards.
void AddAdamHoldingCards(engine::Transform& view, const FriendParts& peter) {
    auto& adamObject = Place("Adam", &view, {-11.2f, 0, 0});
    AddProp("l023_adam_face_smile_skin", &adamObject.transform(), {0, 3.0f, 0}, {3.0f, 3.0f}, 110).SetSortingLayerName(SortingLayerName::Front);
    auto& arm = Place("AdamArm", &adamObject.transform(), {0, -1.0f, 0});
    AddProp("l023_adam_sleeve_red", &arm.transform(), {0, -3.0f, 0}, {1.6f, 4.0f}, 111).SetSortingLayerName(SortingLayerName::Front);
    auto& adamFanObject = Place("AdamFan", &arm.transform(), {0, -0.8f, 0});
    auto& adamFan = adamFanObject.AddComponent<InHandCardController>();
    adamFan.miniCardPrefab = MiniCardTemplate("l023_mini_card_front_white", 120, SortingLayerName::Front);
    adamFan.cardRotationUnit = 6.0f;
    adamFan.initialCardsNumber = 5;
    auto& adamAnimator = adamObject.AddComponent<engine::Animator>();
    adamAnimator.SetController(AdamController());
    auto& adamCards = adamObject.AddComponent<AdamHoldingCardsController>();
    adamCards.peter = &peter.figure->gameObject();
    adamCards.animator = &adamAnimator;
    adamCards.adamInHandCard = &adamFan;
}

// Adam's panel, on the right of the split: his arm and his fan of cards. It keeps its size on the
// screen through the views' zooms: its holder is a part of the page.
void AddAdamPanel(const CameraAndPage& cameras, L023LevelFlow& flow, const FriendParts& peter) {
    auto& panelHolder = Place("AdamPanelHolder", &cameras.rig.camera->transform(), {0, 0, 10});
    cameras.page.zoom->parts.emplace_back(&panelHolder.transform());
    auto& panelRoot = Place("AdamPanel", &panelHolder.transform(), {kAdamPanelStartX, 0, 0});
    flow.cutsceneControl.cutscene2 = &panelRoot.transform();
    flow.cutsceneControl.cutscene2SplitX = kAdamPanelSplitX;
    flow.cutsceneControl.cutscene2EndX = kAdamPanelSplitX;
    auto& cutscene3 = Place("Cutscene3", &panelRoot.transform(), {kCutscene3X, 0, 0});
    flow.cutscene3 = &cutscene3.transform();
    flow.finalCutscene3MoveX = kCutscene3EndX;
    auto& view = cutscene3.transform();
    AddAdamRoom(view);
    AddAdamHoldingCards(view, peter);
}

// The bindings of the states' entries.
void BindStates(L023LevelFlow& flow, UmoCardsController& cards) {
    Scenes::Templates::BindStateEvent(flow, "Introduction", [f = engine::Ref<L023LevelFlow>(&flow)] {
        if (f) f->OnEnterIntroduction();
    });
    Scenes::Templates::BindStateEvent(flow, "Interaction", [f = engine::Ref<L023LevelFlow>(&flow), t = engine::Ref<UmoCardsController>(&cards)] {
        if (f) f->OnEnterInteraction();
        if (t) t->StartAllDeals();
    });
    Scenes::Templates::BindStateEvent(flow, "End", [f = engine::Ref<L023LevelFlow>(&flow)] {
        if (f) f->OnEnterEnd();
    });
}

void BuildL023(const TableOptions& options) {
    SetCollisions();
    auto& flow = AddFlow();
    auto cameras = AddCameraAndPage(flow);
    const auto table = AddTable(options);
    const auto peter = AddFriends(table);
    AddCameras(cameras.rig, flow);
    AddAdamHand(*table.table);
    AddAdamPanel(cameras, flow, peter);
    BindStates(flow, *table.cards);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L023") { BuildL023({.cards = 40, .backCards = {std::begin(kBackCards), std::end(kBackCards)}}); }

MOMENTS_LEVEL_VARIANT("L023SmallTable", "L023") { 
    BuildL023({.cards = 3,
                                 .backCards = {2},
                                 .left = -kSmallScatterHalfWidth,
                                 .right = kSmallScatterHalfWidth,
                                 .top = kSmallScatterHalfHeight,
                                 .down = -kSmallScatterHalfHeight});
 }
