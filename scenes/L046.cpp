// "L046": the wine party. A room with a violet wall and a long table; Adam stands at its left,
// holding out his cup, his friend Johnny at its right with a wine bottle, a boom box thumping at
// the table's end. The player moves Adam's cup under the bottle to catch the wine and drinks it;
// while Adam drinks the frame splits and the left panel shows the glass from inside: wine drops
// pour in, Adam sits in a boat on them with a wiper that scratches at a fogged memory above, and
// the glass drains. After his third glass Johnny walks off; six seconds later Adam throws up.
//
// The graph moves "Introduction" to "Interaction" after 1 s (Johnny starts to pour only then)
// and "End" to "Exit" after 4 s; "End" comes from Adam once he has thrown up.
//
// Layout: see scenes/L046/L046Scene.h. No art exists: every picture is a stand-in named after
// what it shows; Adam and Johnny are skeletons drawn with stand-in parts.
#include <cmath>
#include <memory>
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L046/BoomBoxIdleEffects.h"
#include "Codes/Levels/L046/Container/ViewController/AdamOnBoatController.h"
#include "Codes/Levels/L046/Container/ViewController/FluidContainerController.h"
#include "Codes/Levels/L046/Container/ViewController/JohnnyDrinkController.h"
#include "Codes/Levels/L046/Container/ViewController/MemoryScratchController.h"
#include "Codes/Levels/L046/Container/ViewController/WineSpawner.h"
#include "Codes/Levels/L046/L046LevelFlow.h"
#include "Codes/Levels/L046/PartyDrinkMainActorController.h"
#include "Codes/Levels/L046/ThrowUpLineControl.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/ScratchPaint/Core/ScratchShaders.h"
#include "Codes/Modules/ScratchPaint/ScratchCanvas.h"
#include "Codes/Modules/ScratchPaint/ScratchEraseProgress.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LiquidDrops2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/effects/Liquid.h"
#include "engine/render/postfx/Volume.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRenderSeparator.h"
#include "scenes/L046/L046Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PanelMask.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/ScratchSurface.h"

namespace {

using namespace Codes::Levels::L046;
using namespace Codes::Levels::L046::Container::ViewController;
using namespace Scenes::L046;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using Codes::Levels::Common::Characters::Spine::SpineBaseController;

constexpr int kDrinkPanel = 1, kPartyPanel = 2;
const Color kWine(0.55f, 0.06f, 0.18f, 1.0f);

const std::shared_ptr<engine::Material>& DrinkViewContent() {
    static auto m = Scenes::Templates::PanelContent(kDrinkPanel, "L046DrinkViewContent");
    return m;
}

// A flat picture of the drinking view: on the "Front" layer, drawn only inside its panel.
engine::SpriteRenderer& ViewProp(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                                 const Color& color) {
    auto& r = PlainArea(name, parent, at, size, color, order, Layer::SortingLayerName::Front);
    r.SetSharedMaterial(DrinkViewContent());
    return r;
}

engine::ParticleSystem& Particles(engine::GameObject& go, const Color& color, float rate, float speed, float size, float lifetime, int order,
                                  int maxParticles) {
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.main.loop = true;
    ps.main.playOnAwake = false;
    ps.main.startLifetime = lifetime;
    ps.main.startSpeed = speed;
    ps.main.startSize = size;
    ps.main.startColor = color;
    ps.main.maxParticles = maxParticles;
    ps.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps.emission.rateOverTime = rate;
    ps.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps.shape.radius = 0.1f;
    ps.renderer().SetSortingOrder(order);
    return ps;
}

// A wine drop of the glass: a small circle body on the water layer, drawn only by the liquid.
std::shared_ptr<engine::Prefab> WineDrop() {
    constexpr const char* kName = "L046/WineDrop";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        root.SetLayer(Layer::LayerId::Water);
        root.AddComponent<engine::CircleCollider2D>().SetRadius(0.15f);
        root.AddComponent<engine::Rigidbody2D>();
        root.AddComponent<engine::LiquidDrop2D>();
        root.AddComponent<engine::DropSelfDestroy2D>();
    });
}

engine::Color Fog(int x, int y, int w, int h) {
    const float fx = static_cast<float>(x) / static_cast<float>(w), fy = static_cast<float>(y) / static_cast<float>(h);
    const float n = 0.5f + 0.5f * std::sin(fx * 19.0f + fy * 7.0f) * std::cos(fy * 13.0f - fx * 5.0f);
    return engine::Color(0.62f + 0.1f * n, 0.6f + 0.1f * n, 0.66f + 0.1f * n, 1.0f);
}

engine::Color Brush(int x, int y, int w, int h) {
    const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f;
    const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f;
    const float d = std::sqrt(dx * dx + dy * dy) * 2.0f;
    const float a = d >= 1.0f ? 0.0f : 1.0f - d * d;
    return engine::Color(1, 1, 1, a);
}

struct DrinkingView {
    engine::Transform* view = nullptr;
};

// The glass: two upright walls and a floor, a lying capsule that reaches both walls while the
// glass holds the wine and shortens to leave a gap at each wall when it opens.
engine::GameObject& BuildGlass(engine::Transform* v) {
    auto& glass = Place("WineGlass", v, {0, 0, 0});
    for (int side = -1; side <= 1; side += 2) {
        auto& wall = Place(side < 0 ? "GlassWallLeft" : "GlassWallRight", &glass.transform(), {4.1f * static_cast<float>(side), -0.5f, 0});
        wall.SetLayer(Layer::LayerId::Water);
        wall.AddComponent<engine::BoxCollider2D>().SetSize({0.4f, 10.0f});
    }
    auto& floor = Place("GlassFloor", &glass.transform(), {0, -5.2f, 0});
    floor.SetLayer(Layer::LayerId::Water);
    floor.transform().SetLocalEulerAngles({0, 0, 90});
    floor.AddComponent<engine::CapsuleCollider2D>().SetSize({0.5f, 8.0f});
    // (The part of the floor that stays when the glass opens.)
    ViewProp("l046_glass_floor_pale", &floor.transform(), {0, 0, 0}, {0.5f, 4.0f}, 101, Color(0.85f, 0.85f, 0.95f, 0.6f));
    return glass;
}

struct Wine {
    engine::GameObject* drops;
    WineSpawner* spawner;
};

// The wine: the spawner of its drops, and the liquid, the drops splatted into a picture that a
// quad over the glass shows.
Wine BuildWine(engine::Transform* v) {
    auto& drops = Place("WineDrops", v, {0, 0, 0});
    auto& spawnerObject = Place("WineSpawner", v, {0, 0.6f, 0});
    auto& spawner = spawnerObject.AddComponent<WineSpawner>();
    spawner.DropsParent = &drops;
    spawner.waterDropTemplate = WineDrop();
    spawner.dropsCount = kDropsCount;
    spawner.minDropSize = 1.5f;
    spawner.maxDropSize = 2.5f;
    spawner.randomSpawnRange = 0.6f;
    spawner.destroyOutsideBound = true;
    spawner.BoundMinX = kDrinkingViewSplitX - 9.0f;
    spawner.BoundMaxX = kDrinkingViewSplitX + 9.0f;
    spawner.BoundMinY = -7.5f;
    spawner.BoundMaxY = 9.0f;
    auto& liquidObject = Place("WineLiquid", v, {0, -2.0f, 0});
    auto& splatter = liquidObject.AddComponent<engine::effects::LiquidSplatter>();
    splatter.dropsParent = &drops.transform();
    splatter.area = engine::Rect(kDrinkingViewSplitX - 5.0f, -7.0f, 10.0f, 10.0f);
    splatter.dropRadius = 0.5f;
    splatter.textureWidth = splatter.textureHeight = 96;
    auto liquidMaterial = std::make_shared<engine::Material>(*DrinkViewContent());
    liquidMaterial->SetTexture("_OverrideTexture", splatter.texture());
    liquidMaterial->SetColor("_Color", kWine);
    auto& quad = PlainArea("l046_wine_liquid", &liquidObject.transform(), {0, 0, 0}, {10, 10}, Color::white(), 104, Layer::SortingLayerName::Front);
    quad.SetSharedMaterial(liquidMaterial);
    spawner.renderQuad = &quad.transform();
    spawner.opacity = 0.9f;
    WineSpawner::RequireDrainingDrops(spawner, &drops.transform());
    return {&drops, &spawner};
}

// The blur over the whole view as Adam drinks.
engine::postfx::Volume& BuildBlurVolume(Scenes::Templates::LevelCameraRig& rig) {
    auto& volumeObject = Place("BlurVolume", &rig.camera->transform(), {0, 0, 1});
    auto& volume = volumeObject.AddComponent<engine::postfx::Volume>();
    auto profile = std::make_shared<engine::postfx::Profile>();
    profile->Add<engine::postfx::BoxBlur>().amount = 0.0f;
    volume.SetProfile(profile);
    return volume;
}

struct FoggedMemory {
    engine::SpriteRenderer* memory;
    Codes::Modules::ScratchPaint::ScratchManager* manager;
    engine::ParticleSystem* flowers;
};

// The fogged memory above the glass: Jessi's picture under the scratch layer.
FoggedMemory BuildFoggedMemory(engine::Transform* v, Scenes::Templates::LevelCameraRig& rig) {
    auto& memoryGroup = Place("MemoryGroup", v, {0, 2.8f, 0});
    auto& memory = ViewProp("l046_memory_jessi_smiling", &memoryGroup.transform(), {0, 0, 0}, {6.0f, 3.0f}, 102, Color(0.95f, 0.6f, 0.75f, 1));
    auto& fogObject = Place("MemoryFog", &memoryGroup.transform(), {0, 0, 0});
    constexpr int kFogW = 120, kFogH = 60;
    auto fogSprite = engine::Sprite::Create(Scenes::Templates::PaintedPicture("l046_memory_fog", kFogW, kFogH, Fog), {0, 0, kFogW, kFogH},
                                            {0.5f, 0.5f}, 20.0f);
    auto& fogRenderer = fogObject.AddComponent<engine::SpriteRenderer>();
    fogRenderer.SetSortingLayerName(Layer::SortingLayerName::Front);
    fogRenderer.SetSortingOrder(103);
    auto& scratchObject = Place("MemoryScratch", &memoryGroup.transform(), {0, 0, 0});
    auto& manager = Scenes::Templates::SpriteScratchSet(scratchObject, fogObject, rig.camera, Codes::Modules::ScratchPaint::Core::ScratchQuality::Low, false);
    manager.scratchSurfaceSprite = fogSprite;
    manager.eraseTexture = Scenes::Templates::PaintedPicture("l046_wiper_brush", 16, 16, Brush);
    auto& flowerObject = Place("MemoryFlowers", &memoryGroup.transform(), {0, 0, 0});
    auto& flowers = Particles(flowerObject, Color(1.0f, 0.8f, 0.9f, 1), 20.0f, 2.0f, 0.3f, 1.0f, 106, 40);
    flowers.renderer().SetSortingLayerName(Layer::SortingLayerName::Front);
    flowers.renderer().SetSharedMaterial(DrinkViewContent());
    return {&memory, &manager, &flowers};
}

// Adam in his boat on the wine, his wiper reaching up to the memory. Returns the wiper's tip.
engine::Transform* BuildBoat(engine::Transform* v) {
    auto& boatObject = Place("AdamBoat", v, {0, -4.4f, 0});
    boatObject.SetLayer(Layer::LayerId::Water);
    auto& boatBody = boatObject.AddComponent<engine::Rigidbody2D>();
    boatBody.SetFreezeRotation(true);
    boatBody.SetMass(1.0f);
    boatObject.AddComponent<engine::BoxCollider2D>().SetSize({2.6f, 0.5f});
    ViewProp("l046_boat_hull_brown", &boatObject.transform(), {0, 0, 0}, {2.8f, 0.6f}, 107, Color(0.55f, 0.35f, 0.2f, 1));
    auto& adamPivot = Place("AdamPivot", &boatObject.transform(), {0, 0.3f, 0});
    ViewProp("l046_boat_adam_shirt_green", &adamPivot.transform(), {0, 0.6f, 0}, {0.7f, 1.0f}, 108, Color(0.3f, 0.6f, 0.35f, 1));
    ViewProp("l046_boat_adam_head", &adamPivot.transform(), {0, 1.4f, 0}, {0.6f, 0.6f}, 108, Color(0.95f, 0.78f, 0.62f, 1));
    auto& wiperPivot = Place("WiperPivot", &adamPivot.transform(), {0.4f, 0.9f, 0});
    auto& wiper = Place("Wiper", &wiperPivot.transform(), {0, 0.5f, 0});
    ViewProp("l046_wiper_stick", &wiper.transform(), {0, -0.4f, 0}, {0.12f, 1.2f}, 109, Color(0.8f, 0.75f, 0.6f, 1));
    ViewProp("l046_wiper_sponge_yellow", &wiper.transform(), {0, 0.3f, 0}, {0.6f, 0.3f}, 109, Color(0.95f, 0.85f, 0.3f, 1));
    auto& scratcher = Place("WiperTip", &wiper.transform(), {0, 0.3f, 0});
    auto& boatInput = boatObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& boat = boatObject.AddComponent<AdamOnBoatController>();
    boat.inputController = &boatInput;
    boat.adamPivot = &adamPivot.transform();
    boat.wiperPivot = &wiperPivot.transform();
    boat.wiper = &wiper.transform();
    boat.rotationSpeed = 40.0f;
    boat.wiperMoveSpeedY = 3.0f;
    boat.maxBuoyancy = 600.0f;
    boat.collisionNumberRange = {3, 6};
    boat.adamPivotRotateRange = {-20.0f, 20.0f};
    boat.wiperRotateRange = {-30.0f, 30.0f};
    boat.wiperRangeY = {0.5f, 6.5f};
    return &scratcher.transform();
}

// The drinking view: the glass from inside, its drops and liquid, Adam in his boat with the
// wiper, and the fogged memory above.
DrinkingView BuildDrinkingView(Scenes::Templates::LevelCameraRig& rig, L046LevelFlow& flow) {
    auto& viewObject = Place("DrinkingView", &rig.camera->transform(), {kDrinkingViewEndX, 0, 10});
    auto* v = &viewObject.transform();
    ViewProp("l046_glass_inside_dark_red", v, {0, 0, 0}, {36, 22}, 100, Color(0.22f, 0.05f, 0.1f, 1));
    ViewProp("l046_glass_wall_left_pale", v, {-4.1f, -0.5f, 0}, {0.4f, 10.0f}, 101, Color(0.85f, 0.85f, 0.95f, 0.6f));
    ViewProp("l046_glass_wall_right_pale", v, {4.1f, -0.5f, 0}, {0.4f, 10.0f}, 101, Color(0.85f, 0.85f, 0.95f, 0.6f));
    auto& glass = BuildGlass(v);
    const auto wine = BuildWine(v);
    auto& volume = BuildBlurVolume(rig);

    auto& fluid = glass.AddComponent<FluidContainerController>();
    fluid.dropsHolder = &wine.drops->transform();
    fluid.wineSpawner = wine.spawner;
    fluid.postProcessingVolume = &volume;
    fluid.pouringTimeMax = kPouringTimeMax;
    fluid.blurAmount = kBlurAmount;
    fluid.closeContainerColliderHeight = 8.0f;
    fluid.openContainerColliderHeight = 4.0f;

    const auto memory = BuildFoggedMemory(v, rig);
    auto* scratcher = BuildBoat(v);
    auto& memoryScratch = viewObject.AddComponent<MemoryScratchController>();
    memoryScratch.scratcher = scratcher;
    memoryScratch.scratchManager = memory.manager;
    memoryScratch.fadedMemory = memory.memory;
    memoryScratch.flowerParticle = memory.flowers;
    memoryScratch.resetPercent = kResetPercent;

    flow.cutsceneControl.cutscene2 = v;
    flow.cutsceneControl.cutscene2SplitX = kDrinkingViewSplitX;
    flow.cutsceneControl.cutscene2EndX = kDrinkingViewEndX;
    return {v};
}

void SetUpCollisions() {
    const int player = Layer::LayerId::Player;
    const int water = Layer::LayerId::Water;
    engine::Physics2D::IgnoreLayerCollision(player, Layer::LayerId::Interactables, false);
    engine::Physics2D::IgnoreLayerCollision(player, player, true);
    engine::Physics2D::IgnoreLayerCollision(player, water, true);
    engine::Physics2D::IgnoreLayerCollision(water, water, false);
}

// The flow with the five level states.
L046LevelFlow& BuildFlow() {
    auto& flowObject = engine::GameObject::Create("L046LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 1.0f, .endToExit = 4.0f});
    auto& flow = flowObject.AddComponent<L046LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L046_A0"});
    return flow;
}

// The camera, the page and the two panels (the drinking view's on the left).
Scenes::Templates::LevelCameraRig BuildCameraRig(L046LevelFlow& flow) {
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.93f, 0.9f, 0.86f, 1));
    rig.frame->tilt = 0.25f;
    rig.frame->maskMeshL = &Scenes::Templates::PanelMask("MaskMeshL", false, rig.frame->transform(), kDrinkPanel);
    rig.frame->maskMeshR = &Scenes::Templates::PanelMask("MaskMeshR", true, rig.frame->transform(), kPartyPanel);
    Scenes::Templates::AddLevelPage(rig, flow, {.titleColor = Color(0.98f, 0.95f, 0.85f, 1), .pageColor = Color(0.98f, 0.95f, 0.85f, 1)});
    flow.frameOutlineControl = rig.frame;
    rig.frame->SetClipValue(0.0f);
    Scenes::Templates::AddVirtualCamera(rig, "VcamParty", {0, 0, -10}, 9.0f).SetPriority(10);
    return rig;
}

// The room: the wall with a sign, the table.
engine::Transform* BuildPartyRoom() {
    auto& room = engine::GameObject::Create("PartyRoom");
    auto* roomT = &room.transform();
    PlainArea("l046_wall_violet", roomT, {0, 3.0f, 0}, {40, 18}, Color(0.45f, 0.32f, 0.55f, 1), -40);
    PlainArea("l046_wall_stripe_gold", roomT, {0, 2.9f, 0}, {40, 0.4f}, Color(0.9f, 0.75f, 0.3f, 1), -39);
    Label("PartySign", roomT, {0, 4.6f, 0}, "Party!", 14.0f, {8.0f, 2.0f}, -38, Color(0.98f, 0.85f, 0.35f, 1));
    PlainArea("l046_table_wood_brown", roomT, {0, -6.8f, 0}, {40, 5.0f}, Color(0.5f, 0.32f, 0.2f, 1), 20);
    PlainArea("l046_table_edge_dark", roomT, {0, -4.4f, 0}, {40, 0.3f}, Color(0.35f, 0.22f, 0.14f, 1), 21);
    return roomT;
}

// The boom box at the table's right end, with its notes.
void BuildBoomBox(engine::Transform* roomT) {
    auto& boomObject = Place("BoomBox", roomT, {11.5f, -3.4f, 0});
    AddProp("l046_boom_box_black", &boomObject.transform(), {0, 0, 0}, {2.6f, 1.6f}, 25);
    AddProp("l046_boom_box_speaker_left", &boomObject.transform(), {-0.7f, 0, 0}, {0.8f, 0.8f}, 26);
    AddProp("l046_boom_box_speaker_right", &boomObject.transform(), {0.7f, 0, 0}, {0.8f, 0.8f}, 26);
    auto& notesObject = Place("MusicNotes", roomT, {11.5f, -2.3f, 0});
    auto& notes = Particles(notesObject, Color(0.2f, 0.9f, 0.85f, 1), 10.0f, 1.5f, 0.35f, 0.8f, 27, 16);
    notes.shape.radius = 0.6f;
    auto& boom = roomT->gameObject().AddComponent<BoomBoxIdleEffects>();
    boom.boomBox = &boomObject.transform();
    boom.musicParticle = &notes;
}

// The throw-up stream from Adam's mouth: three lines down to a falling end; on Adam, so that it
// comes where he stands when Johnny leaves.
ThrowUpLineControl& BuildThrowUpStream(engine::GameObject& adam) {
    auto& throwUp = Place("ThrowUpLine", &adam.transform(), {0.8f, 5.0f, 0});
    auto& mouth = Place("ThrowUpStart", &throwUp.transform(), {0, 0, 0});
    auto& endObject = Place("ThrowUpEnd", &throwUp.transform(), {0, -0.3f, 0});
    auto& endBody = endObject.AddComponent<engine::Rigidbody2D>();
    endBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
    // Adam bent over the table, shown with the stream.
    auto& bent = Place("AdamBentOver", &throwUp.transform(), {0, 0, 0});
    PlainArea("l046_adam_bent_jeans", &bent.transform(), {-1.3f, -3.4f, 0}, {1.4f, 2.4f}, Color(0.23f, 0.35f, 0.6f, 1), 11);
    // In the navy top and with the brown hair he stood in, his face gone green.
    auto& bentShirt = PlainArea("l046_adam_bent_top_navy", &bent.transform(), {-0.9f, -1.4f, 0}, {1.9f, 2.6f}, Color(0.15f, 0.25f, 0.33f, 1), 12);
    bentShirt.transform().SetLocalEulerAngles({0, 0, -28});
    auto& bentHead = PlainArea("l046_adam_bent_head_green_faced", &bent.transform(), {-0.5f, 0.6f, 0}, {1.3f, 1.3f}, Color(0.75f, 0.85f, 0.55f, 1), 13);
    PlainArea("l046_adam_bent_hair_brown", &bentHead.transform(), {-0.1f, 0.55f, 0}, {1.4f, 0.4f}, Color(0.35f, 0.22f, 0.12f, 1), 14);
    auto& linesHolder = Place("ThrowUpLines", &throwUp.transform(), {0, 0, 0});
    for (int i = 0; i < 3; ++i) {
        auto& lineObject = Place("ThrowUpLine" + std::to_string(i), &linesHolder.transform(), {0, 0, 0});
        auto& line = lineObject.AddComponent<engine::LineRenderer>();
        line.SetUseWorldSpace(true);
        line.SetStartWidth(0.14f);
        line.SetEndWidth(0.14f);
        line.SetStartColor(Color(0.6f, 0.75f, 0.25f, 1));
        line.SetEndColor(Color(0.55f, 0.7f, 0.2f, 1));
        line.SetSharedMaterial(std::make_shared<engine::Material>());
        line.SetSortingOrder(35);
    }
    auto& throwLine = throwUp.AddComponent<ThrowUpLineControl>();
    throwLine.startPoint = &mouth.transform();
    throwLine.endPoint = &endBody;
    throwLine.linesHolder = &linesHolder.transform();
    throwLine.lineDifferenceX = 0.2f;
    return throwLine;
}

// Adam with his cup: the level's main actor. Returns his cup.
engine::Transform* BuildAdam() {
    auto& adam = Place("Adam", nullptr, kAdamStart);
    adam.SetLayer(Layer::LayerId::Player);
    auto hand = Scenes::Templates::PlayerHand(adam, {.tipRadius = 0.2f, .moveSpeed = 300.0f});
    hand.tip.SetEnabled(false);
    auto* spine = Scenes::Templates::SkeletonFigure<SpineBaseController>(
        adam, {.level = "L046", .skeleton = "AdamParty_SkeletonData", .skin = "Adam_HoldingCup", .sortingOrder = 10, .scale = 1.6f, .configKey = nullptr});
    auto& look = spine ? spine->gameObject() : adam;
    auto& idle = look.AddComponent<Codes::Levels::Common::IdleScaleControl>();
    idle.scaleIntensity = {0.0f, 0.015f, 0.0f};
    idle.scaleFrequency = 3.0f;
    auto& separator = look.AddComponent<engine::SkeletonRenderSeparator>();
    separator.SetSplitSlots({"arm"});
    separator.SetPartSorting({{"Default", 10}, {"Default", 30}});
    auto& head = PlainArea("l046_adam_head_skin", &adam.transform(), {0.1f, 5.35f, 0}, {1.3f, 1.4f}, Color(0.95f, 0.78f, 0.62f, 1), 12);
    head.SetSharedMaterial(std::make_shared<engine::Material>());
    PlainArea("l046_adam_hair_brown", &head.transform(), {0, 0.55f, 0}, {1.4f, 0.4f}, Color(0.35f, 0.22f, 0.12f, 1), 13);
    auto& cup = Place("AdamCup", &adam.transform(), kCupOnAdam);
    PlainArea("l046_adam_cup_glass", &cup.transform(), {0, 0, 0}, {0.9f, 1.1f}, Color(0.85f, 0.88f, 0.95f, 1), 31);
    auto& wineInCup = Place("AdamWineInCup", &cup.transform(), {0, -0.5f, 0});
    PlainArea("l046_adam_cup_wine", &wineInCup.transform(), {0, 0.5f, 0}, {0.75f, 1.0f}, kWine, 32);
    // The cup's mouth takes the wine stream's particles (and Johnny's reach); on Adam himself, so
    // that what it meets finds his main actor.
    auto& cupCatch = adam.AddComponent<engine::BoxCollider2D>();
    cupCatch.SetSize({0.9f, 1.1f});
    cupCatch.SetOffset({kCupOnAdam.x, kCupOnAdam.y});
    auto& drunk = Place("DrunkEffects", &adam.transform(), {0.1f, 6.3f, 0});
    PlainArea("l046_drunk_spiral_left", &drunk.transform(), {-0.8f, 0, 0}, {0.5f, 0.5f}, Color(0.9f, 0.9f, 0.3f, 1), 14);
    PlainArea("l046_drunk_spiral_right", &drunk.transform(), {0.8f, 0.2f, 0}, {0.5f, 0.5f}, Color(0.9f, 0.9f, 0.3f, 1), 14);
    auto& bubble = Place("ThinkingBubble", &adam.transform(), {-1.0f, 7.7f, 0});
    PlainArea("l046_thinking_bubble_white", &bubble.transform(), {0, 0, 0}, {3.2f, 2.2f}, Color(0.98f, 0.98f, 0.98f, 1), 40);
    auto& jessi = PlainArea("l046_bubble_jessi_pink", &bubble.transform(), {0, 0, 0}, {2.2f, 1.5f}, Color(0.95f, 0.55f, 0.7f, 1), 41);
    auto& bubblePulse = bubble.AddComponent<Codes::Levels::Common::IdleScaleControl>();
    bubblePulse.scaleIntensity = {0.03f, 0.03f, 0.0f};
    bubblePulse.scaleFrequency = 3.0f;
    bubblePulse.SetEnabled(false);
    auto& throwLine = BuildThrowUpStream(adam);

    auto& actor = adam.AddComponent<PartyDrinkMainActorController>();
    actor.inputController = &hand.input;
    actor.moverController = &hand.mover;
    actor.interactableActor = &hand.interactor;
    actor.screenXRange = {kAdamMinX, kAdamMaxX};
    actor.screenYRange = {kAdamMinY, kAdamMaxY};
    actor.spineBaseController = spine;
    actor.scaleControl = &idle;
    actor.cup = &cup.transform();
    actor.wineInCup = &wineInCup.transform();
    actor.thinkingBubble = &bubble.transform();
    actor.throwUpLineControl = &throwLine;
    actor.jessiInBubble = &jessi;
    actor.headMesh = &head;
    actor.drunkEffects = &drunk.transform();
    actor.skeletonRenderSeparator = &separator;
    actor.redFaceDrinkNumber = kRedFaceDrinkNumber;
    actor.cupRotationRange = {-45.0f, 45.0f};
    actor.faceRedColor = Color(1.0f, 0.35f, 0.35f, 1);
    return &cup.transform();
}

// Johnny's hand with the bottle and the wine stream it pours.
struct JohnnyHand {
    engine::GameObject* hand;
    engine::GameObject* bottleTip;
    engine::ParticleSystem* stream;
};

JohnnyHand BuildJohnnyHand(engine::GameObject& johnnyObject) {
    auto& johnnyHand = Place("JohnnyHand", &johnnyObject.transform(), {-1.0f, 6.0f, 0});
    PlainArea("l046_johnny_hand_skin", &johnnyHand.transform(), {0, 0, 0}, {0.6f, 0.6f}, Color(0.93f, 0.75f, 0.58f, 1), 34);
    PlainArea("l046_wine_bottle_green", &johnnyHand.transform(), {-1.8f, 0.1f, 0}, {3.0f, 0.8f}, Color(0.15f, 0.4f, 0.2f, 1), 33);
    auto& bottleTip = Place("BottleTip", &johnnyHand.transform(), {-3.6f, 0.6f, 0});
    PlainArea("l046_wine_bottle_neck", &bottleTip.transform(), {0, 0, 0}, {0.9f, 0.35f}, Color(0.12f, 0.35f, 0.18f, 1), 33);
    auto& streamObject = Place("WineStream", &johnnyHand.transform(), {-4.0f, -0.1f, 0});
    auto& stream = Particles(streamObject, kWine, 40.0f, 0.5f, 0.18f, 1.5f, 30, 80);
    stream.main.gravityModifier = 1.0f;
    stream.shape.radius = 0.05f;
    stream.collision.enabled = true;
    stream.collision.collidesWith = 1 << Layer::LayerId::Player;
    stream.collision.lifetimeLoss = 1.0f;
    streamObject.AddComponent<WineParticleTrigger>();
    return {&johnnyHand, &bottleTip, &stream};
}

// Johnny with the bottle.
void BuildJohnny(engine::Transform* adamCup) {
    auto& johnnyObject = Place("Johnny", nullptr, kJohnnyStart);
    johnnyObject.SetLayer(Layer::LayerId::Interactables);
    // His size is on a holder of his figure: his punches put the skeleton's own scale back to one.
    auto& johnnySize = Place("JohnnySize", &johnnyObject.transform(), {0, 0, 0});
    johnnySize.transform().SetLocalScale({1.6f, 1.6f, 1.0f});
    auto* johnnySpine = Scenes::Templates::SkeletonFigure<SpineBaseController>(
        johnnySize, {.level = "L046", .skeleton = "JohnnyParty_SkeletonData", .skin = "Johnny_WineBottle", .sortingOrder = 10, .configKey = nullptr});
    auto& johnnyLook = johnnySpine ? johnnySpine->gameObject() : johnnyObject;
    auto& johnnyFloat = johnnyLook.AddComponent<Codes::Levels::Common::TweenAnim::IdleFloatControl>();
    johnnyFloat.floatIntensity = {0.0f, 0.15f / 1.6f, 0.0f};  // 0.15 on the page
    johnnyFloat.floatFrequency = 8.0f;
    // Johnny's reach: where Adam's cup is under his bottle's way.
    Scenes::Templates::Trigger(johnnyObject, {6.0f, 5.0f}).SetOffset({-13.0f, 4.4f});
    auto& johnnyCup = Place("JohnnyCup", &johnnyObject.transform(), {-1.6f, 3.7f, 0});
    PlainArea("l046_johnny_cup_glass", &johnnyCup.transform(), {0, 0, 0}, {0.8f, 1.0f}, Color(0.85f, 0.88f, 0.95f, 1), 31);
    // The wine he pours for himself ends in his cup (a hit there adds nothing to Adam's).
    johnnyCup.SetLayer(Layer::LayerId::Player);
    johnnyCup.AddComponent<engine::BoxCollider2D>().SetSize({0.8f, 1.0f});
    auto& johnnyWine = Place("JohnnyWineInCup", &johnnyCup.transform(), {0, -0.45f, 0});
    PlainArea("l046_johnny_cup_wine", &johnnyWine.transform(), {0, 0.45f, 0}, {0.65f, 0.9f}, kWine, 32);
    const auto hand = BuildJohnnyHand(johnnyObject);
    auto& johnny = johnnyObject.AddComponent<JohnnyDrinkController>();
    johnny.spineController = johnnySpine;
    johnny.spineMesh = johnnySpine ? johnnySpine->skeletonAnimation.get() : nullptr;
    johnny.cup = &johnnyCup.transform();
    johnny.wineInCup = &johnnyWine.transform();
    johnny.bottleTip = &hand.bottleTip->transform();
    johnny.hand = &hand.hand->transform();
    johnny.adamCup = adamCup;
    johnny.wineParticle = hand.stream;
    johnny.floatControl = &johnnyFloat;
    johnny.handPourAdamY = 6.2f;
    johnny.handPourSelfX = -0.1f;
    johnny.bottleTipIdleY = 0.6f;
    johnny.bottleTipPourAdamY = -0.2f;
    johnny.bottleTipPourSelfY = -0.2f;
    johnny.walkAwayX = kJohnnyWalkAwayX;
    johnny.bottleTipPutDownPosition = {-3.6f, 0.0f, 0};
    johnny.handPutDownPosition = {-1.0f, 4.0f, 0};
    johnny.particlePourSelfPosition = {-1.5f, -0.1f, 0};
    johnny.maxDrinkingNumber = kMaxDrinkingNumber;
    johnny.notGoodDrinkingNumber = kNotGoodDrinkingNumber;
}

void BuildLevel() {
    SetUpCollisions();
    auto& flow = BuildFlow();
    auto rig = BuildCameraRig(flow);
    auto* room = BuildPartyRoom();
    BuildBoomBox(room);
    auto* adamCup = BuildAdam();
    BuildJohnny(adamCup);
    BuildDrinkingView(rig, flow);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L046") { BuildLevel(); }
