// "L050": the sofa and the roommate's TV. Adam and his roommate Johnny sit on the sofa, seen
// from behind, in front of a big TV; the player moves Adam's hand over the remote on the table
// at the right. The remote's arrows change channel (0 the anime, 1 news, 2 hypnosis, 3 drama,
// 4 shopping) and volume, its Game button turns the TV into a block-stacking game (the arrows
// then turn, drop and move the shape) and its power button only pops out under Adam's finger.
// Moving the hand off the remote to the right gives Johnny an order: he shakes his head, leans in
// on the drama once hypnotised (Adam pushes him away), or fetches the ring of the shopping
// channel. Once Adam's score reaches 70 Johnny's hand pranks the remote.
//
// The flow: the anime page moves "Introduction" to "Interaction" when the episode's first part
// ends (3 s), and the TV ends the level once the episode has ended (about 206 s) while the anime
// channel is current in TV-show mode; the graph moves "End" to "Exit" after 3 s.
//
// Everything is drawn large (the camera's half height is 18 units) so that the TV holds the
// board of the block game, whose cells are one world unit each. No art exists: every picture is
// a stand-in named after what it shows.
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/L050/Container/TetrisGame/TetrisGame.h"
#include "Codes/Levels/L050/Container/TvApp/RoommateTvApp.h"
#include "Codes/Levels/L050/Container/ViewController/SofaControllers.h"
#include "Codes/Levels/L050/L050LevelFlow.h"
#include "Codes/Levels/L050/RoommateTVMainActorController.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Prefab.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L050;
using namespace Codes::Levels::L050::Container;
using Codes::Levels::Common::AppModule::TvApp::TvControllerButtonType;
using Codes::Levels::Common::AppModule::TvApp::TvVolumeController;
using engine::Color;
using engine::Vector2;
using engine::Vector3;
using Scenes::Templates::Label;
using Scenes::Templates::Place;
using Scenes::Templates::PlainArea;
using Spine = Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController;

constexpr float kCameraSize = 18.0f;
const Vector3 kTvAt{-10.0f, 1.25f, 0};
const Vector2 kScreenSize{31.0f, 21.5f};
const Vector3 kRemoteAt{20.0f, -6.0f, 0};
constexpr float kButtonStep = 1.8f;
const Vector2 kButtonSize{1.4f, 1.4f};
// The board's cell (0, 0), in the TV game's space: the board stands at the screen's left.
const Vector3 kBoardAt{-14.0f, -10.25f, 0};
const Color kInk(0.1f, 0.1f, 0.12f, 1);

engine::SpriteRenderer& L050Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                                 int order) {
    return PlainArea(name, parent, at, size, color, order);
}

// The block-game shape "O": four blocks tagged as the board's and the pivot in their middle.
std::shared_ptr<engine::Prefab> ShapeO() {
    static const char* kName = "L050/TetrisShapeO";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        root.AddComponent<TetrisGame::TetrisShape>();
        for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
            auto& block = L050Flat("l050_tetris_block_white", &root.transform(), {static_cast<float>(x), static_cast<float>(y), 0}, {0.92f, 0.92f},
                                   {1, 1, 1, 1}, 24);
            block.gameObject().SetTag(TetrisGame::kBlockTag);
        }
        Place("Pivot", &root.transform(), {0.5f, 0.5f, 0});
    });
}

std::shared_ptr<engine::AnimatorController> PowerButtonController() {
    auto c = std::make_shared<engine::AnimatorController>("L050PowerButton");
    c->AddParameter("PopOut", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base Layer");
    auto in = Scenes::Templates::Clip("L050PowerIn", 1.0f, true);
    in->SetCurve("", engine::AnimatedProperty::LocalScaleX, {{0, 1}, {1, 1}});
    auto out = Scenes::Templates::Clip("L050PowerOut", 1.0f, true);
    out->SetCurve("", engine::AnimatedProperty::LocalScaleX, {{0, 1.3f}, {1, 1.3f}});
    auto& pressed = layer.AddState("In", in);
    layer.AddState("PoppedOut", out);
    pressed.AddTransition("PoppedOut").If("PopOut");
    return c;
}

TvApp::RoommateTvAppPage& AddChannel(engine::Transform* tv, const std::string& name, TvApp::EAppPageType type, const Color& color,
                                     const std::string& caption, bool shown) {
    auto& go = Place(name, tv, {0, 0, 0});
    auto& page = type == TvApp::EAppPageType::Anim ? go.AddComponent<TvApp::RoommateAnimTvPage>() : go.AddComponent<TvApp::RoommateTvAppPage>();
    page.pageType = type;
    L050Flat("l050_channel_" + caption + "_picture", &go.transform(), {0, 0, 0}, kScreenSize, color, 10);
    // The channel's name in white on the set's dark banner, readable on any channel's picture.
    L050Flat("l050_channel_caption_banner_dark", &go.transform(), {-11.0f, 9.3f, 0}, {8.0f, 2.0f}, Color(0.1f, 0.1f, 0.14f, 1), 12);
    Label(name + "Caption", &go.transform(), {-11.0f, 9.3f, 0}, caption, 14.0f, {8.0f, 2.0f}, 13, {1, 1, 1, 1});
    if (!shown) {
        go.transform().SetLocalScale({0, 0, 0});
        go.transform().SetLocalPosition({0, -4.5f, 0});
    }
    return page;
}

struct Tv {
    TvApp::RoommateTvAppManager* manager;
    TvApp::RoommateAnimTvPage* anim;
    engine::Transform* shopping;
};

Tv BuildTv() {
    auto& body = Place("TV", nullptr, kTvAt);
    L050Flat("l050_tv_body_silver", &body.transform(), {0, -0.25f, 0.5f}, {kScreenSize.x + 2.5f, kScreenSize.y + 2.0f}, {0.66f, 0.67f, 0.7f, 1}, 5);
    L050Flat("l050_tv_stand_grey", &body.transform(), {0, -13.0f, 0.5f}, {8.0f, 2.0f}, {0.3f, 0.3f, 0.32f, 1}, 4);
    auto& managerObject = Place("RoommateTvAppManager", &body.transform(), {0, 0, 0});
    auto& manager = managerObject.AddComponent<TvApp::RoommateTvAppManager>();
    auto* tv = &managerObject.transform();

    // Channel 0: the anime, in three parts, then its second half or its credits.
    auto& anim = static_cast<TvApp::RoommateAnimTvPage&>(AddChannel(tv, "AnimePage", TvApp::EAppPageType::Anim, {0.95f, 0.75f, 0.8f, 1}, "Anime", true));
    anim.tvAppManager = &manager;
    anim.durations = {3.0f, 200.0f, 3.0f};
    const Color parts[] = {{0.98f, 0.85f, 0.4f, 1}, {0.55f, 0.8f, 0.95f, 1}, {0.95f, 0.55f, 0.35f, 1}};
    const char* partNames[] = {"opening", "episode", "finale"};
    for (int i = 0; i < 3; ++i) {
        auto& root = Place("AnimeRoot" + std::to_string(i), &anim.transform(), {0, 0, 0});
        L050Flat(std::string("l050_anime_") + partNames[i] + "_scene", &root.transform(), {2.0f, -1.0f, 0}, {14.0f, 10.0f}, parts[i], 11);
        L050Flat(std::string("l050_anime_") + partNames[i] + "_hero_face", &root.transform(), {2.0f, -0.5f, 0}, {4.0f, 5.0f}, {0.98f, 0.88f, 0.75f, 1}, 12);
        Label("AnimeRootCaption" + std::to_string(i), &root.transform(), {2.0f, -7.5f, 0}, partNames[i], 10.0f, {12.0f, 2.0f}, 13, kInk);
        root.SetActive(i == 0);
        anim.roots.push_back(&root);
    }
    auto& part2 = Place("AnimePart2", &anim.transform(), {0, 0, 0});
    L050Flat("l050_anime_part_two_scene", &part2.transform(), {2.0f, -1.0f, 0}, {14.0f, 10.0f}, {0.6f, 0.9f, 0.55f, 1}, 11);
    Label("AnimePart2Caption", &part2.transform(), {2.0f, -7.5f, 0}, "Part 2", 10.0f, {12.0f, 2.0f}, 13, kInk);
    part2.SetActive(false);
    anim.animePart2 = &part2;
    auto& credits = Place("AnimeCredits", &anim.transform(), {0, 0, 0});
    L050Flat("l050_anime_credits_black", &credits.transform(), {0, 0, 0}, {kScreenSize.x - 0.5f, kScreenSize.y - 0.5f}, {0.12f, 0.12f, 0.16f, 1}, 14);
    Label("AnimeCreditsCaption", &credits.transform(), {0, 0, 0}, "THE END - Credits", 16.0f, {20.0f, 3.0f}, 15, {1, 1, 1, 1});
    credits.SetActive(false);
    anim.animeCredits = &credits;

    auto& news = AddChannel(tv, "NewsPage", TvApp::EAppPageType::News, {0.55f, 0.65f, 0.85f, 1}, "News", false);
    L050Flat("l050_news_anchor_desk_blue", &news.transform(), {0, -5.0f, 0}, {12.0f, 4.0f}, {0.2f, 0.3f, 0.6f, 1}, 11);
    auto& hypnosis = AddChannel(tv, "HypnosisPage", TvApp::EAppPageType::Hypnotize, {0.5f, 0.3f, 0.65f, 1}, "Hypnosis", false);
    for (int i = 0; i < 4; ++i)
        L050Flat("l050_hypnosis_spiral_ring", &hypnosis.transform(), {0, 0, 0}, {12.0f - 2.8f * i, 12.0f - 2.8f * i},
                 i % 2 ? Color(0.5f, 0.3f, 0.65f, 1) : Color(0.95f, 0.95f, 0.95f, 1), 11 + i);
    auto& drama = AddChannel(tv, "DramaPage", TvApp::EAppPageType::Drama, {0.85f, 0.5f, 0.55f, 1}, "Drama", false);
    L050Flat("l050_drama_couple_hearts_red", &drama.transform(), {0, -1.0f, 0}, {8.0f, 6.0f}, {0.85f, 0.2f, 0.3f, 1}, 11);
    auto& shopping = AddChannel(tv, "ShoppingPage", TvApp::EAppPageType::Shopping, {0.95f, 0.9f, 0.6f, 1}, "Shopping", false);
    L050Flat("l050_shop_table_brown", &shopping.transform(), {-4.0f, -7.0f, 0}, {8.0f, 1.5f}, {0.55f, 0.38f, 0.22f, 1}, 11);
    auto& ringOnTable = L050Flat("l050_shop_ring_gold", &shopping.transform(), {-4.0f, -5.8f, 0}, {1.2f, 1.0f}, {0.95f, 0.8f, 0.2f, 1}, 12);
    auto& noSignal = L050Flat("l050_shop_no_signal_grey", &shopping.transform(), {0, 0, 0}, {kScreenSize.x - 0.5f, kScreenSize.y - 0.5f},
                              {0.5f, 0.5f, 0.5f, 1}, 16);
    Label("NoSignalCaption", &noSignal.transform(), {0, 0, 0}, "NO SIGNAL", 1.2f, {0.7f, 0.2f}, 17, {1, 1, 1, 1});
    noSignal.gameObject().SetActive(false);
    auto& figureObject = Place("JohnnyInTV", &shopping.transform(), {12.0f, -6.0f, 0});
    auto* figureSpine = Scenes::Templates::SkeletonFigure<Spine>(
        figureObject, {.level = "L050", .skeleton = "Johnny_SkeletonData", .skin = "Johnny_Teen", .sortingOrder = 13, .scale = 3.0f, .clip = "Walk"});
    auto& figure = figureObject.AddComponent<ViewController::JohnnyInTVController>();
    figure.spineController = figureSpine;
    figure.noSignalMask = &noSignal.gameObject();
    figure.ringOnTable = &ringOnTable.gameObject();

    manager.attachedPages = {&anim, &news, &hypnosis, &drama, &shopping};

    // The black screen of the switched-off TV and the volume bar.
    auto& black = L050Flat("l050_tv_black_screen", tv, {0, 0, 0}, kScreenSize, {0.02f, 0.02f, 0.03f, 1}, 40);
    black.gameObject().SetActive(false);
    manager.blackScreen = &black.transform();
    auto& volumeObject = Place("VolumeBar", tv, {8.0f, -8.5f, 0});
    auto& volume = volumeObject.AddComponent<TvVolumeController>();
    volume.filledColor = {0.3f, 0.85f, 0.4f, 1};
    for (int i = 0; i < 7; ++i)
        volume.volCells.push_back(&L050Flat("l050_volume_cell", &volumeObject.transform(), {i * 1.2f - 3.6f, 0, 0}, {1.0f, 1.0f}, {1, 1, 1, 1}, 35));
    volumeObject.SetActive(false);
    manager.volumeControl = &volume;
    return {&manager, &anim, &shopping.transform()};
}

TetrisGame::TetrisGameManager& BuildBlockGame(TvApp::RoommateTvAppManager& manager) {
    auto* tv = &manager.transform();
    // The board and the controller stay active: the game's own object only shows while it is on.
    auto& boardObject = Place("TetrisBoard", tv, {0, 0, 0});
    auto& model = boardObject.AddComponent<TetrisGame::TetrisGameModel>();
    auto& gameObject = Place("TetrisGame", tv, {0, 0, 0});
    auto& game = gameObject.AddComponent<TetrisGame::TetrisGameManager>();
    L050Flat("l050_tetris_screen_navy", &gameObject.transform(), {0, 0, 0}, kScreenSize, {0.1f, 0.12f, 0.25f, 1}, 20);
    auto& mapRoot = Place("TetrisMapRoot", &gameObject.transform(), kBoardAt);
    L050Flat("l050_tetris_board_black", &mapRoot.transform(), {4.5f, 9.5f, 0}, {10.0f, 20.0f}, {0.03f, 0.03f, 0.06f, 1}, 21);
    auto& container = Place("TetrisBlockContainer", &mapRoot.transform(), {4.0f, 20.0f, 0});
    auto& next = Place("TetrisNextShape", &mapRoot.transform(), {19.0f, 15.0f, 0});
    Label("TetrisNextCaption", &mapRoot.transform(), {19.5f, 18.0f, 0}, "Next", 9.0f, {6.0f, 1.5f}, 23, {1, 1, 1, 1});
    Label("TetrisScoreCaption", &mapRoot.transform(), {19.5f, 13.0f, 0}, "Score", 9.0f, {6.0f, 1.5f}, 23, {1, 1, 1, 1});
    auto& score = Label("TetrisScore", &mapRoot.transform(), {19.5f, 11.5f, 0}, "0", 11.0f, {6.0f, 1.5f}, 23, {1, 1, 0.6f, 1});
    Label("TetrisBestCaption", &mapRoot.transform(), {19.5f, 9.5f, 0}, "Best", 9.0f, {6.0f, 1.5f}, 23, {1, 1, 1, 1});
    auto& best = Label("TetrisBest", &mapRoot.transform(), {19.5f, 8.0f, 0}, "70", 11.0f, {6.0f, 1.5f}, 23, {1, 1, 0.6f, 1});
    auto& winner = L050Flat("l050_tetris_record_holder_johnny_icon", &mapRoot.transform(), {23.5f, 8.0f, 0}, {1.5f, 1.5f}, {0.25f, 0.55f, 0.35f, 1}, 23);

    // The ranking board, hidden until a game ends.
    auto& rankingObject = Place("TetrisRanking", &gameObject.transform(), {8.0f, 0, 0});
    L050Flat("l050_tetris_ranking_panel_white", &rankingObject.transform(), {0, 0, 0}, {12.0f, 9.0f}, {0.95f, 0.95f, 0.92f, 1}, 30);
    Label("TetrisRankingCaption", &rankingObject.transform(), {0, 3.2f, 0}, "Ranking", 10.0f, {10.0f, 1.6f}, 31, kInk);
    auto& ranking = rankingObject.AddComponent<TetrisGame::TetrisRanking>();
    ranking.adamIcon = Scenes::Templates::Picture("l050_ranking_adam_icon", {1.6f, 1.6f});
    ranking.johnnyIcon = Scenes::Templates::Picture("l050_ranking_johnny_icon", {1.6f, 1.6f});
    auto& first = L050Flat("l050_ranking_first_icon", &rankingObject.transform(), {-3.0f, 1.0f, 0}, {1.6f, 1.6f}, {1, 1, 1, 1}, 31);
    auto& second = L050Flat("l050_ranking_second_icon", &rankingObject.transform(), {-3.0f, -2.0f, 0}, {1.6f, 1.6f}, {1, 1, 1, 1}, 31);
    ranking.firstSpriteRenderer = &first;
    ranking.secondSpriteRenderer = &second;
    ranking.firstScoreText = &Label("TetrisRankingFirst", &rankingObject.transform(), {1.5f, 1.0f, 0}, "1st", 10.0f, {6.0f, 1.6f}, 31, kInk);
    ranking.secondScoreText = &Label("TetrisRankingSecond", &rankingObject.transform(), {1.5f, -2.0f, 0}, "2nd", 10.0f, {6.0f, 1.6f}, 31, kInk);
    rankingObject.SetActive(false);

    model.mapRoot = &mapRoot.transform();
    model.blockContainer = &container.transform();
    auto& controller = boardObject.AddComponent<TetrisGame::TetrisGameController>();
    controller.tetrisGameModelRoot = &boardObject;
    controller.tetrisRanking = &ranking;
    controller.scoreViewText = &score;
    controller.hightscoreViewText = &best;
    controller.winnerIconRenderer = &winner;
    controller.adamIcon = Scenes::Templates::Picture("l050_tetris_record_holder_adam_icon", {1.5f, 1.5f});

    game.blockContainer = &container.transform();
    game.nextShapeRoot = &next.transform();
    game.shapes = {ShapeO()};
    game.colors = {{0.95f, 0.35f, 0.3f, 1}, {0.3f, 0.75f, 0.95f, 1}, {0.95f, 0.85f, 0.3f, 1}, {0.5f, 0.9f, 0.45f, 1}};
    gameObject.SetActive(false);
    manager.tvGame = &game;
    return game;
}

struct Remote {
    std::vector<TvApp::RoommateTvRemoterClickableItem*> buttons;
    engine::Transform* transform;
};

// The split: the frame's left panel keeps 36 % of its width and shows the picture of the TV's
// camera (the whole TV and the sofa, smaller), which slides in from the left as the frame splits;
// the room's camera slides right so that the right panel holds the coffee table with the remote,
// both hands and the sofa's arm. The frame's inside is 62 x 34 units about the level camera.
constexpr float kFrameHalfWidth = 31.0f;
constexpr float kFrameHalfHeight = 17.0f;
constexpr float kTvPictureWidth = 0.36f * 2 * kFrameHalfWidth;
constexpr float kTvPictureSplitX = -kFrameHalfWidth + kTvPictureWidth / 2;
constexpr float kTvPictureEndX = kTvPictureSplitX - kTvPictureWidth - 1.0f;
// The TV's camera films the TV, the sofa and the two on it: 37 units across.
constexpr float kTvViewHalfWidth = 18.5f;
const Vector3 kTvViewAt{-10.0f, -1.5f, -10.0f};
// The room's camera in the split: the right panel (from 8.2 units left of the level camera) starts
// right of the TV's bezel and holds the table to the sofa's arm.
constexpr float kRoomCameraSplitX = 15.5f;
// What hangs under the level camera (the frame, the page): the TV's camera does not draw it.
const int kCameraRigLayer = Brinvale::Constants::LayerId::SpecialCameraRigLayer;

void BuildTvView(L050LevelFlow& flow, Scenes::Templates::LevelCameraRig& rig, engine::VirtualCamera& roomCam) {
    Scenes::Templates::PutPageOnLayer(*rig.camera, kCameraRigLayer);
    auto picture = std::make_shared<engine::RenderTexture>(static_cast<int>(30.0f * kTvPictureWidth),
                                                           static_cast<int>(30.0f * 2 * kFrameHalfHeight), 16);
    picture->name = "L050Tv";
    auto& camObject = Place("TvCamera", nullptr, kTvViewAt);
    auto& cam = camObject.AddComponent<engine::Camera>();
    cam.SetOrthographicSize(kTvViewHalfWidth * kFrameHalfHeight / (kTvPictureWidth / 2));
    cam.SetBackgroundColor(Color(0.82f, 0.85f, 0.93f, 1));
    cam.SetCullingMask(rig.camera->cullingMask() & ~Brinvale::Constants::LayerMaskOf(kCameraRigLayer));
    cam.SetDepth(-10);
    cam.SetTargetTexture(picture);
    auto& panel = Place("TvPanel", &rig.camera->transform(), {kTvPictureEndX, 0, 10});
    Scenes::Templates::PutOnLayer(panel, kCameraRigLayer);
    auto& pictureObject = Scenes::Templates::CameraPicture("TvPicture", "TvImage", &panel.transform(),
                                                           {kTvPictureWidth, 2 * kFrameHalfHeight}, picture, 500);
    Scenes::Templates::PutOnLayer(pictureObject, kCameraRigLayer);
    auto& viewPanel = panel.AddComponent<ViewPanel>();
    viewPanel.size = {kTvPictureWidth, 2 * kFrameHalfHeight};
    viewPanel.content.push_back(&pictureObject.transform());
    viewPanel.camera = &cam;
    flow.cutsceneControl.cutscene1 = &panel.transform();
    flow.cutsceneControl.cutscene1SplitX = kTvPictureSplitX;
    flow.cutsceneControl.cutscene1EndX = kTvPictureEndX;
    auto& empty = Place("SecondView", &rig.camera->transform(), {0, 0, 10});
    flow.cutsceneControl.cutscene2 = &empty.transform();
    flow.cutsceneControl.cutscene2SplitX = 0.0f;
    flow.cutsceneControl.cutscene2EndX = 0.0f;
    flow.cutsceneControl.activeShootingCamera = &roomCam.transform();
    flow.cutsceneControl.activeCameraSplitX = kRoomCameraSplitX;
    flow.cutsceneControl.activeCameraEndX = 0.0f;
}

Remote BuildRemote(TvApp::RoommateTvAppManager& manager) {
    auto& table = Place("CoffeeTable", nullptr, {17.0f, -9.0f, 0});
    L050Flat("l050_coffee_table_wood", &table.transform(), {0, 0, 0.6f}, {18.0f, 10.0f}, {0.62f, 0.45f, 0.3f, 1}, 2);
    auto& remote = Place("Remote", nullptr, kRemoteAt);
    L050Flat("l050_remote_body_dark_grey", &remote.transform(), {0, -1.4f, 0.4f}, {6.0f, 9.5f}, {0.22f, 0.22f, 0.25f, 1}, 50);
    Remote result{{}, &remote.transform()};
    struct B {
        const char* name;
        const char* caption;
        TvControllerButtonType type;
        float x, y;
    };
    const B buttons[] = {{"UpButton", "Up", TvControllerButtonType::Up, 0, 1},       {"DownButton", "Dn", TvControllerButtonType::Down, 0, -1},
                         {"LeftButton", "L", TvControllerButtonType::Left, -1, 0},   {"RightButton", "R", TvControllerButtonType::Right, 1, 0},
                         {"GameButton", "Game", TvControllerButtonType::Game, -1, -2}, {"PowerButton", "Pwr", TvControllerButtonType::Power, 1, -2}};
    for (const B& b : buttons) {
        auto& go = Place(b.name, &remote.transform(), {b.x * kButtonStep, b.y * kButtonStep, 0});
        go.SetLayer(Brinvale::Constants::LayerId::Interactables);
        go.AddComponent<engine::BoxCollider2D>().SetSize(kButtonSize);
        auto& top = L050Flat(std::string("l050_remote_button_") + b.caption, &go.transform(), {0, 0.1f, 0}, kButtonSize,
                             b.type == TvControllerButtonType::Power ? Color(0.85f, 0.25f, 0.25f, 1) : Color(0.75f, 0.75f, 0.8f, 1), 51);
        Label(std::string(b.name) + "Caption", &top.transform(), {0, 0, 0}, b.caption, 4.0f, {0.9f, 0.6f}, 52, kInk);
        TvApp::RoommateTvRemoterClickableItem* item = nullptr;
        if (b.type == TvControllerButtonType::Power) {
            auto& power = go.AddComponent<TvApp::PowerButtonClickableItem>();
            auto& animator = go.AddComponent<engine::Animator>();
            animator.SetController(PowerButtonController());
            power.animator = &animator;
            item = &power;
        } else {
            item = &go.AddComponent<TvApp::RoommateTvRemoterClickableItem>();
        }
        item->controllerButtonType = b.type;
        item->buttonName = b.name;
        item->buttonTop = &top.transform();
        item->appManager = &manager;
        result.buttons.push_back(item);
    }
    return result;
}

L050LevelFlow& BuildFlow() {
    auto& flowObject = engine::GameObject::Create("L050LevelFlow");
    // No move into "Interaction" in the graph: the anime page makes it when its first part ends.
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L050LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L050_A0", "L050_A1", "L050_A2", "L050_A3"});
    engine::Ref<L050LevelFlow> flowRef = &flow;
    Scenes::Templates::BindStateEvent(flow, "Interaction", [flowRef] {
        if (auto* f = flowRef.get()) f->OnEnterInteractionState();
    });
    Scenes::Templates::BindStateEvent(flow, "End", [flowRef] {
        if (auto* f = flowRef.get()) f->OnEnterEndState();
    });
    return flow;
}

void BuildLivingRoom() {
    auto& room = Place("LivingRoom", nullptr, {0, 0, 0});
    L050Flat("l050_wall_evening_blue", &room.transform(), {0, 6.0f, 2}, {100.0f, 44.0f}, {0.82f, 0.85f, 0.93f, 1}, -50);
    L050Flat("l050_floor_carpet_brown", &room.transform(), {0, -22.0f, 1.9f}, {100.0f, 24.0f}, {0.8f, 0.7f, 0.6f, 1}, -45);
}

// The sofa, Adam and Johnny from behind; gives Johnny's tilt pivot, which his pranking hand leans.
engine::Transform& BuildSofa(const Tv& tv) {
    auto& sofa = Place("Sofa", nullptr, {-8.0f, -12.0f, 0});
    L050Flat("l050_sofa_back_red", &sofa.transform(), {0, 0, 0}, {26.0f, 5.0f}, {0.7f, 0.25f, 0.25f, 1}, 70);
    auto& adamObject = Place("AdamOnSofa", nullptr, {-13.0f, -15.5f, 0});
    auto* adamSpine = Scenes::Templates::SkeletonFigure<Spine>(
        adamObject, {.level = "L050", .skeleton = "AdamSofa_SkeletonData", .skin = "Adam_Teen_Default", .sortingOrder = 65, .scale = 6.0f, .clip = "WatchTV"});
    auto& adam = adamObject.AddComponent<ViewController::AdamInSofaController>();
    adam.spineController = adamSpine;
    auto& johnnyObject = Place("JohnnyOnSofa", nullptr, {-3.0f, -15.5f, 0});
    auto& tilt = Place("JohnnyTiltPivot", &johnnyObject.transform(), {0, 0, 0});
    auto* johnnySpine = Scenes::Templates::SkeletonFigure<Spine>(
        tilt, {.level = "L050", .skeleton = "JohnnySofa_SkeletonData", .skin = "Johnny_Teen_Back", .sortingOrder = 66, .scale = 6.0f, .clip = "WatchTV"});
    auto& johnny = johnnyObject.AddComponent<ViewController::JohnnyInSofaController>();
    johnny.spineController = johnnySpine;
    johnny.tvAppManager = tv.manager;
    johnny.johnnyInTVController = tv.shopping->GetComponentInChildren<ViewController::JohnnyInTVController>();
    auto& ring = L050Flat("l050_bought_ring_gold", &johnnyObject.transform(), {1.5f, 6.0f, 0}, {1.2f, 1.0f}, {0.95f, 0.8f, 0.2f, 1}, 72);
    ring.gameObject().SetActive(false);
    johnny.ring = &ring.gameObject();
    auto& ringFall = Place("RingFallContainer", nullptr, {2.0f, -12.0f, 0});
    johnny.ringFallContainer = &ringFall.transform();
    return tilt.transform();
}

// Johnny's pranking hand, resting left of the remote.
void BuildJohnnyHand(const Remote& remote, engine::Transform& johnnyTilt) {
    auto& hide = Place("JohnnyHandHideMark", nullptr, {12.0f, -12.0f, 0});
    auto& johnnyHandObject = Place("JohnnyHand", nullptr, hide.transform().localPosition());
    // The inner part that shakes when Adam slaps the hand: the skin and the finger.
    auto& johnnyHandInner = Place("JohnnyHandAnimation", &johnnyHandObject.transform(), {0, 0, 0});
    L050Flat("l050_johnny_hand_skin", &johnnyHandInner.transform(), {0, 0, 0}, {1.6f, 1.4f}, {0.9f, 0.72f, 0.58f, 1}, 80);
    auto& johnnyFinger = Place("JohnnyFinger", &johnnyHandInner.transform(), {0.2f, 0.9f, 0});
    L050Flat("l050_johnny_finger_skin", &johnnyFinger.transform(), {0, 0.3f, 0}, {0.4f, 0.9f}, {0.9f, 0.72f, 0.58f, 1}, 81);
    auto& johnnyHandCollider = Scenes::Templates::Trigger(johnnyHandObject, {1.6f, 1.6f});
    Scenes::Templates::FloatingBody(johnnyHandObject).SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& johnnyHand = johnnyHandObject.AddComponent<ViewController::JohnnyHandController>();
    johnnyHand.buttonList = {remote.buttons[2], remote.buttons[3]};  // Left and Right: the volume in TV mode
    johnnyHand.finger = &johnnyFinger.transform();
    johnnyHand.hidePosMark = &hide.transform();
    johnnyHand.collider = &johnnyHandCollider;
    johnnyHand.handAnimationContainer = &johnnyHandInner.transform();
    johnnyHand.johnnySpineTiltPivot = &johnnyTilt;
}

// Adam's hand over the remote, with the order zone at its right and the blocker beside the remote.
struct AdamHand {
    engine::GameObject& object;
    Scenes::Templates::PlayerHandParts parts;
    engine::Transform& finger;
    engine::BoxCollider2D& rightTrigger;
};

AdamHand BuildAdamHand(const Remote& remote, TvApp::RoommateTvAppManager& manager) {
    auto& handObject = Place("AdamHand", remote.transform, {0, 0.9f, 0});
    auto hand = Scenes::Templates::PlayerHand(
        handObject, {.tipRadius = 0.3f, .moveSpeed = 300.0f, .filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedXY});
    L050Flat("l050_adam_hand_skin", &handObject.transform(), {0.3f, -1.4f, 0}, {1.8f, 2.2f}, {0.98f, 0.8f, 0.65f, 1}, 90);
    auto& finger = Place("AdamFinger", &handObject.transform(), {0, 0, 0});
    L050Flat("l050_adam_index_finger_skin", &finger.transform(), {0, -0.3f, 0}, {0.45f, 0.9f}, {0.98f, 0.8f, 0.65f, 1}, 91);
    // A solid probe below the finger: the blocker beside the remote stops it while the game runs.
    auto& probe = Place("AdamHandProbe", &handObject.transform(), {0, 0, 0});
    probe.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
    auto& rightTriggerObject = Place("OrderZone", remote.transform, {8.0f, -1.4f, 0});
    auto& rightTrigger = Scenes::Templates::Trigger(rightTriggerObject, {2.0f, 12.0f});
    L050Flat("l050_order_zone_sofa_arm_hint", &rightTriggerObject.transform(), {0, 0, 0.3f}, {2.0f, 12.0f}, {0.85f, 0.8f, 0.7f, 0.35f}, 49);
    auto& blockerObject = Place("RightBlocker", remote.transform, {6.6f, -1.4f, 0});
    auto& blocker = blockerObject.AddComponent<engine::BoxCollider2D>();
    blocker.SetSize({0.5f, 12.0f});
    blocker.SetEnabled(false);
    auto& block = blockerObject.AddComponent<TvApp::RightBlockController>();
    block.tvAppManager = &manager;
    block.collider2D = &blocker;
    return {handObject, hand, finger.transform(), rightTrigger};
}

// The main actor on Adam's hand: added once the TV view is built.
void AddMainActor(const AdamHand& hand) {
    auto& actor = hand.object.AddComponent<RoommateTVMainActorController>();
    actor.inputController = &hand.parts.input;
    actor.moverController = &hand.parts.mover;
    actor.interactableActor = &hand.parts.interactor;
    actor.screenXRange = {-5.4f, 8.0f};
    actor.screenYRange = {-5.4f, 3.6f};
    actor.selfCollider = &hand.parts.tip;
    actor.finger = &hand.finger;
    actor.rightTrigger = &hand.rightTrigger;
}

void BuildL050() {
    auto& flow = BuildFlow();
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));
    auto& roomCam = Scenes::Templates::AddVirtualCamera(rig, "VcamLivingRoom", {0, 0, -10}, kCameraSize);
    BuildLivingRoom();
    Tv tv = BuildTv();
    BuildBlockGame(*tv.manager);
    Remote remote = BuildRemote(*tv.manager);
    engine::Transform& johnnyTilt = BuildSofa(tv);
    BuildJohnnyHand(remote, johnnyTilt);
    AdamHand hand = BuildAdamHand(remote, *tv.manager);
    BuildTvView(flow, rig, roomCam);
    AddMainActor(hand);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L050") { BuildL050(); }
