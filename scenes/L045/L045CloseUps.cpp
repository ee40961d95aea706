// The two close-ups of "L045", hung under the level camera and drawn only inside the frame's left
// panel: the shelf (the diamond on its board, the goods below it, the cart at the bottom, the
// player's hand, Johnny's hand, the exit zone) and the self-checkout counter (the items coming in
// from the left, the scanner, the bag at the right, the terminal's screen above). Their bodies
// live on layers that meet only themselves, so nothing of the lanes behind the panel touches them.
#include "scenes/L045/L045CloseUps.h"

#include <memory>
#include <string>
#include <utility>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultHandMoverController.h"
#include "Codes/Levels/L045/Container/Interaction/ShelfInteractables.h"
#include "Codes/Levels/L045/Container/ViewController/CheckoutControllers.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/text/WorldText.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PanelMask.h"
#include "scenes/Templates/PlayerHand.h"

namespace Scenes::L045 {

using namespace Codes::Levels::L045::Container;
using namespace Codes::Levels::L045::Container::Interaction;
using namespace Codes::Levels::L045::Container::ViewController;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;

namespace {

// Pictures, texts and lines of both close-ups share this one sorting layer, so their order numbers
// compare directly: the shelf uses 100 to 125, the checkout -20 to 152. A new piece needs an order
// that fits between its neighbours.
constexpr const char* kFront = Layer::SortingLayerName::Front;

// Made on the first call and kept for the rest of the run, so all renderers here share one
// material. It is what confines drawing to the left panel; a renderer added without it keeps
// whatever material it had.
const std::shared_ptr<engine::Material>& CloseUpContent() {
    static auto m = Scenes::Templates::PanelContent(kCloseUpPanel, "L045CloseUpContent");
    return m;
}

// The area is made first and its material replaced afterwards. The renderer comes back so that a
// caller can tilt its object or hang further components on it.
engine::SpriteRenderer& CloseUpProp(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                                    int order) {
    auto& r = Scenes::Templates::PlainArea(name, parent, at, size, color, order, kFront);
    r.SetSharedMaterial(CloseUpContent());
    return r;
}

// The text helper is given no sorting layer, so the layer is set here along with the material;
// otherwise the order number would not be measured against the props.
engine::WorldText& CloseUpLabel(const std::string& name, engine::Transform* parent, const Vector3& at, const char* text, float size,
                                const Vector2& box, int order, const Color& ink) {
    auto& label = Scenes::Templates::Label(name, parent, at, text, size, box, order, ink);
    label.SetSortingLayerName(kFront);
    label.SetSharedMaterial(CloseUpContent());
    return label;
}

// A full-size box centred on the given point, with no body of its own and not a trigger, so it
// acts as a fixed obstacle. Example: centre y 0.8 and height 0.4 put the top surface at 1.0.
engine::BoxCollider2D& Solid(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int layer) {
    auto& go = Place(name, parent, at);
    go.SetLayer(layer);
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    return box;
}

// ---------------------------------------------------------------- the shelf

// The wall and the board with its display case, the goods, the cart below and Johnny's shock mark,
// under the shelf's controller.
void BuildShelfBoard(engine::Transform* t) {
    const int layer = kShelfLayer;
    CloseUpProp("l045_shelf_closeup_wall", t, {-7.75f, 0, 0}, {16.0f, 18.0f}, Color(0.9f, 0.84f, 0.7f, 1), 100);
    CloseUpProp("l045_shelf_board_wood", t, {-8.0f, 0.8f, 0}, {12.6f, 0.4f}, Color(0.55f, 0.38f, 0.22f, 1), 102);
    // Placed at the root's origin, so children of this object use the same coordinates as pieces
    // hung directly on the root.
    auto& shelfObject = Place("ShelfCloseUp", t, {0, 0, 0});
    auto& shelf = shelfObject.AddComponent<ShelfController>();
    // The board's top edge (the diamond lies on it) and the display case's two sides: the diamond
    // slides between them, in the player's reach from one spot.
    shelf.topEdge = &Solid("ShelfTopEdge", t, {-8.0f, 0.8f, 0}, {12.6f, 0.4f}, layer);
    // The sides are 1.2 high around y 1.6, so their bottoms stand exactly on the board's top at
    // 1.0. Being 0.4 wide, they leave the diamond the space from kCaseLeftX + 0.2 to kCaseRightX -
    // 0.2.
    for (float x : {kCaseLeftX, kCaseRightX}) {
        Solid("DisplayCaseSide", t, {x, 1.6f, 0}, {0.4f, 1.2f}, layer);
        CloseUpProp("l045_display_case_side_glass", t, {x, 1.6f, 0}, {0.4f, 1.2f}, Color(0.7f, 0.85f, 0.95f, 1), 103);
    }
    // The pane runs from the centre of one side to the centre of the other, and order 101 keeps it
    // behind both. It has no collider, so the diamond slides in front of it.
    CloseUpProp("l045_display_case_back_glass", t, {(kCaseLeftX + kCaseRightX) / 2, 1.6f, 0}, {kCaseRightX - kCaseLeftX, 1.2f},
                Color(0.85f, 0.93f, 0.98f, 1), 101);
    for (int i = 0; i < 4; ++i) {
        // Two jars stand left of the case and two right: i = 0 and 1 give x -13.0 and -11.4, i = 2
        // and 3 give -4.6 and -3.0. They are pictures without colliders.
        const float x = i < 2 ? -13.0f + 1.6f * static_cast<float>(i) : -4.6f + 1.6f * static_cast<float>(i - 2);
        CloseUpProp("l045_shelf_goods_jar", t, {x, 1.6f, 0}, {1.0f, 1.2f}, Color(0.35f + 0.15f * static_cast<float>(i), 0.55f, 0.75f, 1), 103);
    }
    // The board below, with its gap under the case's left side, and on it under the case's right
    // side the goods the falling diamond bumps out of its way.
    const float boardLeftX = -14.3f, boardRightX = -1.7f;
    // The gap is simply the stretch that neither piece covers. kGapLeftX has to stay below
    // kGapRightX and both between the board's ends: swapped values make the pieces overlap, and
    // values past an end make a width negative.
    for (auto [from, to] : {std::pair{boardLeftX, kGapLeftX}, std::pair{kGapRightX, boardRightX}}) {
        const Vector3 at{(from + to) / 2, kLowerBoardY, 0};
        Solid("LowerBoard", t, at, {to - from, 0.3f}, layer);
        CloseUpProp("l045_shelf_board_wood", t, at, {to - from, 0.3f}, Color(0.55f, 0.38f, 0.22f, 1), 102);
    }
    // The lower board's top is kLowerBoardY + 0.15, and this box, 0.7 high around kLowerBoardY +
    // 0.5, has its bottom at that same height. Its x is the right end of the diamond's slide, so
    // changing kDiamondRightX moves the goods too. It hangs under the shelf controller's object,
    // not under the root.
    auto& box = Solid("ShelfGoods", &shelfObject.transform(), {kDiamondRightX, kLowerBoardY + 0.5f, 0}, {1.6f, 0.7f}, layer);
    CloseUpProp("l045_shelf_goods_cereal_box", &box.transform(), {0, 0, 0}, {1.6f, 0.7f}, Color(0.9f, 0.55f, 0.2f, 1), 104);
    box.gameObject().AddComponent<ShelfObstacleDetector>();
    // The cart at the bottom left, below the gap, that catches the diamond.
    const float cartWidth = kCartRightX - kCartLeftX;
    // The box is 1.0 high and centred 0.5 below kCartTopY, so its upper face lies exactly at
    // kCartTopY.
    auto& cart = Solid("CloseUpCart", t, {(kCartLeftX + kCartRightX) / 2, kCartTopY - 0.5f, 0}, {cartWidth, 1.0f}, layer);
    cart.gameObject().AddComponent<ShoppingCartDetector>();
    // The picture reaches from 0.5 above the box's centre to 2.7 below it: its top matches the
    // solid top, while the lower 2.2 units are drawn without any collider.
    CloseUpProp("l045_closeup_cart_basket_steel", &cart.transform(), {0, -1.1f, 0}, {cartWidth, 3.2f}, Color(0.62f, 0.64f, 0.7f, 1), 105);
    CloseUpLabel("CartLabel", &cart.transform(), {0, -1.9f, 0}, "Cart", 5.0f, {3.0f, 0.9f}, 106, Color(0.1f, 0.1f, 0.14f, 1));
    // The shock mark Johnny's start shows.
    auto& pivot = Place("JohnnyShockPivot", t, {-3.0f, 6.2f, 0});
    CloseUpLabel("JohnnyShockMark", &pivot.transform(), {0, 0, 0}, "!", 14.0f, {1.2f, 2.0f}, 120, Color(0.9f, 0.15f, 0.15f, 1));
    // The controller is handed the pivot and not the text, so moving or scaling the pivot carries
    // the mark along.
    shelf.johnnyShockPivot = &pivot.transform();
}

// The diamond.
DiamondInteractable& BuildDiamond(engine::Transform* t) {
    const int layer = kShelfLayer;
    auto& diamondObject = Place("Diamond", t, kDiamondStart);
    diamondObject.SetLayer(layer);
    // This gives the diamond a dynamic body, unlike the boards and the cart, so it is the one that
    // moves when they meet.
    auto& body = diamondObject.AddComponent<engine::Rigidbody2D>();
    body.SetMass(4.0f);
    diamondObject.AddComponent<engine::CircleCollider2D>().SetRadius(kDiamondRadius);
    auto& diamondPicture = CloseUpProp("l045_diamond_cyan", &diamondObject.transform(), {0, 0, 0}, {0.8f, 0.8f}, Color(0.55f, 0.95f, 1.0f, 1), 110);
    // A square turned by 45 degrees gives the diamond shape. The turn is on the child picture
    // alone; the round collider sits on the parent and keeps its own rotation.
    diamondPicture.transform().SetLocalEulerAngles({0, 0, 45});
    auto& diamond = diamondObject.AddComponent<DiamondInteractable>();
    // Plain pointers to parts of the same object tree. They do not own anything, so the body and
    // the picture have to live as long as the component that uses them.
    diamond.diamondBody = &body;
    diamond.diamondSprite = &diamondPicture;
    // These two ends are shared with other builders: the right one places the goods on the lower
    // board, the left one is where Johnny puts the diamond back.
    diamond.idleMoveRange = {kDiamondLeftX, kDiamondRightX};
    // Any push is faster than this, so every slide runs at it and carries the diamond across the
    // case to the other side, where it stops: where the third touch drops it is plain to see.
    diamond.xVelRange = {-1.5f, 1.5f};
    // The range is symmetric, so a spin in either direction has the same limit.
    diamond.angularVelRange = {-720.0f, 720.0f};
    diamond.hintIconKeyName = "Grab";
    return diamond;
}

// The player's hand.
void BuildShelfHand(engine::Transform* t) {
    const int layer = kShelfLayer;
    auto& hand = Place("ShelfHand", t, kShelfHandStart);
    // Its touch reaches over the whole display case from above it.
    auto parts = Scenes::Templates::PlayerHand(hand, {.tipRadius = 1.4f, .moveSpeed = 300.0f});
    // Set after the template has put its parts on the hand, so this value stands. On another layer
    // the hand would miss the diamond and the exit zone, since the shelf layer meets only itself.
    hand.SetLayer(layer);
    // Both pictures are offset up and to the right, which leaves the hand's origin near the lower
    // left of the skin. Orders 125 and 124 put them above Johnny's hand at 123 and the diamond at
    // 110.
    CloseUpProp("l045_shelf_hand_skin", &hand.transform(), {0.3f, 0.5f, 0}, {0.9f, 1.1f}, Color(0.96f, 0.8f, 0.64f, 1), 125);
    CloseUpProp("l045_shelf_hand_sleeve_green", &hand.transform(), {0.6f, 1.6f, 0}, {0.8f, 1.4f}, Color(0.3f, 0.6f, 0.4f, 1), 124);
    auto& handController = hand.AddComponent<ShelfHandController>();
    handController.inputController = &parts.input;
    handController.moverController = &parts.mover;
    handController.interactableActor = &parts.interactor;
    // Both ranges lie inside the wall picture, which covers x -15.75 to 0.25 and y -9 to 9, and
    // they still take in the exit zone's centre at (-1.3, 4.5).
    handController.screenXRange = {-14.8f, -0.6f};
    handController.screenYRange = {-7.8f, 7.8f};
}

// The exit zone at the panel's bottom right.
void BuildQuitShelf(engine::Transform* t) {
    const int layer = kShelfLayer;
    auto& quit = Place("QuitShelf", t, {-1.3f, 4.5f, 0});
    quit.SetLayer(layer);
    auto& quitZone = quit.AddComponent<engine::BoxCollider2D>();
    // As a trigger the zone reports the hand without blocking it. It covers x -2.1 to -0.5 and y
    // 3.5 to 5.5, and its picture is 0.2 smaller in both directions.
    quitZone.SetIsTrigger(true);
    quitZone.SetSize({1.6f, 2.0f});
    quit.AddComponent<QuitShelfDetector>();
    CloseUpProp("l045_shelf_exit_arrow_green", &quit.transform(), {0, 0, 0}, {1.4f, 1.8f}, Color(0.3f, 0.75f, 0.4f, 1), 106);
    CloseUpLabel("QuitShelfLabel", &quit.transform(), {0, 0, 0}, "Back", 4.0f, {1.4f, 0.8f}, 107, Color(0.05f, 0.2f, 0.08f, 1));
}

// Johnny's hand, waiting at the right at the height of the cart's inside.
void BuildJohnnyHand(engine::Transform* t, DiamondInteractable& diamond) {
    const int layer = kShelfLayer;
    auto& johnnyHand = Place("JohnnyHand", t, kJohnnyHandStart);
    johnnyHand.SetLayer(layer);
    auto& grab = johnnyHand.AddComponent<engine::CircleCollider2D>();
    grab.SetRadius(0.6f);
    // A trigger, so this hand can pass into the cart's solid box and over the diamond without
    // pushing either.
    grab.SetIsTrigger(true);
    CloseUpProp("l045_johnny_hand_tan", &johnnyHand.transform(), {0, 0, 0}, {1.0f, 1.0f}, Color(0.82f, 0.62f, 0.45f, 1), 123);
    // The sleeve starts 0.3 right of the hand's centre and is drawn one order lower, so the hand
    // covers the joint.
    CloseUpProp("l045_johnny_sleeve_orange", &johnnyHand.transform(), {0.9f, 0, 0}, {1.2f, 0.7f}, Color(0.95f, 0.55f, 0.2f, 1), 122);
    auto& jh = johnnyHand.AddComponent<JohnnyHandController>();
    jh.diamondInteractable = &diamond;
    // He puts the diamond back at the case's left side, above the gap.
    jh.putDiamondPosition = {kDiamondLeftX, kDiamondStart.y, 0};
    // The range is drawn in 0.8 from the cart's sides. With the grab circle's radius of 0.6 that
    // leaves 0.2 free at the ends. The cart has to be wider than 1.6, or the lower limit passes
    // the upper one.
    jh.hoverShoppingCartRangeX = {kCartLeftX + 0.8f, kCartRightX - 0.8f};
}

// The diamond has to be built before Johnny's hand, which keeps a pointer to it. The other steps
// share nothing but the root and the layout constants.
void BuildShelf(engine::Transform& root) {
    auto* t = &root;
    BuildShelfBoard(t);
    auto& diamond = BuildDiamond(t);
    BuildShelfHand(t);
    BuildQuitShelf(t);
    BuildJohnnyHand(t, diamond);
}

// ---------------------------------------------------------------- the self-checkout

std::shared_ptr<engine::AnimatorController> BagAnimatorController() {
    // Built on the first call and then shared, so a later bag gets the same states and clips and
    // not a second set.
    static const std::shared_ptr<engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("L045Bag");
        // The trigger names are matched by text with the conditions further down, and the code
        // that fires them has to use the same spelling.
        c->AddParameter("WaitForItem", engine::AnimatorControllerParameterType::Trigger);
        c->AddParameter("WithItem", engine::AnimatorControllerParameterType::Trigger);
        auto& layer = c->AddLayer("Base Layer");
        using P = engine::AnimatedProperty;
        auto idle = std::make_shared<engine::AnimationClip>("L045Bag_Idle", 1.0f, true);
        // Curves find their target by its name below the animator's object, so "BagMouth" has to
        // match the child placed under the bag. The two equal keys hold the mouth at 0.6 while
        // idle.
        idle->SetCurve("BagMouth", P::LocalScaleY, {{0, 0.6f}, {1, 0.6f}});
        auto open = std::make_shared<engine::AnimationClip>("L045Bag_WaitForItem", 0.6f, true);
        // First and last keys are both 1.0, so the loop pulses up to 1.15 and back without a jump.
        open->SetCurve("BagMouth", P::LocalScaleY, {{0, 1.0f}, {0.3f, 1.15f}, {0.6f, 1.0f}});
        auto drop = std::make_shared<engine::AnimationClip>("L045Bag_WithItem", 0.4f, false);
        // The mouth snaps shut from 1.2 to 0.6 in 0.4 seconds. It ends at the idle height, so the
        // change to Idle does not show.
        drop->SetCurve("BagMouth", P::LocalScaleY, {{0, 1.2f}, {0.4f, 0.6f}});
        layer.AddState("Idle", idle);
        layer.AddState("WaitForItem", open);
        auto& dropped = layer.AddState("WithItem", drop);
        // Starting from any state lets the bag react whatever it is playing, for instance opening
        // again while the last drop is still closing.
        layer.AddAnyStateTransition("WaitForItem").If("WaitForItem");
        layer.AddAnyStateTransition("WithItem").If("WithItem");
        // This transition has no trigger: the state leaves by itself once its clip has run.
        // WaitForItem has no such exit, so the mouth stays open until WithItem fires.
        dropped.AddTransition("Idle").hasExitTime = true;
        return c;
    }();
    return controller;
}

std::shared_ptr<engine::Prefab> ScreenRowTemplate() {
    constexpr const char* kName = "L045/ScreenRow";
    // The prefab is kept under its name beyond this call, so building the scene again finds the
    // first one and does not register it twice.
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        auto& picture = Place("RowPicture", &root.transform(), {-0.9f, 0, 0});
        // The renderer is set up by hand because the row starts without a picture, so the
        // plain-area helper does not fit; layer, order and material therefore have to be given
        // here. Order 132 lies above the screen's glass at 129 and below the help panel at 135.
        auto& r = picture.AddComponent<engine::SpriteRenderer>();
        r.SetSortingLayerName(kFront);
        r.SetSortingOrder(132);
        r.SetSharedMaterial(CloseUpContent());
        auto& price = CloseUpLabel("RowPrice", &root.transform(), {0.8f, 0, 0}, "", 4.5f, {1.8f, 0.5f}, 132, Color(0.1f, 0.15f, 0.2f, 1));
        auto& row = root.AddComponent<ItemOnScreen>();
        row.itemSpriteRenderer = &r;
        row.itemPrice = &price;
    });
}

// What differs from one item to the next. The texts are borrowed pointers, so give them string
// literals. The table in BuildCheckout fills the fields by position, so reordering them here
// silently changes or breaks its rows.
struct ItemLook {
    const char* name;
    const char* front;
    const char* back;
    Color color;
    float price;
    ItemUnitController::EItemType type;
    bool doubleScan;
};

ItemUnitController& Item(engine::Transform& holder, const ItemLook& look, int index) {
    const int layer = kCheckoutLayer;
    // The index moves an item up by 0.01, so indexes 0 to 3 wait at y 1.75 to 1.78, practically on
    // top of one another.
    auto& go = Place(look.name, &holder, {-14.0f, 1.75f + 0.01f * static_cast<float>(index), 0});
    go.SetLayer(layer);
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0);
    // Body and box both start switched off, so the waiting items can overlap without pushing each
    // other apart. Both have to be switched on before an item can touch the counter's edges.
    body.SetSimulated(false);
    // Bumping a counter edge may stop or slide the item but does not turn it, so the barcode keeps
    // its place at the lower right.
    body.SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize({1.4f, 1.2f});
    box.SetEnabled(false);
    auto& mover = go.AddComponent<Codes::Levels::Common::Characters::Mover::DefaultHandMoverController>();
    mover.rb2d = &body;
    mover.moveSpeed = 300.0f;
    auto& item = go.AddComponent<ItemUnitController>();
    item.mover = &mover;
    item.itemPrice = look.price;
    item.itemType = look.type;
    item.forceDoubleScan = look.doubleScan;
    // Scanned at the first pass: the scene's checkout never leaves a scan to chance.
    item.scanProbability = 1.0f;
    item.endLocalPosX = 2.0f;
    // The small picture has its own name, made from the front's: "l045_item_milk_white" gives
    // "l045_item_milk_white_row".
    item.itemSprite = Scenes::Templates::Picture(std::string(look.front) + "_row", {0.6f, 0.5f});
    // A face has two levels: an empty holder, and the picture below it that carries the deform
    // component. The holder can be turned or scaled for a flip while the stretch bends the picture
    // alone.
    auto side = [&](const char* name, const char* picture, bool shown) -> engine::GameObject& {
        auto& s = Place(name, &go.transform(), {0, 0, 0});
        auto& r = CloseUpProp(picture, &s.transform(), {0, 0, 0}, {1.4f, 1.2f}, look.color, 140);
        r.gameObject().AddComponent<engine::deform::ModifyObject>();
        s.SetActive(shown);
        return s;
    };
    auto& front = side("Front", look.front, true);
    auto& back = side("Back", look.back, false);
    item.item = &front.transform();
    item.itemFlip = &back.transform();
    item.itemSpriteRenderer = front.GetComponentInChildren<engine::SpriteRenderer>();
    // Child 0 is the picture that already has the ModifyObject the stretch works with. Placing
    // something else under the holder before the picture would put the stretch on the wrong
    // object.
    item.itemStretch = &front.transform().GetChild(0)->gameObject().AddComponent<engine::deform::Stretch>();
    item.itemFlipStretch = &back.transform().GetChild(0)->gameObject().AddComponent<engine::deform::Stretch>();
    // Both faces get a shadow at the same spot, drawn one order below them. They hang on the item
    // and not on the faces, so hiding a face leaves its shadow as it was, and the two have to be
    // switched together.
    auto shadow = [&](const char* name) -> engine::Transform& {
        auto& s = Place(name, &go.transform(), {0, -0.7f, 0});
        CloseUpProp("l045_item_shadow_dark", &s.transform(), {0, 0, 0}, {1.3f, 0.25f}, Color(0.2f, 0.22f, 0.26f, 0.5f), 139);
        return s.transform();
    };
    item.itemShadow = &shadow("Shadow");
    item.itemFlipShadow = &shadow("FlipShadow");
    item.itemFlipShadow->gameObject().SetActive(false);
    // The barcode at the item's bottom right, and the mark that meets the scanner.
    auto& code = Place("Barcode", &go.transform(), {0.35f, -0.3f, 0});
    CloseUpProp("l045_item_barcode_black", &code.transform(), {0, 0, 0}, {0.5f, 0.35f}, Color(0.08f, 0.08f, 0.08f, 1), 142);
    item.barcode = &code.transform();
    auto& mark = Place("BarcodeMark", &go.transform(), {0.35f, -0.3f, 0});
    // The mark sits on a child object, which does not take the item's layer by itself; without
    // this line the scanner would not meet it.
    mark.SetLayer(layer);
    auto& markZone = mark.AddComponent<engine::BoxCollider2D>();
    // The zone belongs to the item's body above it and moves with it. The scanner has no body of
    // its own, so their contact depends on the item's body being simulated.
    markZone.SetIsTrigger(true);
    markZone.SetSize({0.4f, 0.3f});
    item.barcodeMark = &mark.transform();
    // Of the items built below, Bread is the one with this type. The sticker is 0.65 by 0.5 over a
    // barcode of 0.5 by 0.35 and one order higher, so it hides the code completely. For other
    // types coverItem keeps its default.
    if (look.type == ItemUnitController::EItemType::CoveredBarcode) {
        auto& cover = Place("BarcodeCover", &go.transform(), {0.35f, -0.3f, 0});
        CloseUpProp("l045_item_barcode_cover_sticker", &cover.transform(), {0, 0, 0}, {0.65f, 0.5f}, Color(0.98f, 0.9f, 0.3f, 1), 143);
        item.coverItem = &cover.transform();
    }
    // The speed lines of a flip.
    auto& lines = Place("SpeedLine", &go.transform(), {0, 0, 0});
    auto& line = lines.AddComponent<engine::LineRenderer>();
    // The line thins from 0.08 to 0.02 and its opacity falls from 1 to 0.2, so it fades out
    // towards its end.
    line.SetStartWidth(0.08f);
    line.SetEndWidth(0.02f);
    line.SetStartColor(Color(0.2f, 0.2f, 0.25f, 1));
    line.SetEndColor(Color(0.2f, 0.2f, 0.25f, 0.2f));
    line.SetSortingLayerName(kFront);
    line.SetSortingOrder(145);
    line.SetSharedMaterial(CloseUpContent());
    // The tip lies 1.1 from the pivot as its child, so turning the pivot sweeps the tip round a
    // circle of that radius.
    auto& pivot = Place("LinePivot", &lines.transform(), {0, 0, 0});
    auto& tip = Place("LineMark", &pivot.transform(), {1.1f, 0, 0});
    auto& speed = lines.AddComponent<RotateSpeedLineControl>();
    speed.lineRenderer = &line;
    speed.linePivot = &pivot.transform();
    speed.lineMark = &tip.transform();
    item.speedLines.emplace_back(&speed);
    return item;
}

// Drawn from the back: the wall and the counter below every item (an item thrown into the bag
// takes the order 1, between the counter and the bag's front), the items, the bag in front.
void BuildCheckout(engine::Transform& root, ItemMovementSubActorController& feeder) {
    const int layer = kCheckoutLayer;
    auto* t = &root;
    CloseUpProp("l045_checkout_closeup_wall", t, {-7.75f, 0, 0}, {16.0f, 18.0f}, Color(0.82f, 0.86f, 0.92f, 1), -20);
    CloseUpProp("l045_checkout_counter_top", t, {-7.75f, -3.0f, 0}, {16.0f, 7.0f}, Color(0.6f, 0.64f, 0.7f, 1), -19);
    CloseUpLabel("CounterLabel", t, {-13.0f, -6.0f, 0}, "Counter", 4.0f, {2.4f, 0.6f}, -17, Color(0.1f, 0.1f, 0.14f, 1));
    // The counter's edges keep the item on it.
    Solid("CounterLeft", t, {-15.4f, -3.0f, 0}, {0.4f, 8.0f}, layer);
    // With the other three edges this leaves free space from x -15.2 to 0.0 and y -7.0 to 0.7. An
    // item of 1.4 by 1.2 can therefore have its centre between x -14.5 and -0.7 and y -6.4 and
    // 0.1.
    Solid("CounterRight", t, {0.2f, -3.0f, 0}, {0.4f, 8.0f}, layer);
    Solid("CounterBack", t, {-7.6f, 0.9f, 0}, {16.0f, 0.4f}, layer);
    Solid("CounterFront", t, {-7.6f, -7.2f, 0}, {16.0f, 0.4f}, layer);
    // The scanner.
    auto& scanner = Place("Scanner", t, kScanner);
    scanner.SetLayer(layer);
    auto& scanZone = scanner.AddComponent<engine::BoxCollider2D>();
    // A trigger, so items slide across the glass and are not stopped by it.
    scanZone.SetIsTrigger(true);
    scanZone.SetSize({1.4f, 2.4f});
    scanner.AddComponent<ScannerDetector>();
    CloseUpProp("l045_scanner_glass_red", &scanner.transform(), {0, 0, 0}, {1.4f, 2.4f}, Color(0.85f, 0.25f, 0.25f, 0.7f), -18);
    // Above the glass: the item on the counter lies over its lower half.
    CloseUpLabel("ScannerLabel", &scanner.transform(), {0, 1.6f, 0}, "Scan", 4.0f, {1.6f, 0.6f}, -17, Color(0.1f, 0.1f, 0.14f, 1));
    // The bag, its mouth and its trigger zone.
    auto& bagObject = Place("Bag", t, kBag);
    // Orders 150 to 152 put the bag over an item still on the counter, whose parts use 139 to 145.
    CloseUpProp("l045_bag_paper_brown", &bagObject.transform(), {0, -1.0f, 0}, {2.6f, 3.0f}, Color(0.78f, 0.62f, 0.42f, 1), 150);
    // The name and the place directly under the bag matter: the animator's curves look for this
    // child and scale it, which stretches the dark picture below it.
    auto& mouth = Place("BagMouth", &bagObject.transform(), {0, 0.6f, 0});
    CloseUpProp("l045_bag_mouth_dark", &mouth.transform(), {0, 0, 0}, {2.6f, 0.5f}, Color(0.45f, 0.35f, 0.22f, 1), 151);
    CloseUpLabel("BagLabel", &bagObject.transform(), {0, -1.2f, 0}, "Bag", 5.0f, {2.0f, 0.8f}, 152, Color(0.2f, 0.12f, 0.05f, 1));
    auto& animator = bagObject.AddComponent<engine::Animator>();
    animator.SetController(BagAnimatorController());
    auto& zoneObject = Place("BagZone", &bagObject.transform(), {-0.4f, 2.2f, 0});
    zoneObject.SetLayer(layer);
    auto& zone = zoneObject.AddComponent<engine::BoxCollider2D>();
    zone.SetIsTrigger(true);
    // The zone hangs above the mouth, from 1.2 to 3.2 over the bag's origin, and reaches further
    // left (1.5) than right (0.7), towards the side the items come from.
    zone.SetSize({2.2f, 2.0f});
    auto& bagTrigger = zoneObject.AddComponent<BagTriggerDetector>();
    auto& bag = bagObject.AddComponent<BagController>();
    bag.bagAnimator = &animator;
    bag.bagTrigger = &bagTrigger;

    // The items, waiting off the counter at the left.
    auto& holder = Place("Items", t, kItemsHolder);
    const ItemLook looks[] = {
        {"Milk", "l045_item_milk_white", "l045_item_milk_back", Color(0.97f, 0.97f, 0.97f, 1), 2.5f, ItemUnitController::EItemType::Default, false},
        {"Bread", "l045_item_bread_brown", "l045_item_bread_back", Color(0.8f, 0.6f, 0.35f, 1), 3.0f, ItemUnitController::EItemType::CoveredBarcode, false},
        {"Apples", "l045_item_apples_red", "l045_item_apples_back", Color(0.85f, 0.2f, 0.2f, 1), 1.25f, ItemUnitController::EItemType::Default, true},
    };
    // The list keeps the table's order: Milk, Bread, Apples. The count 3 is written by hand, so a
    // new row in the table needs it raised too, and then the diamond's index as well.
    for (int i = 0; i < 3; ++i) feeder.itemList.emplace_back(&Item(holder.transform(), looks[i], i));
    const ItemLook diamondLook{"DiamondItem", "l045_item_diamond_cyan", "l045_item_diamond_back", Color(0.55f, 0.95f, 1.0f, 1), 999.0f,
                               ItemUnitController::EItemType::Diamond, false};
    // The diamond is built like the goods but kept out of itemList in a field of its own, so going
    // through the list does not reach it.
    feeder.diamondItem = &Item(holder.transform(), diamondLook, 3);

    // The terminal's screen.
    auto& screenObject = Place("Screen", t, kScreen);
    CloseUpProp("l045_screen_frame_dark", &screenObject.transform(), {0, 0, 0}, {6.4f, 4.4f}, Color(0.15f, 0.17f, 0.2f, 1), 128);
    CloseUpProp("l045_screen_glass_light", &screenObject.transform(), {0, 0, 0}, {6.0f, 4.0f}, Color(0.85f, 0.95f, 1.0f, 1), 129);
    auto& panel = Place("NeedAssistancePanel", &screenObject.transform(), {0, 0, 0});
    CloseUpProp("l045_screen_need_help_red", &panel.transform(), {0, 0, 0}, {2.8f, 1.6f}, Color(0.9f, 0.25f, 0.2f, 1), 135);
    CloseUpLabel("NeedAssistanceText", &panel.transform(), {0, 0, 0}, "Need help", 4.0f, {2.6f, 0.6f}, 136, Color(1, 1, 1, 1));
    // Scale zero makes the panel invisible while its object stays active, so growing the scale is
    // enough to show it.
    panel.transform().SetLocalScale({0, 0, 0});
    // This start lies outside the frame, which reaches 3.2 to the side and 2.2 down. The target
    // (0.5, -0.5) given below lies on the help panel.
    auto& staffHand = Place("StaffHand", &screenObject.transform(), {4.5f, -3.0f, 0});
    CloseUpProp("l045_staff_hand_card_blue", &staffHand.transform(), {0, 0, 0}, {1.2f, 0.8f}, Color(0.3f, 0.45f, 0.85f, 1), 137);
    CloseUpLabel("StaffCardLabel", &staffHand.transform(), {0, 0, 0}, "Staff card", 3.0f, {1.2f, 0.6f}, 138, Color(1, 1, 1, 1));
    auto& screen = screenObject.AddComponent<ScreenController>();
    screen.itemPrefab = ScreenRowTemplate();
    screen.needAssistantPanel = &panel.transform();
    screen.staffHand = &staffHand.transform();
    // Row pictures and price boxes are 0.5 high, so a height of 0.6 leaves 0.1 between rows. The
    // first row, centred at 1.5, ends at 1.75, under the glass's upper edge at 2.0.
    screen.itemHeight = 0.6f;
    screen.itemStartLocalPos = {-1.2f, 1.5f, 0};
    screen.staffHandTargetPos = {0.5f, -0.5f, 0};
}

}  // namespace

// Builds both close-ups under the camera, so they move with it, and returns their roots for the
// caller to place. Both start at the same parked position, kAwayX.
CloseUps BuildCloseUps(engine::Transform& camera) {
    for (int layer = 0; layer < 32; ++layer) {
        // The last argument means "ignore", and it is false just where the layer meets itself.
        // With layer equal to kShelfLayer, shelf pieces still collide while the checkout's layer
        // is cut off from them. The table belongs to the physics system as a whole, not to these
        // objects.
        engine::Physics2D::IgnoreLayerCollision(kShelfLayer, layer, layer != kShelfLayer);
        engine::Physics2D::IgnoreLayerCollision(kCheckoutLayer, layer, layer != kCheckoutLayer);
    }
    auto& shelf = Place("ShelfCutscene", &camera, {kAwayX, 0, 10});
    BuildShelf(shelf.transform());
    auto& checkout = Place("SelfCheckoutCutscene", &camera, {kAwayX, 0, 10});
    // The feeder has no parent, so it stays apart from the camera and from the checkout's root. It
    // has to exist before BuildCheckout, which fills its item list and its diamond.
    auto& feederObject = Place("ItemFeeder", nullptr, {0, 0, 0});
    auto& input = feederObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& feeder = feederObject.AddComponent<ItemMovementSubActorController>();
    feeder.inputController = &input;
    // Limits this wide amount to none inside the panel; the solid edges of the counter are what
    // holds an item back.
    feeder.screenXRange = {-1000, 1000};
    feeder.screenYRange = {-1000, 1000};
    BuildCheckout(checkout.transform(), feeder);
    return {&shelf.transform(), &checkout.transform()};
}

}  // namespace Scenes::L045
