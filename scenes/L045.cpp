// "L045": the supermarket checkout. Adam, a teenager, waits with his shopping cart and Johnny in
// the staffed lane behind an old man, whose tall pile of toilet-paper packs the cashier scans one
// at a time, throwing each pack over into his cart. In front lies the self-checkout lane, where a
// shopper is still busy at the terminal; she leaves once a quarter of the packs are done. Backing
// the cart into the left end of a lane rolls Adam over to the other lane. When the cashier has
// scanned the last pack while Adam waits in her lane (or when he comes back to it after the old
// man has left) Adam rolls up to the cashier and the level ends.
//
// The flow runs the five level states: the graph moves "Introduction" to "Interaction" after 1 s
// and "End" to "Exit" after 3 s, since nothing in the level's code does; "End" comes from the main
// actor at the end of his roll up to the cashier.
//
// The pile is long enough for the shelf: the diamond's first drop lands on the board beside the
// gap to the cart, where Johnny's hand takes it and puts it back; a player who drops it again,
// into the cart, and rolls over to the self lane before the last pack is done takes the diamond
// through the self-checkout.
// "L045LongQueue" is the same level behind a pile of forty packs.
//
// Layout: see scenes/L045/L045Scene.h. No art exists: the props are plain shapes named after what
// they show; Adam, Johnny, the cashier, the old man and the shopper are skeletons drawn with their
// parts' stand-in shapes.
#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L045/Container/Interaction/RackGoodItem.h"
#include "Codes/Levels/L045/Container/Interaction/ShelfInteractables.h"
#include "Codes/Levels/L045/Container/ViewController/CashierLaneControllers.h"
#include "Codes/Levels/L045/Container/ViewController/CheckoutControllers.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/L045/L045LevelFlow.h"
#include "Codes/Levels/L045/ShoppingMainActorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonBoneLink.h"
#include "scenes/L045/L045CloseUps.h"
#include "scenes/L045/L045Scene.h"
#include "scenes/Templates/PanelMask.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L045;
using namespace Codes::Levels::L045::Container;
using namespace Codes::Levels::L045::Container::ViewController;
using namespace Codes::Levels::L045::Container::Interaction;
using namespace Scenes::L045;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using Codes::Levels::Common::Characters::Spine::SpineBaseController;
using Scenes::Templates::PlainArea;

constexpr const char* kBack = Layer::SortingLayerName::Background;
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;
// The lanes' drawing orders: the staffed lane behind, the self-checkout lane in front.
constexpr int kBackLane = 10, kFrontLane = 40;

engine::SpriteRenderer& L045Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                                 int order, const char* layer = kMiddle) {
    return PlainArea(name, parent, at, size, color, order, layer);
}

SpineBaseController* Figure(engine::GameObject& owner, const char* skeleton, const char* skin, int order, const char* clip = "Idle") {
    return Scenes::Templates::SkeletonFigure<SpineBaseController>(
        owner, {.level = "L045", .skeleton = skeleton, .skin = skin, .sortingOrder = order, .scale = kFigureScale, .clip = clip, .configKey = nullptr,
                .sortingLayer = kMiddle});
}

// A word under a thing, so that a player can tell what it is.
void L045Label(const std::string& name, engine::Transform* parent, const Vector3& at, const char* text, int order) {
    Scenes::Templates::Label(name, parent, at, text, 4.5f, {4.0f, 0.8f}, order, Color(0.12f, 0.12f, 0.16f, 1)).SetSortingLayerName(kMiddle);
}

std::shared_ptr<engine::Prefab> PackTemplate(const char* name, int order) {
    if (auto found = engine::Prefab::Find(name)) return found;
    return engine::Prefab::Register(name, [order](engine::GameObject& root) {
        auto& r = Scenes::Templates::AddPicture(root, "l045_toilet_paper_pack_white", {0.9f, 0.6f}, order);
        r.SetSortingLayerName(kMiddle);
        r.SetColor(Color(0.97f, 0.97f, 1.0f, 1));
    });
}

void BuildStore() {
    auto& store = engine::GameObject::Create("Supermarket");
    auto* t = &store.transform();
    L045Prop("l045_store_wall_cream", t, {0, 5.5f, 0}, {40, 8}, Color(0.93f, 0.9f, 0.8f, 1), -60, kBack);
    L045Prop("l045_store_floor_tiles", t, {0, -4.5f, 0}, {40, 12}, Color(0.78f, 0.8f, 0.82f, 1), -59, kBack);
    L045Prop("l045_store_sign_checkout_red", t, {5.0f, 7.2f, 0}, {8.0f, 1.2f}, Color(0.85f, 0.2f, 0.2f, 1), -55, kBack);
    Scenes::Templates::Label("CheckoutSign", t, {5.0f, 7.2f, 0}, "CHECKOUT", 6.0f, {7.0f, 1.0f}, -54, Color(1, 1, 1, 1)).SetSortingLayerName(kBack);
    // The aisle's shelves keep below the goal title's band, even at its large "End" size (the
    // rack's goods stand on them: BuildRack).
    L045Prop("l045_store_shelves_back", t, {-8.0f, 3.9f, 0}, {12.0f, 3.0f}, Color(0.62f, 0.5f, 0.38f, 1), -56, kBack);
    // The lanes' floors and the rail between them.
    L045Prop("l045_cashier_lane_floor", t, {-2.0f, kCashierLaneY - 0.3f, 0}, {26, 1.6f}, Color(0.7f, 0.72f, 0.76f, 1), -50, kBack);
    L045Prop("l045_self_lane_floor", t, {-2.0f, kSelfLaneY - 0.3f, 0}, {26, 1.6f}, Color(0.72f, 0.74f, 0.7f, 1), -50, kBack);
    L045Prop("l045_lane_rail_steel", t, {-3.0f, (kCashierLaneY + kSelfLaneY) / 2, 0}, {18, 0.25f}, Color(0.55f, 0.56f, 0.6f, 1), 30);
}

void BuildCashierLane(int packs) {
    // The counter with the cashier behind it and the pile of packs on it.
    auto& counter = Place("CashierCounter", nullptr, kCounter);
    L045Prop("l045_cashier_counter_grey", &counter.transform(), {0, 0.7f, 0}, {5.0f, 1.4f}, Color(0.45f, 0.47f, 0.52f, 1), kBackLane + 5);
    L045Prop("l045_cashier_scanner_glass", &counter.transform(), {0.5f, 1.45f, 0}, {0.9f, 0.15f}, Color(0.4f, 0.8f, 0.9f, 1), kBackLane + 6);
    L045Label("CashierLabel", &counter.transform(), {0, -0.5f, 0}, "Cashier", kBackLane + 6);
    auto& cashierObject = Place("Cashier", nullptr, kCashier);
    auto* cashierSpine = Figure(cashierObject, "Cashier_SkeletonData", "Cashier_Grab", kBackLane + 3);
    auto& holder = Place("ToiletPaperPile", nullptr, kPaperHolder);
    auto& cashier = cashierObject.AddComponent<CashierController>();
    cashier.spineBaseController = cashierSpine;
    cashier.toiletPaperHolder = &holder.transform();
    cashier.toiletPaperPrefab = PackTemplate("L045/PileRoll", kBackLane + 7);
    // The pile keeps below the frame's top edge, however many packs it holds.
    cashier.toiletPaperHeight = std::min(0.6f, 4.8f / static_cast<float>(std::max(packs, 1)));
    cashier.toiletPaperNumber = packs;

    // The cashier standing, shown only while she helps at the self-checkout.
    auto& fullObject = Place("CashierStanding", nullptr, kCashier + Vector3{0, -1.4f, 0});
    auto* fullSpine = Figure(fullObject, "CashierFull_SkeletonData", "CashierFull", kFrontLane + 5);
    auto& full = fullObject.AddComponent<CashierFullBodyController>();
    full.spineController = fullSpine;
    full.helpPosition = {kSelfCounter.x + 2.0f, kSelfLaneY + 0.1f, 0};

    // The old man and his cart, whose three slots take the thrown packs in turn.
    auto& oldManObject = Place("OldMan", nullptr, kOldMan);
    auto* oldSpine = Figure(oldManObject, "OldMan_SkeletonData", "OldMan_Default", kBackLane + 2);
    auto& cart = Place("OldManCart", &oldManObject.transform(), {-2.0f, 0, 0});
    L045Prop("l045_old_man_cart_basket", &cart.transform(), {0, 0.9f, 0}, {2.2f, 1.2f}, Color(0.6f, 0.62f, 0.68f, 0.8f), kBackLane + 1);
    auto& oldMan = oldManObject.AddComponent<OldManController>();
    for (int i = 0; i < 3; ++i) {
        auto& slot = Place("PackSlot" + std::to_string(i), &cart.transform(), {-0.7f + 0.7f * static_cast<float>(i), 1.3f, 0});
        // As authored the slots hold stacked packs, which the old man clears when he starts: the
        // slots then have room for the packs he catches without growing mid-play.
        for (int k = 0; k < 8; ++k) Place("AuthoredPack", &slot.transform(), {0, 0.5f * static_cast<float>(k), 0});
        oldMan.toiletPaperSlots.emplace_back(&slot);
    }
    auto& thrown = Place("ThrownPack", &oldManObject.transform(), {0, 0, 0});
    Scenes::Templates::AddPicture(thrown, "l045_toilet_paper_pack_flying", {0.9f, 0.6f}, kBackLane + 20).SetSortingLayerName(kMiddle);
    oldMan.thrownToiletPaper = &thrown;
    oldMan.thrownPaperStartPoint = &Place("ThrowStart", nullptr, kPaperHolder + Vector3{0, 0.4f, 0});
    oldMan.toiletPaperTemplate = PackTemplate("L045/CartPack", kBackLane + 8);
    oldMan.toiletPaperHeight = 0.5f;
    oldMan.spineBaseController = oldSpine;

    // The wall at the lane's right end, which stops the cart.
    auto& wall = Place("CashierLaneEnd", nullptr, {kLaneRightWallX, kCashierLaneY + 0.5f, 0});
    wall.AddComponent<engine::BoxCollider2D>().SetSize({0.6f, 2.0f});
    wall.AddComponent<PhysicalColliderDetector>();
}

void BuildSelfLane() {
    auto& terminal = Place("SelfCheckoutTerminal", nullptr, kSelfCounter);
    L045Prop("l045_self_checkout_terminal_blue", &terminal.transform(), {0, 1.0f, 0}, {2.4f, 2.0f}, Color(0.25f, 0.45f, 0.75f, 1), kFrontLane + 2);
    L045Prop("l045_self_checkout_screen_light", &terminal.transform(), {0, 2.3f, 0}, {1.4f, 0.9f}, Color(0.75f, 0.92f, 1.0f, 1), kFrontLane + 3);
    // Off to the terminal's right half, so the whole word stays inside the right panel of the split frame.
    L045Label("SelfCheckoutLabel", &terminal.transform(), {1.6f, -0.5f, 0}, "Self-checkout", kFrontLane + 3);
    auto& light = Scenes::Templates::AddPicture(Place("SelfCheckoutLight", &terminal.transform(), {0.9f, 2.9f, 0}), "l045_self_checkout_light_green",
                                                {0.4f, 0.4f}, kFrontLane + 4);
    light.SetSortingLayerName(kMiddle);
    // Adam uses the counter from his spot in the self lane, left of the terminal.
    auto& touch = Place("SelfCounter", nullptr, {kSelfLaneX + 2.5f, kSelfLaneY + 0.5f, 0});
    touch.SetLayer(Layer::LayerId::Interactables);
    Scenes::Templates::Trigger(touch, {1.6f, 1.6f});
    auto& counter = touch.AddComponent<SelfCounterInteractable>();
    counter.lightRenderer = &light;
    counter.redLightSprite = Scenes::Templates::Picture("l045_self_checkout_light_red", {0.4f, 0.4f});
    counter.hintIconKeyName = "Grab";
    auto& shopperObject = Place("SelfCheckoutShopper", nullptr, kShopper);
    auto* shopperSpine = Figure(shopperObject, "ShopperFemale_SkeletonData", "Bypasser_Female_Normal7", kFrontLane + 1);
    shopperObject.AddComponent<SelfCounterNpcController>().spineBaseController = shopperSpine;
    auto& wall = Place("SelfLaneEnd", nullptr, {kLaneRightWallX, kSelfLaneY + 0.5f, 0});
    wall.AddComponent<engine::BoxCollider2D>().SetSize({0.6f, 2.0f});
    wall.AddComponent<PhysicalColliderDetector>();
}

void BuildAisleShelf() {
    auto& shelfObject = Place("AisleShelf", nullptr, {kAdamStart.x + 1.0f, kCashierLaneY + 0.6f, 0});
    shelfObject.SetLayer(Layer::LayerId::Interactables);
    Scenes::Templates::Trigger(shelfObject, {2.0f, 1.6f});
    auto& diamond = Place("AisleDiamond", nullptr, {kAdamStart.x + 1.0f, 3.3f, 0});
    auto& picture = L045Prop("l045_aisle_diamond_cyan", &diamond.transform(), {0, 0, 0}, {0.5f, 0.5f}, Color(0.55f, 0.95f, 1.0f, 1), -53, kBack);
    picture.transform().SetLocalEulerAngles({0, 0, 45});
    L045Label("ShelfLabel", &shelfObject.transform(), {0, 2.4f, 0}, "Shelf", kBackLane + 6);
    auto& shelf = shelfObject.AddComponent<ShelfInteractable>();
    shelf.diamond = &diamond.transform();
    shelf.hintIconKeyName = "Grab";
}

// The goods on the store's back rack and the picking hand over it. Nothing in the level drives
// the hand: it rests at the rack's bottom-left corner (where it reports it has left the picking)
// with its own input, which no one registers; the level's active actor is Adam with his cart, and
// the rack's Adam actor stands switched off beside it. A good the hand knocks off jumps and lands
// on the rack's bottom board.
void BuildRack() {
    auto& rack = engine::GameObject::Create("GoodsRack");
    auto* t = &rack.transform();
    constexpr const char* kGoods[] = {"l045_rack_good_cereal", "l045_rack_good_soap", "l045_rack_good_rice", "l045_rack_good_tea",
                                      "l045_rack_good_crackers"};
    for (int i = 0; i < 5; ++i) {
        auto& good = Place("RackGood" + std::to_string(i), t, {kRackGoodsX + kRackGoodsStep * static_cast<float>(i), kRackGoodsY, 0});
        good.SetLayer(Layer::LayerId::Interactables);
        auto& picture = Scenes::Templates::AddPicture(good, kGoods[i], {1.6f, 1.0f}, -55);
        picture.SetSortingLayerName(kBack);
        auto& body = good.AddComponent<engine::Rigidbody2D>();
        body.SetIsKinematic(true);
        Scenes::Templates::Trigger(good, {1.6f, 1.0f});
        good.AddComponent<RackGoodItem>();
    }
    auto& board = Place("RackBottomBoard", t, {-8.0f, kRackBottomY, 0});
    board.AddComponent<engine::BoxCollider2D>().SetSize({12.0f, 0.3f});
    auto& hand = Place("ShoppingMartHand", t, {kRackDownLeft.x, kRackDownLeft.y, 0});
    auto parts = Scenes::Templates::PlayerHand(hand, {.tipRadius = 0.3f, .moveSpeed = 300.0f});
    auto& picking = hand.AddComponent<ShoppingMartHand>();
    picking.inputController = &parts.input;
    picking.moverController = &parts.mover;
    picking.interactableActor = &parts.interactor;
    picking.isSetMainActor = false;
    picking.downLeftCorner = kRackDownLeft;
    picking.topRightCorner = kRackTopRight;
    picking.screenXRange = {kRackDownLeft.x, kRackTopRight.x};
    picking.screenYRange = {kRackDownLeft.y, kRackTopRight.y};
    auto& rackAdam = Place("ShoppingMartAdam", t, {kRackDownLeft.x, kRackBottomY, 0});
    rackAdam.AddComponent<ShoppingMartSpine>();
    rackAdam.SetActive(false);
}

// A shopper at the far lane who unloads her basket onto the belt, item by item.
void BuildFarLane() {
    auto& belt = Place("FarLaneBelt", nullptr, {12.5f, 2.2f, 0});
    L045Prop("l045_far_lane_belt_black", &belt.transform(), {0, 0, 0}, {3.0f, 0.3f}, Color(0.2f, 0.2f, 0.22f, 1), -40, kBack);
    auto& beltTop = belt.AddComponent<engine::BoxCollider2D>();
    beltTop.SetSize({3.0f, 0.3f});
    auto& figure = Place("FarLaneShopper", nullptr, {14.2f, 1.0f, 0});
    auto* spine = Scenes::Templates::SkeletonFigure<SpineBaseController>(
        figure, {.level = "L045", .skeleton = "OldMan_SkeletonData", .skin = "OldMan_Default", .sortingOrder = -38, .scale = 1.0f, .clip = "Idle",
                 .configKey = nullptr, .sortingLayer = kBack});
    auto& basket = Place("FarLaneBasket", nullptr, {14.2f, 1.4f, 0});
    // Two goods in her basket: she has put both on the belt 7 s in.
    for (int i = 0; i < 2; ++i) {
        auto& good = Place("FarLaneGood", &basket.transform(), {-0.3f + 0.3f * static_cast<float>(i), 0, 0});
        L045Prop("l045_far_lane_good_orange", &good.transform(), {0, 0, 0}, {0.25f, 0.25f}, Color(0.95f, 0.6f, 0.2f, 1), -37, kBack);
        auto& body = good.AddComponent<engine::Rigidbody2D>();
        body.SetIsKinematic(true);
        auto& box = good.AddComponent<engine::BoxCollider2D>();
        box.SetSize({0.25f, 0.25f});
        box.SetIsTrigger(true);
    }
    auto& hand = Place("FarLaneHand", &figure.transform(), {-0.6f, 1.0f, 0});
    auto& counter = Place("FarLaneCounter", nullptr, {12.5f, 2.5f, 0});
    auto& loop = figure.AddComponent<OldManSpine>();
    loop.spineBaseController = spine;
    loop.itemContainer = &basket.transform();
    loop.itemOnOldManHandSlot = &hand.transform();
    loop.counterContainer = &counter.transform();
}

void LaneTrigger(const char* name, float y, EAdamState state) {
    auto& area = Scenes::Templates::Area(name, nullptr, {kLaneTriggerX, y + 0.5f, 0}, {0.8f, 1.6f});
    area.gameObject().AddComponent<AdamChangeLaneDetector>().adamState = state;
    L045Prop("l045_lane_end_arrow_yellow", &area.transform(), {0, -0.7f, 0}, {0.8f, 0.2f}, Color(0.95f, 0.8f, 0.2f, 1), 5);
}

void BuildJohnny() {
    auto& johnnyObject = Place("Johnny", nullptr, kJohnnyHome);
    auto* spine = Figure(johnnyObject, "JohnnyTeen_SkeletonData", "Johnny_Teen_Default", kBackLane + 4);
    auto& johnny = johnnyObject.AddComponent<JohnnyShoppingController>();
    johnny.spineBaseController = spine;
    if (spine) {
        auto& look = spine->gameObject();
        auto& hand = Place("JohnnyLeftHand", &look.transform(), {-0.45f, 1.4f, 0});
        auto& handLink = hand.AddComponent<engine::SkeletonBoneLink>();
        handLink.SetBone("left_hand");
        auto& body = Place("JohnnyBody", &look.transform(), {0, 1.3f, 0});
        auto& bodyLink = body.AddComponent<engine::SkeletonBoneLink>();
        bodyLink.SetBone("body");
        johnny.leftHandOverride = &handLink;
        johnny.bodyOverride = &bodyLink;
    }
    johnny.selfLaneTargetPosition = {kSelfLaneX - 4.0f, kSelfLaneY + 0.3f, 0};
    johnny.leftHandShockPosition = {-0.3f, 2.2f, 0};
    johnny.bodyShockRotation = {0, 0, -12};
    johnny.selfCheckOutPos = {kSelfCounter.x - 2.5f, kSelfLaneY + 0.3f, 0};
    johnny.moveOutX = kMoveOutX - 1.5f;
}

void BuildAdam() {
    auto& adam = Place("Adam", nullptr, kAdamStart);
    auto parts = Scenes::Templates::WalkingPlayer(adam, 0.5f);
    // His trigger meets the lanes' triggers and what he can use; the cart's solid body, beside it,
    // meets the lanes' end walls.
    parts.collider.SetOffset({0, 0.5f});
    auto& cartBody = Place("CartBody", &adam.transform(), {1.5f, 0.5f, 0});
    cartBody.SetLayer(Layer::LayerId::Player);
    auto& cartBox = cartBody.AddComponent<engine::BoxCollider2D>();
    cartBox.SetSize({4.0f, 0.8f});
    auto* spine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController>(
        adam, {.level = "L045", .skeleton = "AdamTeenCart_SkeletonData", .skin = "Adam_Teen_ShoppingCart", .sortingOrder = kBackLane + 6,
               .scale = kFigureScale, .configKey = nullptr, .sortingLayer = kMiddle});
    parts.mover.spineController = spine;
    auto& actor = adam.AddComponent<ShoppingMainActorController>();
    actor.inputController = &parts.input;
    actor.moverController = &parts.mover;
    actor.interactableActor = &parts.interactor;
    // The cart's body is the collider the lane changes and the checkout ending switch off (the
    // ending's roll then passes the lane's end wall).
    actor.cartCollider = &cartBox;
    actor.moveOutX = kMoveOutX;
    actor.cashierCheckoutX = kCashierCheckoutX;
    actor.selfLanePosition = {kSelfLaneX, kSelfLaneY};
    actor.headLookLeftY = 0.1f;
    // The cart's wheels and its goods (loose, and in bags at the end), on the cart's side.
    auto& cart = Place("CartParts", &adam.transform(), {2.25f, 0, 0});
    auto& wheels = Place("Wheels", &cart.transform(), {0, 0, 0});
    for (float x : {-1.0f, 1.0f}) {
        auto& wheel = Place("Wheel", &wheels.transform(), {x, 0.2f, 0});
        L045Prop("l045_cart_wheel_black", &wheel.transform(), {0, 0, 0}, {0.4f, 0.4f}, Color(0.15f, 0.15f, 0.18f, 1), kBackLane + 9);
        L045Prop("l045_cart_wheel_spoke", &wheel.transform(), {0, 0, 0}, {0.38f, 0.08f}, Color(0.7f, 0.7f, 0.72f, 1), kBackLane + 10);
    }
    actor.wheelGroup = &wheels.transform();
    auto& loose = Place("LooseGoodies", &cart.transform(), {0, 1.75f, 0});
    L045Prop("l045_cart_goods_milk_white", &loose.transform(), {-0.6f, 0, 0}, {0.5f, 0.8f}, Color(0.98f, 0.98f, 0.98f, 1), kBackLane + 5);
    L045Prop("l045_cart_goods_apples_red", &loose.transform(), {0.1f, -0.1f, 0}, {0.7f, 0.5f}, Color(0.85f, 0.2f, 0.2f, 1), kBackLane + 5);
    L045Prop("l045_cart_goods_bread_brown", &loose.transform(), {0.8f, 0, 0}, {0.7f, 0.6f}, Color(0.75f, 0.55f, 0.3f, 1), kBackLane + 5);
    actor.looseGoodies = &loose.transform();
    auto& bagged = Place("BaggedGoodies", &cart.transform(), {0, 1.8f, 0});
    L045Prop("l045_cart_bags_paper", &bagged.transform(), {0, 0, 0}, {1.8f, 1.0f}, Color(0.8f, 0.68f, 0.48f, 1), kBackLane + 5);
    bagged.SetActive(false);
    actor.baggedGoodies = &bagged.transform();
    auto& diamond = Place("CartDiamond", &cart.transform(), {0.2f, 1.9f, 0});
    L045Prop("l045_cart_diamond_cyan", &diamond.transform(), {0, 0, 0}, {0.5f, 0.5f}, Color(0.5f, 0.95f, 1.0f, 1), kBackLane + 6);
    actor.diamondsInCart.emplace_back(&diamond.transform());
    if (spine) {
        auto& head = Place("AdamHead", &spine->gameObject().transform(), {0, 0, 0});
        actor.head = &head.transform();
    }
}

void BuildLevel(int packs) {
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Default, false);
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Interactables, false);

    // ---- the flow and its graph
    auto& flowObject = engine::GameObject::Create("L045LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 1.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L045LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L045_A0"});

    // ---- the page and the camera: the lanes in the right panel, a close-up split in at the left
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.95f, 0.94f, 0.9f, 1));
    rig.frame->tilt = 0.0f;
    rig.frame->maskMeshL = &Scenes::Templates::PanelMask("MaskMeshL", false, rig.frame->transform(), kCloseUpPanel);
    rig.frame->maskMeshR = &Scenes::Templates::PanelMask("MaskMeshR", true, rig.frame->transform(), kLanesPanel);
    Scenes::Templates::AddLevelPage(rig, flow);
    rig.frame->SetClipValue(0.0f);
    Scenes::Templates::AddVirtualCamera(rig, "VcamCheckout", {0, 0, -10}, 9.0f);
    flow.frameOutlineControl = rig.frame;
    flow.shelfClip = 0.5f;
    flow.selfCheckoutClip = 0.5f;
    const auto closeUps = Scenes::L045::BuildCloseUps(rig.camera->transform());
    flow.shelfCutscene = closeUps.shelf;
    flow.selfCheckoutCutscene = closeUps.checkout;

    BuildStore();
    BuildCashierLane(packs);
    BuildSelfLane();
    LaneTrigger("CashierLaneChange", kCashierLaneY, EAdamState::CashierLaneMoveOut);
    LaneTrigger("SelfLaneChange", kSelfLaneY, EAdamState::SelfLaneMoveOut);
    BuildAisleShelf();
    BuildRack();
    BuildFarLane();
    BuildJohnny();
    BuildAdam();
    // The store's left edge, behind the lane ends.
    auto& edge = Place("StoreLeftEdge", nullptr, {kMoveOutX - 1.2f, (kCashierLaneY + kSelfLaneY) / 2, 0});
    edge.AddComponent<engine::BoxCollider2D>().SetSize({0.6f, 12.0f});
}

}  // namespace

MOMENTS_LEVEL_SCENE("L045") { BuildLevel(kPackCount); }

// The same level behind a pile of forty packs (a minute of scanning): the cashier is still at it
// when the self-checkout is over.
MOMENTS_LEVEL_VARIANT("L045LongQueue", "L045") { BuildLevel(40); }
