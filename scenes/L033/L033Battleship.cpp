// The battleship game of "L033": the seat-back screen's Game page with Adam's board, and the
// neighbour's screen beside it (seen through the peek camera) with the opponent's board, the
// computer opponent and the neighbour himself.
//
// Each screen: a background that follows the game (grey while a partner is sought, with the
// loading dots; blue on Adam's turn, red on the opponent's, dark at the end), the fire grid on
// the left (where its owner's shots are marked; Adam touches its cells to fire) and the ship
// grid on the right (the owner's fleet: a patrol boat of 2, a cruiser of 3, a battleship of 4,
// placed at random each game), the panel of the other player's three ships below, and the
// result banner over it all (with confetti for a win). No art exists: every picture is a flat
// stand-in coloured after what it shows.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L033/Battleship/BattleshipBoard.h"
#include "Codes/Levels/L033/Battleship/BattleshipOpponent.h"
#include "Codes/Levels/L033/Battleship/BattleshipScreens.h"
#include "Codes/Levels/L033/Battleship/PlaneScreenAppGamePage.h"
#include "Codes/Levels/L033/Battleship/RippleEffect.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Prefab.h"
#include "Codes/Levels/L033/PlaneScreen/PlaneScreenApp.h"
#include "scenes/L033/L033Battleship.h"
#include "scenes/L033/L033Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace Scenes::L033 {

namespace {

using namespace Codes::Levels::L033::Battleship;
using Codes::Levels::L033::Container::EPlayer;
using Codes::Levels::L033::Container::EShipType;
using Codes::Levels::L033::Gameplay::RippleEffect;
using namespace Scenes::Templates::BuilderNames;

// The colours of the stand-ins.
const Color kSea{0.16f, 0.36f, 0.62f, 1};
const Color kFireTile{0.12f, 0.26f, 0.45f, 1};
const Color kHover{0.98f, 0.88f, 0.30f, 1};
const Color kHit{0.90f, 0.18f, 0.14f, 1};
const Color kMiss{0.94f, 0.96f, 0.98f, 1};
const Color kRing{0.80f, 0.92f, 1.0f, 0.9f};
const Color kHull{0.52f, 0.55f, 0.58f, 1};
const Color kFlame{1.0f, 0.55f, 0.10f, 1};

engine::SpriteRenderer& Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                             int order) {
    return PlainArea(name, parent, at, size, color, order);
}

engine::BoxCollider2D& TriggerBox(engine::GameObject& go, const Vector2& size) {
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return box;
}

engine::ParticleSystem& Burst(const std::string& name, engine::Transform* parent, const Vector3& at, const Color& color, float radius,
                              int order, float size = 0.12f) {
    auto& go = Place(name, parent, at);
    auto& p = go.AddComponent<engine::ParticleSystem>();
    p.main.playOnAwake = false;
    p.main.loop = false;
    p.main.duration = 0.6f;
    p.main.startLifetime = engine::MinMaxCurve(0.5f, 1.2f);
    p.main.startSpeed = engine::MinMaxCurve(1.0f, 3.0f);
    p.main.startSize = engine::MinMaxCurve(size * 0.7f, size * 1.5f);
    p.main.startColor = color;
    p.main.gravityModifier = engine::MinMaxCurve(0.4f);
    p.emission.rateOverTime = 60.0f;
    p.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    p.shape.radius = radius;
    p.renderer().SetSortingOrder(order);
    return p;
}

// The sizes of a board (world units).
constexpr float kSpacing = 0.68f;
constexpr float kTile = 0.62f;
constexpr float kTouchSize = 0.06f;
// Cell (0, 0) of each grid, page-local; each grid reaches 5 cells right and 5 down from there.
// The grids keep below the screen's top right corner, which the sticker bar covers.
constexpr Vector3 kFireGridOrigin{-4.55f, 1.35f, 0};
constexpr Vector3 kShipGridOrigin{1.15f, 1.35f, 0};
// The ships' sorting order is above the cells', the marks above the ships'.
constexpr int kCellOrder = 12;
constexpr int kShipOrder = 16;
constexpr int kMarkOrder = 18;

// The miss ripple: three rings.
std::shared_ptr<engine::Prefab> RippleTemplate() {
    return std::make_shared<engine::Prefab>("L033MissRipple", [](engine::GameObject& root) {
        auto& ripple = root.AddComponent<RippleEffect>();
        for (int i = 0; i < 3; ++i) {
            auto& ring = Flat("l033_ripple_ring_" + std::to_string(i), &root.transform(), {0, 0, 0}, {0.6f, 0.6f}, kRing, kMarkOrder + 1);
            ring.transform().SetLocalScale({0.2f, 0.2f, 1});
            ripple.rings.emplace_back(&ring);
        }
    });
}

// A cell: its tile, the hover highlight, the touch target, the hit and miss marks.
std::shared_ptr<engine::Prefab> CellTemplate() {
    auto ripple = RippleTemplate();
    return std::make_shared<engine::Prefab>("L033BattleshipCell", [ripple](engine::GameObject& root) {
        auto& cell = root.AddComponent<BattleshipCellController>();
        Flat("l033_cell_tile_sea", &root.transform(), {0, 0, 0}, {kTile, kTile}, kSea, kCellOrder);
        auto& hover = Flat("l033_cell_hover_yellow", &root.transform(), {0, 0, 0.01f}, {kTile, kTile}, Color(kHover.r, kHover.g, kHover.b, 0.55f),
                           kCellOrder + 1);
        cell.hoverRenderer = &hover.transform();
        // The hover area and the touch target are small: with the hand's finger tip (radius 0.3)
        // they reach about a cell's width (0.33 from the middle, under half the spacing), so the
        // finger touches one cell at a time, also while it slides along a row.
        cell.cellCollider = &TriggerBox(root, {kTouchSize, kTouchSize});
        auto& touch = Place("Touch", &root.transform(), {0, 0, 0});
        TriggerBox(touch, {kTouchSize, kTouchSize});
        cell.cellInteractable = &touch.AddComponent<BattleshipCellInteractable>();
        // The marks grow from 0 to their holder's scale 1.
        auto& hit = Place("HitIcon", &root.transform(), {0, 0, 0});
        Flat("l033_cell_hit_red", &hit.transform(), {0, 0, 0}, {0.42f, 0.42f}, kHit, kMarkOrder);
        auto& miss = Place("MissIcon", &root.transform(), {0, 0, 0});
        Flat("l033_cell_miss_white", &miss.transform(), {0, 0, 0}, {0.26f, 0.26f}, kMiss, kMarkOrder);
        cell.hitIcon = &hit.transform();
        cell.missIcon = &miss.transform();
        cell.missRipple = ripple;
    });
}

// A ship of `length` cells: the hull runs from the bow (the root cell) back against the
// heading, drawn bow-up (local -y is astern); a fire marker per segment.
std::shared_ptr<engine::Prefab> ShipTemplate(const char* name, EShipType type, int length) {
    return std::make_shared<engine::Prefab>(name, [type, length](engine::GameObject& root) {
        auto& ship = root.AddComponent<ShipController>();
        ship.shipType = type;
        ship.shipLength = length;
        const float span = kSpacing * static_cast<float>(length - 1);
        ship.shipRenderer = &Flat(std::string("l033_ship_hull_grey_") + std::to_string(length), &root.transform(), {0, -span / 2, 0},
                                  {kTile * 0.6f, span + kTile * 0.8f}, kHull, kShipOrder);
        for (int i = 0; i < length; ++i) {
            auto& marker = Place("HitMarker", &root.transform(), {0, -kSpacing * static_cast<float>(i), 0});
            Flat("l033_ship_hit_fire", &marker.transform(), {0, 0, 0}, {0.34f, 0.34f}, kFlame, kShipOrder + 1);
            ship.hitTransforms.emplace_back(&marker.transform());
        }
    });
}

// The background's animator: "Start", "Reset", "ToRed", "ToBlue", "EndGame" show one of the
// looks "Waiting", "Starting", "Blue", "Red", "Ended".
engine::Animator& BackgroundAnimator(engine::GameObject& go) {
    const char* looks[] = {"Waiting", "Starting", "Blue", "Red", "Ended"};
    auto controller = std::make_shared<engine::AnimatorController>("L033BattleshipBackground");
    for (const char* trigger : {"Start", "Reset", "ToRed", "ToBlue", "EndGame"})
        controller->AddParameter(trigger, engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    for (const char* look : looks) {
        auto clip = std::make_shared<engine::AnimationClip>(std::string("L033Background") + look, 1.0f, true);
        for (const char* other : looks) clip->SetCurve(other, engine::AnimatedProperty::Active, {{0, other == look ? 1.0f : 0.0f}, {1, other == look ? 1.0f : 0.0f}});
        layer.AddState(look, clip);
    }
    const std::pair<const char*, const char*> edges[] = {{"Start", "Starting"}, {"Reset", "Waiting"}, {"ToRed", "Red"}, {"ToBlue", "Blue"}, {"EndGame", "Ended"}};
    for (const auto& [trigger, look] : edges) layer.AddAnyStateTransition(look).If(trigger);
    return AddAnimator(go, controller);
}

// The loading dots: shown while the bool "Enabled" is set.
engine::Animator& LoadingAnimator(engine::GameObject& go) {
    auto controller = std::make_shared<engine::AnimatorController>("L033BattleshipLoading");
    controller->AddParameter("Enabled", engine::AnimatorControllerParameterType::Bool);
    auto& layer = controller->AddLayer("Base Layer");
    auto off = std::make_shared<engine::AnimationClip>("L033LoadingOff", 1.0f, true);
    off->SetCurve("Dots", engine::AnimatedProperty::Active, {{0, 0}, {1, 0}});
    auto on = std::make_shared<engine::AnimationClip>("L033LoadingOn", 0.9f, true);
    on->SetCurve("Dots", engine::AnimatedProperty::Active, {{0, 1}, {0.9f, 1}});
    on->SetCurve("Dots", engine::AnimatedProperty::LocalScaleX, {{0, 0.6f}, {0.45f, 1.0f}, {0.9f, 0.6f}});
    auto& hidden = layer.AddState("Hidden", off);
    auto& shown = layer.AddState("Shown", on);
    hidden.AddTransition("Shown").If("Enabled");
    shown.AddTransition("Hidden").IfNot("Enabled");
    return AddAnimator(go, controller);
}

// The result banner: "Win" or "Lose".
engine::Animator& EndingAnimator(engine::GameObject& go) {
    auto controller = std::make_shared<engine::AnimatorController>("L033BattleshipEnding");
    controller->AddParameter("Win", engine::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("Lose", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto clip = [](const char* name, float win, float lose) {
        auto c = std::make_shared<engine::AnimationClip>(name, 1.0f, true);
        c->SetCurve("Won", engine::AnimatedProperty::Active, {{0, win}, {1, win}});
        c->SetCurve("Lost", engine::AnimatedProperty::Active, {{0, lose}, {1, lose}});
        return c;
    };
    layer.AddState("None", clip("L033EndingNone", 0, 0));
    layer.AddState("Win", clip("L033EndingWin", 1, 0));
    layer.AddState("Lose", clip("L033EndingLose", 0, 1));
    layer.AddAnyStateTransition("Win").If("Win");
    layer.AddAnyStateTransition("Lose").If("Lose");
    return AddAnimator(go, controller);
}

// One ship picture of a sink display: its authored colour is its sunk look.
BattleshipSinkDisplayShip& SinkPicture(const std::string& name, engine::Transform& panel, float x, float length) {
    auto& go = Place(name, &panel, {x, 0, 0});
    auto& hull = Flat("l033_sink_" + name, &go.transform(), {0, 0, 0}, {length, 0.32f}, Color(0.30f, 0.12f, 0.10f, 1), kShipOrder);
    // Added after its renderer and fires so that it takes their authored looks when it is created.
    auto* firesRoot = &go.transform();
    std::vector<engine::Ref<engine::Transform>> fires;
    for (int i = 0; i < 2; ++i) {
        auto& fire = Flat("l033_sink_fire", firesRoot, {(i == 0 ? -0.25f : 0.25f) * length / 1.5f, 0.12f, 0}, {1, 1}, kFlame, kShipOrder + 1);
        fire.transform().SetLocalScale({0.3f, 0.3f, 1});
        fires.emplace_back(&fire.transform());
    }
    auto& sparks = Burst("Sparks", &go.transform(), {0, 0, 0}, kFlame, 0.2f, kShipOrder + 2);
    auto& ship = go.AddComponent<BattleshipSinkDisplayShip>();
    ship.shipRenderer = &hull;
    ship.fireTransforms = std::move(fires);
    ship.sinkParticles = &sparks;
    return ship;
}

struct BoardSettings {
    EPlayer owner;
    const char* prefix;  // "Adam" or "Opponent": the objects' names
};

struct BuiltScreen {
    BattleshipGridController* grid = nullptr;
};

// One player's game screen under `screen` (its middle at the screen's origin, 10.6 x 6.4).
BuiltScreen BuildBoardScreen(engine::Transform& screen, const BoardSettings& s, const std::shared_ptr<engine::Prefab>& cell,
                             const std::vector<std::shared_ptr<engine::Prefab>>& fleet) {
    const std::string prefix = s.prefix;
    // The background and its looks.
    auto& background = Place(prefix + "BattleshipBackground", &screen, {0, 0, 0});
    Flat("Waiting", &background.transform(), {0, 0, 0}, kScreenSize, Color(0.34f, 0.38f, 0.44f, 1), 8);
    Flat("Starting", &background.transform(), {0, 0, 0}, kScreenSize, Color(0.42f, 0.50f, 0.60f, 1), 8);
    Flat("Blue", &background.transform(), {0, 0, 0}, kScreenSize, Color(0.20f, 0.46f, 0.86f, 1), 8);
    Flat("Red", &background.transform(), {0, 0, 0}, kScreenSize, Color(0.78f, 0.24f, 0.24f, 1), 8);
    Flat("Ended", &background.transform(), {0, 0, 0}, kScreenSize, Color(0.16f, 0.18f, 0.22f, 1), 8);
    auto& loading = Place(prefix + "BattleshipLoading", &screen, {0, 0, 0});
    Flat("Dots", &loading.transform(), {0, 0, 0}, {2.4f, 0.5f}, Color(0.95f, 0.95f, 0.95f, 1), 9);
    auto& backgroundController = background.AddComponent<BattleshipBackgroundController>();
    backgroundController.backgroundAnimator = &BackgroundAnimator(background);
    backgroundController.loadingAnimator = &LoadingAnimator(loading);
    backgroundController.player = s.owner;

    // The board.
    auto& board = Place(prefix + "BattleshipBoard", &screen, {0, 0, 0});
    auto& fireGrid = Place(prefix + "FireGrid", &board.transform(), kFireGridOrigin);
    auto& shipGrid = Place(prefix + "ShipGrid", &board.transform(), kShipGridOrigin);
    auto& ships = Place(prefix + "Ships", &shipGrid.transform(), {0, 0, 0});
    auto& grid = board.AddComponent<BattleshipGridController>();
    grid.owner = s.owner;
    grid.cellTemplate = cell;
    grid.shipTemplates = fleet;
    grid.fireCellContainer = &fireGrid.transform();
    grid.shipCellContainer = &shipGrid.transform();
    grid.shipContainer = &ships.transform();
    grid.gridSpacing = kSpacing;

    // The other player's ships, above the fire grid.
    auto& panel = Place(prefix + "SinkDisplay", &screen, {-2.85f, 2.55f, 0});
    Flat("l033_sink_panel_navy", &panel.transform(), {0, 0, 0}, {4.7f, 0.7f}, Color(0.10f, 0.14f, 0.24f, 1), 10);
    auto& display = panel.AddComponent<BattleshipSinkDisplayController>();
    display.owner = s.owner;
    display.patrolShip = &SinkPicture("Patrol", panel.transform(), -1.65f, 0.8f);
    display.cruiserShip = &SinkPicture("Cruiser", panel.transform(), -0.25f, 1.2f);
    display.battleshipShip = &SinkPicture("Battleship", panel.transform(), 1.45f, 1.6f);

    // The result banner (over everything; it hides itself until a game ends).
    auto& ending = Place(prefix + "EndingScreen", &screen, {0, 0.2f, 0});
    Flat("Won", &ending.transform(), {0, 0, 0}, {6.0f, 2.0f}, Color(0.25f, 0.75f, 0.35f, 1), 30);
    Flat("Lost", &ending.transform(), {0, 0, 0}, {6.0f, 2.0f}, Color(0.55f, 0.10f, 0.12f, 1), 30);
    auto& confetti = Burst("Confetti", &ending.transform(), {0, 1.0f, 0}, Color(1.0f, 0.85f, 0.25f, 1), 2.5f, 31, 0.3f);
    auto& endingScreen = ending.AddComponent<BattleshipEndingScreen>();
    endingScreen.endingScreenAnimator = &EndingAnimator(ending);
    endingScreen.confettiParticles = &confetti;
    endingScreen.owner = s.owner;
    return {&grid};
}

}  // namespace

PlaneScreenAppGamePage& BuildBattleship(engine::Transform& screen, engine::Transform& pageTarget, engine::Transform& cheatZoomView,
                                        const Vector3& parkedAt, float cheatChance) {
    auto cell = CellTemplate();
    const std::vector<std::shared_ptr<engine::Prefab>> fleet{ShipTemplate("L033PatrolBoat", EShipType::Patrol, 2),
                                                             ShipTemplate("L033Cruiser", EShipType::Cruiser, 3),
                                                             ShipTemplate("L033Battleship", EShipType::Battleship, 4)};

    // Adam's screen: the Game page.
    // Parked at its slot off the screen; it snaps onto the page target while open.
    auto& pageObject = Place("GamePage", &screen, parkedAt);
    pageObject.AddComponent<Codes::Levels::L033::PlaneScreen::SnapMovePageEffect>().targetTransform = &pageTarget;
    Flat("l033_game_page_slate", &pageObject.transform(), {0, 0, 0}, kScreenSize, Color(0.30f, 0.34f, 0.40f, 1), 7);
    auto adams = BuildBoardScreen(pageObject.transform(), {EPlayer::Adam, "Adam"}, cell, fleet);
    // The peek area: a strip beside the screen's left edge, towards the neighbour.
    auto& peek = Place("CheatZoomTrigger", &pageObject.transform(), {-6.2f, 0, 0});
    auto& peekArea = TriggerBox(peek, {1.2f, kScreenSize.y});
    auto& page = pageObject.AddComponent<PlaneScreenAppGamePage>();
    page.gridController = adams.grid;
    page.cheatZoomTrigger = &peekArea;

    // The neighbour's screen, where the peek camera looks, and the neighbour below it.
    auto& neighbour = Place("NeighbourSeat", &cheatZoomView, {0, 0, 0});
    Flat("l033_neighbour_seatback", &neighbour.transform(), {0, -1.0f, 0}, {12.0f, 10.0f}, Color(0.22f, 0.28f, 0.40f, 1), 2);
    Flat("l033_neighbour_screen_frame", &neighbour.transform(), {0, 0, 0}, {kScreenSize.x + 0.4f, kScreenSize.y + 0.4f}, Color(0.08f, 0.08f, 0.10f, 1), 4);
    auto& opponentScreen = Place("OpponentScreen", &neighbour.transform(), {0, 0, 0});
    auto theirs = BuildBoardScreen(opponentScreen.transform(), {EPlayer::Opponent, "Opponent"}, cell, fleet);
    auto& opponent = Place("Opponent", &neighbour.transform(), {0, 0, 0}).AddComponent<OpponentGameController>();
    opponent.gridController = theirs.grid;
    opponent.cheatChance = cheatChance;

    auto& figure = Place("Neighbour", &neighbour.transform(), {-7.0f, -5.0f, 0});
    auto& figureController = figure.AddComponent<OpponentFigureController>();
    figureController.playerSpine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::TableAnimSpineController>(
        figure, {.level = "L033", .skeleton = "PlaneNeighbour_SkeletonData", .skin = "PlaneNeighbour_Default", .sortingOrder = 40, .scale = 2.0f});
    return page;
}

void AddBattleshipPlayer(engine::GameObject& hand) { hand.AddComponent<BattleshipActorLocator>().player = EPlayer::Adam; }

// The Game key of the seat-back screen's app. The neighbour's seat hangs where the peek camera
// looks.
Codes::Levels::L033::PlaneScreen::PlaneScreenAppPage& BuildGamePage(const ScreenParts& parts) { return BuildGamePage(parts, kOpponentCheatChance); }

Codes::Levels::L033::PlaneScreen::PlaneScreenAppPage& BuildGamePage(const ScreenParts& parts, float cheatChance) {
    engine::Transform* view = parts.cheatZoomView;
    if (!view) view = &Place("NeighbourView", nullptr, {kCheatZoomCam.x, kCheatZoomCam.y, 0}).transform();
    return BuildBattleship(*parts.screen, *parts.pageTarget, *view, {kPageParkX + kPageParkStep * 2, 0, 0}, cheatChance);
}

}  // namespace Scenes::L033
