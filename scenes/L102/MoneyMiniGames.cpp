// The money minigames of "L102": the cheque, the supermarket shelf and the trading app. Each is
// an object under the minigame panel, laid out in the frame's own units (19.9 x 17 around its
// middle; the title band above y 6 and the countdown at the top left are kept clear).
#include <memory>
#include <string>

#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "scenes/L102/L102Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/ScratchSurface.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace Scenes::L102 {

using namespace Scenes::Templates::BuilderNames;
using namespace Codes::Levels::L102::Container;
using namespace Codes::Levels::L102::Container::ViewController;
using Scenes::Templates::PlainArea;
using Scenes::Templates::Label;

namespace {

// Serves both as the plate of ink behind the paper and as the colour of the printed payee and
// amount, so drawn strokes and print match.
const Color kInk(0.12f, 0.14f, 0.3f, 1);

// The painter asks for a colour per pixel; ignoring the position and size gives one opaque cream
// sheet at whatever size is asked for.
engine::Color ChequePaper(int, int, int, int) { return {0.97f, 0.94f, 0.84f, 1}; }

// Paints a white disc on a transparent square. Pixel centres are mapped to -0.5..0.5 and are
// opaque when the squared distance from the middle is below 0.25, a radius of half the picture. At
// 8 x 8, pixel (0, 0) gives 0.1914 + 0.1914 = 0.38 and stays clear, while (0, 3) gives 0.1914 +
// 0.0039 = 0.195 and is painted. The casts keep the divisions from being whole-number ones.
engine::Color PenBrush(int x, int y, int w, int h) {
    const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f;
    const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f;
    return {1, 1, 1, dx * dx + dy * dy < 0.25f ? 1.0f : 0.0f};
}

// The trading app's count of the shares held, as each visit's app shows: each visit has its own
// text, which the market writes after a buy or a sale; shown, it reads the shares held so far
// (none on the first visit, those carried over on a later one), so "shares:" never stands bare.
class SharesHeldText : public PaycheckViewController {
public:
    ENGINE_TYPE_NAME(L102SharesHeldText)

    engine::Ref<engine::WorldText> text;

    // Reads the model afresh at each enabling, so a count changed while the app was hidden is
    // picked up. Without a label or a market model the text is left as it was.
    void OnEnable() override {
        auto* t = text.get();
        auto* market = ModelOf<Model::StockMarketModel>();
        if (t && market) t->SetText(engine::Format("{0}", market->OwnedStocks.Value()));
    }
};

// A body the movers push, that nothing else moves.
engine::Rigidbody2D& MovedBody(engine::GameObject& go) {
    auto& body = Scenes::Templates::FloatingBody(go, 0.0f);
    return body;
}

}  // namespace

// Builds one cheque visit under its own root, then adds the controller last, when the parts it
// refers to exist. The place decides the root's name, the payee and the position in the chain; the
// value goes to the controller, and the amount label starts empty. The returned controller is a
// component of the root, so the caller holds a reference and does not own it.
CheckMiniGameController& BuildCheque(const Stage& stage, const ChainPlace& place, float value) {
    auto& root = MiniGameObject(stage, engine::Format("{0}Cheque", place.played));
    auto* r = &root.transform();
    // The cheque: its picture, the drawing layer over the ink, the printed amount.
    auto& cheque = Place("Cheque", r, {0, 0.4f, 0});
    auto* c = &cheque.transform();
    // The drawn strokes are this plate showing through: it lies one order below the paper and has
    // the paper's exact size, and the pen's brush erases the paper above it.
    PlainArea("l102_cheque_ink_navy", c, {0, 0, 0.02f}, {12.0f, 5.4f}, kInk, kMiniGameOrder + 1);
    auto& paperObject = Place("ChequePaper", c, {0, 0, 0});
    // At 20 pixels per unit, 240 x 108 pixels make 12 x 5.4 units, the size of the ink plate.
    // Change the two together, or navy shows as a border around the paper.
    constexpr int kPaperW = 240, kPaperH = 108;
    auto paperSprite = engine::Sprite::Create(Scenes::Templates::PaintedPicture("l102_cheque_paper_cream", kPaperW, kPaperH, ChequePaper),
                                              {0, 0, kPaperW, kPaperH}, {0.5f, 0.5f}, 20.0f);
    auto& paper = paperObject.AddComponent<engine::SpriteRenderer>();
    // Between the ink at +1 and the printing at +3, so that erasing the paper uncovers ink while
    // the printed lines stay on top.
    paper.SetSortingOrder(kMiniGameOrder + 2);
    auto& scratchObject = Place("ChequeDrawing", c, {0, 0, 0});
    auto& scratch = Scenes::Templates::SpriteScratchSet(scratchObject, paperObject, stage.camera, Codes::Modules::ScratchPaint::Core::ScratchQuality::Low,
                                                        false);
    scratch.scratchSurfaceSprite = paperSprite;
    scratch.eraseTexture = Scenes::Templates::PaintedPicture("l102_pen_brush", 8, 8, PenBrush);
    // Utilities is the one special case; a cheque for any other minigame gets the home loan payee,
    // so a new kind of cheque needs its own case here.
    const char* payee = place.played == EMiniGame::Utilities ? "Pay to: City Utilities" : "Pay to: Home Loans Inc.";
    Label("ChequePayTo", c, {-2.6f, 1.8f, 0}, payee, 5.0f, {6.0f, 0.8f}, kMiniGameOrder + 3, kInk);
    auto& amountText = Label("ChequeAmount", c, {3.6f, 1.8f, 0}, "", 7.0f, {3.6f, 1.0f}, kMiniGameOrder + 3, kInk);
    Label("ChequeSignHere", c, {2.6f, -1.9f, 0}, "signature", 4.0f, {3.0f, 0.6f}, kMiniGameOrder + 3, Color(0.5f, 0.5f, 0.55f, 1));

    // The envelope below the cheque: the cheque slides into it at the end.
    auto& envelope = Place("Envelope", r, {0, -5.2f, 0});
    PlainArea("l102_envelope_white", &envelope.transform(), {0, 0, 0}, {7.0f, 3.2f}, Color(0.92f, 0.92f, 0.96f, 1), kMiniGameOrder + 5);
    auto place_in = Scenes::Templates::Clip("ANM_Envelope_PlaceInEnvelope", 0.6f, false);
    // The empty path animates the envelope itself. The first key repeats the envelope's placed
    // height, so it starts without a jump. At -5.2 its top edge is at -3.6, below the cheque's
    // lower edge at -2.3; at -3.0 the top is at -1.4 and, by its higher sorting order, it covers
    // the lowest 0.9 of a cheque still in its place.
    place_in->SetCurve("", engine::AnimatedProperty::LocalPositionY, {{0, -5.2f}, {0.6f, -3.0f}});
    auto& envelopeAnimator = envelope.AddComponent<engine::Animator>();
    // The second name of the trigger pair has to match the clip's name exactly, since the state is
    // found by that string.
    envelopeAnimator.SetController(Scenes::Templates::TriggeredStates("L102Envelope", {Scenes::Templates::Clip("ANM_Envelope_Idle", 1.0f, true), place_in},
                                                                      {{"PlaceInEnvelope", "ANM_Envelope_PlaceInEnvelope"}}));

    // The hand with the pen, steered by the stick; the animator signs the initial stroke.
    const Vector3 handStart{-3.4f, -1.2f, 0};
    auto& hand = Place("ChequeHand", r, handStart);
    auto& handBody = MovedBody(hand);
    auto& mover = hand.AddComponent<Codes::Levels::Common::Characters::Mover::SmoothMoverController>();
    mover.rb2d = &handBody;
    mover.moveSpeed = 300.0f;
    PlainArea("l102_cheque_hand_skin", &hand.transform(), {0.9f, -0.9f, 0}, {1.4f, 1.4f}, Color(0.96f, 0.78f, 0.62f, 1), kMiniGameOrder + 8);
    // Turned by 45 degrees, the 1.1 long pen reaches 0.39 up and left from its middle at (0.35,
    // -0.35), which puts its upper end almost exactly on the hand's origin, where PenTip sits.
    // Changing the length, offset or angle alone would separate the pen seen from the point that
    // draws.
    PlainArea("l102_cheque_pen_blue", &hand.transform(), {0.35f, -0.35f, 0}, {0.2f, 1.1f}, Color(0.2f, 0.3f, 0.7f, 1), kMiniGameOrder + 9)
        .transform()
        .SetLocalEulerAngles({0, 0, 45});
    auto& pen = Place("PenTip", &hand.transform(), {0, 0, 0});
    // The keys are positions under the minigame's root, not offsets, so they are built from
    // handStart and the stroke begins where the hand was placed. In one second x runs from -3.4 to
    // -1.8 while y makes two humps between -1.2 and -0.6.
    auto sign = Scenes::Templates::Clip("ANM_Hand_SignInitial", 1.0f, false);
    sign->SetCurve("", engine::AnimatedProperty::LocalPositionX, {{0, handStart.x}, {0.5f, handStart.x + 0.8f}, {1.0f, handStart.x + 1.6f}});
    sign->SetCurve("", engine::AnimatedProperty::LocalPositionY, {{0, handStart.y}, {0.25f, handStart.y + 0.6f}, {0.5f, handStart.y}, {0.75f, handStart.y + 0.6f},
                                                                  {1.0f, handStart.y}});
    auto& handAnimator = hand.AddComponent<engine::Animator>();
    handAnimator.SetController(Scenes::Templates::TriggeredStates("L102ChequeHand", {Scenes::Templates::Clip("ANM_Hand_Idle", 1.0f, true), sign},
                                                                  {{"SignInitial", "ANM_Hand_SignInitial"}}));
    // Below the frame's lower edge at -8.5, far enough for the hand and pen, which hang down from
    // the hand's origin, to be out of sight.
    auto& exit = Place("HandExitTarget", r, {6.0f, -9.0f, 0});

    auto& game = root.AddComponent<CheckMiniGameController>();
    game.SetChainPlace(place.played, place.duration, place.next, place.background);
    game.handSmoothMover = &mover;
    game.drawPoint = &pen.transform();
    game.checkScratchManager = &scratch;
    game.handExitTarget = &exit.transform();
    game.memoIcon = Scenes::Templates::Picture("l102_memo_icon_blue", {0.8f, 0.8f});
    game.checkText = &amountText;
    game.handAnimator = &handAnimator;
    game.envelopeAnimator = &envelopeAnimator;
    game.checkValue = value;
    return game;
}

// Builds both views of one shopping visit, the aisle with Adam and the close-up of the products
// with the hand, and gives their moving parts to one controller. The place's minigame prefixes the
// root's name, so the same builder serves the first and the later visits.
GroceryMiniGameController& BuildGrocery(const Stage& stage, const ChainPlace& place) {
    auto& root = MiniGameObject(stage, engine::Format("{0}Shelf", place.played));
    auto* r = &root.transform();
    // The aisle: the shelf at the back, Adam walking in from the left.
    PlainArea("l102_aisle_floor_grey", r, {0, -6.0f, 0.2f}, {19.9f, 5.0f}, Color(0.78f, 0.78f, 0.76f, 1), kMiniGameOrder);
    PlainArea("l102_shelf_wood", r, {2.5f, 0.4f, 0.1f}, {11.0f, 8.0f}, Color(0.7f, 0.55f, 0.38f, 1), kMiniGameOrder + 1);
    // Three rows of five goods: x runs from -1.5 to 6.5 and y from -1.8 to 3.0, centred on the
    // shelf's x of 2.5 and inside its edges at -3 to 8 and -3.6 to 4.4.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 5; ++i)
            PlainArea(engine::Format("l102_shelf_goods_{0}_{1}", row, i), r, {-1.5f + 2.0f * static_cast<float>(i), -1.8f + 2.4f * static_cast<float>(row), 0.05f},
                      {1.4f, 1.6f}, Color(0.5f + 0.1f * static_cast<float>(i % 3), 0.45f + 0.15f * static_cast<float>(row), 0.5f, 1), kMiniGameOrder + 2);
    auto& adam = Place("AdamShopping", r, {-8.0f, -4.4f, 0});
    auto* spine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::TableAnimSpineController>(
        adam, {.level = "L102", .skeleton = "AdamStudio_SkeletonData", .skin = "Adam_MidAge_Default", .sortingOrder = kMiniGameOrder + 10, .scale = 3.0f});
    // As a child of Adam the target moves along with him, so its position has to be taken before
    // he sets off; followed live, it would stay the same distance ahead.
    auto& walkTarget = Place("AdamWalkTarget", &adam.transform(), {5.0f, 0, 0});

    // The second view: the hand over the three products.
    auto& view = Place("ProductView", r, {0, 0, 0});
    auto* v = &view.transform();
    // The order of the rows matters: the controller's cheap, middle and expensive transforms are
    // taken from indices 0, 1 and 2 of the array filled from this table.
    const struct {
        const char* name;
        float x;
        Color colour;
        const char* label;
    } products[] = {{"CheapItem", -5.0f, Color(0.75f, 0.8f, 0.5f, 1), "$5"},
                    {"MiddleItem", 0.0f, Color(0.5f, 0.7f, 0.85f, 1), "$12"},
                    {"ExpensiveItem", 5.0f, Color(0.85f, 0.55f, 0.75f, 1), "$55"}};
    engine::Transform* items[3] = {};
    // One material is shared by the products, their tags and the hand. A picture added to this
    // view needs it too, along with an order counted from kMiniFrameOrder instead of
    // kMiniGameOrder.
    const auto secondView = SecondViewMaterial(stage);
    for (int i = 0; i < 3; ++i) {
        auto& item = Place(products[i].name, v, {products[i].x, -1.0f, 0});
        PlainArea(engine::Format("l102_product_{0}", products[i].name), &item.transform(), {0, 0, 0}, {2.6f, 3.4f}, products[i].colour,
                  kMiniFrameOrder + 10)
            .SetMaterial(secondView);
        // Hung on the view and not on the product, so the tag stays in place when the product's
        // transform is moved. Its top at -3.1 leaves 0.4 below the product's lower edge at -2.7.
        PlainArea(engine::Format("l102_price_tag_{0}", products[i].name), v, {products[i].x, -3.5f, 0}, {2.0f, 0.8f}, Color(1, 0.95f, 0.5f, 1),
                  kMiniFrameOrder + 10)
            .SetMaterial(secondView);
        (void)products[i].label;
        items[i] = &item.transform();
    }
    // The picture is raised so that its lower edge is 0.3 above the origin; the transform given to
    // the controller therefore marks a point just under the fingertips, not the palm.
    auto& hand = Place("ShoppingHand", v, {0, 4.5f, 0});
    PlainArea("l102_shopping_hand_skin", &hand.transform(), {0, 1.6f, 0}, {1.6f, 2.6f}, Color(0.96f, 0.78f, 0.62f, 1), kMiniFrameOrder + 12)
        .SetMaterial(secondView);
    auto& exit = Place("HandExitTarget", v, {0, 11.0f, 0});
    // The products and the hand show only inside the second view, above the split's content.
    auto& game = root.AddComponent<GroceryMiniGameController>();
    game.SetChainPlace(place.played, place.duration, place.next, place.background);
    game.adamShoppingSpine = spine;
    game.adamWalkTarget = &walkTarget.transform();
    game.handTransform = &hand.transform();
    game.cheapItemTransform = items[0];
    game.middleItemTransform = items[1];
    game.expensiveItemTransform = items[2];
    game.cheapIcon = Scenes::Templates::Picture("l102_cheap_icon_green", {0.8f, 0.8f});
    game.middleIcon = Scenes::Templates::Picture("l102_middle_icon_blue", {0.8f, 0.8f});
    game.expensiveIcon = Scenes::Templates::Picture("l102_expensive_icon_pink", {0.8f, 0.8f});
    game.exitTarget = &exit.transform();
    // Prices are stored as negative amounts, unlike the cheque's positive value; a new price has
    // to keep the sign.
    game.cheapPrice = -5.0f;
    game.middlePrice = -12.0f;
    game.expensivePrice = -55.0f;
    return game;
}

// Builds the trading app in two groups. What belongs to the app hangs under the screen and scales
// with it; the cursor, its walls and the click target hang under the root and keep their size and
// place while the screen opens.
StockMarketMiniGameController& BuildStockMarket(const Stage& stage, const ChainPlace& place) {
    auto& root = MiniGameObject(stage, engine::Format("{0}Market", place.played));
    auto* r = &root.transform();
    // The computer: the monitor, its app screen opening from its pivot.
    PlainArea("l102_desk_top_brown", r, {0, -6.6f, 0.3f}, {19.9f, 3.6f}, Color(0.55f, 0.4f, 0.3f, 1), kMiniGameOrder);
    PlainArea("l102_monitor_black", r, {0, 0, 0.2f}, {16.0f, 11.0f}, Color(0.12f, 0.12f, 0.14f, 1), kMiniGameOrder + 1);
    auto& icon = Place("AppIcon", r, {-6.0f, 3.6f, 0});
    PlainArea("l102_trading_app_icon_green", &icon.transform(), {0, 0, 0}, {1.2f, 1.2f}, Color(0.3f, 0.75f, 0.4f, 1), kMiniGameOrder + 2);
    // Its pivot is the middle of the monitor, and the controller receives it as the point to
    // scale. At full size the app's background covers the icon, which has a lower sorting order.
    auto& screen = Place("AppScreen", r, {0, 0, 0});
    auto* s = &screen.transform();
    PlainArea("l102_trading_app_screen_white", s, {0, 0, 0.1f}, {15.2f, 10.2f}, Color(0.97f, 0.98f, 1.0f, 1), kMiniGameOrder + 3);
    auto& price = Label("PriceText", s, {-4.0f, 3.8f, 0}, "$30.00", 10.0f, {5.0f, 1.4f}, kMiniGameOrder + 5, Color(0.15f, 0.2f, 0.3f, 1));
    Label("SharesLabel", s, {3.6f, 3.8f, 0}, "shares:", 6.0f, {2.6f, 0.9f}, kMiniGameOrder + 5, Color(0.3f, 0.3f, 0.35f, 1));
    auto& owned = Label("OwnedStocksText", s, {5.6f, 3.8f, 0}, "", 6.0f, {1.0f, 0.9f}, kMiniGameOrder + 5, Color(0.3f, 0.3f, 0.35f, 1));
    // The component sits on the label's own object, so it is enabled with that label. Its text is
    // set only after the component is added, hence the null check in OnEnable.
    owned.gameObject().AddComponent<SharesHeldText>().text = &owned;
    auto& graph = Place("PriceGraph", s, {-5.0f, 0.0f, 0});
    auto& line = graph.AddComponent<engine::LineRenderer>();
    line.SetStartWidth(0.1f);
    line.SetStartColor(Color(0.2f, 0.45f, 0.85f, 1));
    line.SetEndColor(Color(0.2f, 0.45f, 0.85f, 1));
    // Line points are read relative to PriceGraph, so the graph scales with the opening screen
    // instead of staying fixed in the world.
    line.SetUseWorldSpace(false);
    line.SetSortingOrder(kMiniGameOrder + 5);
    // The buttons, their hover areas, the crash overlay and its spinning icon.
    auto button = [&](const char* name, float x, const char* text, const Color& colour) -> std::pair<engine::SpriteRenderer*, engine::BoxCollider2D*> {
        // The collider area is the parent and the picture lies on it with the same size and no
        // offset, so what the cursor can hit is exactly what is seen. Both are handed back, the
        // area for detecting the cursor and the picture for the controller to change.
        auto& area = Scenes::Templates::Area(name, s, {x, -3.6f, 0}, {3.6f, 1.6f});
        auto& picture = PlainArea(engine::Format("l102_{0}_button", text), &area.transform(), {0, 0, 0}, {3.6f, 1.6f}, colour, kMiniGameOrder + 6);
        Label(engine::Format("{0}Label", name), &area.transform(), {0, 0, 0}, text, 7.0f, {3.4f, 1.2f}, kMiniGameOrder + 7, Color(1, 1, 1, 1));
        return {&picture, &area};
    };
    // With centres at 3.2 and -3.2 and a width of 3.6, the buttons leave a gap of 2.8, so the
    // cursor's 0.4 wide collider cannot touch both at once.
    auto [buyPicture, buyArea] = button("BuyButton", 3.2f, "Buy", Color(0.3f, 0.7f, 0.4f, 1));
    auto [sellPicture, sellArea] = button("SellButton", -3.2f, "Sell", Color(0.8f, 0.35f, 0.3f, 1));
    // Starts with zero alpha, so it is present but unseen. Its order lies above the app's content
    // and below the refresh icon and the cursor, which remain visible over it.
    auto& crash = PlainArea("l102_crash_filter_grey", s, {0, 0, 0}, {15.2f, 10.2f}, Color(0.3f, 0.3f, 0.32f, 0), kMiniGameOrder + 20);
    auto& refreshObject = Place("RefreshIcon", s, {0, 0.6f, 0});
    auto& refresh = PlainArea("l102_refresh_icon_white", &refreshObject.transform(), {0, 0, 0}, {1.6f, 1.6f}, Color(1, 1, 1, 0), kMiniGameOrder + 21);
    // The cursor: its collider carries the selector mark; walls keep it on the screen.
    auto& cursor = Place("MouseCursor", r, {-6.0f, -2.0f, 0});
    // The cursor has to be moved through this body for the walls to stop it; setting its transform
    // directly would carry it past them.
    auto& cursorBody = MovedBody(cursor);
    cursor.AddComponent<engine::CircleCollider2D>().SetRadius(0.2f);
    cursor.AddComponent<SelectorLocator>();
    auto& mover = cursor.AddComponent<Codes::Levels::Common::Characters::Mover::SmoothMoverController>();
    mover.moveSpeed = 600.0f;
    mover.rb2d = &cursorBody;
    PlainArea("l102_mouse_cursor_white", &cursor.transform(), {0.2f, -0.3f, 0}, {0.5f, 0.8f}, Color(1, 1, 1, 1), kMiniGameOrder + 30);
    PlainArea("l102_mouse_cursor_outline_black", &cursor.transform(), {0.2f, -0.3f, 0.01f}, {0.65f, 0.95f}, Color(0, 0, 0, 1), kMiniGameOrder + 29);
    // Walls 0.4 thick have their inner faces at 7.6 and 5.2 from the middle, so the cursor's
    // centre, with its radius of 0.2, stops at 7.4 and 5.0, within the 15.2 x 10.2 screen. The
    // walls overlap at the corners and leave no gap there.
    for (const auto& [at, size] : {std::pair<Vector3, Vector2>{{0, 5.4f, 0}, {16.0f, 0.4f}}, {{0, -5.4f, 0}, {16.0f, 0.4f}},
                                  {{-7.8f, 0, 0}, {0.4f, 11.0f}}, {{7.8f, 0, 0}, {0.4f, 11.0f}}}) {
        auto& wall = Place("ScreenEdge", r, at);
        wall.AddComponent<engine::BoxCollider2D>().SetSize(size);
    }
    // Repeats the position of AppIcon, so moving the icon means moving this target as well.
    auto& click = Place("ClickTarget", r, {-6.0f, 3.6f, 0});

    auto& game = root.AddComponent<StockMarketMiniGameController>();
    game.SetChainPlace(place.played, place.duration, place.next, place.background);
    game.screenScalePoint = s;
    game.clickTarget = &click.transform();
    game.mouseSmoothMover = &mover;
    game.cursorTransform = &cursor.transform();
    game.priceText = &price;
    game.stockMarketLineRenderer = &line;
    // Each trigger has to stay paired with the renderer of the same button, as both come from one
    // call of the button helper.
    game.buyButtonTrigger = buyArea;
    game.sellButtonTrigger = sellArea;
    game.buyButtonRenderer = buyPicture;
    game.sellButtonRenderer = sellPicture;
    game.crashFilter = &crash;
    game.refreshIcon = &refresh;
    game.buyIcon = Scenes::Templates::Picture("l102_buy_icon_green", {0.8f, 0.8f});
    game.sellIcon = Scenes::Templates::Picture("l102_sell_icon_red", {0.8f, 0.8f});
    game.ownedStocksText = &owned;
    game.buyLimit = 2;
    // The graph in the screen's middle band: prices of 30 to 100 between y -1 and 2.5.
    game.graphSpacing = 2.4f;
    // A price's height is price x 0.05 - 2.5: 30 gives -1 and 100 gives 2.5. Scale and offset have
    // to be changed together to keep the line between the buttons and the price text.
    game.graphScaler = 0.05f;
    game.graphVerticalOffset = -2.5f;
    return game;
}

}  // namespace Scenes::L102
