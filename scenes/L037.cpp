// "L037": a sleepless night in a shared room. The room seen from the side at night: Adam's bed on
// the left, the window with the night sky (moon and stars) in the back wall, the desk with its
// lamp, and Johnny asleep in his bed on the right. While Adam lies in bed the frame splits: the
// left panel shows him close up under his blanket (his face, his two hands on the blanket, the
// music bubble over him, and once Johnny snores the snoring at the panel's right edge), the right
// panel the room. The music notes come in through the open window and drift left to their four
// targets over the wall.
//
// The flow runs the five level states: the graph moves "Introduction" to "Interaction" after 1 s
// (the flow then lies Adam down) and "End" to "Exit" after 3 s; "End" comes from the in-bed
// controller (asleep) or the flow (5 s after morning).
//
// Layout: see scenes/L037/L037Scene.h. No art exists: every picture is a stand-in named after
// what it shows; Adam is a skeleton drawn with stand-in parts.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/Common/FrameOutline/MaskMeshControl.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/L037/Container/Interaction/InsomniaInteractables.h"
#include "Codes/Levels/L037/Container/ViewController/MusicNoteControllers.h"
#include "Codes/Levels/L037/Container/ViewController/RoomControllers.h"
#include "Codes/Levels/L037/Gameplay/DrawOrder.h"
#include "Codes/Levels/L037/InsomniaMainActorController.h"
#include "Codes/Levels/L037/L037LevelFlow.h"
#include "Codes/Levels/L037/Spine/PajamaSpineController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "scenes/L037/L037Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PanelMask.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/WalkSpot.h"

namespace {

using namespace Codes::Levels::L037;
using namespace Codes::Levels::L037::Container;
using namespace Codes::Levels::L037::Container::Interaction;
using namespace Codes::Levels::L037::Container::ViewController;
using namespace Scenes::L037;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;

constexpr int kBedPanel = 1, kRoomPanel = 2;
constexpr float kIntroToInteraction = 1.0f;
constexpr float kEndToExit = 3.0f;

const std::shared_ptr<engine::Material>& BedViewContent() {
    static auto m = Scenes::Templates::PanelContent(kBedPanel, "L037BedViewContent");
    return m;
}

// A flat stand-in picture in its colour.
engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                             const Color& color = Color::white()) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order);
}

// A picture of the bed's panel (on the "Front" layer, drawn only inside that panel).
engine::SpriteRenderer& BedViewProp(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                                    const Color& color = Color::white()) {
    auto& r = Prop(name, parent, at, size, order, color);
    r.SetSharedMaterial(BedViewContent());
    r.SetSortingLayerName(Layer::SortingLayerName::Front);
    return r;
}

engine::ParticleSystem& Puffs(engine::GameObject& go, const Color& color, float rate, float speed, float size, int order, bool loop) {
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.main.loop = loop;
    ps.main.playOnAwake = loop;
    ps.main.duration = loop ? 2.0f : 0.4f;
    ps.main.startLifetime = loop ? 2.0f : 0.4f;
    ps.main.startSpeed = speed;
    ps.main.startSize = size;
    ps.main.startColor = color;
    ps.main.maxParticles = loop ? 12 : 16;
    if (loop) {
        ps.emission.rateOverTime = rate;
        ps.shape.shapeType = engine::ParticleSystemShapeType::Cone;
        ps.shape.angle = 15.0f;
    } else {
        ps.emission.rateOverTime = 0.0f;
        ps.emission.bursts.push_back({0.0f, rate});
        ps.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    }
    ps.shape.radius = 0.2f;
    ps.renderer().SetSortingOrder(order);
    return ps;
}

// The note's hit effect: a flash, and particles for a perfect hit.
std::shared_ptr<engine::Prefab> HitEffect() {
    constexpr const char* kName = "L037/NoteHitEffect";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        auto& flash = root.AddComponent<engine::SpriteRenderer>();
        flash.SetSprite(Picture("l037_note_hit_flash", {1.0f, 1.0f}));
        flash.SetColor(Color(1, 0.95f, 0.6f, 0.9f));
        flash.SetSortingLayerName(Layer::SortingLayerName::Middle);
        flash.SetSortingOrder(20);
        auto& sparkObject = Place("PerfectSparks", &root.transform(), {0, 0, 0});
        auto& sparks = Puffs(sparkObject, Color(1, 0.85f, 0.3f, 1), 12, 4.0f, 0.2f, 21, false);
        sparks.renderer().SetSortingLayerName(Layer::SortingLayerName::Middle);
        auto& effect = root.AddComponent<NoteHitEffects>();
        effect.spriteRenderer = &flash;
        effect.perfectHitParticle = &sparks;
    });
}

// A music note: its picture child, a trigger and a kinematic body (so it meets the window's
// layer-change zone), 3 s on its clock, a straight flight at 1 unit a second.
std::shared_ptr<engine::Prefab> MusicNote() {
    constexpr const char* kName = "L037/MusicNote";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        root.SetLayer(kNoteLayer);
        auto& picture = Place("Picture", &root.transform(), {0, 0, 0});
        auto& r = picture.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(Picture("l037_note_treble_clef", {0.7f, 0.9f}));
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& box = root.AddComponent<engine::BoxCollider2D>();
        box.SetSize({0.5f, 0.5f});
        box.SetIsTrigger(true);
        auto& note = root.AddComponent<MusicNoteController>();
        note.hitEffectPrefab = HitEffect();
        note.musicNoteSpriteRenderer = &r;
        note.trebleClefSprite = Picture("l037_note_treble_clef", {0.7f, 0.9f});
        note.bassClefSprite = Picture("l037_note_bass_clef", {0.7f, 0.9f});
        note.oneNoteSprite = Picture("l037_note_one_note", {0.6f, 0.8f});
        note.twoNotesSprite = Picture("l037_note_two_notes", {0.8f, 0.8f});
        note.timer = 3.0f;
        note.frequencyRange = {1.0f, 1.0f};
        note.magnitudeRange = {0.0f, 0.0f};
    });
}

// Adam's feet: a solid circle that meets only the room's walls.
const float kFeetRadius = 0.25f;

// The notes meet only the layer-change zone; the room's walls and Adam's feet only each other.
void SetUpCollisions() {
    for (int layer = 0; layer < 32; ++layer) {
        engine::Physics2D::IgnoreLayerCollision(kNoteLayer, layer, layer != kNoteLayer);
        engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::OnlySelfAndWater, layer,
                                                layer != Layer::LayerId::OnlySelfAndWater && layer != Layer::LayerId::Water);
    }
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Default, false);
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Interactables, false);
}

// The camera, the page and the two panels (the bed's on the left, the room's on the right).
Scenes::Templates::LevelCameraRig BuildCameraRig(L037LevelFlow& flow) {
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.06f, 0.07f, 0.16f, 1));
    rig.frame->tilt = 0.25f;
    rig.frame->maskMeshL = &Scenes::Templates::PanelMask("MaskMeshL", false, rig.frame->transform(), kBedPanel);
    rig.frame->maskMeshR = &Scenes::Templates::PanelMask("MaskMeshR", true, rig.frame->transform(), kRoomPanel);
    Scenes::Templates::AddLevelPage(rig, flow, {.titleColor = Color(0.85f, 0.87f, 0.95f, 1), .pageColor = Color(0.85f, 0.87f, 0.95f, 1)});
    flow.frameOutlineControl = rig.frame;
    // The level opens on the room alone; "Interaction" splits the frame.
    rig.frame->SetClipValue(0.0f);
    auto& roomCam = Scenes::Templates::AddVirtualCamera(rig, "VcamRoom", {0, 0, -10}, 9.0f);
    roomCam.SetPriority(10);
    roomCam.gameObject().AddComponent<CameraFeedbackController>();
    return rig;
}

// What the night controller fades at morning, and the sun it raises into the window.
struct NightPictures {
    engine::SpriteRenderer* moon = nullptr;
    engine::SpriteRenderer* stars = nullptr;
    engine::Transform* sun = nullptr;
};

// The window: the night sky behind it with the moon, the stars and the sun below its sill.
// The window is touched on the floor below it (its object), its pictures hang on the wall.
// The zone at its left edge is where the notes enter the room.
NightPictures BuildWindow(engine::Transform* roomT) {
    const float wl = kWindow.x - kWindowWidth / 2;
    const float floorMid = (kFloorBack + kFloorFront) / 2;
    auto& windowObject = Place("Window", roomT, {kWindowTouchX, floorMid, 0});
    windowObject.SetLayer(Layer::LayerId::Interactables);
    auto* windowT = &Place("WindowView", &windowObject.transform(), {kWindow.x - kWindowTouchX, kWindow.y - floorMid, 0}).transform();
    Prop("l037_window_sky_night", windowT, {0, 0, 0}, {kWindowWidth, kWindowHeight}, -20, Color(0.1f, 0.14f, 0.35f, 1));
    auto& moon = Prop("l037_moon_pale", windowT, {-1.4f, 1.3f, 0}, {0.9f, 0.9f}, -18, Color(0.95f, 0.95f, 0.8f, 1));
    auto& stars = Prop("l037_stars_twinkle", windowT, {0.8f, 1.1f, 0}, {2.6f, 1.4f}, -18, Color(0.9f, 0.9f, 1.0f, 0.8f));
    auto& sun = Place("Sun", windowT, {0.6f, -kWindowHeight / 2 - 1.5f, 0});
    Prop("l037_sun_orange", &sun.transform(), {0, 0, 0}, {1.6f, 1.6f}, -19, Color(1.0f, 0.6f, 0.2f, 1));
    Prop("l037_window_frame", windowT, {0, 0, 0}, {kWindowWidth + 0.4f, kWindowHeight + 0.4f}, -21, Color(0.75f, 0.7f, 0.6f, 1));
    Prop("l037_window_pane_left", windowT, {-kWindowWidth / 4, 0, 0}, {kWindowWidth / 2, kWindowHeight}, 2, Color(0.6f, 0.75f, 0.85f, 0.25f));
    auto& pane = Place("WindowRight", windowT, {-kWindowWidth / 4, 0, 0});
    Prop("l037_window_pane_right", &pane.transform(), {0, 0, 0}, {kWindowWidth / 2, kWindowHeight}, 3, Color(0.55f, 0.72f, 0.85f, 0.45f));
    Prop("l037_window_sill", windowT, {0, -kWindowHeight / 2 - 0.15f, 0}, {kWindowWidth + 0.8f, 0.3f}, 4, Color(0.8f, 0.75f, 0.65f, 1));
    auto& bubble1 = Place("MusicBubble1", windowT, {kMusicBubble1.x, kWindowHeight / 2 + kMusicBubble1.y, 0});
    Prop("l037_music_bubble_pink", &bubble1.transform(), {0, 0, 0}, {1.6f, 1.2f}, 10, Color(0.95f, 0.55f, 0.75f, 1));
    auto& bubble2 = Place("MusicBubble2", windowT, {kMusicBubble2.x, kWindowHeight / 2 + kMusicBubble2.y, 0});
    Prop("l037_music_bubble_teal", &bubble2.transform(), {0, 0, 0}, {1.6f, 1.2f}, 10, Color(0.4f, 0.85f, 0.8f, 1));
    auto& windowTouch = windowObject.AddComponent<engine::BoxCollider2D>();
    windowTouch.SetIsTrigger(true);
    windowTouch.SetSize({3.0f, 3.0f});
    auto& window = windowObject.AddComponent<WindowInteractable>();
    window.windowRight = &pane.transform();
    window.bubble1 = &bubble1.transform();
    window.bubble2 = &bubble2.transform();
    window.windowOpenX = -kWindowWidth / 4;
    window.windowCloseX = kWindowWidth / 4;
    window.closeDuration = 0.3f;
    window.hintIconKeyName = "Grab";
    // The zone at the window's left edge where the notes enter the room.
    auto& zone = Scenes::Templates::Area("WindowLayerZone", roomT, {wl + 0.3f, kWindow.y, 0}, {0.3f, kWindowHeight});
    zone.gameObject().SetLayer(kNoteLayer);
    zone.gameObject().AddComponent<Gameplay::LayerChangeDetector>();
    return {&moon, &stars, &sun.transform()};
}

// The desk with its lamp and books, drawn as one group.
void BuildDesk(engine::Transform* roomT) {
    auto& desk = Place("Desk", roomT, kDesk);
    auto& deskItems = Place("DeskItems", &desk.transform(), {0, 0, 0});
    auto& deskGroup = deskItems.AddComponent<engine::SortingGroup>();
    deskGroup.SetSortingOrder(30);
    Prop("l037_desk_top_brown", &deskItems.transform(), {0, 0.6f, 0}, {4.0f, 0.3f}, 1, Color(0.45f, 0.3f, 0.2f, 1));
    Prop("l037_desk_leg_left", &deskItems.transform(), {-1.7f, -0.5f, 0}, {0.25f, 2.0f}, 0, Color(0.4f, 0.27f, 0.18f, 1));
    Prop("l037_desk_leg_right", &deskItems.transform(), {1.7f, -0.5f, 0}, {0.25f, 2.0f}, 0, Color(0.4f, 0.27f, 0.18f, 1));
    Prop("l037_desk_lamp_yellow", &deskItems.transform(), {1.2f, 1.4f, 0}, {0.6f, 1.3f}, 2, Color(0.9f, 0.8f, 0.35f, 1));
    Prop("l037_desk_books_red", &deskItems.transform(), {-0.9f, 1.0f, 0}, {1.1f, 0.5f}, 2, Color(0.7f, 0.25f, 0.25f, 1));
    auto& deskZone = Scenes::Templates::Area("DeskZone", &desk.transform(), {0, -1.2f, 0}, {4.0f, 1.2f});
    auto& deskOrder = deskZone.gameObject().AddComponent<Gameplay::DeskSortingOrderChange>();
    deskOrder.deskItemsSortingGroup = &deskGroup;
    deskOrder.higherOrder = 50;
    deskOrder.lowerOrder = 30;
}

// Adam's bed: the bedding with him in it, or empty; touched at its foot.
// Its object is the touch area at its foot; the bed's pictures are placed from there.
void BuildAdamBed(engine::Transform* roomT) {
    const Vector3 bedFoot{3.4f, -0.5f, 0};
    auto& adamBed = Place("AdamBed", roomT, kAdamBed + bedFoot);
    adamBed.SetLayer(Layer::LayerId::Interactables);
    auto* bedT = &Place("BedPictures", &adamBed.transform(), Vector3{0, 0, 0} - bedFoot).transform();
    Prop("l037_adam_bed_frame", bedT, {0, -0.4f, 0}, {5.0f, 1.4f}, 10, Color(0.5f, 0.38f, 0.3f, 1));
    Prop("l037_adam_bed_pillow", bedT, {-1.9f, 0.55f, 0}, {1.1f, 0.6f}, 11, Color(0.85f, 0.85f, 0.9f, 1));
    auto& withAdam = Place("BeddingWithAdam", bedT, {0, 0, 0});
    Prop("l037_bedding_adam_head", &withAdam.transform(), {-1.7f, 0.8f, 0}, {0.7f, 0.7f}, 13, Color(0.95f, 0.78f, 0.62f, 1));
    Prop("l037_bedding_adam_blanket_green", &withAdam.transform(), {0.4f, 0.55f, 0}, {3.8f, 0.9f}, 12, Color(0.36f, 0.62f, 0.42f, 1));
    auto& withoutAdam = Place("BeddingWithoutAdam", bedT, {0, 0, 0});
    Prop("l037_bedding_empty_green", &withoutAdam.transform(), {0.6f, 0.35f, 0}, {3.6f, 0.5f}, 12, Color(0.36f, 0.62f, 0.42f, 1));
    withoutAdam.SetActive(false);
    auto& bedTouch = adamBed.AddComponent<engine::BoxCollider2D>();
    bedTouch.SetIsTrigger(true);
    bedTouch.SetSize({2.0f, 3.0f});
    auto& bed = adamBed.AddComponent<BedInteractable>();
    bed.beddingWithAdam = &withAdam.transform();
    bed.beddingWithoutAdam = &withoutAdam.transform();
    bed.hintIconKeyName = "Grab";
}

// Johnny asleep in his bed: two pictures for the two slapped sides, their bubbles and
// blushes, his snoring and his idle breathing.
void BuildJohnny(engine::Transform* roomT) {
    auto& johnnyBed = Place("JohnnyBed", roomT, kJohnnyBed);
    Prop("l037_johnny_bed_frame", &johnnyBed.transform(), {0, -0.4f, 0}, {5.0f, 1.4f}, 10, Color(0.45f, 0.35f, 0.45f, 1));
    Prop("l037_johnny_bed_pillow", &johnnyBed.transform(), {1.9f, 0.55f, 0}, {1.1f, 0.6f}, 11, Color(0.85f, 0.85f, 0.9f, 1));
    Prop("l037_johnny_blanket_orange", &johnnyBed.transform(), {-0.4f, 0.55f, 0}, {3.8f, 0.9f}, 12, Color(0.85f, 0.5f, 0.25f, 1));
    auto& johnny = Place("Johnny", &johnnyBed.transform(), {1.7f, 0.9f, 0});
    auto& idle = johnny.AddComponent<Codes::Levels::Common::IdleScaleControl>();
    idle.scaleFrequency = 3.0f;
    auto& slapDown = Place("JohnnySlapDown", &johnny.transform(), {0, 0, 0});
    Prop("l037_johnny_face_down", &slapDown.transform(), {0, 0, 0}, {0.8f, 0.8f}, 13, Color(0.9f, 0.72f, 0.55f, 1));
    auto& slapUp = Place("JohnnySlapUp", &johnny.transform(), {0, 0, 0});
    Prop("l037_johnny_face_up", &slapUp.transform(), {0, 0.1f, 0}, {0.8f, 0.8f}, 13, Color(0.95f, 0.7f, 0.6f, 1));
    slapUp.SetActive(false);
    auto& blushDown = Place("BlushDown", &johnny.transform(), {-0.2f, -0.1f, 0});
    Prop("l037_johnny_blush_down", &blushDown.transform(), {0, 0, 0}, {0.3f, 0.2f}, 14, Color(0.95f, 0.35f, 0.4f, 1));
    blushDown.SetActive(false);
    auto& blushUp = Place("BlushUp", &johnny.transform(), {0.2f, 0.0f, 0});
    Prop("l037_johnny_blush_up", &blushUp.transform(), {0, 0, 0}, {0.3f, 0.2f}, 14, Color(0.95f, 0.35f, 0.4f, 1));
    blushUp.SetActive(false);
    auto& bubbleDown = Place("SlapDownBubble", &johnny.transform(), {-1.0f, 1.2f, 0});
    Prop("l037_slap_bubble_down", &bubbleDown.transform(), {0, 0, 0}, {1.2f, 0.9f}, 15, Color(1, 1, 0.85f, 1));
    bubbleDown.SetActive(false);
    auto& bubbleUp = Place("SlapUpBubble", &johnny.transform(), {0.6f, 1.4f, 0});
    Prop("l037_slap_bubble_up", &bubbleUp.transform(), {0, 0, 0}, {1.2f, 0.9f}, 15, Color(1, 1, 0.85f, 1));
    bubbleUp.SetActive(false);
    auto& snoreObject = Place("SnoreVfx", &johnny.transform(), {0.2f, 0.6f, 0});
    auto& snore = Puffs(snoreObject, Color(0.8f, 0.85f, 1.0f, 0.9f), 2.0f, 0.6f, 0.35f, 16, true);
    snoreObject.SetActive(false);
    auto& slapReaction = johnny.AddComponent<SlapJohnnyController>();
    slapReaction.johnnySlapDown = &slapDown.transform();
    slapReaction.johnnySlapUp = &slapUp.transform();
    slapReaction.blushDown = &blushDown.transform();
    slapReaction.blushUp = &blushUp.transform();
    slapReaction.slapDownBubble = &bubbleDown.transform();
    slapReaction.slapUpBubble = &bubbleUp.transform();
    slapReaction.snoreVfx = &snore;
    slapReaction.johnnyScaleControl = &idle;
    // Johnny is touched from the foot of his bed, and slapped from the spot there.
    auto& spot = Scenes::Templates::WalkSpot("JohnnySpot", kJohnnySpot,
                                             {.face = Scenes::Templates::WalkSpotOptions::Face::Right,
                                              .endFace = Scenes::Templates::WalkSpotOptions::Face::Right,
                                              .speed = 4.0f});
    auto& johnnyTouch = Place("JohnnyTouch", roomT, kJohnnyTouch);
    johnnyTouch.SetLayer(Layer::LayerId::Interactables);
    auto& johnnyBox = Scenes::Templates::Trigger(johnnyTouch, {2.4f, 3.0f});
    auto& jonny = johnnyTouch.AddComponent<JonnyInteractable>();
    jonny.johnnyCollider = &johnnyBox;
    jonny.interactableMoveTarget = &spot;
    jonny.hintIconKeyName = "Grab";
}

// The room's walls around the floor Adam walks on.
void BuildRoomWalls(engine::Transform* roomT) {
    const float r = kFeetRadius, midX = (kRoomLeft + kRoomRight) / 2, midY = (kFloorBack + kFloorFront) / 2;
    const float width = kRoomRight - kRoomLeft + 2 * r + 2, depth = kFloorBack - kFloorFront + 2 * r + 2;
    for (const auto& [name, at, size] :
         {std::tuple{"RoomWallBack", Vector3{midX, kFloorBack + r + 0.5f, 0}, Vector2{width, 1}},
          std::tuple{"RoomWallFront", Vector3{midX, kFloorFront - r - 0.5f, 0}, Vector2{width, 1}},
          std::tuple{"RoomWallLeft", Vector3{kRoomLeft - r - 0.5f, midY, 0}, Vector2{1, depth}},
          std::tuple{"RoomWallRight", Vector3{kRoomRight + r + 0.5f, midY, 0}, Vector2{1, depth}}}) {
        auto& w = Place(name, roomT, at);
        w.SetLayer(Layer::LayerId::OnlySelfAndWater);
        w.AddComponent<engine::BoxCollider2D>().SetSize(size);
    }
}

// The room at night: its back wall and floor, the window, the desk, the two beds and the walls.
NightPictures BuildRoom() {
    auto& room = engine::GameObject::Create("Room");
    auto* roomT = &room.transform();
    const Color wall(0.2f, 0.22f, 0.36f, 1);
    const float wl = kWindow.x - kWindowWidth / 2, wr = kWindow.x + kWindowWidth / 2;
    const float wb = kWindow.y - kWindowHeight / 2, wt = kWindow.y + kWindowHeight / 2;
    // The back wall around the window (the notes fly behind it until they are in the room).
    Scenes::Templates::PlainArea("l037_wall_left", roomT, {(kRoomLeft - 2 + wl) / 2, 3.0f, 0}, {wl - kRoomLeft + 2, 14}, wall, 0);
    Scenes::Templates::PlainArea("l037_wall_right", roomT, {(wr + kRoomRight + 2) / 2, 3.0f, 0}, {kRoomRight + 2 - wr, 14}, wall, 0);
    Scenes::Templates::PlainArea("l037_wall_above", roomT, {kWindow.x, (wt + 10) / 2, 0}, {kWindowWidth, 10 - wt}, wall, 0);
    Scenes::Templates::PlainArea("l037_wall_below", roomT, {kWindow.x, (wb + kFloorBack) / 2, 0}, {kWindowWidth, wb - kFloorBack}, wall, 0);
    Scenes::Templates::PlainArea("l037_floor_wood", roomT, {0, (kFloorBack + kFloorFront) / 2 - 1, 0},
                                 {kRoomRight - kRoomLeft + 4, kFloorBack - kFloorFront + 2}, Color(0.32f, 0.24f, 0.2f, 1), 1);

    const NightPictures night = BuildWindow(roomT);
    BuildDesk(roomT);
    BuildAdamBed(roomT);
    BuildJohnny(roomT);
    BuildRoomWalls(roomT);
    return night;
}

// Adam, hidden in his bed until he gets up.
void BuildAdam() {
    auto& adam = Place("Adam", nullptr, kAdamStart);
    auto parts = Scenes::Templates::WalkingPlayer(adam, 0.4f);
    auto* spine = Scenes::Templates::SkeletonFigure<Spine::PajamaSpineController>(
        adam, {.level = "L037", .skeleton = "AdamTeenPajama_SkeletonData", .skin = "Adam_Teen_Pajama", .sortingOrder = 40, .scale = 2.0f});
    parts.mover.spineController = spine;
    auto& feet = Place("AdamFeet", &adam.transform(), {0, 0, 0});
    feet.SetLayer(Layer::LayerId::OnlySelfAndWater);
    feet.AddComponent<engine::CircleCollider2D>().SetRadius(kFeetRadius);
    auto& slapHand = Place("SlapHand", &adam.transform(), {-0.5f, 2.2f, 0});
    Prop("l037_adam_slap_hand", &slapHand.transform(), {0, 0, 0}, {0.45f, 0.45f}, 45, Color(0.95f, 0.78f, 0.62f, 1));
    slapHand.SetActive(false);
    auto& actor = adam.AddComponent<InsomniaMainActorController>();
    actor.inputController = &parts.input;
    actor.moverController = &parts.mover;
    actor.interactableActor = &parts.interactor;
    actor.pajamaSpineController = spine;
    actor.spineMesh = spine ? spine->gameObject().GetComponent<engine::SkeletonAnimation>() : nullptr;
    actor.rightHandSpineOverride = &slapHand.transform();
    actor.slapTimerMax = 0.3f;
    actor.leftSlapPosition = {0.3f, 2.3f};
    actor.rightSlapPosition = {0.9f, 2.1f};
}

// The music notes: made at the window, flying left to their four lanes' targets.
void BuildMusicNotes() {
    auto& notes = Place("MusicNotes", nullptr, {0, 0, 0});
    auto& start = Place("InitialPoint", &notes.transform(), {kNoteTargetX + 3.0f, 0, 0});
    engine::Transform* targets[4];
    const char* lanes[4] = {"TrebleClefTarget", "BassClefTarget", "OneNoteTarget", "TwoNotesTarget"};
    for (int i = 0; i < 4; ++i) {
        auto& t = Place(lanes[i], &notes.transform(), {kNoteTargetX, kNoteLaneY[i], 0});
        Prop("l037_note_target_ring", &t.transform(), {0, 0, 0}, {0.8f, 0.8f}, 5, Color(0.55f, 0.55f, 0.75f, 1));
        targets[i] = &t.transform();
    }
    auto& generator = notes.AddComponent<MusicNoteGenerator>();
    generator.musicNotePrefab = MusicNote();
    generator.initialPoint = &start.transform();
    generator.trebleClefTarget = targets[0];
    generator.bassClefTarget = targets[1];
    generator.oneNoteTarget = targets[2];
    generator.twoNotesTarget = targets[3];
    generator.generationTimerRange = {3.0f, 3.0f};
}

// The night: its pictures fade at morning, and the sun rises into the window.
void BuildNight(const NightPictures& pictures) {
    auto& night = Place("Night", nullptr, {0, 0, 0});
    auto& dark = Scenes::Templates::PlainArea("l037_night_shade", &night.transform(), {0, 0, 0}, {40, 24}, Color(0.02f, 0.02f, 0.1f, 0.3f),
                                              600, Layer::SortingLayerName::Middle);
    auto& nightScenery = night.AddComponent<NightEnvironmentController>();
    nightScenery.nightObjects = {pictures.moon, pictures.stars, &dark};
    nightScenery.sun = pictures.sun;
    nightScenery.sunTargetPositionY = 0.2f;
}

// The bed's panel, hung before the camera: Adam under his blanket, close up.
void BuildBedView(Scenes::Templates::LevelCameraRig& rig, L037LevelFlow& flow) {
    auto& bedView = Place("BedView", &rig.camera->transform(), {kBedViewEndX, 0, 10});
    auto* bv = &bedView.transform();
    BedViewProp("l037_bedview_sheet_navy", bv, {0, 0, 0}, {44, 26}, 100, Color(0.16f, 0.2f, 0.38f, 1));
    BedViewProp("l037_bedview_pillow", bv, {0, 3.2f, 0}, {7, 3}, 101, Color(0.78f, 0.8f, 0.88f, 1));
    auto& faceObject = Place("AdamFace", bv, {0, 3.0f, 0});
    auto& face = faceObject.AddComponent<engine::SpriteRenderer>();
    const Vector2 faceSize{3.2f, 3.2f};
    face.SetSprite(Picture("l037_face_open_eyes", faceSize));
    face.SetSharedMaterial(BedViewContent());
    face.SetSortingLayerName(Layer::SortingLayerName::Front);
    face.SetSortingOrder(102);
    BedViewProp("l037_bedview_johnny_far", bv, {13.5f, 1.5f, 0}, {3, 3}, 101, Color(0.85f, 0.5f, 0.25f, 1));
    auto& snoringObject = Place("SnoringParticle", bv, {13.0f, 3.5f, 0});
    auto& snoring = Puffs(snoringObject, Color(0.8f, 0.85f, 1.0f, 1), 2.0f, 0.8f, 0.5f, 103, true);
    snoring.renderer().SetSharedMaterial(BedViewContent());
    snoring.renderer().SetSortingLayerName(Layer::SortingLayerName::Front);
    auto& blanket = Place("Blanket", bv, {0, 0, 0});
    BedViewProp("l037_bedview_blanket_green", &blanket.transform(), {0, -5.0f, 0}, {30, 10}, 104, Color(0.36f, 0.62f, 0.42f, 1));
    auto& leftHand = Place("LeftHand", &blanket.transform(), {-2.0f, 0.1f, 0});
    BedViewProp("l037_bedview_hand_left", &leftHand.transform(), {0, 0, 0}, {1.0f, 0.9f}, 105, Color(0.95f, 0.78f, 0.62f, 1));
    auto& rightHand = Place("RightHand", &blanket.transform(), {2.0f, 0.1f, 0});
    BedViewProp("l037_bedview_hand_right", &rightHand.transform(), {0, 0, 0}, {1.0f, 0.9f}, 105, Color(0.95f, 0.78f, 0.62f, 1));
    auto& bedBubble = Place("BedMusicBubble", bv, {3.2f, 6.0f, 0});
    BedViewProp("l037_bedview_music_bubble", &bedBubble.transform(), {0, 0, 0}, {2.4f, 1.8f}, 106, Color(0.95f, 0.55f, 0.75f, 1));
    flow.cutsceneControl.cutscene2 = bv;
    flow.cutsceneControl.cutscene2SplitX = kBedViewSplitX;
    flow.cutsceneControl.cutscene2EndX = kBedViewEndX;
    auto& bedInput = bedView.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& onBed = bedView.AddComponent<OnBedController>();
    onBed.inputController = &bedInput;
    onBed.openEyeFace = Picture("l037_face_open_eyes", faceSize);
    onBed.squintEyeFace = Picture("l037_face_squint_eyes", faceSize);
    onBed.closeEyeFace = Picture("l037_face_closed_eyes", faceSize);
    onBed.adamFace = &face;
    onBed.bubble = &bedBubble.transform();
    onBed.snoringParticle = &snoring;
    onBed.blanket = &blanket.transform();
    onBed.leftHand = &leftHand.transform();
    onBed.rightHand = &rightHand.transform();
    onBed.blankedMoveSpeed = 2.0f;
    onBed.blanketMoveAreaY = {-1.0f, 0.0f};
    onBed.sleepingTimer = 80.0f;
}

void BuildLevel() {
    SetUpCollisions();

    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L037LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroToInteraction, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L037LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L037_A0", "L037_A1", "L037_A2"});
    flow.nightTimerMax = kNightTimerMax;
    flow.cutscene2SnoringSplitX = kBedViewSnoringX;

    auto rig = BuildCameraRig(flow);
    const NightPictures night = BuildRoom();
    BuildAdam();
    BuildMusicNotes();
    BuildNight(night);
    BuildBedView(rig, flow);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L037") { BuildLevel(); }
