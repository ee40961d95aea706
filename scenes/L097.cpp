// "L097": the wait for Julia. Adam's living room seen past his hand: on the left the window, where
// the seasons pass three times through the year, an ambulance drives by once and, in the third
// winter, Julia's car drives up; on the right Adam's table, where the deliveries' photos and
// souvenirs and the newspaper come to stand. The frame splits for a close-up in its right panel:
// the delivery being handed over, or the newspaper's sudoku while Adam reads.
//
// The graph moves "Introduction" to "Interaction" after 2 s and "End" to "Exit" after 3 s; "End"
// comes from Julia's car once its wheels have stopped.
//
// Layout: see scenes/L097/L097Scene.h. No art exists: every picture is a stand-in named after what
// it shows.
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L097/ChooseNumberThinkingBubbleController.h"
#include "Codes/Levels/L097/Container/ViewController/DeliveryController.h"
#include "Codes/Levels/L097/Container/ViewController/SudokuControllers.h"
#include "Codes/Levels/L097/Container/ViewController/TableGroupController.h"
#include "Codes/Levels/L097/Container/ViewController/WindowOutsideController.h"
#include "Codes/Levels/L097/Gameplay/Duster.h"
#include "Codes/Levels/L097/Gameplay/PhotoBoard.h"
#include "Codes/Levels/L097/Interaction/NewspaperInteractable.h"
#include "Codes/Levels/L097/L097LevelFlow.h"
#include "Codes/Levels/L097/SudokuPenController.h"
#include "Codes/Levels/L097/WaitJuliaVisitMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/text/WorldText.h"
#include "scenes/L097/L097Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PanelMask.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/ScratchSurface.h"

namespace {

using namespace Codes::Levels::L097;
using namespace Codes::Levels::L097::Container::ViewController;
using namespace Codes::Levels::L097::Gameplay;
using namespace Scenes::L097;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using Codes::Levels::Common::TweenAnim::IdleRotateControl;
using Codes::Levels::Common::TweenAnim::IdleSwingControl;

// The number ties a panel's mask to the pictures cut by it: BuildLevel gives 1 to the left mask
// and 2 to the right one, and the close-up materials are made for 2. A picture made for another
// number would not belong to the right panel.
constexpr int kMainPanel = 1, kCloseUpPanel = 2;
const Color kSkin(0.93f, 0.76f, 0.62f, 1);

// The material is made on the first call and kept for the life of the program, and the props and
// texts of the close-ups share this one object. A change to it therefore shows in all of them; a
// picture that needs its own colouring must get its own material, as the tool rings of the number
// bubble do.
const std::shared_ptr<engine::Material>& CloseUpContent() {
    static auto m = Scenes::Templates::PanelContent(kCloseUpPanel, "L097CloseUpContent");
    return m;
}

// A flat picture of the close-up, drawn only inside its panel.
engine::SpriteRenderer& CloseUpProp(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                                    const Color& color) {
    return Scenes::Templates::PanelProp(CloseUpContent(), name, parent, at, size, order, color);
}

// Snow, blossom or leaves falling in one season's picture.
engine::ParticleSystem& SeasonParticles(const std::string& name, engine::Transform* parent, const Color& color) {
    // The emitter is a flat strip near the top of the picture, 11 wide and 0.2 high (the box shape
    // below); the pieces start slowly there and a weak gravity draws them down.
    auto& go = Place(name, parent, {0, 3.6f, 0});
    auto& p = go.AddComponent<engine::ParticleSystem>();
    p.main.playOnAwake = true;
    p.main.loop = true;
    p.main.duration = 1.0f;
    p.main.startLifetime = engine::MinMaxCurve(2.5f, 3.5f);
    p.main.startSpeed = engine::MinMaxCurve(0.1f, 0.3f);
    p.main.startSize = engine::MinMaxCurve(0.12f, 0.22f);
    p.main.startColor = color;
    p.main.gravityModifier = 0.08f;
    // The cap leaves a little room: 10 pieces a second that live at most 3.5 seconds make about 35
    // alive at once. Raise the rate or the lifetime and the cap of 40 must rise too, or the fall
    // will come in bursts.
    p.main.maxParticles = 40;
    p.emission.rateOverTime = 10.0f;
    p.shape.shapeType = engine::ParticleSystemShapeType::Box;
    p.shape.scale = {11.0f, 0.2f, 0.0f};
    // In front of the season's sky, ground and tree (-50 to -48), but behind the vehicles (-42 to
    // -39) and the room's wall (-30), so nothing falls across the room.
    go.AddComponent<engine::ParticleSystemRenderer>().SetSortingOrder(-44);
    return p;
}

// One season's picture outside the window: the sky and the ground in its colours, a tree, and
// what falls in it.
SeasonalSpritesFade& SeasonPicture(const std::string& season, engine::Transform* parent, const Color& sky, const Color& ground,
                                   const Color& tree, const Color& falling) {
    // The four seasons are built at the same place with the same sorting orders, so nothing here
    // puts one before another; what tells them apart on screen is the fade component returned for
    // each root.
    auto& go = Place("Season" + season, parent, {0, 0, 0});
    auto* t = &go.transform();
    const float cx = (kWindowLeft + kWindowRight) * 0.5f, cy = (kWindowBottom + kWindowTop) * 0.5f;
    PlainArea("l097_" + season + "_sky", t, {cx, cy + 1.0f, 0}, {kWindowRight - kWindowLeft, kWindowTop - kWindowBottom - 2.0f}, sky, -50);
    PlainArea("l097_" + season + "_ground", t, {cx, kWindowBottom + 0.6f, 0}, {kWindowRight - kWindowLeft, 1.4f}, ground, -49);
    // Crown and trunk meet without a gap: the crown reaches from cy + 0.1 to cy + 2.7 and the
    // trunk, one line below, from cy - 2.5 to cy + 0.1. Move or resize one and the other must
    // follow.
    PlainArea("l097_" + season + "_tree_crown", t, {cx + 2.5f, cy + 1.4f, 0}, {3.0f, 2.6f}, tree, -48);
    PlainArea("l097_" + season + "_tree_trunk", t, {cx + 2.5f, cy - 1.2f, 0}, {0.5f, 2.6f}, Color(0.4f, 0.28f, 0.18f, 1), -48);
    SeasonParticles("l097_" + season + "_falling", t, falling);
    return go.AddComponent<SeasonalSpritesFade>();
}

// A vehicle on the road outside: its body and two wheels that turn while it drives.
engine::Transform& Vehicle(const std::string& name, engine::Transform* parent, float x, const Color& body, const Color& mark,
                           std::vector<engine::Ref<IdleRotateControl>>* wheels) {
    // The root stands at the height of the wheels' axles, since the wheels lie at local y 0, and x
    // is where the drive begins. Body, mark and wheels are its children, so moving the returned
    // transform alone carries the whole vehicle.
    auto& go = Place(name, parent, {x, kRoadY, 0});
    auto* t = &go.transform();
    PlainArea(name + "_body", t, {0, 0.7f, 0}, {3.6f, 1.3f}, body, -42);
    PlainArea(name + "_mark", t, {0, 1.0f, 0}, {0.9f, 0.5f}, mark, -41);
    for (float wx : {-1.1f, 1.1f}) {
        auto& wheel = Place(name + "_wheel", t, {wx, 0.0f, 0});
        PlainArea(name + "_wheel_black", &wheel.transform(), {0, 0, 0}, {0.7f, 0.7f}, Color(0.1f, 0.1f, 0.1f, 1), -40);
        // The hub sits off the axle, from 0.05 to 0.35 above it, so that it circles as the wheel
        // turns. Centred on a plain black wheel it would hardly show the turning.
        PlainArea(name + "_wheel_hub", &wheel.transform(), {0, 0.2f, 0}, {0.2f, 0.3f}, Color(0.7f, 0.7f, 0.7f, 1), -39);
        auto& spin = wheel.AddComponent<IdleRotateControl>();
        spin.rotationSpeed = {0, 0, -360.0f};
        // The wheels turn with or without a list; the list only hands their spin components to
        // whoever must reach them later. Pass null when nobody does, as for the ambulance.
        if (wheels) wheels->emplace_back(&spin);
    }
    return *t;
}

void BuildWindow(engine::Transform* room) {
    auto& windowObject = Place("WindowOutside", room, {0, 0, 0});
    windowObject.AddComponent<ViewTarget>();  // the picture outside, where Julia comes
    auto* w = &windowObject.transform();
    // The controller is added before the pictures because the calls below write straight into its
    // fields, and Vehicle fills its list of wheels while it builds the car.
    auto& window = windowObject.AddComponent<WindowOutsideController>();
    window.springSprites = &SeasonPicture("Spring", w, Color(0.72f, 0.86f, 0.98f, 1), Color(0.55f, 0.8f, 0.45f, 1), Color(0.98f, 0.75f, 0.85f, 1),
                                          Color(1.0f, 0.8f, 0.9f, 1));
    window.summerSprites = &SeasonPicture("Summer", w, Color(0.5f, 0.78f, 1.0f, 1), Color(0.35f, 0.7f, 0.3f, 1), Color(0.2f, 0.6f, 0.25f, 1),
                                          Color(1.0f, 1.0f, 0.7f, 1));
    window.fallSprites = &SeasonPicture("Fall", w, Color(0.85f, 0.8f, 0.7f, 1), Color(0.7f, 0.55f, 0.3f, 1), Color(0.9f, 0.5f, 0.15f, 1),
                                        Color(0.85f, 0.4f, 0.1f, 1));
    window.winterSprites = &SeasonPicture("Winter", w, Color(0.78f, 0.82f, 0.88f, 1), Color(0.97f, 0.97f, 1.0f, 1), Color(0.9f, 0.92f, 0.95f, 1),
                                          Color(1.0f, 1.0f, 1.0f, 1));
    window.ambulance = &Vehicle("l097_ambulance", w, kAmbulanceStartX, Color(0.98f, 0.98f, 0.98f, 1), Color(0.9f, 0.1f, 0.1f, 1), nullptr);
    window.ambulanceTargetX = kAmbulanceTargetX;
    // After this call the controller holds the car's transform and two wheel spins, one for each
    // turn of the loop in Vehicle. The ambulance above leaves no such list.
    window.juliaCar = &Vehicle("l097_julia_car", w, kCarStartX, Color(0.2f, 0.45f, 0.85f, 1), Color(0.75f, 0.88f, 1.0f, 1),
                               &window.juliaCarWheelRotateControls);
    window.juliaCarTargetX = kJuliaCarTargetX;
}

// The room's wall around the window (the outside shows only through the window) and the frame.
void BuildWalls(engine::Transform* room) {
    const Color wall(0.93f, 0.88f, 0.78f, 1), frame(0.55f, 0.4f, 0.28f, 1);
    const float cx = (kWindowLeft + kWindowRight) * 0.5f, w = kWindowRight - kWindowLeft;
    // The wall's order of -30 lies above everything outside (-50 to -39), and that alone hides the
    // vehicles before they reach the window and after they leave it. This piece runs from 0.05
    // inside the window's right edge to x 16.05, so no slit shows at the join.
    PlainArea("l097_wall_right", room, {(kWindowRight + 16.0f) * 0.5f, 0, 0}, {16.0f - kWindowRight + 0.1f, 18.5f}, wall, -30);
    // The lower piece fills y -9.5 up to the window's bottom and the upper one, on the next line,
    // the window's top up to 9.5. Both pass the camera's half height of 9, so the page colour
    // never shows at the edges.
    PlainArea("l097_wall_below_window", room, {cx, (kWindowBottom - 9.5f) * 0.5f, 0}, {w + 0.2f, kWindowBottom + 9.5f}, wall, -30);
    PlainArea("l097_wall_above_window", room, {cx, (kWindowTop + 9.5f) * 0.5f, 0}, {w + 0.2f, 9.5f - kWindowTop}, wall, -30);
    // The bars are centred on the window's edges, so 0.175 of their 0.35 lies on each side and
    // covers the joins between wall and outside.
    PlainArea("l097_window_frame_bottom", room, {cx, kWindowBottom, 0}, {w + 0.4f, 0.35f}, frame, -29);
    PlainArea("l097_window_frame_top", room, {cx, kWindowTop, 0}, {w + 0.4f, 0.35f}, frame, -29);
    PlainArea("l097_window_frame_right", room, {kWindowRight, (kWindowBottom + kWindowTop) * 0.5f, 0}, {0.35f, kWindowTop - kWindowBottom}, frame, -29);
    PlainArea("l097_window_frame_middle", room, {cx, (kWindowBottom + kWindowTop) * 0.5f, 0}, {0.2f, kWindowTop - kWindowBottom}, frame, -29);
    PlainArea("l097_floor_brown", room, {0, -8.0f, 0}, {34.0f, 3.0f}, Color(0.6f, 0.45f, 0.32f, 1), -28);
}

// The family photo on the wall under its dust: the dust is a scratch layer over the photo, rubbed
// away at the duster's tip.
void BuildFamilyPhoto(engine::Transform* room, engine::Camera* camera) {
    // Three layers make the photo: the frame at -26 shows as a border of 0.25 around the 2.5 x 1.9
    // picture at -25, and the dust comes over both at -24.
    PlainArea("l097_family_photo_frame", room, {kFamilyPhoto.x, kFamilyPhoto.y, 0}, {3.0f, 2.4f}, Color(0.35f, 0.25f, 0.2f, 1), -26);
    PlainArea("l097_family_photo_picture", room, {kFamilyPhoto.x, kFamilyPhoto.y, 0}, {2.5f, 1.9f}, Color(0.75f, 0.7f, 0.6f, 1), -25);
    PlainArea("l097_family_photo_faces", room, {kFamilyPhoto.x, kFamilyPhoto.y - 0.1f, 0}, {1.6f, 0.7f}, kSkin, -25);
    auto& photo = Place("FamilyPhoto", room, kFamilyPhoto);
    // The photo's area in the 2D world (nothing touches it: the hand's tip is found over it).
    Trigger(photo, {2.5f, 1.9f});
    auto& dust = Place("FamilyPhotoDust", &photo.transform(), {0, 0, 0});
    auto& dustRenderer = dust.AddComponent<engine::SpriteRenderer>();
    dustRenderer.SetSortingOrder(-24);
    auto& module = Place("FamilyPhotoDustCanvas", &photo.transform(), {0, 0, 0});
    auto& manager = Scenes::Templates::SpriteScratchSet(module, dust, camera, Codes::Modules::ScratchPaint::Core::ScratchQuality::Low, true);
    // At the 40 pixels per unit given to the sprite below, 100 x 76 pixels make 2.5 x 1.9 units,
    // exactly the photo's picture and its touch area. Change one of these sizes and the others
    // must change with it, or the dust will overhang the photo or leave a bare edge.
    constexpr int w = 100, h = 76;
    auto texture = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
    texture->name = "l097_family_photo_dust_grey";
    // One pixel in five is the darker grey, along diagonals: in row 0 the test holds at x 0, 5,
    // 10, in row 1 at x 1, 6, 11, because 7 * 1 + 13 * 1 = 20 divides by 5. All pixels are set
    // before Apply and before the sprite is cut from the texture.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) texture->SetPixel(x, y, ((x * 7 + y * 13) % 5 == 0) ? Color(0.55f, 0.53f, 0.5f, 1) : Color(0.62f, 0.6f, 0.57f, 1));
    texture->Apply(false);
    manager.scratchSurfaceSprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, 40.0f);
    auto brush = Scenes::Templates::RoundBrush("l097_duster_brush", 8);
    manager.eraseTexture = brush;
    // The component sits on the photo itself, while the scratch layer and the dust's renderer are
    // on two children; these two fields join them.
    auto& scratch = photo.AddComponent<FamilyPhotoDustScratch>();
    scratch.scratchManager = &manager;
    scratch.dustRenderer = &dustRenderer;
}

// The photo board: on the wall until it falls, then lying on the desk (invisible until it lands),
// and the duster's place on the floor below the window.
void BuildPhotoBoardInRoom(engine::Transform* room) {
    // The outer object stays at the room's origin and only the pivot inside it stands at the
    // board's place. The controller is given the pivot, so the cork and the photos, its children,
    // fall and tilt as one.
    auto& wallObject = Place("PhotoBoardOnWall", room, {0, 0, 0});
    auto& pivot = Place("PhotoBoardPivot", &wallObject.transform(), kBoardOnWall);
    PlainArea("l097_photo_board_on_wall_cork", &pivot.transform(), {0, 0, 0}, {2.4f, 1.8f}, Color(0.78f, 0.6f, 0.4f, 1), -23);
    PlainArea("l097_photo_board_on_wall_photos", &pivot.transform(), {-0.3f, 0.2f, 0}, {0.9f, 0.7f}, Color(0.85f, 0.75f, 0.55f, 1), -22);
    auto& wall = wallObject.AddComponent<PhotoBoardOnWallController>();
    wall.photoBoardPivot = &pivot.transform();
    // The fall ends at the height where the desk's board is placed below, taken from the same
    // constant, so the falling picture and the lying one meet. Only a height is given as target,
    // no sideways one.
    wall.photoBoardTargetY = kBoardOnDesk.y;
    wall.photoBoardTargetRotation = {0, 0, -8.0f};

    auto& deskObject = Place("BoardOnDesk", room, kBoardOnDesk);
    deskObject.SetLayer(Layer::LayerId::Interactables);
    Trigger(deskObject, {2.4f, 1.8f});
    // The loose and the repaired picture have the same size as the touch area, 2.4 x 1.8, so
    // changing the sprite needs no change to the trigger. Order -16 puts the board in front of the
    // table's items (-18) and the newspaper (-17).
    auto& deskPicture = deskObject.AddComponent<engine::SpriteRenderer>();
    deskPicture.SetSprite(Scenes::Templates::Picture("l097_photo_board_on_desk_loose", {2.4f, 1.8f}));
    deskPicture.SetSortingOrder(-16);
    auto& desk = deskObject.AddComponent<PhotoBoardInteractable>();
    desk.photoBoardRenderer = &deskPicture;
    desk.photoBoardRepairedSprite = Scenes::Templates::Picture("l097_photo_board_on_desk_repaired", {2.4f, 1.8f});

    auto& dusterObject = Place("Duster", room, kDusterPlace);
    dusterObject.SetLayer(Layer::LayerId::Interactables);
    Trigger(dusterObject, {1.4f, 1.2f});
    PlainArea("l097_duster_place_mat", &dusterObject.transform(), {0, -0.35f, 0}, {1.4f, 0.15f}, Color(0.4f, 0.3f, 0.25f, 1), -19);
    // Handle and feathers hang on a pivot of their own, while the mat and the touch area belong to
    // the outer object. What is done to the pivot leaves the duster's place, its mat and its
    // trigger where they are.
    auto& dusterPivot = Place("DusterPivot", &dusterObject.transform(), {0, 0, 0});
    PlainArea("l097_duster_handle_brown", &dusterPivot.transform(), {0, -0.1f, 0}, {0.25f, 0.7f}, Color(0.45f, 0.3f, 0.15f, 1), -18);
    PlainArea("l097_duster_feathers_pink", &dusterPivot.transform(), {0, 0.35f, 0}, {0.9f, 0.6f}, Color(0.95f, 0.6f, 0.7f, 1), -18);
    dusterObject.AddComponent<DusterInteractable>().dusterPivot = &dusterPivot.transform();
}

void BuildTable(engine::Transform* room) {
    auto& tableObject = Place("TableGroup", room, {0, 0, 0});
    auto* t = &tableObject.transform();
    // The top is 0.6 thick and centred 0.3 below kTableTopY, so that constant is the very surface
    // things stand on. The legs, 4 long and centred 2.6 below it, end at 0.6 below, just under the
    // wood.
    PlainArea("l097_table_top_wood", t, {5.5f, kTableTopY - 0.3f, 0}, {16.0f, 0.6f}, Color(0.5f, 0.33f, 0.2f, 1), -20);
    PlainArea("l097_table_leg_left", t, {-1.8f, kTableTopY - 2.6f, 0}, {0.5f, 4.0f}, Color(0.45f, 0.3f, 0.18f, 1), -21);
    PlainArea("l097_table_leg_right", t, {12.8f, kTableTopY - 2.6f, 0}, {0.5f, 4.0f}, Color(0.45f, 0.3f, 0.18f, 1), -21);
    auto& table = tableObject.AddComponent<TableGroupController>();
    struct Item {
        ETableItemType type;
        const char* name;
        Vector2 size;
        Color color;
    };
    // The order here is the order on the table from left to right: the first stands at kFirstItemX
    // and the eighth seven steps further. An entry put in the middle shifts those after it. A type
    // that a delivery brings needs its picture here; the newspaper is added separately below.
    const Item items[] = {
        {ETableItemType::PhotoKimono, "l097_photo_kimono", {1.0f, 1.3f}, Color(0.85f, 0.35f, 0.45f, 1)},
        {ETableItemType::PhotoParty, "l097_photo_party", {1.0f, 1.3f}, Color(0.95f, 0.75f, 0.2f, 1)},
        {ETableItemType::PhotoEatIce, "l097_photo_eat_ice", {1.0f, 1.3f}, Color(0.45f, 0.75f, 0.9f, 1)},
        {ETableItemType::SouvenirMatryoshka, "l097_souvenir_matryoshka", {0.7f, 1.2f}, Color(0.8f, 0.15f, 0.15f, 1)},
        {ETableItemType::SouvenirSoldier, "l097_souvenir_soldier", {0.5f, 1.4f}, Color(0.2f, 0.2f, 0.5f, 1)},
        {ETableItemType::SouvenirDaruma, "l097_souvenir_daruma", {0.9f, 1.0f}, Color(0.9f, 0.2f, 0.1f, 1)},
        {ETableItemType::SouvenirDurian, "l097_souvenir_durian", {1.0f, 0.9f}, Color(0.6f, 0.65f, 0.2f, 1)},
        {ETableItemType::SouvenirEiffel, "l097_souvenir_eiffel", {0.6f, 1.6f}, Color(0.45f, 0.4f, 0.35f, 1)},
    };
    float x = kFirstItemX;
    for (const auto& item : items) {
        // Half the item's height is added because a picture is placed by its centre: the Eiffel
        // tower, 1.6 tall, is centred 0.8 above the table and so stands on it, as does the durian
        // at 0.45.
        auto& r = PlainArea(item.name, t, {x, kTableTopY + item.size.y * 0.5f, 0}, item.size, item.color, -18);
        table.typeSpritePairs.push_back({item.type, &r});
        x += kItemStepX;
    }
    // The newspaper: its touch area on the object, its picture a child (hidden while Adam holds it).
    auto& paperObject = Place("Newspaper", t, kNewspaperOnTable);
    // The touch area is a little larger than the picture: 2.0 x 1.2 against 1.8 x 0.9, which is 72
    // x 36 pixels at 40 per unit.
    paperObject.SetLayer(Layer::LayerId::Interactables);
    Trigger(paperObject, {2.0f, 1.2f});
    // A folded front page: its masthead and lines of print (the picture is its own size, so the
    // punch it gives when put back settles it at its size).
    static const auto folded = Scenes::Templates::PaintedPicture("l097_newspaper_folded", 72, 36, [](int x, int y, int w, int h) {
        const Color paper(0.9f, 0.9f, 0.86f, 1), ink(0.2f, 0.2f, 0.22f, 1), print(0.55f, 0.55f, 0.56f, 1);
        // Blank margin of 3 pixels on all four sides; it is tested first, so neither masthead nor
        // print can run to the paper's edge.
        if (x < 3 || x >= w - 3 || y < 3 || y >= h - 3) return paper;
        // The masthead takes the rows from 25 up: with h 36 the ink fills rows 27 to 31 and x 8 to
        // 63, and the rest of that band stays blank to set it off from the print.
        if (y >= h - 11) return y >= h - 9 && y < h - 4 && x >= 8 && x < w - 8 ? ink : paper;
        // A gutter of four pixels, x 34 to 37 at width 72, parts the two columns.
        const bool column = x < w / 2 - 2 || x >= w / 2 + 2;
        // Two printed rows and three blank ones in turn: rows 5 and 6 are print, 7 to 9 paper, 10
        // and 11 print again.
        return column && y % 5 < 2 ? print : paper;
    });
    auto& paperPicture = Place("l097_newspaper_folded", &paperObject.transform(), {0, 0, 0}).AddComponent<engine::SpriteRenderer>();
    paperPicture.SetSprite(engine::Sprite::Create(folded, {0, 0, 72, 36}, {0.5f, 0.5f}, 40.0f));
    // One above the items' order of -18, so the newspaper lies in front where they overlap.
    paperPicture.SetSortingOrder(-17);
    auto& paper = paperObject.AddComponent<Interaction::NewspaperInteractable>();
    paper.newsRenderer = &paperPicture;
    // The table knows the newspaper twice: as something to touch through this field, and as one
    // more item picture through the pair below.
    table.newspaper = &paper;
    // The table's item for the newspaper is the newspaper itself.
    table.typeSpritePairs.push_back({ETableItemType::Newspaper, &paperPicture});
}


engine::WorldText& CloseUpText(const std::string& name, engine::Transform* parent, const Vector3& at, const std::string& text, float size,
                               const Vector2& box, int order, const Color& color) {
    // A label as any other in the scene, then moved into the close-up: the Front layer raises it
    // over the room and the shared material binds it to the right panel like the flat pictures
    // beside it. A text made with Label alone would have neither.
    auto& t = Label(name, parent, at, text, size, box, order, color);
    t.SetSortingLayerName(Layer::SortingLayerName::Front);
    t.SetSharedMaterial(CloseUpContent());
    return t;
}

// One pencil note: a small grey digit.
std::shared_ptr<engine::Prefab> SudokuNote() {
    constexpr const char* kName = "L097/SudokuNoteNumber";
    // The prefab is looked up by name before it is registered, so building the level again takes
    // the one already there and does not register the same name twice.
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        CloseUpText("l097_sudoku_note_digit", &root.transform(), {0, 0, 0}, "1", 3.0f, {0.5f, 0.5f}, 112, Color(0.45f, 0.45f, 0.5f, 1));
    });
}

// The sudoku's page: a 3 x 3 block with its printed digits and two empty cells (their solution
// digits in their labels), under the controller that checks them.
SudokuGroupController& BuildSudokuPage(engine::Transform* group) {
    // The close-up is stacked by order within the Front layer: page 100, headline and grid 101,
    // cell papers 102, printed digits 103, answer digits 104, pen 109 to 111, number bubble 120 to
    // 123. A new picture needs a number in the right gap.
    CloseUpProp("l097_sudoku_newspaper_page", group, {0, 0, 0}, {18, 20}, 100, Color(0.95f, 0.94f, 0.9f, 1));
    CloseUpText("l097_sudoku_headline", group, {-1.0f, 6.6f, 0}, "SUDOKU", 9.0f, {8.0f, 1.4f}, 101, Color(0.15f, 0.15f, 0.15f, 1));
    auto& pageObject = Place("SudokuPage", group, {-1.0f, 1.6f, 0});
    auto* page = &pageObject.transform();
    // The grid's lines are not drawn singly: this is one dark square, and the cell papers laid
    // over it are each 0.12 smaller than a cell, so the dark shows through between them.
    CloseUpProp("l097_sudoku_grid_lines", page, {0, 0, 0}, {5.2f, 5.2f}, 101, Color(0.2f, 0.2f, 0.2f, 1));
    // The block is read row by row from the top left; an empty string marks a cell to be filled.
    // The digits left out are 3 and 7, the two given to the answer cells below, so a changed
    // puzzle needs both lists changed.
    const char* printed[9] = {"5", "1", "8", "", "6", "2", "4", "", "9"};
    for (int i = 0; i < 9; ++i) {
        // Column and row are counted from the middle cell, with y turned over because rows go
        // down. Index 3, the first empty one, gives column 0 and row 1, so x is one cell to the
        // left and y is 0; index 7 gives x 0 and y one cell down.
        const float x = (static_cast<float>(i % 3) - 1.0f) * kSudokuCellSize, y = (1.0f - static_cast<float>(i / 3)) * kSudokuCellSize;
        CloseUpProp("l097_sudoku_cell_paper", page, {x, y, 0}, {kSudokuCellSize - 0.12f, kSudokuCellSize - 0.12f}, 102, Color(0.98f, 0.98f, 0.96f, 1));
        if (printed[i][0] != '\0')
            CloseUpText(std::string("l097_sudoku_printed_") + printed[i], page, {x, y, 0}, printed[i], 8.0f, {1.4f, 1.4f}, 103, Color(0.1f, 0.1f, 0.1f, 1));
    }
    auto& sudoku = pageObject.AddComponent<SudokuGroupController>();
    sudoku.checkMarkSprite = Scenes::Templates::Picture("l097_sudoku_check_mark_green", {0.6f, 0.6f});
    sudoku.sudokuNoteNumber = SudokuNote();
    // The two empty cells, each its own touch area with its solution digit in its label.
    const std::pair<const char*, Vector3> cells[] = {{"3", kSudokuCell0}, {"7", kSudokuCell1}};
    int index = 0;
    // The digit goes into the label as its text, so the solution lives in the scene and not in a
    // separate table. The cells are named SudokuCell0 and SudokuCell1 by the running index.
    for (const auto& [digit, at] : cells) {
        auto& label = CloseUpText("SudokuCell" + std::to_string(index++), page, at, digit, 8.0f, {1.4f, 1.4f}, 104, Color(0.15f, 0.25f, 0.75f, 1));
        label.gameObject().SetLayer(Layer::LayerId::Interactables);
        // The touch area stops 0.1 short of the cell's edge on each side, which keeps the areas of
        // two neighbouring cells apart.
        Trigger(label.gameObject(), {kSudokuCellSize - 0.2f, kSudokuCellSize - 0.2f});
        label.gameObject().AddComponent<SudokuNumberInteractable>();
    }
    return sudoku;
}

// The crowds printed below the puzzle, calm until it is solved.
void BuildNewspaperCrowds(engine::Transform* group, SudokuGroupController& sudoku) {
    // The controller is given this holder and not the single crowds; whatever is placed under it
    // belongs to the group.
    auto& crowdHolder = Place("CrowdGroup", group, {0, 0, 0});
    sudoku.crowdGroup = &crowdHolder.transform();
    // Both are 3.6 wide, so they cover x -5.8 to -2.2 and 0.2 to 3.8, evenly to both sides of the
    // puzzle's middle at x -1.
    for (float x : {-4.0f, 2.0f}) {
        auto& crowd = Place("NewspaperCrowd", &crowdHolder.transform(), {x, -4.6f, 0});
        auto& r = crowd.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(Scenes::Templates::Picture("l097_crowd_calm", {3.6f, 2.0f}));
        r.SetSortingLayerName(Layer::SortingLayerName::Front);
        r.SetSortingOrder(103);
        r.SetSharedMaterial(CloseUpContent());
        // The cheering picture has the calm one's size, so the change does not make the crowd
        // jump.
        crowd.AddComponent<NewspaperCrowd>().cheeringSprite = Scenes::Templates::Picture("l097_crowd_cheering", {3.6f, 2.0f});
    }
}

// The zone off the page that ends the reading.
void BuildQuitSudokuZone(engine::Transform* group) {
    auto& quit = Place("QuitSudokuZone", group, {kQuitZoneX, 0, 0});
    quit.SetLayer(Layer::LayerId::Interactables);
    // As large as the grey strip drawn for it, so what the player sees is what can be touched.
    Trigger(quit, {1.6f, 18.0f});
    CloseUpProp("l097_sudoku_quit_zone_grey", &quit.transform(), {0, 0, 0}, {1.6f, 18.0f}, 101, Color(0.7f, 0.7f, 0.72f, 1));
    CloseUpText("l097_sudoku_quit_label", &quit.transform(), {0, 0, 0}, "DONE", 5.0f, {1.6f, 1.0f}, 102, Color(0.2f, 0.2f, 0.2f, 1));
    quit.AddComponent<QuitSudokuDetector>();
}

// The pen: its own input, mover and touch; its pivot turns for the tap and the writing.
void BuildSudokuPen(engine::Transform* group) {
    auto& penObject = Place("SudokuPen", group, kPenHome);
    // On the Player layer, as are the two hands: BuildLevel lets this layer meet Interactables,
    // where the cells and the quit zone are.
    penObject.SetLayer(Layer::LayerId::Player);
    auto pen = Scenes::Templates::PlayerHand(penObject, {.tipRadius = 0.25f, .moveSpeed = 250.0f});
    // The object itself carries the touch point, and the pictures hang on this pivot. Turning the
    // pivot for a tap or for writing moves the drawn pen but not the spot it touches.
    auto& pivot = Place("PenPivot", &penObject.transform(), {0, 0, 0});
    // The body is 3 long and leans by 20 degrees, which brings its lower end to about (0.09,
    // 0.19), right at the black tip near the pivot's origin. Change the lean or the length and the
    // centre must be worked out anew, or body and tip come apart.
    CloseUpProp("l097_sudoku_pen_body_blue", &pivot.transform(), {0.6f, 1.6f, 0}, {0.35f, 3.0f}, 110, Color(0.2f, 0.3f, 0.8f, 1))
        .transform().SetLocalEulerAngles({0, 0, -20.0f});
    CloseUpProp("l097_sudoku_pen_tip_black", &pivot.transform(), {0.05f, 0.1f, 0}, {0.18f, 0.35f}, 111, Color(0.05f, 0.05f, 0.05f, 1));
    CloseUpProp("l097_sudoku_pen_hand_skin", &pivot.transform(), {1.2f, 2.4f, 0}, {1.6f, 1.6f}, 109, kSkin);
    auto& penController = penObject.AddComponent<SudokuPenController>();
    penController.inputController = &pen.input;
    penController.moverController = &pen.mover;
    penController.interactableActor = &pen.interactor;
    // The pen may go 0.5 past the middle of the quit zone. With its tip radius of 0.25 it reaches
    // 0.75, still within the zone's half width of 0.8, so it can always get into the zone but
    // never right across it.
    penController.screenXRange = {-7.5f, kQuitZoneX + 0.5f};
    penController.screenYRange = {-7.5f, 7.0f};
    penController.handPivot = &pivot.transform();
}

// The number bubble over the page (closed until a cell is chosen), with its three tools.
void BuildChooseNumberBubble(engine::Transform* group) {
    auto& bubbleObject = Place("ChooseNumberBubble", group, kBubbleAt);
    auto& bubbleInput = bubbleObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& bubblePivot = Place("BubblePivot", &bubbleObject.transform(), {0, 0, 0});
    // Closed means a scale of zero, not a switched-off object: the pictures under the pivot vanish
    // while the input and the controller stay on the outer object, which keeps its scale.
    bubblePivot.transform().SetLocalScale({0, 0, 0});
    auto* b = &bubblePivot.transform();
    CloseUpProp("l097_bubble_cloud_white", b, {0, 0, 0}, {4.6f, 3.6f}, 120, Color(1, 1, 1, 1));
    CloseUpProp("l097_bubble_tail_white", b, {1.4f, -2.2f, 0}, {0.7f, 0.7f}, 120, Color(1, 1, 1, 1));
    auto& number = CloseUpText("l097_bubble_number", b, {0, 0.3f, 0}, "1", 10.0f, {1.6f, 1.6f}, 122, Color(0.1f, 0.1f, 0.1f, 1));
    // Each arrow is a holder with the sign as its child. The controller is given the holders, so
    // it can move or scale an arrow without touching its text.
    auto& up = Place("UpperArrow", b, {0, 1.3f, 0});
    CloseUpText("l097_bubble_arrow_up", &up.transform(), {0, 0, 0}, "^", 6.0f, {1.0f, 0.6f}, 122, Color(0.3f, 0.3f, 0.3f, 1));
    auto& down = Place("LowerArrow", b, {0, -0.7f, 0});
    CloseUpText("l097_bubble_arrow_down", &down.transform(), {0, 0, 0}, "v", 6.0f, {1.0f, 0.6f}, 122, Color(0.3f, 0.3f, 0.3f, 1));
    auto& bubble = bubbleObject.AddComponent<ChooseNumberThinkingBubbleController>();
    bubble.inputController = &bubbleInput;
    bubble.numberDisplay = &number;
    bubble.bubblePivot = b;
    bubble.upperArrow = &up.transform();
    bubble.lowerArrow = &down.transform();
    // The three tools along the bubble's foot, each marked by a ring when chosen.
    struct Tool {
        const char* name;
        const char* word;
        float x;
        engine::Ref<engine::SpriteRenderer>* circle;
    };
    // The last entry is the address of a field of the controller, so the loop fills three separate
    // fields from one table. With a spacing of 1.4 and rings 1.3 wide, 0.1 stays free between
    // neighbours.
    const Tool tools[] = {{"note", "NOTE", -1.4f, &bubble.noteCircle}, {"write", "PEN", 0.0f, &bubble.writeCircle}, {"erase", "ERASE", 1.4f, &bubble.eraseCircle}};
    for (const auto& tool : tools) {
        CloseUpText(std::string("l097_bubble_tool_") + tool.name, b, {tool.x, -1.35f, 0}, tool.word, 3.2f, {1.3f, 0.5f}, 123, Color(0.1f, 0.1f, 0.1f, 1));
        auto& ring = CloseUpProp(std::string("l097_bubble_circle_") + tool.name, b, {tool.x, -1.35f, 0}, {1.3f, 0.6f}, 121, Color(1.0f, 0.85f, 0.3f, 1));
        // CloseUpProp has just given the ring the shared close-up material; it is replaced by one
        // named for the tool, still made for the right panel. Were it left shared, a change to one
        // ring's material would reach the whole close-up.
        ring.SetSharedMaterial(Scenes::Templates::PanelContent(kCloseUpPanel, std::string("L097ToolFill_") + tool.name));
        *tool.circle = &ring;
    }
}

// The newspaper's sudoku: the page, the crowd pictures below it, the quit zone off the page, the
// pen and the number bubble.
void BuildSudoku(engine::Transform* group) {
    // The page comes first because the crowds are wired to the controller it returns.
    auto& sudoku = BuildSudokuPage(group);
    BuildNewspaperCrowds(group, sudoku);
    BuildQuitSudokuZone(group);
    BuildSudokuPen(group);
    BuildChooseNumberBubble(group);
}

// The photo board's close-up: the cork board with three places outlined on it, their keepsakes
// lying loose below (each a gravity-free body that the hand drags by a hinge), and the close-up
// hand reaching in from below.
void BuildPhotoBoardCloseUp(engine::Transform* group) {
    CloseUpProp("l097_board_desk_wood", group, {0, 0, 0}, {18, 20}, 100, Color(0.5f, 0.35f, 0.22f, 1));
    CloseUpProp("l097_board_cork", group, {0, 2.0f, 0}, {12.0f, 8.0f}, 101, Color(0.78f, 0.6f, 0.4f, 1));
    auto& trackerObject = Place("PhotoBoardItems", group, {0, 0, 0});
    auto* items = &trackerObject.transform();
    struct Keepsake {
        EPhotoBoardItem type;
        const char* name;
        Vector3 slot;
        Vector3 loose;
        Color color;
    };
    const Keepsake keepsakes[] = {
        {EPhotoBoardItem::FamilyPhoto, "family_photo", kBoardSlots[0], kBoardLoose[0], Color(0.85f, 0.75f, 0.55f, 1)},
        {EPhotoBoardItem::MovieTicket, "movie_ticket", kBoardSlots[1], kBoardLoose[1], Color(0.9f, 0.3f, 0.3f, 1)},
        {EPhotoBoardItem::BabyPhoto, "baby_photo", kBoardSlots[2], kBoardLoose[2], Color(0.6f, 0.8f, 0.95f, 1)},
    };
    // A held keepsake turns with the arm's tilt (it keeps its angle to the hand), so each lies askew
    // by the tilt between where it lies and its place: carried there, it comes upright.
    const float tiltPerUnit = (kBoardArmTilt.Max - kBoardArmTilt.Min) / (kBoardHandMaxX - kBoardHandMinX);
    int index = 0;
    for (const auto& k : keepsakes) {
        // The running index gives a slot and its keepsake matching names, but what pairs them is
        // the item type, set from the same entry on both.
        auto& slotObject = Place("BoardSlot" + std::to_string(index), items, k.slot);
        auto& outline = slotObject.AddComponent<engine::SpriteRenderer>();
        outline.SetSprite(Scenes::Templates::Picture(std::string("l097_board_place_") + k.name + "_outline", kKeepsakeSize));
        outline.SetColor(Color(0.35f, 0.25f, 0.15f, 1));
        outline.SetSortingLayerName(Layer::SortingLayerName::Front);
        outline.SetSortingOrder(102);
        outline.SetSharedMaterial(CloseUpContent());
        Trigger(slotObject, {0.4f, 0.4f});
        slotObject.AddComponent<PhotoBoardItemSlot>().itemType = k.type;

        auto& keepsakeObject = Place("Keepsake" + std::to_string(index), items, k.loose);
        keepsakeObject.SetLayer(Layer::LayerId::Interactables);
        // If the tilt were 2 degrees per unit, for example, and the place lay 3 units to the left
        // of the loose spot, the keepsake would start at -6 degrees. One lying straight below its
        // place starts upright.
        keepsakeObject.transform().SetLocalEulerAngles({0, 0, tiltPerUnit * (k.slot.x - k.loose.x)});
        auto& r = keepsakeObject.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(Scenes::Templates::Picture(std::string("l097_keepsake_") + k.name, kKeepsakeSize));
        r.SetColor(k.color);
        // The Overlay layer lifts the keepsakes over the board and its outlines in Front. No order
        // is set, and the hand, at 129 and 130 in the same layer, passes over them.
        r.SetSortingLayerName(Layer::SortingLayerName::Overlay);
        r.SetSharedMaterial(CloseUpContent());
        auto& body = keepsakeObject.AddComponent<engine::Rigidbody2D>();
        // Without gravity a loose keepsake stays where it was laid or let go. The two drags below
        // slow its sliding and its turning; with neither, a push would send it drifting on.
        body.SetGravityScale(0.0f);
        body.SetMass(0.2f);
        body.SetDrag(4.0f);
        body.SetAngularDrag(2.0f);
        auto& box = keepsakeObject.AddComponent<engine::BoxCollider2D>();
        box.SetSize(kKeepsakeTouch);
        keepsakeObject.AddComponent<PhotoBoardItemInteractable>().itemType = k.type;
        ++index;
    }
    // Added last, when the slots and the keepsakes already lie under this object as its children.
    trackerObject.AddComponent<PhotoBoardItemsTracker>();

    // The close-up hand: the arm tilts about its fingertip, the hand picture turns into the reach.
    auto& armObject = Place("PhotoBoardHand", group, kBoardHandHome);
    armObject.SetLayer(Layer::LayerId::Player);
    auto parts = Scenes::Templates::PlayerHand(armObject, {.tipRadius = 0.2f, .moveSpeed = 250.0f,
                                                           .filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedZ});
    // The fingers and the palm hang on this pivot and the sleeve on the arm itself, so the 25
    // degrees of handPickRotation turn the hand alone, while the arm's tilt takes hand and sleeve
    // together.
    auto& handPivot = Place("PhotoBoardHandPivot", &armObject.transform(), {0, 0, 0});
    // Over the keepsakes (their orders stay far below the hand's).
    for (auto* r : {&CloseUpProp("l097_board_hand_fingers_skin", &handPivot.transform(), {0, -0.5f, 0}, {0.9f, 1.2f}, 130, kSkin),
                    &CloseUpProp("l097_board_hand_palm_skin", &handPivot.transform(), {0, -1.6f, 0}, {1.6f, 1.4f}, 130, kSkin),
                    &CloseUpProp("l097_board_hand_sleeve_grey", &armObject.transform(), {0, -4.0f, 0}, {1.8f, 3.6f}, 129, Color(0.5f, 0.5f, 0.55f, 1))})
        r->SetSortingLayerName(Layer::SortingLayerName::Overlay);
    auto& boardHand = armObject.AddComponent<PhotoBoardHandController>();
    boardHand.inputController = &parts.input;
    boardHand.moverController = &parts.mover;
    boardHand.interactableActor = &parts.interactor;
    boardHand.screenXRange = {kBoardHandMinX, kBoardHandMaxX};
    boardHand.screenYRange = {kBoardHandMinY, 6.0f};
    boardHand.hand = &handPivot.transform();
    boardHand.handPickRotation = {0, 0, -25.0f};
    boardHand.armRotateRange = kBoardArmTilt;
}

// Plain pointers to the groups' transforms, used only to pass them from BuildCloseUps to the flow;
// the scene's objects own them.
struct CloseUps {
    engine::Transform* delivery;
    engine::Transform* sudoku;
    engine::Transform* photoBoard;
};

// The right panel's three close-ups: the one shown sits at x 0, the others at 100 (out of view).
CloseUps BuildCloseUps(Scenes::Templates::LevelCameraRig& rig) {
    // A child of the camera, so the close-ups stay in the right panel wherever the camera goes.
    // The local z of 10 makes up for the camera's -10 and brings them to the room's depth.
    auto& panel = Place("RightPanelGroups", &rig.camera->transform(), {kRightPanelX, 0, 10});
    auto* p = &panel.transform();

    // The three groups start out of view and differ from the shown state only in x, so a close-up
    // comes in by moving its root to 0. No object has to be built or switched on for it.
    auto& delivery = Place("DeliveryGroup", p, {L097LevelFlow::kGroupOutX, 0, 0});
    auto* d = &delivery.transform();
    CloseUpProp("l097_delivery_doorway", d, {0, 0, 0}, {18, 20}, 100, Color(0.82f, 0.78f, 0.7f, 1));
    CloseUpProp("l097_delivery_courier_blue", d, {2.5f, 0.5f, 0}, {2.6f, 7.0f}, 101, Color(0.25f, 0.35f, 0.6f, 1));
    CloseUpProp("l097_delivery_courier_face", d, {2.5f, 4.8f, 0}, {1.8f, 1.8f}, 102, kSkin);
    auto& parcel = CloseUpProp("l097_delivery_parcel", d, {-1.0f, -1.0f, 0}, {3.0f, 2.4f}, 103, Color(0.75f, 0.55f, 0.3f, 1));
    auto& deliveries = delivery.AddComponent<DeliveryController>();
    deliveries.packageRenderer = &parcel;
    // Each entry holds the season, the items that come to the table and the parcel's picture: the
    // first summer brings the kimono photo and the daruma, the first spring only the newspaper.
    // The nine item types each come once, and each has its pair in BuildTable. The parcel pictures
    // share one size, so the parcel in the courier's hands stays the same.
    deliveries.seasonDeliveries = {
        {ESeason::Spring1, {ETableItemType::Newspaper}, Scenes::Templates::Picture("l097_parcel_newspaper", {3.0f, 2.4f})},
        {ESeason::Summer1, {ETableItemType::PhotoKimono, ETableItemType::SouvenirDaruma}, Scenes::Templates::Picture("l097_parcel_summer", {3.0f, 2.4f})},
        {ESeason::Winter1, {ETableItemType::PhotoParty, ETableItemType::SouvenirMatryoshka, ETableItemType::SouvenirSoldier},
         Scenes::Templates::Picture("l097_parcel_winter", {3.0f, 2.4f})},
        {ESeason::Summer2, {ETableItemType::PhotoEatIce, ETableItemType::SouvenirDurian}, Scenes::Templates::Picture("l097_parcel_summer_2", {3.0f, 2.4f})},
        {ESeason::Spring3, {ETableItemType::SouvenirEiffel}, Scenes::Templates::Picture("l097_parcel_spring_3", {3.0f, 2.4f})},
    };

    auto& sudoku = Place("SudokuGroup", p, {L097LevelFlow::kGroupOutX, 0, 0});
    BuildSudoku(&sudoku.transform());

    auto& photoBoard = Place("PhotoBoardGroup", p, {L097LevelFlow::kGroupOutX, 0, 0});
    BuildPhotoBoardCloseUp(&photoBoard.transform());
    return {d, &sudoku.transform(), &photoBoard.transform()};
}

void BuildHand() {
    const int player = Layer::LayerId::Player;
    auto& adam = Place("AdamHand", nullptr, kHandHome);
    adam.SetLayer(player);
    auto hand = Scenes::Templates::PlayerHand(adam, {.tipRadius = 0.3f, .moveSpeed = 300.0f});
    auto& pivot = Place("HandPivot", &adam.transform(), {0, 0, 0});
    // Lowered by 0.7 so that the touch point at the pivot lies near the fingertips: the hand
    // pictures are 1.8 tall and so reach from 1.6 below it to 0.2 above. The renderer gets no
    // sprite here; the four pictures it can show are given to the controller below.
    auto& picture = Place("HandPicture", &pivot.transform(), {0, -0.7f, 0});
    auto& renderer = picture.AddComponent<engine::SpriteRenderer>();
    renderer.SetSortingOrder(50);
    PlainArea("l097_adam_sleeve_grey", &pivot.transform(), {0, -2.0f, 0}, {1.8f, 1.4f}, Color(0.5f, 0.5f, 0.55f, 1), 49);
    auto& thumb = PlainArea("l097_adam_thumb_skin", &pivot.transform(), {-0.8f, -0.4f, 0}, {0.4f, 0.9f}, kSkin, 53);
    // Sleeve 49, hand 50, folded paper 52, thumb 53: the paper lies over the hand and under the
    // thumb, so it looks gripped. With the thumb below 52 it would seem stuck on.
    auto& folded = PlainArea("l097_adam_newspaper_folded", &pivot.transform(), {0.3f, 0.1f, 0}, {1.8f, 0.9f}, Color(0.9f, 0.9f, 0.86f, 1), 52);
    // A bare point with no picture, 0.9 above the pivot. As the pivot's child it follows the
    // swing, so the place it marks moves with the drawn duster and not only with the hand.
    auto& dusterPoint = Place("DusterPoint", &pivot.transform(), {0, 0.9f, 0});
    // The swing turns the pivot in its local rotation, about z alone. The object with the input,
    // the mover and the touch keeps still under it, so dusting does not shake the hand's real
    // position.
    auto& swing = pivot.AddComponent<IdleSwingControl>();
    swing.useLocalRotation = true;
    swing.rotateIntensity = {0, 0, 12.0f};
    swing.rotateFrequency = 8.0f;

    auto& actor = adam.AddComponent<WaitJuliaVisitMainActorController>();
    actor.inputController = &hand.input;
    actor.moverController = &hand.mover;
    actor.interactableActor = &hand.interactor;
    actor.screenXRange = {kHandMinX, kHandMaxX};
    actor.screenYRange = {kHandMinY, kHandMaxY};
    actor.handRenderer = &renderer;
    actor.defaultHandSprite = Scenes::Templates::Picture("l097_adam_hand_open", {1.6f, 1.8f});
    actor.dusterHandSprite = Scenes::Templates::Picture("l097_adam_hand_duster", {1.6f, 1.8f});
    actor.grabHandSprite = Scenes::Templates::Picture("l097_adam_hand_grab", {1.6f, 1.8f});
    // Far larger than the other hand pictures, 6 x 4, because it shows the newspaper spread open.
    actor.newsPaperHandSprite = Scenes::Templates::Picture("l097_adam_hand_newspaper_open_paper_white", {6.0f, 4.0f});
    actor.dusterPoint = &dusterPoint.transform();
    actor.newspaperThumb = &thumb.transform();
    actor.grabbedNewspaper = &folded.transform();
    actor.handPivotSwingControl = &swing;
    actor.rotationRange = {-12.0f, 12.0f};
    actor.changeNewspaperY = kChangeNewspaperY;
    actor.readNewspaperX = kReadNewspaperX;
    actor.putBackNewspaperX = kPutBackNewspaperX;
    // The hand comes back from the photo board to the same place where it starts.
    actor.quitPhotoBoardPosition = kHandHome;
}

void BuildLevel() {
    const int player = Layer::LayerId::Player;
    // The false means do not ignore: contacts between the two layers are switched on. Adam's hand,
    // the pen and the close-up hand are all on Player, and what they touch is on Interactables, so
    // with the pair ignored none of them would find anything. The setting holds for the layers as
    // a whole, not for single objects.
    engine::Physics2D::IgnoreLayerCollision(player, Layer::LayerId::Interactables, false);

    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L097LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 2.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L097LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});
    flow.seasonTimerMax = kSeasonTimerMax;
    // The three close-ups are given the same split, so the right panel is equally wide whichever
    // is shown; kRightPanelX, where their groups hang, has to suit that split.
    flow.deliveryClipValue = kClipValue;
    flow.sudokuClipValue = kClipValue;
    flow.photoBoardClipValue = kClipValue;

    // ---- the camera, the page and the two panels (the close-ups on the right)
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.93f, 0.92f, 0.88f, 1));
    // The camera's size of 9 shows 18 units in height and, on a 16:9 screen, 32 in width, so the
    // frame leaves a margin of 0.5 all round.
    rig.frame->width = 31.0f;
    rig.frame->height = 17.0f;
    rig.frame->tilt = 0.25f;
    // The numbers must match those the materials were made with: the close-ups are drawn with
    // kCloseUpPanel, so swapping the two masks would show them in the wrong half.
    rig.frame->maskMeshL = &Scenes::Templates::PanelMask("MaskMeshL", false, rig.frame->transform(), kMainPanel);
    rig.frame->maskMeshR = &Scenes::Templates::PanelMask("MaskMeshR", true, rig.frame->transform(), kCloseUpPanel);
    Scenes::Templates::AddLevelTexts(rig, flow, {});
    // The frame starts at a clip value of 1, set once both masks are in place; the flow holds
    // kClipValue for the close-ups.
    rig.frame->SetClipValue(1.0f);
    flow.frameOutlineControl = rig.frame;
    // Same place and size as the rig's own camera, so the view does not jump when it takes over.
    auto& vcam = Scenes::Templates::AddVirtualCamera(rig, "VcamRoom", {0, 0, -10}, 9.0f);
    vcam.SetPriority(10);
    flow.virtualCamera = &vcam;

    // ---- the living room
    auto& room = engine::GameObject::Create("LivingRoom");
    auto* roomT = &room.transform();
    // The order of these calls does not decide what covers what; the sorting orders do. They only
    // need the room's root, and the family photo also needs the rig's camera, so the rig must be
    // there before them.
    BuildWindow(roomT);
    BuildWalls(roomT);
    BuildFamilyPhoto(roomT, rig.camera);
    BuildTable(roomT);
    BuildPhotoBoardInRoom(roomT);

    // Needs the rig, whose camera becomes the parent of the groups. The flow is given their three
    // roots, the transforms it has to move.
    auto closeUps = BuildCloseUps(rig);
    flow.deliveryGroup = closeUps.delivery;
    flow.sudokuGroup = closeUps.sudoku;
    flow.photoBoardGroup = closeUps.photoBoard;

    BuildHand();
}

}  // namespace

// Everything above lies in an unnamed namespace, so this line is the one way into the file: it
// ties the name L097 to BuildLevel.
MOMENTS_LEVEL_SCENE("L097") { BuildLevel(); }
