// "L032": the drive to the airport. Adam sits on the back seat of the family car with the
// suitcase beside him; outside the window the street goes by. After the opening (the car on the
// road) the player moves Adam's hand: the two buttons under the window open and close it (the
// first time it is shut a bird's dropping lands on the glass, and six passes through the wiping
// band clean it off), and touching the suitcase splits the screen: the open suitcase on the left,
// where a second hand searches the pile for what Mom asks for in her bubble on the right.
// Leaving the suitcase by its right edge goes back to the car. 90 s after the scene starts the
// car reaches the tunnel, the screen goes back to the car, the airport slides in behind the
// window, and 8 s later the level ends.
//
// The flow runs the five level states: the shared transition takes "Entry" to "Introduction",
// the opening triggers "Interaction" 2 s later, the street's EndLevelCommand triggers "End",
// and the graph moves "End" to "Exit" after 2 s (no code of the level does).
//
// Layout: see scenes/L032/L032Scene.h. No art exists: every picture is a stand-in named after
// what it shows. The suitcase's items and the search hand live on their own physics layer
// (they meet each other and the suitcase's areas only), so the hand never reaches the car's
// buttons behind the panel.
#include <memory>
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/L032/Container/DriveToAirportContainer.h"
#include "Codes/Levels/L032/Container/Interaction/DriveInteractables.h"
#include "Codes/Levels/L032/Container/ViewController/DriveControllers.h"
#include "Codes/Levels/L032/DriveToAirportMainActorController.h"
#include "Codes/Levels/L032/FindItemHandController.h"
#include "Codes/Levels/L032/L032LevelFlow.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/Prefab.h"
#include "scenes/L032/L032Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/MangaBubble.h"
#include "scenes/Templates/PlayerHand.h"

namespace {

using namespace Codes::Levels::L032;
using namespace Codes::Levels::L032::Container;
using namespace Codes::Levels::L032::Container::Interaction;
using namespace Codes::Levels::L032::Container::ViewController;
using namespace Scenes::L032;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;

const char* const kFront = Brinvale::Constants::SortingLayerName::Front;
// The suitcase's own physics layer: its items, its areas and the search hand.
const int kSuitcaseLayer = Layer::LayerId::TableTopStuffOnly;

engine::SpriteRenderer& FrontProp(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order) {
    auto& r = AddProp(name, parent, at, size, order);
    r.SetSortingLayerName(kFront);
    return r;
}

// A picture inside a bubble's container (hidden until asked for).
engine::Transform& BubbleIcon(Codes::Levels::Common::Bubbles::BaseMangaBubble& bubble, const std::string& name, const Vector2& size,
                              int order) {
    auto& icon = FrontProp(name, bubble.InBubbleContainer(), {0, 0, 0}, size, order);
    icon.gameObject().SetActive(false);
    return icon.transform();
}

// A looping clip on the object's own place: it bobs by `lift` every `period` seconds.
engine::Animator& Bobbing(engine::GameObject& go, const std::string& name, float lift, float period) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    auto clip = std::make_shared<engine::AnimationClip>(name, period, true);
    const float y = go.transform().localPosition().y;
    clip->SetCurve("", engine::AnimatedProperty::LocalPositionY, {{0, y}, {period * 0.5f, y + lift}, {period, y}});
    controller->AddLayer("Base Layer").AddState(name, clip);
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
}

// The dropping's animator: "Drop" shows until the trigger "Splash", then "Splat".
engine::Animator& SplashAnimator(engine::GameObject& go) {
    auto controller = std::make_shared<engine::AnimatorController>("L032BirdPoop");
    controller->AddParameter("Splash", engine::AnimatorControllerParameterType::Trigger);
    auto falling = std::make_shared<engine::AnimationClip>("L032BirdPoopFalling", 1.0f, true);
    falling->SetCurve("Drop", engine::AnimatedProperty::Active, {{0, 1}, {1, 1}});
    falling->SetCurve("Splat", engine::AnimatedProperty::Active, {{0, 0}, {1, 0}});
    auto splashed = std::make_shared<engine::AnimationClip>("L032BirdPoopSplashed", 1.0f, true);
    splashed->SetCurve("Drop", engine::AnimatedProperty::Active, {{0, 0}, {1, 0}});
    splashed->SetCurve("Splat", engine::AnimatedProperty::Active, {{0, 1}, {1, 1}});
    auto& layer = controller->AddLayer("Base Layer");
    auto& first = layer.AddState("L032BirdPoopFalling", falling);
    layer.AddState("L032BirdPoopSplashed", splashed);
    first.AddTransition("L032BirdPoopSplashed").If("Splash");
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
}

// A suitcase look (closed in the car, open in the panel): a mesh picture under its own object,
// squashed and stretched upwards by its deformer.
engine::deform::Stretch& SuitcaseLook(const std::string& name, engine::Transform* parent, const Vector3& at, const char* picture,
                                      const Vector2& size, int order, const char* layer) {
    auto& look = Place(name, parent, at);
    auto& sprite = AddProp(picture, &look.transform(), {0, 0, 0}, size, order);
    if (layer) sprite.SetSortingLayerName(layer);
    sprite.gameObject().AddComponent<engine::deform::ModifyObject>();
    auto& stretch = sprite.gameObject().AddComponent<engine::deform::Stretch>();
    stretch.SetAxis(engine::deform::DeformAxis::Y);
    return stretch;
}

// One street section: three houses, a tree and the pavement, 8 units long.
std::shared_ptr<engine::Prefab> StreetSection() {
    return std::make_shared<engine::Prefab>("L032StreetSection", [](engine::GameObject& root) {
        AddProp("l032_street_house_brick", &root.transform(), {-2.5f, 1.0f, 0}, {2.6f, 3.4f}, -44).SetColor(Color(0.78f, 0.45f, 0.35f, 1));
        AddProp("l032_street_house_cream", &root.transform(), {0.4f, 0.6f, 0}, {2.2f, 2.6f}, -44).SetColor(Color(0.93f, 0.88f, 0.7f, 1));
        AddProp("l032_street_tree_green", &root.transform(), {2.1f, 0.2f, 0}, {1.2f, 2.0f}, -43).SetColor(Color(0.35f, 0.65f, 0.35f, 1));
        AddProp("l032_street_house_slate", &root.transform(), {3.4f, 1.3f, 0}, {1.4f, 4.0f}, -44).SetColor(Color(0.5f, 0.55f, 0.65f, 1));
        AddProp("l032_street_pavement_grey", &root.transform(), {0, -1.6f, 0}, {8.05f, 0.8f}, -43).SetColor(Color(0.6f, 0.6f, 0.6f, 1));
    });
}

void BuildCar(engine::Transform& car) {
    // The street behind the window, then the glass, then the car's walls around the window.
    PlainArea("l032_sky_outside_blue", &car, kWindowCentre, {kWindowWidth, kWindowHeight}, Color(0.62f, 0.8f, 0.95f, 1), -48);
    const float left = kWindowCentre.x - kWindowWidth * 0.5f, right = kWindowCentre.x + kWindowWidth * 0.5f;
    const float bottom = kWindowCentre.y - kWindowHeight * 0.5f, top = kWindowCentre.y + kWindowHeight * 0.5f;
    const Color wall(0.55f, 0.5f, 0.6f, 1);
    PlainArea("l032_car_roof_lining", &car, {0, (top + 9.0f) * 0.5f, 0}, {32.0f, 9.0f - top}, Color(0.7f, 0.66f, 0.72f, 1), -20);
    PlainArea("l032_car_door_panel", &car, {0, (bottom - 9.0f) * 0.5f, 0}, {32.0f, bottom + 9.0f}, wall, -20);
    PlainArea("l032_car_door_pillar_left", &car, {(left - 16.0f) * 0.5f, kWindowCentre.y, 0}, {left + 16.0f, kWindowHeight}, wall, -20);
    PlainArea("l032_car_cabin_back", &car, {(right + 16.0f) * 0.5f, kWindowCentre.y, 0}, {16.0f - right, kWindowHeight},
              Color(0.66f, 0.6f, 0.55f, 1), -20);
    AddProp("l032_window_frame_rubber", &car, {kWindowCentre.x, bottom - 0.15f, 0}, {kWindowWidth + 0.4f, 0.3f}, -19).SetColor(Color(0.2f, 0.2f, 0.22f, 1));
    // Light enough for the page number, which sits over the seat's right end.
    PlainArea("l032_back_seat_rose", &car, {6.0f, -5.5f, 0}, {18.0f, 4.5f}, Color(0.88f, 0.66f, 0.64f, 1), -15);
    AddProp("l032_seat_back_maroon", &car, {6.0f, -0.5f, 0}, {18.0f, 6.0f}, -16).SetColor(Color(0.5f, 0.18f, 0.22f, 1));
}

// The car hand meets the car's areas (Default) and buttons (Interactables); the suitcase's
// layer meets only itself.
void SetUpCollisions() {
    const int player = Layer::LayerId::Player;
    engine::Physics2D::IgnoreLayerCollision(player, Layer::LayerId::Default, false);
    engine::Physics2D::IgnoreLayerCollision(player, Layer::LayerId::Interactables, false);
    engine::Physics2D::IgnoreLayerCollision(player, player, true);
    engine::Physics2D::IgnoreLayerCollision(kSuitcaseLayer, kSuitcaseLayer, false);
    for (int other : {Layer::LayerId::Default, Layer::LayerId::Interactables, player, Layer::LayerId::CloseUp})
        engine::Physics2D::IgnoreLayerCollision(kSuitcaseLayer, other, true);
}

// The street and the airport, seen through the window.
void BuildStreet(engine::GameObject& car) {
    auto& streetObject = Place("Street", &car.transform(), {kWindowCentre.x, kWindowCentre.y - 1.0f, 0});
    auto& airport = Place("Airport", &streetObject.transform(), {40.0f, 0, 0});
    AddProp("l032_airport_terminal_glass", &airport.transform(), {0, 0.8f, 0}, {9.0f, 3.0f}, -42).SetColor(Color(0.7f, 0.85f, 0.9f, 1));
    AddProp("l032_airport_tower_white", &airport.transform(), {4.0f, 2.0f, 0}, {1.0f, 4.5f}, -42);
    auto& plane = AddProp("l032_airport_plane_white", &airport.transform(), {-3.0f, -0.8f, 0}, {3.0f, 1.0f}, -41);
    auto& street = streetObject.AddComponent<StreetViewController>();
    street.streetGroupTemplate = StreetSection();
    street.airportGroup = &airport;
    street.plane1 = &plane.gameObject();
    street.streetSpawnPosition = {10.0f, 0, 0};
    street.plane1TargetPosition = {5.0f, 3.5f, 0};
    street.streetExpirePositionX = 2.0f;
    street.streetDestroyPositionX = -14.0f;
    street.airportInitialPositionX = 16.0f;
    street.airportTargetPositionX = 0.0f;
    street.streetSpeed = 3.0f;
    street.timeToAirport = kTimeToAirport;
}

// The window: the glass, the dropping that lands on it and its smudge, the two buttons.
void BuildWindow(engine::GameObject& car) {
    auto& window = Place("Window", &car.transform(), kWindowCentre);
    auto& glassObject = Place("WindowGlass", &window.transform(), {0, kGlassStartY, 0});
    AddProp("l032_window_glass_pale", &glassObject.transform(), {0, 0, 0}, {kWindowWidth, kWindowHeight}, -30).SetColor(Color(0.75f, 0.9f, 1.0f, 0.45f));
    auto& poop = Place("BirdPoop", &glassObject.transform(), {2.0f, 8.0f, 0});
    AddProp("Drop", &poop.transform(), {0, 0, 0}, {0.35f, 0.5f}, -29).SetColor(Color(0.97f, 0.97f, 0.9f, 1));
    auto& splat = AddProp("Splat", &poop.transform(), {0, 0, 0}, {1.4f, 0.9f}, -29);
    splat.SetColor(Color(0.95f, 0.95f, 0.85f, 1));
    splat.gameObject().SetActive(false);
    SplashAnimator(poop);
    auto& smudge = AddProp("l032_bird_poop_smudge_grey", &glassObject.transform(), {2.0f, 1.5f, 0}, {2.2f, 1.0f}, -29);
    smudge.SetColor(Color(0.8f, 0.78f, 0.65f, 1));
    auto windowButton = [&](const std::string& name, const Vector3& at, const Color& cap) -> WindowButtonInteractable& {
        auto& go = Place(name, &car.transform(), at);
        go.SetLayer(Layer::LayerId::Interactables);
        // Deep enough for the hand's dip while it holds the button.
        Scenes::Templates::Trigger(go, {1.4f, 1.8f});
        AddProp("l032_window_button_socket", &go.transform(), {0, 0, 0}, {1.3f, 1.3f}, -12).SetColor(Color(0.25f, 0.25f, 0.28f, 1));
        auto& capObject = Place(name + "Cap", &go.transform(), {0, 0, 0});
        const bool up = name == "WindowUpButton";
        AddProp(up ? "l032_window_button_up_arrow" : "l032_window_button_down_arrow", &capObject.transform(), {0, 0, 0}, {0.9f, 0.9f}, -11)
            .SetColor(cap);
        // The way the button moves the glass, in black on its cap (the two are alike but for
        // their colour).
        Scenes::Templates::Label("Arrow", &capObject.transform(), {0, 0, -0.01f}, up ? "\u25b2" : "\u25bc", 5.0f, {0.8f, 0.8f}, -10,
                                 Color(0, 0, 0, 1));
        auto& button = go.AddComponent<WindowButtonInteractable>();
        button.button = &capObject;
        return button;
    };
    auto& glass = glassObject.AddComponent<CarWindowController>();
    glass.upButton = &windowButton("WindowUpButton", kUpButton, Color(0.45f, 0.8f, 0.5f, 1));
    glass.downButton = &windowButton("WindowDownButton", kDownButton, Color(0.9f, 0.55f, 0.35f, 1));
    glass.birdPoop = &poop;
    glass.birdPoopSmudged = &smudge;
    glass.birdPoopTargetPosition = {2.0f, 1.5f, 0};
    glass.topPositionY = kGlassTopY;
    glass.bottomPositionY = kGlassBottomY;
    glass.birdPoopSmudgeTopY = kSmudgeTopY;
    glass.birdPoopSmudgeBottomY = kSmudgeBottomY;
    glass.speed = kGlassSpeed;
}

// Adam's two poses on the back seat, which the car hand turns between.
struct AdamPoses {
    engine::SpriteRenderer* front = nullptr;
    engine::SpriteRenderer* side = nullptr;
};

// Adam on the back seat: facing front, or turned to the suitcase.
AdamPoses BuildAdam(engine::GameObject& car) {
    auto& adam = Place("Adam", &car.transform(), kAdamFigure);
    auto& adamSpine = Place("AdamSpine", &adam.transform(), {0, 0, 0});
    auto& front = AddProp("l032_adam_facing_front", &adamSpine.transform(), {0, 0, 0}, {3.0f, 5.0f}, -8);
    front.SetColor(Color(0.95f, 0.75f, 0.3f, 1));
    auto& side = AddProp("l032_adam_turned_to_suitcase", &adamSpine.transform(), {0.4f, 0, 0}, {3.0f, 5.0f}, -8);
    side.SetColor(Color(0.9f, 0.65f, 0.25f, 1));
    side.SetEnabled(false);
    // His head over the body, the same in both poses: the face and the hair on top.
    PlainArea("l032_adam_head_skin", &adamSpine.transform(), {0.2f, 3.4f, 0}, {2.0f, 2.0f}, Color(0.98f, 0.8f, 0.65f, 1), -8);
    PlainArea("l032_adam_hair_brown", &adamSpine.transform(), {0.2f, 4.25f, 0}, {2.2f, 0.6f}, Color(0.4f, 0.25f, 0.12f, 1), -7);
    return {&front, &side};
}

// The suitcase's two looks and the puffs of its change, which its controller joins.
struct SuitcaseParts {
    engine::deform::Stretch* closed = nullptr;
    engine::deform::Stretch* open = nullptr;
    engine::SpriteRenderer* puff1 = nullptr;
    engine::SpriteRenderer* puff2 = nullptr;
};

// The closed suitcase beside him, its marker and the two puffs of its change.
void BuildClosedSuitcase(engine::GameObject& car, SuitcaseParts& suitcase) {
    auto& closed = SuitcaseLook("ClosedSuitcase", &car.transform(), kSuitcase, "l032_suitcase_closed_teal", {4.0f, 3.0f}, -6, nullptr);
    auto& marker = Area("SuitcaseMarker", &car.transform(), kSuitcase, {3.6f, 2.6f});
    marker.gameObject().AddComponent<Gameplay::TransitionToSuitcaseDetector>();
    auto& puff1 = AddProp("l032_puff_white", &car.transform(), kSuitcase + Vector3{-2.3f, 1.2f, 0}, {1.2f, 1.2f}, -5);
    auto& puff2 = AddProp("l032_puff_white", &car.transform(), kSuitcase + Vector3{2.3f, 1.2f, 0}, {1.2f, 1.2f}, -5);
    suitcase.closed = &closed;
    suitcase.puff1 = &puff1;
    suitcase.puff2 = &puff2;
}

// The car hand: the main actor.
void BuildCarHand(engine::GameObject& car, const AdamPoses& poses) {
    auto& handObject = Place("CarHand", &car.transform(), kHandStart);
    auto carHand = Scenes::Templates::PlayerHand(handObject, {.tipRadius = 0.3f, .moveSpeed = 300.0f});
    auto& rightHand = Place("RightHand", &handObject.transform(), {0, 0, 0});
    AddProp("l032_adam_hand_skin", &rightHand.transform(), {0, 0.35f, 0}, {0.9f, 1.1f}, -3).SetColor(Color(0.98f, 0.8f, 0.65f, 1));
    AddProp("l032_adam_sleeve_yellow", &rightHand.transform(), {0.3f, 1.4f, 0}, {0.8f, 1.4f}, -4).SetColor(Color(0.95f, 0.75f, 0.3f, 1));
    auto& actor = handObject.AddComponent<DriveToAirportMainActorController>();
    actor.inputController = &carHand.input;
    actor.moverController = &carHand.mover;
    actor.interactableActor = &carHand.interactor;
    actor.screenXRange = {-12.0f, 13.0f};
    actor.screenYRange = {-7.5f, 1.0f};
    actor.rightHand = &rightHand.transform();
    actor.spineMesh = poses.front;
    actor.suitcaseSideSpineMesh = poses.side;
    actor.splitPosition = kHandSplit;
    actor.rightHandSplitPosition = {0.3f, 0.4f, 0};
}

// The opening, hung before the camera: the car on the road.
void BuildOpening(engine::Transform& cameraT, L032LevelFlow& flow) {
    auto& opening = Place("Opening", &cameraT, {0, 0, 8});
    FrontProp("l032_opening_sky_morning", &opening.transform(), {0, 2.0f, 0}, {32.0f, 14.0f}, 100).SetColor(Color(0.7f, 0.85f, 0.98f, 1));
    PlainArea("l032_opening_road_asphalt", &opening.transform(), {0, -6.5f, 0}, {32.0f, 5.0f}, Color(0.66f, 0.66f, 0.7f, 1), 101, kFront);
    auto& familyCar = Place("FamilyCar", &opening.transform(), {0, -3.0f, 0});
    FrontProp("l032_opening_family_car_red", &familyCar.transform(), {0, 0, 0}, {8.0f, 3.0f}, 102).SetColor(Color(0.85f, 0.25f, 0.2f, 1));
    FrontProp("l032_opening_car_wheel", &familyCar.transform(), {-2.6f, -1.5f, 0}, {1.4f, 1.4f}, 103).SetColor(Color(0.1f, 0.1f, 0.1f, 1));
    FrontProp("l032_opening_car_wheel", &familyCar.transform(), {2.6f, -1.5f, 0}, {1.4f, 1.4f}, 103).SetColor(Color(0.1f, 0.1f, 0.1f, 1));
    auto& openingAnimator = Bobbing(familyCar, "L032OpeningDrive", 0.15f, 0.5f);
    auto& openingController = familyCar.AddComponent<OpeningAnimationController>();
    openingController.introDuration = kIntroDuration;
    openingController.animator = &openingAnimator;
    flow.opening = &opening;
}

// The suitcase's items: the wallet lies under two fillers (the shirt and the jeans, each
// covering it whole) and the passport under the towel: the hand takes the covers off one by
// one before it reaches them. The umbrella is the third named item; Mom does not ask for it.
// Then the hand's areas and the way out.
void BuildSuitcaseItems(engine::GameObject& suitcasePanel) {
    auto& tracker = Place("SuitcaseItems", &suitcasePanel.transform(), {0, 0, 0}).AddComponent<SuitcaseItemsTracker>();
    struct ItemSpot {
        const char* name;
        EItemType type;
        Vector3 at;
        Vector2 size;
        Color color;
        const char* word;
    };
    const ItemSpot items[] = {
        {"l032_item_wallet_brown", EItemType::Wallet, kWalletSpot, {2.0f, 1.2f}, Color(0.55f, 0.35f, 0.2f, 1), "wallet"},
        {"l032_item_passport_navy", EItemType::Passport, kPassportSpot, {1.4f, 1.8f}, Color(0.15f, 0.2f, 0.5f, 1), "passport"},
        {"l032_item_umbrella_red", EItemType::Umbrella, {6.8f, -7.2f, 0}, {0.9f, 3.2f}, Color(0.75f, 0.15f, 0.2f, 1), "umbrella"},
        {"l032_item_shirt_striped", EItemType::Normal, kWalletSpot, {2.8f, 2.2f}, Color(0.9f, 0.9f, 0.6f, 1), "shirt"},
        {"l032_item_jeans_blue", EItemType::Normal, kWalletSpot + Vector3{-0.2f, -0.1f, 0}, {3.0f, 1.8f}, Color(0.35f, 0.5f, 0.8f, 1), "jeans"},
        {"l032_item_towel_pink", EItemType::Normal, kPassportSpot, {2.4f, 2.4f}, Color(0.95f, 0.6f, 0.7f, 1), "towel"},
        {"l032_item_socks_lime", EItemType::Normal, {-1.6f, -7.4f, 0}, {1.6f, 1.4f}, Color(0.6f, 0.85f, 0.3f, 1), "socks"},
        {"l032_item_sweater_orange", EItemType::Normal, {6.0f, -3.0f, 0}, {2.2f, 2.6f}, Color(0.95f, 0.6f, 0.25f, 1), "sweater"},
        {"l032_item_cap_purple", EItemType::Normal, {-7.4f, -8.0f, 0}, {2.0f, 1.6f}, Color(0.6f, 0.4f, 0.75f, 1), "cap"},
        {"l032_item_scarf_plaid", EItemType::Normal, {-1.4f, -2.4f, 0}, {3.0f, 1.0f}, Color(0.8f, 0.3f, 0.3f, 1), "scarf"},
        {"l032_item_book_green", EItemType::Normal, {3.8f, -8.2f, 0}, {1.8f, 2.2f}, Color(0.25f, 0.55f, 0.35f, 1), "book"},
        {"l032_item_tshirt_white", EItemType::Normal, {0.6f, -9.2f, 0}, {2.4f, 2.0f}, Color(0.95f, 0.95f, 0.95f, 1), "T-shirt"},
    };
    for (const auto& spot : items) {
        auto& go = Place(spot.name, &tracker.transform(), spot.at);
        go.SetLayer(kSuitcaseLayer);
        auto& sprite = Scenes::Templates::AddPicture(go, spot.name, spot.size, 0);
        sprite.SetSortingLayerName(kFront);
        sprite.SetColor(spot.color);
        Scenes::Templates::FloatingBody(go, 4.0f).SetAngularDrag(2.0f);
        go.AddComponent<engine::BoxCollider2D>().SetSize(spot.size);
        auto& item = go.AddComponent<SuitcaseItemInteractable>();
        item.itemType = spot.type;
        // Its word across it (along it, on a tall thin one), dark on a light item and light on a
        // dark one: the stand-in pictures are plain boxes, and Mom's bubble shows which one.
        const bool tall = spot.size.y > spot.size.x * 1.5f;
        const float along = tall ? spot.size.y : spot.size.x;
        const float light = 0.3f * spot.color.r + 0.59f * spot.color.g + 0.11f * spot.color.b;
        auto& word = Label(std::string(spot.name) + "_word", &go.transform(), {0, 0, -0.01f}, spot.word, 4.0f, {along, 0.6f}, 0,
                           light > 0.5f ? Color(0.1f, 0.08f, 0.1f, 1) : Color(1, 1, 1, 1));
        word.SetSortingLayerName(kFront);
        if (tall) word.transform().SetLocalEulerAngles({0, 0, 90});
        item.nameRenderer = &word;
    }
    auto area = [&](const char* name, const Vector3& at, const Vector2& size, EHandArea which) {
        auto& box = Area(name, &suitcasePanel.transform(), at, size);
        box.gameObject().SetLayer(kSuitcaseLayer);
        box.gameObject().AddComponent<Gameplay::HandAreaDetector>().handArea = which;
    };
    area("HandAreaUpper", {0, 9.0f, 0}, {19.0f, 6.0f}, EHandArea::Upper);
    area("HandAreaLower", {-0.5f, -7.0f, 0}, {18.0f, 10.0f}, EHandArea::Lower);
    area("HandAreaLeave", {10.0f, 0, 0}, {1.0f, 24.0f}, EHandArea::Leave);
    FrontProp("l032_suitcase_exit_arrow_white", &suitcasePanel.transform(), {9.0f, -4.0f, 0}, {0.8f, 1.6f}, -15);
}

// The search hand in the open suitcase.
void BuildSearchHand(engine::GameObject& suitcasePanel) {
    auto& searchObject = Place("SearchHand", &suitcasePanel.transform(), kSearchHandStart);
    auto searchHand = Scenes::Templates::PlayerHand(searchObject, {.tipRadius = 0.3f,
                                                                   .moveSpeed = 300.0f,
                                                                   .filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedZ});
    // On the suitcase's layer before the physics builds the hand's tip (the panel wakes below).
    searchObject.SetLayer(kSuitcaseLayer);
    auto& shadow = FrontProp("l032_search_hand_shadow", &searchObject.transform(), {0.35f, 0.45f, 0}, {1.3f, 1.5f}, 90);
    shadow.SetColor(Color(0.1f, 0.15f, 0.18f, 0.4f));
    auto& handPicture = FrontProp("l032_search_hand_open_skin", &searchObject.transform(), {0, 0.8f, 0}, {1.3f, 1.5f}, 91);
    handPicture.SetColor(Color(0.98f, 0.8f, 0.65f, 1));
    FrontProp("l032_search_hand_sleeve_yellow", &handPicture.transform(), {0, 1.4f, 0}, {0.9f, 1.6f}, 90).SetColor(Color(0.95f, 0.75f, 0.3f, 1));
    auto& handEffect = FrontProp("l032_search_hand_sparkle_gold", &searchObject.transform(), {0.9f, 1.2f, 0}, {1.0f, 1.0f}, 95);
    handEffect.SetColor(Color(1.0f, 0.85f, 0.2f, 1));
    auto& finder = searchObject.AddComponent<FindItemHandController>();
    finder.inputController = &searchHand.input;
    finder.moverController = &searchHand.mover;
    finder.interactableActor = &searchHand.interactor;
    finder.screenXRange = {-9.5f, 10.2f};
    finder.screenYRange = {-10.5f, 10.5f};
    finder.hand = &handPicture;
    finder.handShadow = &shadow;
    finder.correctItemEffect = &handEffect.transform();
    finder.handPickSprite = Picture("l032_search_hand_closed_fist", {1.3f, 1.5f});
    finder.handInteractPosition = {0, 0.3f, 0};
    finder.shadowInteractPosition = {0.1f, 0.15f, 0};
    finder.handRotateRange = {-12.0f, 12.0f};
}

// View 1: the open suitcase and the search hand (slid in while split); the
// items are numbered from 1 up on the "Front" layer, over the suitcase's lining.
engine::GameObject& BuildSuitcasePanel(engine::GameObject& views, SuitcaseParts& suitcase) {
    auto& suitcasePanel = Place("SuitcasePanel", &views.transform(), {kSuitcaseAwayX, kSuitcaseLowerY, 0});
    // Built asleep: its bodies and colliders are made when it wakes, with their layers set.
    suitcasePanel.SetActive(false);
    FrontProp("l032_suitcase_panel_lining", &suitcasePanel.transform(), {0, 0, 0}, {21.0f, 24.0f}, -30).SetColor(Color(0.3f, 0.55f, 0.6f, 1));
    auto& open = SuitcaseLook("OpenSuitcase", &suitcasePanel.transform(), {0, -1.0f, 0}, "l032_suitcase_open_inside_teal", {19.0f, 20.0f}, -20, kFront);
    suitcase.open = &open;
    BuildSuitcaseItems(suitcasePanel);

    BuildSearchHand(suitcasePanel);
    // The panel wakes at once, parked off the left edge: its hand's input must be there when the
    // flow switches the level's inputs on at the end of "Introduction".
    suitcasePanel.SetActive(true);
    return suitcasePanel;
}

// View 2: Mom and Dad in the front seats, seen from the back seat.
engine::GameObject& BuildParents(engine::GameObject& views) {
    auto& parentsPanel = Place("ParentsPanel", &views.transform(), {kParentsAwayX, 0, 0});
    FrontProp("l032_parents_panel_dashboard", &parentsPanel.transform(), {0, 0, 0}, {11.5f, 18.0f}, 60).SetColor(Color(0.85f, 0.8f, 0.7f, 1));
    auto& parentsObject = Place("Parents", &parentsPanel.transform(), {0, -1.0f, 0});
    FrontProp("l032_dad_driving_blue", &parentsObject.transform(), {2.6f, -2.0f, 0}, {3.0f, 5.0f}, 64).SetColor(Color(0.3f, 0.45f, 0.75f, 1));
    auto& mom = FrontProp("MomPicture", &parentsObject.transform(), {-2.2f, -2.0f, 0}, {3.0f, 5.0f}, 65);
    auto momDefault = Picture("l032_mom_default_green", {3.0f, 5.0f});
    mom.SetSprite(momDefault);
    auto& momPulse = mom.gameObject().AddComponent<Codes::Levels::Common::IdleScaleControl>();
    momPulse.scaleIntensity = {0.01f, 0.02f, 0};
    auto& bubble = Scenes::Templates::MangaBubble("MomBubble", &parentsObject.transform(), {-1.0f, 4.0f, 0}, {4.5f, 3.2f}, 70,
                                                  {.prefix = "l032", .ink = Color(0.12f, 0.1f, 0.14f, 1), .sortingLayer = kFront});
    auto& itemIcon = BubbleIcon(bubble, "BubbleItem", {1.6f, 1.2f}, 72);
    itemIcon.gameObject().SetActive(true);
    auto& questionMark = BubbleIcon(bubble, "l032_bubble_question_mark_red", {0.6f, 1.2f}, 73);
    questionMark.SetLocalPosition({1.4f, 0, 0});
    auto& thumb = BubbleIcon(bubble, "l032_bubble_thumbs_up_gold", {1.4f, 1.4f}, 73);
    auto& parentsEffect = FrontProp("l032_parents_correct_sparkle_gold", &parentsObject.transform(), {-3.5f, 1.5f, 0}, {1.6f, 1.6f}, 75);
    auto& parents = parentsObject.AddComponent<ParentsController>();
    parents.talkingBubble = &bubble;
    parents.itemSpriteRenderer = itemIcon.gameObject().GetComponent<engine::SpriteRenderer>();
    parents.momSpriteRenderer = &mom;
    parents.momQuestionSprite = Picture("l032_mom_asking_teal", {3.0f, 5.0f});
    parents.momSmileSprite = Picture("l032_mom_smiling_pink", {3.0f, 5.0f});
    parents.thumbInBubble = &thumb.gameObject();
    parents.questionMarkInBubble = &questionMark.gameObject();
    parents.correctItemEffect = &parentsEffect.gameObject();
    parents.itemSpriteList = {Picture("l032_item_wallet_brown", {1.6f, 1.2f}), Picture("l032_item_passport_navy", {1.6f, 1.2f})};
    parents.questionList = {EItemType::Wallet, EItemType::Passport};
    parents.splitScreenX = 0.0f;
    parents.fullScreenX = 2.0f;
    return parentsPanel;
}

}  // namespace

MOMENTS_LEVEL_SCENE("L032") {
    SetUpCollisions();

    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L032LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = 2.0f});
    auto& flow = flowObject.AddComponent<L032LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L032_A0", "L032_A1"});

    // ---- the camera and the page: two panels with an upright gutter
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.9f, 0.9f, 0.92f, 1));
    auto& cameraT = rig.camera->transform();

    // ---- the car
    auto& car = engine::GameObject::Create("Car");
    BuildCar(car.transform());

    BuildStreet(car);
    BuildWindow(car);
    const AdamPoses poses = BuildAdam(car);
    SuitcaseParts suitcaseParts;
    BuildClosedSuitcase(car, suitcaseParts);
    BuildCarHand(car, poses);
    BuildOpening(cameraT, flow);

    // The two views hang from one holder in front of the camera: the flow moves them in its
    // plane (their local depth 0).
    auto& views = Place("CutsceneViews", &cameraT, {0, 0, 9});
    auto& suitcasePanel = BuildSuitcasePanel(views, suitcaseParts);

    auto& suitcase = car.AddComponent<InCarSuitcaseController>();
    suitcase.closedSuitcaseStretch = suitcaseParts.closed;
    suitcase.openSuitcaseStretch = suitcaseParts.open;
    suitcase.bubbleEffect1 = &suitcaseParts.puff1->transform();
    suitcase.bubbleEffect2 = &suitcaseParts.puff2->transform();

    auto& parentsPanel = BuildParents(views);

    // ---- the flow's views
    flow.cutsceneControl.cutscene1 = &suitcasePanel.transform();
    flow.cutsceneControl.cutscene2 = &parentsPanel.transform();
    flow.cutsceneControl.cutscene1SplitX = kSuitcaseSplitX;
    flow.cutsceneControl.cutscene1EndX = kSuitcaseAwayX;
    flow.cutscene2SplitPosition = {kParentsSplitX, 0};
    flow.cutscene2FullScreenPosition = {kParentsAwayX, 0};
    flow.cutscene1UpperPositionY = kSuitcaseUpperY;
    flow.cutscene1LowerPositionY = kSuitcaseLowerY;
}
