// "L078": Adam in bed with a fever. The bedroom: Adam lies under a blue blanket, only his eyes
// move; by his bed stand the bedside table (the medicine, later its empty box), Vickey's chair
// (she sits there in the second awake stage and sleeps there in the third), the ice bag on his
// forehead in the third; a thermometer in the right panel of the split page shows the fever. In
// between he dreams three times: a violet, a green and a pale blue dream, each with a small
// pyjama Adam and an arcade machine on legs. The first dream's machine opens the flappy-bird game
// in the right half of the page; the other two are the maze and the space shooter.
//
// The graph moves "Introduction" to "Interaction" after 1 s and "End" to "Exit" after 3 s; "End"
// comes from the flow 2 s after the last awake stage.
//
// Layout: see scenes/L078/L078Scene.h. No art exists: every picture is a stand-in named after
// what it shows; the dream Adams and the machines' legs are skeletons.
#include <cmath>
#include <memory>
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/Common/RepeatScroll.h"
#include "Codes/Levels/L078/Container/ViewController/FeverControllers.h"
#include "Codes/Levels/L078/Gameplay/FlappyBird.h"
#include "Codes/Levels/L078/Gameplay/PacMan.h"
#include "Codes/Levels/L078/Gameplay/SpaceInvader.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultHandMoverController.h"
#include "engine/particles/ParticleSystem.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L078/Interaction/ArcadeInteractable.h"
#include "Codes/Levels/L078/L078LevelFlow.h"
#include "Codes/Levels/L078/WaitFeverMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/text/WorldText.h"
#include "scenes/L078/L078Scene.h"
#include "scenes/Templates/FreeWalker.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PanelMask.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/WalkSpot.h"

namespace {

using namespace Codes::Levels::L078;
using namespace Codes::Levels::L078::Container::ViewController;
using namespace Scenes::L078;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
namespace Spine = Codes::Levels::Common::Characters::Spine;
using Codes::Levels::L078::Gameplay::AdamBirdController;
using Codes::Levels::L078::Gameplay::ArcadeGameObstacleDetector;
using Codes::Levels::L078::Gameplay::FlappyBirdManager;
using Codes::Levels::L078::Gameplay::FlappyBirdPassObstacleDetector;
using Codes::Levels::L078::Interaction::ArcadeInteractable;

// The minigames' own layer: their pieces meet each other only, never the dream they show over.
constexpr int kGameLayer = Layer::LayerId::CloseUp;
// The maze's trigger areas and its movers: on a layer of their own, so a turning point's probes
// see the walls only.
constexpr int kMazeMarkerLayer = Layer::LayerId::TransparentFX;
// The games' pieces use orders 600 to 660 in this layer and the dream sequence's black screen uses
// 900 in the same one. Keep game orders below 900, or a piece would show through the blackout.
constexpr const char* kGameSorting = Layer::SortingLayerName::Front;

// The split page's panels: the dream (or the bedroom) on the left, the minigame on the right.
constexpr int kDreamPanel = 1, kArcadePanel = 2;

// What the minigames draw shows only inside the right panel.
const std::shared_ptr<engine::Material>& ArcadeContent() {
    // Made on the first call and kept for the life of the program, so every piece of every
    // minigame shares one material. Changing a property on it changes all of them at once.
    static auto m = Scenes::Templates::PanelContent(kArcadePanel, "L078ArcadeContent");
    return m;
}

// Pieces that are made with PlainArea directly, such as the aliens, the ice and the ship, skip
// this helper and have to set the panel material themselves. Without it they would also be drawn
// outside the right panel.
engine::SpriteRenderer& GamePicture(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size,
                                    const Color& color, int order) {
    auto& r = PlainArea(name, parent, at, size, color, order, kGameSorting);
    r.SetSharedMaterial(ArcadeContent());
    return r;
}

// A solid piece of the flappy game that ends it when the bird touches it.
void Obstacle(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color, int order) {
    auto& piece = GamePicture(name, parent, at, size, color, order);
    // The collider goes on the picture's own object, so that object needs the game layer.
    // SetUpCollisionLayers lets this layer meet itself and cuts it off from the dream's layers;
    // left on its default layer, the pipe would not meet the bird.
    piece.gameObject().SetLayer(kGameLayer);
    // (The picture's object is scaled to its size: the collider is a unit box in it.)
    piece.gameObject().AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 1.0f});
    piece.gameObject().AddComponent<ArcadeGameObstacleDetector>();
}

// One pipe pair of the flappy game: the two pipes and, in the gap between them, the scoring
// trigger (whose manager is the game's the pipe is spawned in).
std::shared_ptr<engine::Prefab> FlappyObstacle() {
    constexpr const char* kName = "L078/FlappyObstacle";
    // The registry is keyed by name. A second build of the level gets the prefab that is already
    // there and never runs the builder again, so two different contents must not share a name.
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        const Color pipe(0.3f, 0.75f, 0.3f, 1);
        // Each pipe is 10 tall and its centre lies 5 beyond the gap's edge, so its near end falls
        // exactly at kFlappyGapHalf above or below the root. The gap is therefore centred on the
        // root, and moving the root up or down moves the gap with it.
        Obstacle("l078_flappy_pipe_top_green", &root.transform(), {0, kFlappyGapHalf + 5.0f, 0}, {1.6f, 10.0f}, pipe, 620);
        Obstacle("l078_flappy_pipe_bottom_green", &root.transform(), {0, -kFlappyGapHalf - 5.0f, 0}, {1.6f, 10.0f}, pipe, 620);
        // The pipes cover x -0.8 to 0.8 and this trigger covers 0.4 to 0.8, the last quarter on
        // the trailing side as the pair travels left. The bird reaches it only after most of the
        // pipe has gone by. It is as tall as the gap, so a bird that gets through cannot miss it.
        auto& pass = Place("PassTrigger", &root.transform(), {0.6f, 0, 0});
        pass.SetLayer(kGameLayer);
        auto& trigger = pass.AddComponent<engine::BoxCollider2D>();
        trigger.SetSize({0.4f, kFlappyGapHalf * 2.0f});
        trigger.SetIsTrigger(true);
        pass.AddComponent<FlappyBirdPassObstacleDetector>();
    });
}

// The flappy-bird game: the scrolling sky, the floor and the ceiling, the pipes' mover with its
// spawn and destroy points, the score texts and Adam as the bird. Its root is inactive: a copy
// sets itself up when the arcade screen first shows it.
std::shared_ptr<engine::Prefab> FlappyGame() {
    constexpr const char* kName = "L078/FlappyBirdGame";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        auto* r = &root.transform();
        // The manager is added before the objects it drives exist; its fields are filled further
        // down, once the mover, the points, the texts and the scroll have been placed.
        auto& manager = root.AddComponent<FlappyBirdManager>();
        // The sky: two segments scrolling left without end.
        auto& sky = Place("FlappySky", r, {0, 0, 0});
        auto& scroll = sky.AddComponent<Codes::Levels::Common::RepeatScroll>();
        for (int i = 0; i < 2; ++i) {
            // Segment 0 is centred on x 0 and covers -8 to 8, segment 1 is centred on 16 and
            // covers 8 to 24, so the two meet without a seam.
            auto& segment = Place("FlappySkySegment" + std::to_string(i), &sky.transform(), {16.0f * static_cast<float>(i), 0, 0});
            GamePicture("l078_flappy_sky_blue", &segment.transform(), {0, 0, 0}, {16.0f, 17.0f}, Color(0.45f, 0.75f, 0.95f, 1), 605);
            GamePicture("l078_flappy_cloud_white", &segment.transform(), {-3.0f, 4.0f, 0}, {3.0f, 1.2f}, Color(0.97f, 0.97f, 1.0f, 1), 606);
            GamePicture("l078_flappy_city_grey", &segment.transform(), {2.0f, -5.5f, 0}, {9.0f, 2.5f}, Color(0.6f, 0.65f, 0.72f, 1), 606);
            // The two lists are read side by side: each segment needs its width at the same index,
            // so always add to both together.
            scroll.mapSegList.emplace_back(&segment.transform());
            scroll.mapWidthList.push_back(16.0f);
        }
        scroll.scrollSpeed = -1.5f;
        // These are the outer ends of the two segments laid end to end: -8 is the left edge of the
        // first and 24 the right edge of the second. A change of the segment width has to be
        // carried through the step, the sky picture, the width list and these two limits.
        scroll.leftBoundary = -8.0f;
        scroll.rightBoundary = 24.0f;
        // The floor's top lies at -7.3 (-7.9 plus half of 1.2) and the ceiling's underside at 7.7.
        // Both are obstacles like the pipes, so touching them counts the same. Order 630 draws
        // them over the pipes' 620, which hides the pipes' far ends.
        Obstacle("l078_flappy_floor_sand", r, {0, -7.9f, 0}, {16.0f, 1.2f}, Color(0.85f, 0.75f, 0.45f, 1), 630);
        Obstacle("l078_flappy_ceiling_dark", r, {0, 8.1f, 0}, {16.0f, 0.8f}, Color(0.2f, 0.3f, 0.45f, 1), 630);
        auto& mover = Place("ObstaclesMover", r, {0, 0, 0});
        auto& spawn = Place("ObstacleSpawnPoint", r, {8.5f, 0, 0});
        // At x -9 a pipe's right edge is at -8.2, already past the sky's left edge at -8, so a
        // pipe removed here does not vanish in view.
        auto& destroy = Place("ObstacleDestroyPoint", r, {-9.0f, 0, 0});
        // The current score is right-aligned and the target left-aligned about the slash, so a
        // longer number grows away from it: going from 9 to 10 adds room on the left and the slash
        // stays put.
        auto& score = Label("CurrentScoreText", r, {-5.6f, 6.3f, 0}, "0", 16.0f, {2.0f, 1.6f}, 640, Color(1, 1, 1, 1),
                            engine::HorizontalAlignment::Right);
        // Label is given an order but no sorting layer. Without this call, 640 would be compared
        // within another layer and the text would not be ordered against the game's pictures.
        score.SetSortingLayerName(kGameSorting);
        auto& slash = Label("ScoreSlash", r, {-4.6f, 6.3f, 0}, "/", 16.0f, {0.6f, 1.6f}, 640, Color(1, 1, 1, 1));
        slash.SetSortingLayerName(kGameSorting);
        auto& target = Label("TargetScoreText", r, {-3.6f, 6.3f, 0}, "", 16.0f, {2.0f, 1.6f}, 640, Color(1, 1, 1, 1),
                             engine::HorizontalAlignment::Left);
        target.SetSortingLayerName(kGameSorting);
        // This is the prefab, not a pipe in the scene: the manager gets the pattern, the parent
        // for the copies and the two points between which they travel.
        manager.obstacleObject = FlappyObstacle();
        manager.obstaclesMover = &mover.transform();
        manager.obstacleSpawnPoint = &spawn.transform();
        manager.obstacleDestroyPoint = &destroy.transform();
        manager.currentScoreText = &score;
        manager.targetScoreText = &target;
        manager.repeatBackground = &scroll;
        manager.targetScore = kFlappyTargetScore;
        manager.maxScore = kFlappyMaxScore;
        manager.obstacleSpawnInterval = kFlappySpawnInterval;
        manager.movementSpeed = kFlappySpeed;
        manager.obstacleRangeY = {-0.6f, 0.6f};
        manager.targetScoreColor = Color(1.0f, 0.85f, 0.2f, 1);

        // Adam as the bird.
        auto& bird = Place("AdamBird", r, {-4.0f, -0.4f, 0});
        bird.SetLayer(kGameLayer);
        auto& body = bird.AddComponent<engine::Rigidbody2D>();
        // Gravity is off at first, so the bird hangs where it was placed. The scale to use once
        // play begins is handed to the controller separately, as gravityScaleOnGameStart.
        body.SetGravityScale(0.0f);
        body.SetMass(1.0f);
        // The head, hair and wing are children of this body. If it could rotate, a glancing touch
        // on a pipe would tilt the whole bird.
        body.SetFreezeRotation(true);
        // The collider is slightly smaller than the head, 0.9 across against 1.0, and the pictures
        // carry no colliders of their own. The wing and the hair can overlap a pipe without ending
        // the game.
        bird.AddComponent<engine::CircleCollider2D>().SetRadius(0.45f);
        GamePicture("l078_bird_adam_head", &bird.transform(), {0, 0, 0}, {1.0f, 1.0f}, Color(0.95f, 0.78f, 0.62f, 1), 635);
        GamePicture("l078_bird_adam_hair_brown", &bird.transform(), {0, 0.45f, 0}, {1.0f, 0.3f}, Color(0.35f, 0.22f, 0.12f, 1), 636);
        GamePicture("l078_bird_wing_yellow", &bird.transform(), {-0.5f, -0.1f, 0}, {0.8f, 0.4f}, Color(0.98f, 0.85f, 0.25f, 1), 634);
        auto& input = bird.AddComponent<Codes::Modules::InputSystem::GameInput>();
        auto& adamBird = bird.AddComponent<AdamBirdController>();
        adamBird.inputController = &input;
        adamBird.flappyBirdManager = &manager;
        adamBird.gravityScaleOnGameStart = 2.5f;
        adamBird.yForceOnPress = 300.0f;
        adamBird.velocityRangeY = {-11.0f, 9.0f};
        root.SetActive(false);
    });
}

// ---- the maze chase

// A trigger area of the maze on the markers' layer (the walls' probes pass through it).
engine::GameObject& MazeTrigger(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size) {
    auto& go = Place(name, parent, at);
    // SetUpCollisionLayers makes no call for this layer. That the maze's movers meet its dots,
    // turning points and mouths depends on the layer being allowed to touch itself in the
    // collision matrix already in force.
    go.SetLayer(kMazeMarkerLayer);
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return go;
}

// One dot, which the maze's controller copies along the corridors. It has a trigger but no body;
// the body that makes the touch belongs to the mover that runs over it.
std::shared_ptr<engine::Prefab> MazeWaterDot() {
    constexpr const char* kName = "L078/MazeWaterDot";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        root.SetLayer(kMazeMarkerLayer);
        auto& box = root.AddComponent<engine::BoxCollider2D>();
        box.SetSize({0.3f, 0.3f});
        box.SetIsTrigger(true);
        root.AddComponent<Codes::Levels::L078::Gameplay::PacManWaterDotDetector>();
        GamePicture("l078_maze_water_dot_cyan", &root.transform(), {0, 0, 0}, {0.3f, 0.3f}, Color(0.55f, 0.85f, 1.0f, 1), 625);
    });
}

// The maze's turning points that the dots and the ghosts' routes are laid between.
struct MazeCorners {
    // These are borrowed pointers: the components belong to their objects in the maze.
    // BuildMazeTurningPoints fills all five, and the builders that take this struct dereference
    // them without a check.
    Codes::Levels::L078::Gameplay::PacManTurningPointDetector* topLeft = nullptr;
    Codes::Levels::L078::Gameplay::PacManTurningPointDetector* topRight = nullptr;
    Codes::Levels::L078::Gameplay::PacManTurningPointDetector* bottomLeft = nullptr;
    Codes::Levels::L078::Gameplay::PacManTurningPointDetector* bottomRight = nullptr;
    Codes::Levels::L078::Gameplay::PacManTurningPointDetector* door = nullptr;
};

void BuildMazeWalls(engine::Transform* r) {
    using namespace Codes::Levels::L078::Gameplay;
    GamePicture("l078_maze_floor_navy", r, {0, 0, 0}, {16.0f, 14.0f}, Color(0.04f, 0.05f, 0.16f, 1), 605);
    const Color wall(0.2f, 0.35f, 0.95f, 1);
    // Adds one solid wall. The picture's object is scaled to the wall's size, so a unit box fits
    // it exactly, and the game layer is the one the turning points probe for obstacles.
    auto mazeWall = [&](const char* name, const Vector3& at, const Vector2& size) {
        auto& piece = GamePicture(name, r, at, size, wall, 615);
        piece.gameObject().SetLayer(kGameLayer);
        piece.gameObject().AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 1.0f});
        piece.gameObject().AddComponent<ArcadeGameObstacleDetector>();
    };
    // The corridors' centre lines run at kMazeHalfW and kMazeHalfH. An outer wall is centred 1
    // further out and is 0.4 thick, so its inner face is 0.8 from the line. The extra 2.4 of width
    // brings the top and bottom walls flush with the outer faces of the side walls, which closes
    // the corners.
    mazeWall("l078_maze_wall_top_blue", {0, kMazeHalfH + 1.0f, 0}, {2.0f * kMazeHalfW + 2.4f, 0.4f});
    mazeWall("l078_maze_wall_bottom_blue", {0, -kMazeHalfH - 1.0f, 0}, {2.0f * kMazeHalfW + 2.4f, 0.4f});
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (kMazeHalfW + 1.0f);
        // Each side wall is split to leave the tunnel's opening. Centre (H + 1.8) / 2 and height H
        // + 0.4 put the near end at 0.7 and the far end at H + 1.1. With H at 5, say, the upper
        // piece is centred at 3.4, is 5.4 tall and runs from 0.7 to 6.1, where it overlaps the top
        // wall. The lower piece mirrors it, so the opening is 1.4 high.
        mazeWall("l078_maze_wall_side_upper_blue", {x, (kMazeHalfH + 1.0f + 0.8f) / 2.0f, 0}, {0.4f, kMazeHalfH + 1.2f - 0.8f});
        mazeWall("l078_maze_wall_side_lower_blue", {x, -(kMazeHalfH + 1.0f + 0.8f) / 2.0f, 0}, {0.4f, kMazeHalfH + 1.2f - 0.8f});
        mazeWall("l078_maze_wall_tunnel_top_blue", {side * (kMazeHalfW + 1.6f), 1.0f, 0}, {1.2f, 0.4f});
        mazeWall("l078_maze_wall_tunnel_bottom_blue", {side * (kMazeHalfW + 1.6f), -1.0f, 0}, {1.2f, 0.4f});
    }
    // One solid box fills the middle, its faces 1 inside the corridors' centre lines. The ghost
    // room and the door are only painted on it, at orders 616 and 617 over 615, and have no
    // colliders: to a probe from the corridor the door is wall like the rest.
    mazeWall("l078_maze_block_blue", {0, 0, 0}, {2.0f * kMazeHalfW - 2.0f, 2.0f * kMazeHalfH - 2.0f});
    GamePicture("l078_maze_ghost_room_black", r, {0, -0.5f, 0}, {4.0f, 2.4f}, Color(0.02f, 0.02f, 0.05f, 1), 616);
    GamePicture("l078_maze_ghost_door_pink", r, {0, kMazeHalfH - 1.05f, 0}, {1.2f, 0.15f}, Color(1.0f, 0.7f, 0.85f, 1), 617);
}

MazeCorners BuildMazeTurningPoints(engine::Transform* r) {
    using namespace Codes::Levels::L078::Gameplay;
    // Turning points: the corners, the tunnel's junctions and the door's junction.
    auto point = [&](const std::string& name, const Vector3& at) -> PacManTurningPointDetector& {
        auto& go = MazeTrigger(name, r, at, {0.5f, 0.5f});
        auto& p = go.AddComponent<PacManTurningPointDetector>();
        // This has to name the same layer as kGameLayer, here as a mask instead of an index. If
        // the walls are moved to another layer, change it too, or the probes would find no wall
        // and every direction would look open.
        p.obstacleLayerMask = Layer::LayerMaskValue::CloseUp;
        return p;
    };
    auto& topLeft = point("TurnTopLeft", {-kMazeHalfW, kMazeHalfH, 0});
    auto& topRight = point("TurnTopRight", {kMazeHalfW, kMazeHalfH, 0});
    auto& bottomLeft = point("TurnBottomLeft", {-kMazeHalfW, -kMazeHalfH, 0});
    auto& bottomRight = point("TurnBottomRight", {kMazeHalfW, -kMazeHalfH, 0});
    // The two tunnel junctions work as turning points like the others, but no row of dots ends at
    // them and no ghost route names them, so they are left out of the returned corners.
    auto& midLeft = point("TurnMiddleLeft", {-kMazeHalfW, 0, 0});
    auto& midRight = point("TurnMiddleRight", {kMazeHalfW, 0, 0});
    auto& door = point("TurnByTheDoor", {0, kMazeHalfH, 0});
    (void)midLeft;
    (void)midRight;
    // Filled by position, so the order has to follow the fields of MazeCorners. All five have the
    // same type, and a swap would compile and quietly send dots and ghosts to the wrong corners.
    return {&topLeft, &topRight, &bottomLeft, &bottomRight, &door};
}

void BuildMazeTunnel(engine::Transform* r) {
    using namespace Codes::Levels::L078::Gameplay;
    // The tunnel's mouths, each sending a mover to just inside the other one.
    auto& leftMouth = MazeTrigger("TeleportLeft", r, {-kMazeHalfW - 1.9f, 0, 0}, {0.3f, 1.0f}).AddComponent<PacManTeleportPointDetector>();
    auto& rightMouth = MazeTrigger("TeleportRight", r, {kMazeHalfW + 1.9f, 0, 0}, {0.3f, 1.0f}).AddComponent<PacManTeleportPointDetector>();
    // Each mouth stores the landing spot on its own side and a link to the other mouth. The spot
    // is at 1.3 beyond the corridor line and the mouth's trigger begins at 1.75. A mover of radius
    // 0.35 set down there reaches 1.65, so it arrives clear of the mouth and is not sent straight
    // back.
    leftMouth.teleportDestination = &Place("TeleportLeftDestination", r, {-kMazeHalfW - 1.3f, 0, 0}).transform();
    rightMouth.teleportDestination = &Place("TeleportRightDestination", r, {kMazeHalfW + 1.3f, 0, 0}).transform();
    leftMouth.anotherTeleportPoint = &rightMouth;
    rightMouth.anotherTeleportPoint = &leftMouth;
    // Covers 0.6 to 1.8 beyond the left corridor line, so it includes the left landing spot at
    // 1.3: a mover that arrives through the tunnel on this side starts inside the area.
    MazeTrigger("SlowDownArea", r, {-kMazeHalfW - 1.2f, 0, 0}, {1.2f, 1.2f}).AddComponent<PacManGhostSlowDownAreaDetector>();
    auto& pill = MazeTrigger("PillDot", r, {kMazeHalfW, -kMazeHalfH / 2.0f, 0}, {0.45f, 0.45f});
    pill.AddComponent<PacManPillDotDetector>();
    GamePicture("l078_maze_pill_white", &pill.transform(), {0, 0, 0}, {0.55f, 0.55f}, Color(1, 1, 1, 1), 626);
}

void SetUpMazeDotsAndRoom(PacManGameController& game, engine::Transform* r, const MazeCorners& corners) {
    auto& topLeft = *corners.topLeft;
    auto& topRight = *corners.topRight;
    auto& bottomLeft = *corners.bottomLeft;
    auto& bottomRight = *corners.bottomRight;
    auto& door = *corners.door;
    // The water dots: the top and bottom rows end to end, the sides between them.
    auto& holder = Place("WaterDropHolder", r, {0, 0, 0});
    game.waterDropPrefab = MazeWaterDot();
    game.waterDropHolder = &holder.transform();
    // The counts fit a spacing of one unit. With kMazeHalfW at 6 a row is 12 long and takes 13
    // dots, both corners included. With kMazeHalfH at 5 a side is 10 long and takes 9, from -4 to
    // 4, because the rows already hold the corner dots; counting them again would stack two dots
    // on one spot.
    const int across = static_cast<int>(2.0f * kMazeHalfW) + 1, down = static_cast<int>(2.0f * kMazeHalfH) - 1;
    game.horizontalWaterDropSpawnIntervals = {{&topLeft.transform(), &topRight.transform(), across},
                                              {&bottomLeft.transform(), &bottomRight.transform(), across}};
    game.verticalWaterDropSpawnIntervals = {{&topLeft.transform(), &bottomLeft.transform(), down},
                                            {&topRight.transform(), &bottomRight.transform(), down}};
    // This point, the painted room and the ghosts' starting places all use y -0.5, so move them
    // together. The exit point likewise shares its place with the turning point by the door, where
    // a ghost coming out joins the corridor.
    game.ghostRoom = &Place("GhostRoom", r, {0, -0.5f, 0}).transform();
    game.ghostRoomExitPoint = &Place("GhostRoomExitPoint", r, {0, kMazeHalfH, 0}).transform();
    game.turningPointsByExit = {&door};
    game.gameStateDurations = {7, 20, 7, 20};
}

void BuildMazeAdam(PacManGameController& game, engine::Transform* r) {
    using namespace Codes::Levels::L078::Gameplay;
    // Adam in the maze.
    auto& adamObject = Place("MazeAdam", r, {kMazeHalfW, kMazeHalfH, 0});
    adamObject.SetLayer(kMazeMarkerLayer);
    auto& adamBody = adamObject.AddComponent<engine::Rigidbody2D>();
    // A kinematic body with a trigger collider is neither pushed nor stopped by physics, so the
    // walls do not hold Adam back by themselves. Staying in the corridors depends on the turning
    // points and on the controller that moves him. The ghosts are built the same way.
    adamBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& adamCollider = adamObject.AddComponent<engine::CircleCollider2D>();
    adamCollider.SetRadius(0.35f);
    adamCollider.SetIsTrigger(true);
    auto& picture = Place("MazeAdamPicture", &adamObject.transform(), {0, 0, 0});
    GamePicture("l078_maze_adam_face_skin", &picture.transform(), {0, 0, 0}, {0.8f, 0.8f}, Color(0.95f, 0.78f, 0.62f, 1), 635);
    GamePicture("l078_maze_adam_hair_brown", &picture.transform(), {-0.1f, 0.3f, 0}, {0.6f, 0.2f}, Color(0.35f, 0.22f, 0.12f, 1), 636);
    // The running animation under the picture: the mouth opens and shuts.
    auto& animated = Place("MazeAdamAnimator", &picture.transform(), {0, 0, 0});
    auto& mouth = GamePicture("l078_maze_adam_mouth_red", &animated.transform(), {0.3f, -0.1f, 0}, {0.25f, 0.15f}, Color(0.8f, 0.2f, 0.2f, 1), 637);
    auto run = Clip("Run", 0.3f, true);
    // The curve finds its target by object name below the animator, so the mouth has to stay a
    // direct child of that object. The first and last keys are equal and the last falls at the
    // clip's full 0.3 s, so the repeat shows no jump.
    run->SetCurve(mouth.gameObject().name(), engine::AnimatedProperty::LocalScaleY, {{0, 1}, {0.15f, 0.2f}, {0.3f, 1}});
    auto runController = std::make_shared<engine::AnimatorController>("L078MazeAdam");
    runController->AddLayer("Base Layer").AddState("Run", run);
    auto& adamAnimator = animated.AddComponent<engine::Animator>();
    adamAnimator.SetController(runController);
    auto& adamInput = adamObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& adam = adamObject.AddComponent<AdamPacManController>();
    adam.inputController = &adamInput;
    adam.adamPacManAnimator = &adamAnimator;
    // The level's main actor is the pair of eyes set up in BuildBed. The figure inside a minigame
    // is told not to take that role; the ship of the space shooter gets the same setting.
    adam.isSetMainActor = false;
    game.pacManPlayer = &adam;
}

void BuildMazeGhosts(PacManGameController& game, engine::Transform* r, const MazeCorners& corners) {
    using namespace Codes::Levels::L078::Gameplay;
    auto& topLeft = *corners.topLeft;
    auto& topRight = *corners.topRight;
    auto& bottomLeft = *corners.bottomLeft;
    auto& bottomRight = *corners.bottomRight;
    // The ghosts: each patrols one corner loop of the ring from the door.
    struct GhostLook { const char* name; Color body; PacManGhostController::EGhostType type; float roomTime; };
    // The looks and the routes are matched by index, and the loop below runs a fixed four times.
    // Adding or removing a ghost means changing both arrays and the loop's limit.
    const GhostLook looks[] = {{"red", Color(0.95f, 0.2f, 0.2f, 1), PacManGhostController::EGhostType::Shadow, kMazeRoomTimes[0]},
                               {"pink", Color(1.0f, 0.6f, 0.8f, 1), PacManGhostController::EGhostType::Speedy, kMazeRoomTimes[1]},
                               {"cyan", Color(0.3f, 0.9f, 0.95f, 1), PacManGhostController::EGhostType::Bashful, kMazeRoomTimes[2]},
                               {"orange", Color(1.0f, 0.65f, 0.2f, 1), PacManGhostController::EGhostType::Pokey, kMazeRoomTimes[3]}};
    // Every route starts at a different corner and visits all four. Neighbouring stops always
    // share a corridor, so no leg cuts through the block, and the last stop leads back to the
    // first. Red and cyan go round clockwise, pink and orange the other way.
    const std::vector<engine::Ref<engine::Transform>> routes[] = {
        {&topRight.transform(), &bottomRight.transform(), &bottomLeft.transform(), &topLeft.transform()},
        {&topLeft.transform(), &bottomLeft.transform(), &bottomRight.transform(), &topRight.transform()},
        {&bottomRight.transform(), &bottomLeft.transform(), &topLeft.transform(), &topRight.transform()},
        {&bottomLeft.transform(), &bottomRight.transform(), &topRight.transform(), &topLeft.transform()}};
    // Eight pixels at 8 per unit give a sprite one unit square. The body's object carries the
    // scale, so swapping this sprite in keeps the ghost at 0.8. It is made once, before the loop,
    // and shared by the four ghosts.
    auto wandering = engine::Sprite::Create(Scenes::Templates::PaintedPicture("l078_maze_ghost_wandering_white", 8, 8,
                                                                              [](int, int, int, int) { return Color::white(); }),
                                            {0, 0, 8, 8}, {0.5f, 0.5f}, 8.0f);
    for (int i = 0; i < 4; ++i) {
        const auto& look = looks[i];
        // The four start side by side at x -1.5, -0.5, 0.5 and 1.5, which fits the painted room's
        // width of 4.
        auto& ghostObject = Place(std::string("MazeGhost_") + look.name, r, {-1.5f + static_cast<float>(i), -0.5f, 0});
        ghostObject.SetLayer(kMazeMarkerLayer);
        ghostObject.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& c = ghostObject.AddComponent<engine::CircleCollider2D>();
        c.SetRadius(0.35f);
        c.SetIsTrigger(true);
        auto& body = GamePicture(std::string("l078_maze_ghost_body_") + look.name, &ghostObject.transform(), {0, 0, 0}, {0.8f, 0.8f},
                                 look.body, 640);
        // The bobbing is put on the body's picture and not on the ghost's object, so the trigger
        // and the eyes, which hang on the ghost itself, do not move with it.
        body.gameObject().AddComponent<Codes::Levels::Common::TweenAnim::IdleFloatControl>().floatIntensity = {0, 0.08f, 0};
        auto& ghost = ghostObject.AddComponent<PacManGhostController>();
        auto eye = [&](const char* name, float x) -> engine::Transform& {
            auto& e = Place(name, &ghostObject.transform(), {x, 0.12f, 0});
            GamePicture("l078_maze_ghost_eye_white", &e.transform(), {0, 0, 0}, {0.22f, 0.22f}, Color(1, 1, 1, 1), 642);
            GamePicture("l078_maze_ghost_pupil_black", &e.transform(), {0, -0.05f, 0}, {0.1f, 0.1f}, Color(0.05f, 0.05f, 0.1f, 1), 643);
            return e.transform();
        };
        ghost.leftEye = &eye("LeftEye", -0.17f);
        ghost.rightEye = &eye("RightEye", 0.17f);
        ghost.ghostBodySpriteRenderer = &body;
        ghost.separatingStateMovingPoints = routes[i];
        ghost.wanderingSprite = wandering;
        ghost.ghostType = look.type;
        ghost.durationInRoom = look.roomTime;
        // The game keeps a separate reference to the one ghost of this type. It is set only
        // because a row of the table has the type Shadow; drop that row and the field stays empty.
        if (look.type == PacManGhostController::EGhostType::Shadow) game.shadowGhost = &ghost;
    }
}

// The maze: a ring of corridors round a walled block that holds the ghost room, a tunnel through
// the outer walls at mid-height (its mouths teleport across), a pill and a slow-down area in the
// tunnel's left half; Adam starts in the top right corner, the four ghosts in the room.
std::shared_ptr<engine::Prefab> MazeGame() {
    constexpr const char* kName = "L078/MazeGame";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        using namespace Codes::Levels::L078::Gameplay;
        // The board sits low in the screen: its top corridor (where Adam starts) keeps clear of the
        // top sticker bar over the panel's top right.
        auto* r = &Place("MazeBoard", &root.transform(), {0, -1.6f, 0}).transform();
        // The controller sits on the root while all the pieces hang under the board. Walls, routes
        // and dots are written about the board's own centre, so the shift of -1.6 moves them
        // together and needs no correction elsewhere.
        auto& game = root.AddComponent<PacManGameController>();
        BuildMazeWalls(r);
        // The turning points have to exist before the dots and the ghosts, which take their
        // transforms as row ends and route stops.
        const auto corners = BuildMazeTurningPoints(r);
        BuildMazeTunnel(r);
        SetUpMazeDotsAndRoom(game, r, corners);
        BuildMazeAdam(game, r);
        BuildMazeGhosts(game, r, corners);
        root.SetActive(false);
    });
}

// ---- the space shooter

// A flat picture of one colour (red, green, blue in 0 to 100) for the shooter's pieces, the top
// corners cut `notch` pixels deep.
template <int R, int G, int B, int Notch>
Color SpacePaint(int x, int y, int, int) {
    // The picture is 8 x 8 and y counts upwards. The cut always takes the two outer columns on
    // each side; Notch only sets how many rows. With Notch 2 the pixels at y 6 and 7 with x 0, 1,
    // 6 or 7 come out clear.
    if (Notch > 0 && y >= 8 - Notch && (x < 2 || x > 5)) return Color(0, 0, 0, 0);
    return Color(static_cast<float>(R) / 100.0f, static_cast<float>(G) / 100.0f, static_cast<float>(B) / 100.0f, 1);
}
// The colour and the notch are template arguments, so each look is a plain function that captures
// nothing and can be passed by address. Each result is one unit square, so looks can be swapped on
// a renderer and the object's scale still sets the size.
template <int R, int G, int B, int Notch>
std::shared_ptr<engine::Sprite> SpaceLook(const char* name) {
    return engine::Sprite::Create(Scenes::Templates::PaintedPicture(name, 8, 8, &SpacePaint<R, G, B, Notch>), {0, 0, 8, 8}, {0.5f, 0.5f}, 8.0f);
}

// A puff of smoke: soft grey particles for a second, then gone a second later.
std::shared_ptr<engine::Prefab> SpacePuff() {
    constexpr const char* kName = "L078/SpacePuff";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        auto& p = root.AddComponent<engine::ParticleSystem>();
        // A copy starts by itself as soon as it is spawned, so whoever creates a puff has nothing
        // more to call.
        p.main.playOnAwake = true;
        p.main.startLifetime = engine::MinMaxCurve(0.3f, 0.6f);
        p.main.startSpeed = engine::MinMaxCurve(0.5f, 1.5f);
        p.main.startSize = engine::MinMaxCurve(0.2f, 0.4f);
        p.main.startColor = Color(0.85f, 0.85f, 0.9f, 1);
        p.emission.rateOverTime = 30.0f;
        p.shape.shapeType = engine::ParticleSystemShapeType::Circle;
        p.shape.radius = 0.3f;
        p.renderer().SetSortingLayerName(kGameSorting);
        p.renderer().SetSortingOrder(660);
        // Particles have a renderer of their own and get nothing from GamePicture, so the layer,
        // order and panel material are set here. Order 660 puts the smoke over the bullets at 650
        // and the ship at 648.
        p.renderer().SetSharedMaterial(ArcadeContent());
        root.AddComponent<Codes::Levels::L078::Gameplay::SpaceInvaderPoofParticleBehavior>();
    });
}

std::shared_ptr<engine::Prefab> SpaceBullet(const char* name, const Color& color, float speed) {
    if (auto found = engine::Prefab::Find(name)) return found;
    // Colour and speed are captured by copy because the builder can run after this call has
    // returned. The caller's name keys the registry, so the alien's and the ship's bullets need
    // different names: with one name, the second would come back with the first one's colour and
    // speed.
    return engine::Prefab::Register(name, [color, speed](engine::GameObject& root) {
        root.SetLayer(kGameLayer);
        // The aliens and the ice have triggers but no bodies, so the bullet brings the body to the
        // touch. Being kinematic with a trigger box, it reports hits without pushing anything.
        root.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& box = root.AddComponent<engine::BoxCollider2D>();
        box.SetSize({0.15f, 0.4f});
        box.SetIsTrigger(true);
        GamePicture("l078_space_bullet_yellow", &root.transform(), {0, 0, 0}, {0.15f, 0.4f}, color, 650);
        auto& bullet = root.AddComponent<Codes::Levels::L078::Gameplay::SpaceInvaderBullet>();
        bullet.speed = speed;
        bullet.maxY = 9.0f;
    });
}

std::shared_ptr<engine::Prefab> SpaceAlien() {
    constexpr const char* kName = "L078/SpaceAlien";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        root.SetLayer(kGameLayer);
        auto& box = root.AddComponent<engine::BoxCollider2D>();
        box.SetSize({0.8f, 0.7f});
        box.SetIsTrigger(true);
        // The renderer's colour is multiplied into the sprite. White leaves the virus pictures in
        // their own colours; any other tint here would discolour all four.
        auto& picture = PlainArea("l078_space_alien_virus_green", &root.transform(), {0, 0, 0}, {0.8f, 0.7f}, Color::white(), 645, kGameSorting);
        picture.SetSharedMaterial(ArcadeContent());
        auto& alien = root.AddComponent<Codes::Levels::L078::Gameplay::SpaceInvaderAlien>();
        // The aliens and the ship ask for the same puff by name, so both end up with one shared
        // prefab.
        alien.poofParticle = SpacePuff();
        alien.spriteRenderer = &picture;
        alien.virusSprites = {SpaceLook<40, 90, 30, 2>("l078_space_virus_green"),
                              SpaceLook<70, 40, 95, 3>("l078_space_virus_purple"),
                              SpaceLook<95, 30, 30, 2>("l078_space_virus_red"),
                              SpaceLook<100, 65, 20, 1>("l078_space_virus_orange")};
    });
}

// The space shooter's grid: its counts and how often it fires. The story's is 5 x 3, a volley
// every 1.2 to 2.5 s.
struct SpaceGrid {
    // The name belongs to the settings because the finished game is registered under it. A grid
    // with other numbers needs its own name, or it would get whichever game was registered first.
    const char* prefabName = "L078/SpaceInvaderGame";
    float columns = kSpaceColumns;
    float rows = kSpaceRows;
    MorvLib::Types::MinMaxFloat volleys = {1.2f, 2.5f};
};

// The space shooter: the grid of viruses above, two ice blocks, Adam's ship below.
std::shared_ptr<engine::Prefab> SpaceGame(const SpaceGrid& grid) {
    if (auto found = engine::Prefab::Find(grid.prefabName)) return found;
    // The grid is captured by copy. The caller's object may be a temporary that is gone by the
    // time the prefab's builder runs, and a reference to it would then dangle.
    return engine::Prefab::Register(grid.prefabName, [grid](engine::GameObject& root) {
        using namespace Codes::Levels::L078::Gameplay;
        auto* r = &root.transform();
        GamePicture("l078_space_sky_black", r, {0, 0, 0}, {16.0f, 17.0f}, Color(0.03f, 0.02f, 0.1f, 1), 605);
        auto& game = root.AddComponent<SpaceInvaderGameController>();
        // The grid's top row starts below the top sticker bar over the panel's top right.
        auto& group = Place("AlienGroup", r, {-5.0f, 3.6f, 0});
        // Shots are kept under two parents, one for the viruses' controller and one for the
        // ship's, so each side can reach its own bullets without touching the other's.
        auto& alienBullets = Place("AlienBullets", r, {0, 0, 0});
        auto& shipBullets = Place("ShipBullets", r, {0, 0, 0});
        game.alienPrefab = SpaceAlien();
        game.bulletPrefab = SpaceBullet("L078/SpaceAlienBullet", Color(1.0f, 0.4f, 0.4f, 1), 5.0f);
        game.alienGroup = &group.transform();
        game.bulletsHolder = &alienBullets.transform();
        // Mind the crossing of names: the number in each row is the count of columns, and the
        // number in each column is the count of rows.
        game.alienNumberEachRow = grid.columns;
        game.alienNumberEachColumn = grid.rows;
        // The loss line and the ice a little low, to give back some of the room the grid lost.
        game.alienGroupEndGameY = -4.6f;
        // Distances between neighbouring centres. A virus is 0.8 x 0.7, so 0.6 stays open between
        // columns and 0.4 between rows, and a 5 x 3 grid measures 5.6 by 2.2 from centre to
        // centre.
        game.alienIntervalDistances = {1.4f, 1.1f};
        game.alienGroupMoveSpeedRange = {0.8f, 4.0f};
        game.alienGroupMoveRangeX = {-7.0f, 7.5f};
        game.bulletsSpawnDurationRange = grid.volleys;
        const auto iceFull = SpaceLook<70, 90, 100, 0>("l078_space_ice_full_blue");
        for (float x : {-3.5f, 3.5f}) {
            auto& ice = Place("IceBlock", r, {x, -4.4f, 0});
            ice.SetLayer(kGameLayer);
            auto& box = ice.AddComponent<engine::BoxCollider2D>();
            box.SetSize({1.6f, 0.8f});
            box.SetIsTrigger(true);
            auto& picture = PlainArea("l078_space_ice_blue", &ice.transform(), {0, 0, 0}, {1.6f, 0.8f}, Color::white(), 640, kGameSorting);
            picture.SetSharedMaterial(ArcadeContent());
            picture.SetSprite(iceFull);
            auto& block = ice.AddComponent<SpaceInvaderIce>();
            block.iceSpriteRenderer = &picture;
            // Wear shows as a darker colour and a deeper notch: the full block has none, then the
            // cut is 1, 2 and 4 of the 8 rows. The block begins with the full picture, so it has
            // four looks in all.
            block.iceHealth3 = SpaceLook<60, 80, 95, 1>("l078_space_ice_3_blue");
            block.iceHealth2 = SpaceLook<50, 70, 90, 2>("l078_space_ice_2_blue");
            block.iceHealth1 = SpaceLook<40, 55, 80, 4>("l078_space_ice_1_blue");
        }
        auto& shipObject = Place("AdamShip", r, {0, -6.0f, 0});
        shipObject.SetLayer(kGameLayer);
        auto& body = shipObject.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0.0f);
        body.SetFreezeRotation(true);
        auto& c = shipObject.AddComponent<engine::BoxCollider2D>();
        c.SetSize({1.0f, 0.6f});
        // As a trigger the ship is never pushed aside by what hits it. Its body stays dynamic with
        // gravity off, and the mover above is given that body to drive.
        c.SetIsTrigger(true);
        auto& picture = PlainArea("l078_space_ship_adam_white", &shipObject.transform(), {0, 0, 0}, {1.0f, 0.6f}, Color::white(), 648, kGameSorting);
        picture.SetSharedMaterial(ArcadeContent());
        picture.SetSprite(SpaceLook<95, 95, 100, 3>("l078_space_ship_idle_white"));
        auto& mover = shipObject.AddComponent<Codes::Levels::Common::Characters::Mover::DefaultHandMoverController>();
        mover.rb2d = &body;
        mover.moveSpeed = 300.0f;
        auto& input = shipObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
        auto& ship = shipObject.AddComponent<AdamSpaceInvaderController>();
        ship.inputController = &input;
        ship.moverController = &mover;
        ship.screenXRange = {-7.0f, 7.0f};
        // Both ends are equal, which pins the ship to the row it starts in; only x is free. At x
        // -7 or 7 its 1.0 wide hull reaches 7.5, still inside the sky's half width of 8.
        ship.screenYRange = {-6.0f, -6.0f};
        ship.bulletPrefab = SpaceBullet("L078/SpaceShipBullet", Color(1.0f, 0.95f, 0.4f, 1), 12.0f);
        ship.poofParticlePrefab = SpacePuff();
        ship.bulletsHolder = &shipBullets.transform();
        ship.shootSprite = SpaceLook<100, 90, 50, 3>("l078_space_ship_shoot_yellow");
        ship.defeatSprite = SpaceLook<45, 45, 50, 0>("l078_space_ship_defeat_grey");
        ship.bulletIntervalMax = 0.3f;
        ship.isSetMainActor = false;
        root.SetActive(false);
    });
}

// Adam's face on the pillow, awake (his eyes are the actor's, drawn over it) or asleep (two
// closed lids).
Color HeadSkin(int x, int y, int w, int h) {
    // Adding 0.5 samples the middle of the pixel, which keeps the disc symmetrical. The distance
    // is compared squared, 0.25 being the radius 0.5 squared. In a 48 x 48 picture the corner
    // pixel is about -0.49 off in both directions, which sums to 0.48 and comes out clear.
    const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f;
    const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f;
    if (dx * dx + dy * dy > 0.25f) return Color(0, 0, 0, 0);
    return Color(0.95f, 0.78f, 0.62f, 1);
}
Color HeadAwake(int x, int y, int w, int h) { return HeadSkin(x, y, w, h); }
Color HeadAsleep(int x, int y, int w, int h) {
    const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w), fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
    // On 48 pixels each lid is 4 rows high (26 to 29) and 10 columns wide (12 to 21 and 26 to 35).
    // In the finished sprite their centres lie 0.36 either side of the middle, close to the 0.35
    // of the actor's eyes, so the closed lids appear where the open eyes were.
    const bool lid = std::fabs(fy - 0.58f) < 0.035f && (std::fabs(fx - 0.35f) < 0.1f || std::fabs(fx - 0.65f) < 0.1f);
    return lid ? Color(0.3f, 0.2f, 0.15f, 1) : HeadSkin(x, y, w, h);
}
std::shared_ptr<engine::Sprite> HeadSprite(const char* name, Color (*paint)(int, int, int, int)) {
    // 48 pixels at 20 per unit make a head 2.4 units across. The object that shows it is not
    // scaled, so this resolution alone sets the head's size.
    return engine::Sprite::Create(Scenes::Templates::PaintedPicture(name, 48, 48, paint), {0, 0, 48, 48}, {0.5f, 0.5f}, 20.0f);
}

struct DreamLook {
    // The name goes into the picture names of this dream's backdrop and machine, after the prefix
    // l078_, so it has to differ between dreams.
    const char* name;
    Color ground;
    Color sky;
};

struct Dream {
    // Borrowed pointers: the scene owns the objects, and this struct only carries them from
    // BuildDream to the sequence and the cameras.
    engine::GameObject* root = nullptr;
    DreamAdamController* adam = nullptr;
    ArcadeInteractable* machine = nullptr;
};

// A dream: its ground and sky, its dream Adam and its walking arcade machine (facing left unless
// `machineFacesRight`), the move target on the side of the machine's screen.
Dream BuildDream(int index, const DreamLook& look, ELevelStage stage, ELevelStage next, bool machineFacesRight) {
    Dream d;
    // The bedroom is at x 0, so the first dream (index 0) starts one full spacing away. Each
    // backdrop is exactly one spacing wide, so neighbouring places touch but do not overlap.
    const float x = kDreamSpacing * static_cast<float>(index + 1);
    // The dream's place stays drawn (only its own camera looks there); its root, with the dream
    // Adam and the machine, shows while the dream is the stage.
    auto& backdrop = engine::GameObject::Create(std::string("Dream") + std::to_string(index + 1) + "Backdrop");
    backdrop.transform().SetPosition({x, 0, 0});
    auto* b = &backdrop.transform();
    auto& root = engine::GameObject::Create(std::string("Dream") + std::to_string(index + 1));
    root.transform().SetPosition({x, 0, 0});
    d.root = &root;
    auto* r = &root.transform();
    const std::string prefix = std::string("l078_") + look.name;
    // The sky reaches down to -4 and the ground up to 0, and the ground is drawn on top, so the
    // horizon is at y 0 and no gap can open between the two. The walls set further down stop Adam
    // at -1, just below the horizon.
    PlainArea(prefix + "_sky", b, {0, 4.0f, 0}, {kDreamSpacing, 16.0f}, look.sky, -60);
    PlainArea(prefix + "_ground", b, {0, -5.0f, 0}, {kDreamSpacing, 10.0f}, look.ground, -59);
    // Five swirls 10 apart from x -20 to 20, at y 5 and 6.5 in turn, in the dream's own sky colour
    // darkened by 15 percent.
    for (int i = 0; i < 5; ++i)
        PlainArea(prefix + "_swirl_" + std::to_string(i), b, {-20.0f + 10.0f * static_cast<float>(i), 5.0f + (i % 2) * 1.5f, 0}, {2.5f, 2.5f},
                  Color(look.sky.r * 0.85f, look.sky.g * 0.85f, look.sky.b * 0.85f, 1), -58);

    // The dream Adam in his pyjamas.
    auto& adamObject = Place("DreamAdam", r, kDreamAdamStart);
    auto parts = Scenes::Templates::WalkingPlayer(adamObject, 0.5f);
    auto* spine = Scenes::Templates::SkeletonFigure<Spine::AdamDefaultSpineController>(
        adamObject, {.level = "L078", .skeleton = "AdamPajama_SkeletonData", .skin = "Adam_Young_Pajama", .sortingOrder = 0, .scale = 1.3f,
                     .configKey = "Default"});
    // The mover comes out of WalkingPlayer, before there is a skeleton, so the two have to be
    // joined here.
    parts.mover.spineController = spine;
    auto& adam = adamObject.AddComponent<DreamAdamController>();
    adam.inputController = &parts.input;
    adam.moverController = &parts.mover;
    adam.interactableActor = &parts.interactor;
    // The machine further down gets this same stage. The two have to agree, since this Adam and
    // this machine belong to one dream; the next stage is the awake one that follows it.
    adam.targetLevelStage = stage;
    adam.nextLevelStage = next;
    adam.defaultSkinName = "Adam_Young_Pajama";
    adam.backSkinName = "Adam_Young_Pajama_Back";
    adam.backAnimationName = "Idle_Back";
    adam.walkAnimationName = "Walk";
    adam.idleAnimationName = "Idle";
    adam.dreamTimerMax = kDreamTimerMax;
    d.adam = &adam;
    // The dream's walls keep him on its ground.
    Scenes::Templates::FloorEdges(b, -24.0f, 24.0f, -8.0f, -1.0f, Layer::LayerId::Default);

    // The machine's places.
    auto& points = Place("ArcadeMovementPoints", r, {0, 0, 0});
    // The machine is given only the holder, so these places reach it as the holder's children. It
    // is set down on the first of them.
    for (int i = 0; i < 3; ++i) Place("ArcadePoint" + std::to_string(i), &points.transform(), kMachinePoints[i]);
    auto& machineObject = Place("ArcadeMachine", r, kMachinePoints[0]);
    machineObject.SetLayer(Layer::LayerId::Interactables);
    Trigger(machineObject, {6.0f, 5.0f}).SetOffset({0, 1.5f});
    Scenes::Templates::SortAsOne(machineObject, Layer::SortingLayerName::Default, 1);
    auto& bodyObject = Place("ArcadeBody", &machineObject.transform(), {0, 2.6f, 0});
    auto& bodyRenderer = AddPicture(bodyObject, prefix + "_arcade_cabinet", {2.2f, 3.0f}, 2);
    // The facing decides three things that have to agree: the flip of the cabinet, the side of the
    // screen's glow and the side of the spot where Adam stands.
    bodyRenderer.SetFlipX(machineFacesRight);
    bodyObject.AddComponent<engine::BoxCollider2D>().SetSize({2.2f, 0.6f});
    AddProp(prefix + "_arcade_screen_glow", &bodyObject.transform(), {machineFacesRight ? 0.4f : -0.4f, 0.5f, 0}, {1.0f, 0.9f}, 3);
    auto& legsObject = Place("ArcadeLegs", &machineObject.transform(), {0, 0, 0});
    auto* legs = Scenes::Templates::SkeletonFigure<Spine::SpineBaseController>(
        legsObject, {.level = "L078", .skeleton = "ArcadeLegs_SkeletonData", .skin = "Legs", .sortingOrder = 1, .configKey = nullptr});
    const float side = machineFacesRight ? 2.2f : -2.2f;
    // The spot is first placed in world units, from the machine's position inside this dream, and
    // then attached with its world position kept. From then on it travels with the machine, so
    // Adam is sent to the screen's side wherever the machine has walked.
    auto& spot = Scenes::Templates::WalkSpot("ArcadeMoveTarget", machineObject.transform().position() + Vector3{side, 0.5f, 0}, {});
    spot.transform().SetParent(&machineObject.transform(), true);
    auto& machine = machineObject.AddComponent<ArcadeInteractable>();
    machine.hintIconKeyName = "Look";
    machine.isEnableTargetMove = true;
    machine.interactableMoveTarget = &spot;
    machine.dreamAdam = &adam;
    machine.movementPointsHolder = &points.transform();
    machine.arcadeBodyRenderer = &bodyRenderer;
    machine.arcadeLegsSpine = legs;
    machine.targetLevelStage = stage;
    d.machine = &machine;
    // Only the root is switched off, after everything under it has been placed and linked. The
    // backdrop and the walls hang on their own object and stay on.
    root.SetActive(false);
    return d;
}

void SetUpCollisionLayers() {
    const int player = Layer::LayerId::Player;
    // The last argument says whether to ignore the pair: false lets the two layers touch, true
    // keeps them apart. The dream Adam needs contact with the machine's trigger, so this pair is
    // allowed outright.
    engine::Physics2D::IgnoreLayerCollision(player, Layer::LayerId::Interactables, false);
    for (int other : {Layer::LayerId::Default, Layer::LayerId::Interactables, player})
        engine::Physics2D::IgnoreLayerCollision(kGameLayer, other, true);
    // The pipes, the bird, the bullets and the viruses are all on this one layer, so it has to be
    // able to meet itself; the loop above cuts it off from the dream's layers.
    engine::Physics2D::IgnoreLayerCollision(kGameLayer, kGameLayer, false);
}

L078LevelFlow& BuildFlow() {
    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L078LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 1.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L078LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L078_A0", "L078_A1", "L078_A2"});
    flow.arcadeClipValue = kArcadeClipValue;
    return flow;
}

// The rig is handed back through the parameter and is empty until this has run. BuildDreams and
// BuildArcadeScreen hang things on its camera, so they have to come later.
engine::VirtualCamera& BuildPageRig(L078LevelFlow& flow, Scenes::Templates::LevelCameraRig& rig) {
    // ---- the page (one panel, split while awake and while a minigame plays) and the cameras
    rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.9f, 0.86f, 1));
    rig.frame->maskMeshL = &Scenes::Templates::PanelMask("MaskMeshL", false, rig.frame->transform(), kDreamPanel);
    // The panel number ties this mask to ArcadeContent, which uses the same constant. If the two
    // differed, the minigames would not show in the right half.
    rig.frame->maskMeshR = &Scenes::Templates::PanelMask("MaskMeshR", true, rig.frame->transform(), kArcadePanel);
    auto& bedroomCamera = Scenes::Templates::AddVirtualCamera(rig, "VcamBedroom", {0, 0, -10}, 9.0f);
    // The dreams' follow cameras get the same priority, so the numbers set here do not prefer one
    // of them. The four cameras are all handed to DreamSequenceController.
    bedroomCamera.SetPriority(10);
    return bedroomCamera;
}

void BuildBed(engine::Transform* roomT) {
    const int player = Layer::LayerId::Player;
    // The table, both pictures of Vickey, the head and the eyes are children of this group, so
    // moving it moves the whole scene at the bed. It starts at the same kBedSplitX that the actor
    // receives as its split position.
    auto& bed = Place("BedGroup", roomT, {kBedSplitX, 0, 0});
    auto* bedT = &bed.transform();
    // The sorting orders build the scene from back to front: Vickey's chair -22, the table -21,
    // the frame -20, the pillow -19, the head -18, the hair -17, the blanket -16, the ice bag -15,
    // Vickey asleep -14 and the eyes -12 and -11.
    PlainArea("l078_bed_frame_brown", bedT, {0, -3.0f, 0}, {14.0f, 3.0f}, Color(0.5f, 0.3f, 0.2f, 1), -20);
    PlainArea("l078_bed_pillow_white", bedT, {0.3f, 0.2f, 0}, {6.0f, 2.4f}, Color(0.97f, 0.97f, 0.95f, 1), -19);
    auto& headObject = Place("AdamHead", bedT, {kEyesStart.x, kEyesStart.y - 0.1f, 0});
    auto& head = headObject.AddComponent<engine::SpriteRenderer>();
    head.SetSortingOrder(-18);
    auto asleep = HeadSprite("l078_adam_head_asleep", HeadAsleep);
    auto awake = HeadSprite("l078_adam_head_awake", HeadAwake);
    // He starts awake. The actor gets both pictures and the renderer, so that it can exchange
    // them.
    head.SetSprite(awake);
    PlainArea("l078_adam_hair_brown", bedT, {kEyesStart.x, kEyesStart.y + 1.1f, 0}, {2.5f, 0.6f}, Color(0.35f, 0.22f, 0.12f, 1), -17);
    PlainArea("l078_bed_blanket_blue", bedT, {1.5f, -1.7f, 0}, {13.0f, 3.2f}, Color(0.3f, 0.45f, 0.75f, 1), -16);
    auto& iceBag = AddProp("l078_ice_bag_cyan", bedT, {kEyesStart.x, kEyesStart.y + 1.45f, 0}, {1.8f, 0.7f}, -15);
    auto& mouthWater = AddProp("l078_mouth_trickle", bedT, {kEyesStart.x + 0.5f, kEyesStart.y - 0.9f, 0}, {0.2f, 0.5f}, -15);
    auto& table = Place("BedsideTable", bedT, {-8.5f, -2.0f, 0});
    PlainArea("l078_bedside_table_oak", &table.transform(), {0, 0, 0}, {2.6f, 3.4f}, Color(0.65f, 0.45f, 0.3f, 1), -21);
    // The full box, the empty box, the two Vickeys, the ice bag and the trickle all stand in the
    // room from the start, and nothing here hides them. The actor receives each one's transform,
    // and which of them belong to a stage is left to it.
    auto& medicine = AddProp("l078_medicine_box_full", &table.transform(), {0, 2.2f, 0}, {1.2f, 1.0f}, -20);
    auto& eaten = AddProp("l078_medicine_box_empty", &table.transform(), {0, 2.0f, 0}, {1.2f, 0.6f}, -20);
    auto& vickeySitting = Place("VickeySitting", bedT, {7.5f, -2.0f, 0});
    AddProp("l078_vickey_sitting_on_chair", &vickeySitting.transform(), {0, 1.5f, 0}, {2.2f, 4.0f}, -22);
    auto& vickeyAsleep = Place("VickeyAsleep", bedT, {6.5f, -2.2f, 0});
    AddProp("l078_vickey_asleep_on_bed_edge", &vickeyAsleep.transform(), {0, 1.0f, 0}, {3.0f, 2.4f}, -14);

    // Adam's gaze: the level's main actor, his eyes moving in his face.
    auto& eyesObject = Place("AdamEyes", bedT, kEyesStart);
    eyesObject.SetLayer(player);
    // The gaze is driven like a player's hand, with the same input, mover and interactor parts, so
    // looking at a thing works as pointing at it does elsewhere.
    auto hand = Scenes::Templates::PlayerHand(eyesObject, {.tipRadius = 0.1f, .moveSpeed = 40.0f});
    auto& eyeGroup = Place("EyeGroup", &eyesObject.transform(), {0, 0, 0});
    AddProp("l078_adam_eye_left_white", &eyeGroup.transform(), {-0.35f, 0, 0}, {0.5f, 0.35f}, -12);
    AddProp("l078_adam_eye_right_white", &eyeGroup.transform(), {0.35f, 0, 0}, {0.5f, 0.35f}, -12);
    AddProp("l078_adam_pupil_left_dark", &eyeGroup.transform(), {-0.35f, 0, 0}, {0.2f, 0.2f}, -11);
    AddProp("l078_adam_pupil_right_dark", &eyeGroup.transform(), {0.35f, 0, 0}, {0.2f, 0.2f}, -11);
    auto& actor = eyesObject.AddComponent<WaitFeverMainActorController>();
    actor.inputController = &hand.input;
    actor.moverController = &hand.mover;
    actor.interactableActor = &hand.interactor;
    // The limits are built from kEyesStart, which is a place inside the bed group, so the group's
    // own x is not part of them. They let the eyes stray by kEyesHalfX and kEyesHalfY each way,
    // which keeps them within the face.
    actor.screenXRange = {kEyesStart.x - kEyesHalfX, kEyesStart.x + kEyesHalfX};
    actor.screenYRange = {kEyesStart.y - kEyesHalfY, kEyesStart.y + kEyesHalfY};
    actor.headSpriteRenderer = &head;
    actor.headAsleepSprite = asleep;
    actor.headAwakeSprite = awake;
    actor.bedGroup = bedT;
    actor.medicineGroup = &medicine.transform();
    actor.medicineGroupEaten = &eaten.transform();
    actor.vickeySitting = &vickeySitting.transform();
    actor.vickeyAsleep = &vickeyAsleep.transform();
    actor.iceBag = &iceBag.transform();
    actor.eyeGroup = &eyeGroup.transform();
    actor.mouthWater = &mouthWater.transform();
    actor.bedGroupSplitX = kBedSplitX;
    actor.bedGroupEndX = kBedEndX;
}

void BuildThermometer(engine::Transform* roomT) {
    // The thermometer, in the right panel while awake.
    auto& thermometer = Place("Thermometer", roomT, {12.2f, 0, 0});
    thermometer.AddComponent<ViewTarget>();  // the fever the ending shows
    // The tube is given by its two ends: the centre is their mean and the height their difference.
    // With a top at 4.6 it would be centred at -0.4 and 10 tall. The bulb reaches up to -4.8 and
    // is drawn in front, so it covers the tube's lower end.
    const float tubeBottom = -5.4f;
    PlainArea("l078_thermometer_tube_glass", &thermometer.transform(), {0, (tubeBottom + kThermometerTopY) / 2, 0},
              {1.4f, kThermometerTopY - tubeBottom}, Color(0.9f, 0.93f, 0.97f, 1), 5);
    PlainArea("l078_thermometer_bulb_red", &thermometer.transform(), {0, -5.6f, 0}, {2.0f, 1.6f}, Color(0.85f, 0.15f, 0.15f, 1), 7);
    // Five marks 1.76 apart, at y -4, -2.24, -0.48, 1.28 and 3.04. They are spaced evenly and are
    // not derived from the bar's heights, so changing those heights does not move the marks.
    for (int i = 0; i < 5; ++i)
        PlainArea("l078_thermometer_mark", &thermometer.transform(), {0.9f, -4.0f + 1.76f * static_cast<float>(i), 0}, {0.5f, 0.12f},
                  Color(0.2f, 0.2f, 0.25f, 1), 6);
    // The bar's pivot is its middle, so its centre has to lie half its height above the bottom. A
    // bar 2 tall sits 1 above kBarBottomY and one 4 tall sits 2 above it. Whatever changes the
    // height has to move the centre as well, or the bar would also grow downwards.
    auto& barObject = Place("ThermometerBar", &thermometer.transform(), {0, kBarBottomY + kBarHeightStart * 0.5f, 0});
    auto& bar = barObject.AddComponent<engine::SpriteRenderer>();
    bar.SetSprite(engine::Sprite::Create(Scenes::Templates::PaintedPicture("l078_thermometer_bar", 8, 8, [](int, int, int, int) { return Color::white(); }),
                                         {0, 0, 8, 8}, {0.5f, 0.5f}, 8.0f));
    bar.SetSortingOrder(6);
    // The size set on the next step counts only in a sliced or tiled mode; in the simple mode the
    // sprite would keep its own size of one unit.
    bar.SetDrawMode(engine::SpriteDrawMode::Sliced);
    bar.SetSize({0.7f, kBarHeightStart});
    bar.SetColor(Color(0.85f, 0.15f, 0.15f, 1));
    auto& fever = thermometer.AddComponent<ThermometerController>();
    fever.thermometerBar = &bar;
    fever.thermometerHeightAwake2 = kBarHeightAwake2;
    fever.thermometerHeightAwake3 = kBarHeightAwake3;
    fever.thermometerHeightAwake4 = kBarHeightAwake4;
    // The same bottom that placed the bar above. The controller needs it to keep the lower end
    // still while the height changes.
    fever.thermometerBarBottomY = kBarBottomY;
}

void BuildBedroom() {
    // ---- the bedroom
    auto& room = engine::GameObject::Create("Bedroom");
    auto* roomT = &room.transform();
    // The wall ends at -6 and the floor begins at -5, so they overlap by 1 with the floor in
    // front. Both are one spacing wide and end where the first dream's backdrop begins.
    PlainArea("l078_bedroom_wall_peach", roomT, {0, 2.0f, 0}, {kDreamSpacing, 16.0f}, Color(0.92f, 0.78f, 0.66f, 1), -50);
    PlainArea("l078_bedroom_floor_wood", roomT, {0, -7.5f, 0}, {kDreamSpacing, 5.0f}, Color(0.8f, 0.66f, 0.5f, 1), -49);
    PlainArea("l078_bedroom_window_night", roomT, {-9.0f, 4.5f, 0}, {4.0f, 3.5f}, Color(0.2f, 0.25f, 0.45f, 1), -48);
    PlainArea("l078_bedroom_moon", roomT, {-8.0f, 5.3f, 0}, {0.8f, 0.8f}, Color(0.98f, 0.95f, 0.75f, 1), -47);
    BuildBed(roomT);
    BuildThermometer(roomT);
}

void BuildDreams(Scenes::Templates::LevelCameraRig& rig, engine::VirtualCamera& bedroomCamera) {
    // ---- the dreams, each with its own follow camera
    const Dream d1 = BuildDream(0, {"dream_violet", Color(0.74f, 0.62f, 0.86f, 1), Color(0.86f, 0.76f, 0.95f, 1)}, ELevelStage::Dream1,
                                ELevelStage::Awake2, false);
    const Dream d2 = BuildDream(1, {"dream_green", Color(0.62f, 0.82f, 0.6f, 1), Color(0.82f, 0.94f, 0.8f, 1)}, ELevelStage::Dream2,
                                ELevelStage::Awake3, true);
    const Dream d3 = BuildDream(2, {"dream_blue", Color(0.66f, 0.74f, 0.92f, 1), Color(0.8f, 0.86f, 0.98f, 1)}, ELevelStage::Dream3,
                                ELevelStage::Awake4, false);
    // The same offset is used for the starting position and for the follow, so a camera already
    // stands where it would settle and has no way to catch up at first. Change both together.
    auto followCamera = [&](const Dream& d, const char* name) -> engine::VirtualCamera& {
        auto& cam = Scenes::Templates::AddVirtualCamera(rig, name, d.adam->transform().position() + Vector3{4.0f, 3.0f, -10}, 9.0f,
                                                        &d.adam->transform(), {4.0f, 3.0f, -10});
        cam.SetPriority(10);
        return cam;
    };

    auto& sequenceObject = Place("DreamSequence", nullptr, {0, 0, 0});
    auto& sequence = sequenceObject.AddComponent<DreamSequenceController>();
    // Hung on the camera, so it covers the view wherever the camera goes; z 10 puts it in front of
    // the lens, and 40 x 24 leaves a margin around a view 18 high. It keeps the ordinary material
    // and not the panel's, so it is not confined to the right half.
    auto& black = PlainArea("l078_black_screen", &rig.camera->transform(), {0, 0, 10}, {40.0f, 24.0f}, Color(0, 0, 0, 1), 900, kGameSorting);
    sequence.blackScreen = &black;
    // These are the dreams' roots, with Adam and the machine. The backdrops are not passed on and
    // so are not switched with them.
    sequence.dream1 = &d1.root->transform();
    sequence.dream2 = &d2.root->transform();
    sequence.dream3 = &d3.root->transform();
    sequence.defaultCamera = &bedroomCamera;
    sequence.dream1FollowCamera = &followCamera(d1, "VcamDream1");
    sequence.dream2FollowCamera = &followCamera(d2, "VcamDream2");
    sequence.dream3FollowCamera = &followCamera(d3, "VcamDream3");
}

void BuildArcadeScreen(Scenes::Templates::LevelCameraRig& rig, const SpaceGrid& spaceGrid) {
    // ---- the arcade screen: the right half of the page while a minigame plays
    auto& screen = Place("DreamArcadeGames", &rig.camera->transform(), {kArcadeScreenX, 0, 10});
    auto& games = screen.AddComponent<DreamArcadeGamesController>();
    // An empty parent kept apart from the black backdrop, so the games' copies can be handled as a
    // group without touching the picture behind them.
    auto& cached = Place("CachedGames", &screen.transform(), {0, 0, 0});
    auto& backdrop = GamePicture("l078_arcade_black_background", &screen.transform(), {0, 0, 0}, {16.5f, 18.0f}, Color(0.02f, 0.02f, 0.04f, 1), 600);
    // These are prefabs: no game stands in the scene yet. The first build of the level registers
    // them and later builds find them again by name.
    games.dream1ArcadeGame = FlappyGame();
    games.dream2ArcadeGame = MazeGame();
    games.dream3ArcadeGame = SpaceGame(spaceGrid);
    games.cachedGamesHolder = &cached.transform();
    games.blackBackground = &backdrop.transform();
}

// The order matters: the page needs the flow, and the dreams and the arcade screen need the camera
// that the page puts into the rig. Without an argument the default grid gives the story's game.
void BuildLevel(const SpaceGrid& spaceGrid = {}) {
    SetUpCollisionLayers();
    auto& flow = BuildFlow();
    Scenes::Templates::LevelCameraRig rig;
    auto& bedroomCamera = BuildPageRig(flow, rig);
    BuildBedroom();
    BuildDreams(rig, bedroomCamera);
    BuildArcadeScreen(rig, spaceGrid);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L078") { BuildLevel(); }

// The story's level with the third dream's grid cut to two viruses in one row that hold their
// fire (the first volley would come after 100 s): the space shooter's win without a dodge.
MOMENTS_LEVEL_VARIANT("L078TwoAliens", "L078") {
    // The prefab has its own name because SpaceGame returns whatever is registered under a name.
    // With the story's name, a run that had already built the story's level would bring back its
    // full grid. Equal ends make the wait between volleys exactly 100 s instead of a random one.
    BuildLevel({.prefabName = "L078/SpaceInvaderGameTwoAliens", .columns = 2.0f, .rows = 1.0f, .volleys = {100.0f, 100.0f}});
}
