// "L002": Adam's breakfast, the table seen from above. The flow object runs the five level states.
// Nothing but the toaster moves them on from "Introduction" (its intro ends with "Interaction")
// and into "End" (after the pop); no code leaves "End", so the graph does: "End" to "Exit" 3 s
// later.
//
// Layout (see scenes/L002/L002Scene.h): the toaster with two slices at the top left, its lever on
// its right side and Adam's left hand waiting off screen above it; the fruit on the right, clear
// of the top sticker bar above it and of the landing area below; the tablecloth, whose paint
// layer takes milk strokes, at the bottom left; the bowl of milk with eight cereal pieces and
// four colour zones in the bottom middle, the no-draw area around it and the spoon lying from its
// bottom out to the lower right; the landing area of thrown cereal right of the bowl. Adam's arm
// reaches in from below. Two virtual cameras: the toaster close up for the intro and the whole
// table from "Interaction" on. No art exists: every picture is a stand-in named after what it
// shows, tinted where its colour matters.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Debugger/ViewSteeredPart.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultHandMoverController.h"
#include "Codes/Levels/L002/Container/ViewController/CerealBowl.h"
#include "Codes/Levels/L002/Container/ViewController/FruitInteractable.h"
#include "Codes/Levels/L002/Container/ViewController/MilkAndDrawing.h"
#include "Codes/Levels/L002/Container/ViewController/ToasterController.h"
#include "Codes/Levels/L002/L002LevelFlow.h"
#include "Codes/Levels/L002/PrepareBreakfastMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/ScratchPaint/Core/ScratchShaders.h"
#include "Codes/Modules/ScratchPaint/ScratchCanvas.h"
#include "Codes/Modules/ScratchPaint/ScratchEraseProgress.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "MorvLib/Core/Base/Utils/MeshUtility.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/WorldText.h"
#include "scenes/L002/L002Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/ScratchSurface.h"

namespace {

using namespace Codes::Levels::L002;
using namespace Codes::Levels::L002::Container;
using namespace Codes::Levels::L002::Container::ViewController;
using namespace Scenes::Templates::BuilderNames;
namespace layout = Scenes::L002;

engine::GameObject& Object(const std::string& name, engine::Transform* parent, const engine::Vector3& localPosition) {
    auto& go = engine::GameObject::Create(name, parent);
    go.transform().SetLocalPosition(localPosition);
    return go;
}

engine::BoxCollider2D& BoxTrigger(engine::GameObject& go, const engine::Vector2& size) {
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return box;
}

engine::CircleCollider2D& CircleTrigger(engine::GameObject& go, float radius) {
    auto& circle = go.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(radius);
    circle.SetIsTrigger(true);
    return circle;
}

// A small burst system: it emits only when told (Emit), or while playing at `rate`.
engine::ParticleSystem& Particles(const std::string& name, engine::Transform* parent, const engine::Vector3& localPosition,
                                  const engine::Color& color, float rate, bool playOnAwake) {
    auto& go = Object(name, parent, localPosition);
    auto& p = go.AddComponent<engine::ParticleSystem>();
    p.main.playOnAwake = playOnAwake;
    p.main.startLifetime = engine::MinMaxCurve(0.4f, 0.9f);
    p.main.startSpeed = engine::MinMaxCurve(0.5f, 1.5f);
    p.main.startSize = engine::MinMaxCurve(0.15f, 0.3f);
    p.main.startColor = color;
    p.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    p.emission.rateOverTime = rate;
    p.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    p.shape.radius = 0.2f;
    p.renderer().SetSortingOrder(70);
    return p;
}

// The distance of a pixel's centre from the middle of a w x h picture, 1 at its edges' middles.
float FromCentre(int x, int y, int w, int h) {
    const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
    return std::sqrt(dx * dx + dy * dy);
}

// A particle picture, 32 pixels a unit.
std::shared_ptr<engine::Sprite> ParticlePicture(const char* name, engine::Color (*paint)(int, int, int, int)) {
    return engine::Sprite::Create(Scenes::Templates::PaintedPicture(name, 32, 32, paint), {0, 0, 32, 32}, {0.5f, 0.5f}, 32.0f);
}

// Fading out over each particle's life.
engine::MinMaxGradient FadingOut() {
    engine::ParticleGradient fade;
    fade.alphaKeys = {{1.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 1.0f}};
    return engine::MinMaxGradient(fade);
}

// Steam or smoke rising from the toaster's slots: soft round puffs that drift up, swell and fade.
engine::ParticleSystem& Puffs(const std::string& name, engine::Transform* parent, const engine::Vector3& localPosition,
                              const engine::Color& color, float rate) {
    static const auto puff = ParticlePicture("l002_puff", [](int x, int y, int w, int h) {
        return engine::Color(1, 1, 1, std::clamp(1.0f - FromCentre(x, y, w, h), 0.0f, 1.0f));
    });
    auto& p = Particles(name, parent, localPosition, color, rate, false);
    p.main.startLifetime = engine::MinMaxCurve(1.2f, 2.0f);
    p.main.startSpeed = 0.0f;
    p.main.startSize = engine::MinMaxCurve(0.9f, 1.5f);
    p.shape.shapeType = engine::ParticleSystemShapeType::Box;
    p.shape.scale = {4.4f, 0.4f, 0.1f};
    p.velocityOverLifetime.enabled = true;
    p.velocityOverLifetime.worldSpace = true;
    p.velocityOverLifetime.x = engine::MinMaxCurve(-0.3f, 0.3f);
    p.velocityOverLifetime.y = engine::MinMaxCurve(1.0f, 1.8f);
    p.sizeOverLifetime.enabled = true;
    p.sizeOverLifetime.size = engine::MinMaxCurve(1.0f, engine::AnimationCurve::Linear(0, 0.6f, 1, 1.8f));
    p.colorOverLifetime.enabled = true;
    p.colorOverLifetime.color = FadingOut();
    p.renderer().sprite = puff;
    return p;
}

// A ripple on the milk: rings a shade darker than the milk that widen and fade where the finger,
// the spoon or a pushed piece stirs it.
engine::ParticleSystem& Ripples(const std::string& name, engine::Transform* parent, bool playOnAwake, float rate) {
    static const auto ring = ParticlePicture("l002_ripple_ring", [](int x, int y, int w, int h) {
        return engine::Color(1, 1, 1, std::clamp(1.0f - std::fabs(FromCentre(x, y, w, h) - 0.8f) * 8.0f, 0.0f, 1.0f));
    });
    auto& p = Particles(name, parent, {0, 0, 0}, {0.62f, 0.6f, 0.55f, 0.9f}, rate, playOnAwake);
    p.main.startLifetime = engine::MinMaxCurve(0.6f, 0.9f);
    p.main.startSpeed = engine::MinMaxCurve(0.1f, 0.4f);
    p.main.startSize = engine::MinMaxCurve(0.8f, 1.2f);
    p.sizeOverLifetime.enabled = true;
    p.sizeOverLifetime.size = engine::MinMaxCurve(1.0f, engine::AnimationCurve::Linear(0, 0.5f, 1, 1.6f));
    p.colorOverLifetime.enabled = true;
    p.colorOverLifetime.color = FadingOut();
    p.renderer().sprite = ring;
    return p;
}

engine::Color CerealTint(ECerealColorType color) {
    switch (color) {
        case ECerealColorType::Yellow: return {1.0f, 0.85f, 0.2f, 1};
        case ECerealColorType::Red: return {0.9f, 0.2f, 0.2f, 1};
        case ECerealColorType::Green: return {0.3f, 0.8f, 0.3f, 1};
        case ECerealColorType::Blue: return {0.25f, 0.45f, 0.95f, 1};
    }
    return engine::Color::white();
}

using Scenes::Templates::PaintedPicture;

// Gingham: red and white checks, darker where the bands cross.
engine::Color Gingham(int x, int y, int, int) {
    const bool bx = (x / 20) % 2 == 0, by = (y / 20) % 2 == 0;
    if (bx && by) return {0.78f, 0.18f, 0.2f, 1};
    if (bx || by) return {0.93f, 0.6f, 0.6f, 1};
    return {0.98f, 0.96f, 0.94f, 1};
}

// A soft round brush.
engine::Color Brush(int x, int y, int w, int h) {
    const float dx = (x + 0.5f - w * 0.5f) / (w * 0.5f), dy = (y + 0.5f - h * 0.5f) / (h * 0.5f);
    const float r = std::sqrt(dx * dx + dy * dy);
    const float a = r >= 1 ? 0.0f : (r < 0.6f ? 1.0f : (1 - r) / 0.4f);
    return {1, 1, 1, a};
}

// A plain disc (or square) of one colour: where an object's colour is what the player reads (the
// cereal and their zones, the milk), it is drawn in that colour rather than a stand-in's.
std::shared_ptr<engine::Texture2D> PlainTexture(bool round) {
    static std::shared_ptr<engine::Texture2D> disc, square;
    auto& texture = round ? disc : square;
    if (!texture) {
        if (round)
            texture = PaintedPicture("l002_plain_disc", 64, 64, [](int x, int y, int w, int h) {
                const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
                return engine::Color(1, 1, 1, dx * dx + dy * dy <= 0.25f ? 1.0f : 0.0f);
            });
        else
            texture = PaintedPicture("l002_plain_square", 64, 64, [](int, int, int, int) { return engine::Color::white(); });
    }
    return texture;
}

// A plain disc (or square) of one colour, `size` in world units: where an object's colour is what
// the player reads (the cereal and their zones, the milk), it is drawn in that colour rather than
// as a stand-in.
void SetPlain(engine::SpriteRenderer& r, const engine::Vector2& size, const engine::Color& color, bool round) {
    r.SetSprite(engine::Sprite::Create(PlainTexture(round), {0, 0, 64, 64}, {0.5f, 0.5f}, 64.0f));
    r.transform().SetLocalScale({size.x, size.y, 1});
    r.SetColor(color);
}

engine::SpriteRenderer& Plain(const std::string& name, engine::Transform* parent, const engine::Vector3& localPosition,
                              const engine::Vector2& size, const engine::Color& color, bool round, int sortingOrder) {
    auto& r = Object(name, parent, localPosition).AddComponent<engine::SpriteRenderer>();
    SetPlain(r, size, color, round);
    r.SetSortingOrder(sortingOrder);
    return r;
}

struct CerealPlace {
    ECerealColorType color;
    engine::Vector2 offset;  // from the bowl's centre
    const char* name;
};

// Mostly sorted: one red piece lies in the yellow zone, near its edge toward the middle; one
// yellow piece lies on the spoon's head, outside every zone.
const std::vector<CerealPlace> kCereal = {
    {ECerealColorType::Yellow, {-2.0f, 1.0f}, "CerealYellow0"},   {ECerealColorType::Yellow, {0.0f, -2.3f}, "CerealYellowOnSpoon"},
    {ECerealColorType::Red, {1.6f, 1.8f}, "CerealRed0"},          {ECerealColorType::Red, {-1.0f, 1.6f}, "CerealRedAstray"},
    {ECerealColorType::Green, {-1.8f, -1.4f}, "CerealGreen0"},    {ECerealColorType::Green, {-1.2f, -2.0f}, "CerealGreen1"},
    {ECerealColorType::Blue, {1.4f, -1.6f}, "CerealBlue0"},       {ECerealColorType::Blue, {2.0f, -1.0f}, "CerealBlue1"},
};

void BuildToaster(engine::Transform* table) {
    auto& toasterObject = Object("Toaster", table, layout::kToasterPosition);
    auto& toaster = toasterObject.AddComponent<ToasterController>();
    toaster.toasterTimerMax = layout::kToasterTimerMax;
    toaster.popOutBreadTweenDuration = layout::kPopOutBreadTweenDuration;
    toaster.introTweenDuration = layout::kIntroTweenDuration;
    AddProp("l002_toaster_body", &toasterObject.transform(), {0, 0, 0}, {6, 3.5f}, 8);
    AddProp("l002_toaster_slots", &toasterObject.transform(), {0, 1.0f, 0}, {4.8f, 0.8f}, 9);
    // The slices: their place in the toaster is where they are built; they start above it.
    const float sliceX[2] = {-1.2f, 1.2f};
    for (int i = 0; i < 2; ++i) {
        auto& slice = AddProp(i == 0 ? "l002_bread_left" : "l002_bread_right", &toasterObject.transform(), {sliceX[i], 1.3f, 0},
                              {2.0f, 2.2f}, 5);
        auto& crust = AddProp("l002_bread_crust", &slice.transform(), {0, 0, 0}, {2.2f, 2.4f}, 4);
        if (i == 0) {
            toaster.breadLeft = &slice.transform();
            toaster.breadCrustLeftSpriteRenderer = &crust;
            toaster.breadLeftPopOutPos = {sliceX[i], 3.6f, 0};
        } else {
            toaster.breadRight = &slice.transform();
            toaster.breadCrustRightSpriteRenderer = &crust;
            toaster.breadRightPopOutPos = {sliceX[i], 3.6f, 0};
        }
    }
    toaster.particleToasting = &Puffs("ToastingSteam", &toasterObject.transform(), {0, 1.6f, 0}, {0.97f, 0.97f, 0.97f, 0.7f}, 10);
    toaster.particleOverToasted = &Puffs("OverToastSmoke", &toasterObject.transform(), {0, 1.8f, 0}, {0.22f, 0.22f, 0.22f, 0.85f}, 16);

    // Adam's left hand waits off screen above the toaster; its anchor is where it drops the bread.
    auto& anchor = Object("LeftHandAnchor", &toasterObject.transform(), {0, 3.0f, 0});
    auto& leftHand = AddProp("l002_adam_left_hand", &anchor.transform(), {-10, 9, 0}, {2.6f, 3.2f}, 60);
    toaster.leftHand = &leftHand.transform();

    // The lever: the interactable's trigger stays put while the lever itself moves.
    auto& buttonObject = Object("ToasterButton", &toasterObject.transform(), {3.6f, 0, 0});
    BoxTrigger(buttonObject, {1.4f, 2.4f});
    auto& lever = AddProp("l002_toaster_lever", &buttonObject.transform(), {0, 0.3f, 0}, {0.9f, 0.5f}, 9);
    auto& button = buttonObject.AddComponent<ToasterButtonInteractable>();
    button.toasterButton = &lever.transform();
    button.toasterController = &toaster;
    button.popUpPosY = 1.0f;
    toaster.toasterButton = &button;

    // The toaster stands higher than the table: the arm rises over it.
    auto& height = Object("ToasterHeightLevel", &toasterObject.transform(), {0, 0, 0});
    BoxTrigger(height, {6, 3.5f});
    height.AddComponent<HeightLevelController>();
}

// The bowl's wall keeps the cereal in.
void BuildBowlWall(engine::GameObject& bowl) {
    auto& wall = Object("BowlWall", &bowl.transform(), {0, 0, 0});
    auto& edge = wall.AddComponent<engine::EdgeCollider2D>();
    std::vector<engine::Vector2> ring;
    for (int i = 0; i <= 32; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 32.0f;
        ring.push_back({layout::kMilkRadius * std::cos(a), layout::kMilkRadius * std::sin(a)});
    }
    edge.SetPoints(ring);
}

// The bowl's four colour zones, each faintly tinted with its colour.
void BuildColorZones(engine::GameObject& bowl, CerealGroupController& group) {
    const struct {
        ECerealColorType color;
        engine::Vector2 centre;
        const char* name;
    } zones[4] = {{ECerealColorType::Yellow, {-1.6f, 1.6f}, "ColorZoneYellow"},
                  {ECerealColorType::Red, {1.6f, 1.6f}, "ColorZoneRed"},
                  {ECerealColorType::Green, {-1.6f, -1.6f}, "ColorZoneGreen"},
                  {ECerealColorType::Blue, {1.6f, -1.6f}, "ColorZoneBlue"}};
    for (const auto& z : zones) {
        auto& zoneObject = Object(z.name, &bowl.transform(), {z.centre.x, z.centre.y, 0});
        BoxTrigger(zoneObject, {1.6f, 1.6f});
        auto& zone = zoneObject.AddComponent<CerealColorZone>();
        zone.colorType = z.color;
        zone.cerealGroupController = &group;
        engine::Color tint = CerealTint(z.color);
        tint.a = 0.25f;
        Plain("ColorZoneMark", &zoneObject.transform(), {0, 0, 0}, {1.6f, 1.6f}, tint, false, -13);
    }
}

// The cereal floating in the milk.
void BuildCereal(engine::GameObject& groupObject) {
    for (const CerealPlace& place : kCereal) {
        auto& piece = Object(place.name, &groupObject.transform(), {place.offset.x, place.offset.y, 0});
        auto& look = piece.AddComponent<engine::SpriteRenderer>();
        look.SetSprite(engine::Sprite::Create(PlainTexture(true), {0, 0, 64, 64}, {0.5f, 0.5f}, 64.0f / 0.6f));
        look.SetColor(CerealTint(place.color));
        look.SetSortingOrder(16);  // over the spoon lying in the milk
        auto& body = piece.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0);
        body.SetMass(1);
        body.SetDrag(2);
        body.SetAngularDrag(2);
        piece.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
        auto& unit = piece.AddComponent<CerealUnit>();
        unit.color = place.color;
        unit.shadow = &AddProp("l002_cereal_shadow", &piece.transform(), {0.1f, -0.1f, 0}, {0.6f, 0.6f}, 15).transform();
        unit.shadow->gameObject().GetComponent<engine::SpriteRenderer>()->SetColor({0, 0, 0, 0.3f});
        Ripples("CerealSplash", &piece.transform(), true, 10);
        piece.AddComponent<CerealInteractable>();
    }
}

// The spoon: it turns about its head in the bowl; its handle reaches out to the lower right,
// where the finger touches it.
void BuildSpoon(engine::GameObject& bowl, engine::SpriteRenderer& milkMask, CerealGroupController& group, FallingCerealGroup& fallingGroup) {
    auto& spoonHead = Object("SpoonHead", &bowl.transform(), {0, -2.3f, 0});
    CircleTrigger(spoonHead, 0.6f);
    auto& head = spoonHead.AddComponent<SpoonHeadTrigger>();
    head.cerealGroupController = &group;
    head.fallingCerealGroup = &fallingGroup;
    auto& spoonTurn = Object("SpoonTurn", &bowl.transform(), {0, -2.3f, 0});
    AddProp("l002_spoon_head", &spoonTurn.transform(), {0, 0, 0}, {1.4f, 1.0f}, 15);
    auto& handle = AddProp("l002_spoon_handle", &spoonTurn.transform(), {2.0f, -1.6f, 0}, {4.2f, 0.5f}, 15);
    handle.transform().SetLocalEulerAngles({0, 0, -38});
    auto& spoonObject = Object("Spoon", &bowl.transform(), {3.4f, -4.4f, 0});
    BoxTrigger(spoonObject, {1.6f, 1.2f});
    auto& spoon = spoonObject.AddComponent<CerealSpoonInteractable>();
    spoon.spoon = &spoonTurn.transform();
    spoon.milkMask = &milkMask.transform();
    spoon.spoonHeadTrigger = &head;
    spoon.touchRotationAmount = {0, 0, 25};
    spoon.spoonRippleParticle = &Ripples("SpoonRipple", &spoonTurn.transform(), false, 0);
}

void BuildBowl(engine::Transform* table) {
    auto& bowl = Object("CerealBowl", table, layout::kBowlPosition);
    AddProp("l002_bowl_rim", &bowl.transform(), {0, 0, 0}, {8, 8}, -20);
    auto& milkObject = Object("Milk", &bowl.transform(), {0, 0, 0});
    Plain("MilkSurface", &milkObject.transform(), {0, 0, 0}, {6.6f, 6.6f}, {0.97f, 0.96f, 0.9f, 1}, true, -15);
    auto& milkMask = AddProp("l002_milk_wave_mask", &milkObject.transform(), {0, -2.6f, 0}, {2.4f, 0.6f}, -14);
    CircleTrigger(milkObject, layout::kMilkRadius);
    milkObject.AddComponent<MilkInteractable>();
    BuildBowlWall(bowl);

    auto& noDraw = Object("NoDrawMilkZone", table, layout::kBowlPosition);
    CircleTrigger(noDraw, layout::kNoDrawRadius);
    noDraw.AddComponent<NoDrawMilkZoneController>();

    auto& groupObject = Object("CerealGroup", &bowl.transform(), {0, 0, 0});
    auto& group = groupObject.AddComponent<CerealGroupController>();
    BuildColorZones(bowl, group);
    auto& landing = Object("FallingCerealGroup", table, layout::kLandingGroupPosition);
    auto& fallingGroup = landing.AddComponent<FallingCerealGroup>();
    BuildCereal(groupObject);
    BuildSpoon(bowl, milkMask, group, fallingGroup);
}

void BuildTableCloth(engine::Transform* table, engine::Camera& camera) {
    auto& cloth = Object("TableCloth", table, layout::kTableClothPosition);
    // The milk a stroke lays bare under the cloth's paint layer.
    // Drawn in the milk's own colour (a stand-in's would tint every stroke with its name's hue).
    Plain("l002_tablecloth_milk", &cloth.transform(), {0, 0, 0}, {layout::kTableClothSize.x, layout::kTableClothSize.y},
          {0.98f, 0.97f, 0.92f, 1}, false, -60);
    const int w = static_cast<int>(layout::kTableClothSize.x) * layout::kTableClothPixelsPerUnit;
    const int h = static_cast<int>(layout::kTableClothSize.y) * layout::kTableClothPixelsPerUnit;
    auto surface = engine::Sprite::Create(PaintedPicture("l002_tablecloth_gingham", w, h, Gingham), {0, 0, static_cast<float>(w), static_cast<float>(h)},
                                          {0.5f, 0.5f}, static_cast<float>(layout::kTableClothPixelsPerUnit));
    auto& meshCloth = Object("TableClothPaintLayer", &cloth.transform(), {0, 0, 0});
    meshCloth.AddComponent<engine::MeshFilter>().SetSharedMesh(MorvLib::Core::Base::Utils::MeshUtility::GenerateQuad(
        {layout::kTableClothSize.x, layout::kTableClothSize.y, 0}, {layout::kTableClothSize.x / 2, layout::kTableClothSize.y / 2, 0}));
    meshCloth.AddComponent<engine::MeshRenderer>().SetSortingOrder(-50);
    auto& spriteCloth = Object("TableClothPaintSprite", &cloth.transform(), {0, 0, 0});
    spriteCloth.AddComponent<engine::SpriteRenderer>().SetSortingOrder(-50);

    auto& module = Object("TableClothScratch", &cloth.transform(), {0, 0, 0});
    auto& manager = Scenes::Templates::SpriteScratchSet(module, spriteCloth, &camera, Codes::Modules::ScratchPaint::Core::ScratchQuality::Medium, false);
    manager.meshCanvas = &meshCloth;
    manager.scratchSurfaceSprite = surface;
    manager.eraseTexture = PaintedPicture("l002_milk_brush", 16, 16, Brush);
    module.AddComponent<DrawOnTableClothController>().scratchManager = &manager;
}

void BuildFruit(engine::Transform* table) {
    auto& fruitObject = Object("Fruit", table, layout::kFruitPosition);
    AddProp("l002_fruit_apple", &fruitObject.transform(), {0, 0.8f, 0}, {2.4f, 2.6f}, 12);
    CircleTrigger(fruitObject, 1.3f).SetOffset({0, 0.8f});
    fruitObject.AddComponent<FruitInteractable>().swingRotationAmount = 15.0f;
}

// Everything of the table and the arm on the table-top layer, which meets only itself: nothing of
// the level touches what another scene leaves in the physics world (the leaving level of a page
// transition shares it for a while).
void OnTableTopLayer(engine::Transform& t) {
    t.gameObject().SetLayer(Brinvale::Constants::LayerId::TableTopStuffOnly);
    for (engine::Transform* child : t.children()) OnTableTopLayer(*child);
}

PrepareBreakfastMainActorController& BuildHand() {
    auto& root = engine::GameObject::Create("PrepareBreakfastHand");
    root.transform().SetPosition(layout::kHandWorkPosition);
    auto& body = FloatingBody(root);
    body.SetMass(50);
    auto& mover = root.AddComponent<Codes::Levels::Common::Characters::Mover::DefaultHandMoverController>();
    mover.rb2d = &body;
    mover.moveSpeed = 400;
    mover.maxMoveMagnitude = 8;
    auto& input = root.AddComponent<Codes::Modules::InputSystem::GameInput>();

    auto& arm = Object("WholeArm", &root.transform(), {0, 0, 0});
    AddProp("l002_adam_arm_sleeve", &arm.transform(), {0, -7.0f, 0}, {2.4f, 10.0f}, 50);
    auto& hand = Object("Hand", &arm.transform(), {0, -1.6f, 0});
    // What the player steers is the pointing hand; the sleeve reaches in from below the frame.
    hand.AddComponent<Codes::Debugger::ViewSteeredPart>();
    AddProp("l002_adam_hand_palm", &hand.transform(), {0, 0, 0}, {2.2f, 2.2f}, 51);
    auto& finger = Object("Finger", &hand.transform(), {0, 0.6f, 0});
    auto& fingerLook = AddProp("l002_adam_index_finger", &finger.transform(), {0, 0.5f, 0}, {0.5f, 1.1f}, 52);
    auto& tip = Object("FingerTip", &finger.transform(), {0, 1.0f, 0});
    CircleTrigger(tip, 0.3f);
    auto& actorOfTip = tip.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    auto& cap = AddProp("l002_finger_milk_cap", &tip.transform(), {0, -0.1f, 0}, {0.5f, 0.3f}, 53);
    cap.SetColor({1, 1, 1, 0});
    auto& pivot = Object("FingerColliderPivot", &tip.transform(), {0, 0, 0});
    CircleTrigger(pivot, 0.4f);
    auto& ripple = Ripples("FingerRipple", &tip.transform(), false, 0);

    auto& shadow = AddProp("l002_adam_arm_shadow", &root.transform(), {0.6f, -7.6f, 0}, {2.6f, 10.0f}, 40);
    shadow.SetColor({0, 0, 0, 0.25f});
    auto& detector = Object("ArmHeightDetector", &root.transform(), {0, -2.4f, 0});
    BoxTrigger(detector, {1.2f, 1.2f});
    detector.AddComponent<HeightLevelDetector>();

    auto& actor = root.AddComponent<PrepareBreakfastMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &actorOfTip;
    // The palm (2.2 across, 1.6 below the finger's tip at the root) stays whole inside the frame
    // (17 either side of the middle, 9.5 below it).
    actor.screenXRange = {-15.5f, 15.5f};
    actor.screenYRange = {-6.6f, 8.0f};
    actor.hand = &hand.transform();
    actor.finger = &finger.transform();
    actor.rippleParticles = &ripple;
    actor.fingerColliderPivot = &pivot.transform();
    actor.wholeArm = &arm.transform();
    actor.armShadow = &shadow.transform();
    actor.fingerMilkCapSpriteRenderer = &cap;
    actor.fingerSpriteRenderer = &fingerLook;
    actor.wholeArmHigherLevelPosition = {0, 0.4f};
    actor.armShadowHigherLevelPosition = {1.6f, -8.6f};
    actor.initialPosition = layout::kHandInitialPosition;
    actor.milkAmountMax = 3.0f;
    actor.milkConsumeSpeed = 1.0f;
    return actor;
}

}  // namespace

MOMENTS_LEVEL_SCENE("L002") {
    const int tableTop = Brinvale::Constants::LayerId::TableTopStuffOnly;
    for (int layer = 0; layer < 32; ++layer)
        if (layer != tableTop) engine::Physics2D::IgnoreLayerCollision(tableTop, layer);

    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L002LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = layout::kEndToExitSeconds});
    auto& flow = flowObject.AddComponent<L002LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L002_A0", "L002_A1", "L002_A2"});

    // ---- cameras
    auto rig = Scenes::Templates::AddLevelCameraRig(10.0f, engine::Color(0.55f, 0.42f, 0.3f, 1));
    rig.frame->width = 34.0f;
    rig.frame->height = 19.0f;
    Scenes::Templates::AddLevelTexts(rig, flow, {.titleColor = {0.15f, 0.1f, 0.08f, 1}, .pageColor = {0.15f, 0.1f, 0.08f, 1}});
    flow.introCamera = &Scenes::Templates::AddVirtualCamera(rig, "VcamIntro", {layout::kToasterPosition.x, layout::kToasterPosition.y + 1.0f, -10}, 5.5f);
    flow.mainCamera = &Scenes::Templates::AddVirtualCamera(rig, "VcamMain", {0, 0, -10}, 10.0f);

    // ---- the table and what stands on it
    auto& table = engine::GameObject::Create("BreakfastTable");
    AddProp("l002_table_wood", &table.transform(), {0, 0, 0}, {40, 24}, -100);
    BuildToaster(&table.transform());
    BuildBowl(&table.transform());
    BuildTableCloth(&table.transform(), *rig.camera);
    BuildFruit(&table.transform());
    OnTableTopLayer(table.transform());
    OnTableTopLayer(BuildHand().transform());
}
