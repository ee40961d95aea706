// "L043": waiting for cup noodles. The cup stands on the table, seen from above, its paper lid
// shut; steam leaks from one rim segment. The player moves Adam's left hand over the lid: pressing
// a leaking segment seals it (and knocks the bowl), pressing the tab peels the lid open. A watch
// on the table counts down two minutes; the noodles cook in 119 s with the lid shut. The tab
// ends the level once the noodles are cooked and the lid has been shut 5 s; the watch at zero
// always ends it, well cooked or as a block of noodles.
//
// The graph moves "Introduction" to "Interaction" after 1 s and "End" to "Exit" after 4 s (the
// 1.5 s before the ending's frame split and its 2 s show); no code of the level does.
//
// Layout: see scenes/L043/L043Scene.h. No art exists: every picture is a stand-in named after
// what it shows.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/L043/Container/Interaction/CupNoodleInteractables.h"
#include "Codes/Levels/L043/Container/ViewController/CupNoodleControllers.h"
#include "Codes/Levels/L043/Delivery/DeliveryApp.h"
#include "Codes/Levels/L043/DeliveryFoodMainActorController.h"
#include "Codes/Levels/L043/Gameplay/GolfGame.h"
#include "Codes/Levels/L043/L043LevelFlow.h"
#include "Codes/Levels/L043/RightHandSubController.h"
#include "Codes/Levels/L043/WaitForCupNoodleMainActorController.h"
#include "engine/math/Vector4.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Prefab.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/render/deform/Modifiers.h"
#include "scenes/L043/L043Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"

namespace {

using namespace Codes::Levels::L043;
using namespace Codes::Levels::L043::Container;
using namespace Codes::Levels::L043::Container::Interaction;
using namespace Codes::Levels::L043::Container::ViewController;
using namespace Scenes::L043;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;

// A small steam puff that emits while its emission is on.
engine::ParticleSystem& Steam(engine::GameObject& go, float rate, float size, int order, bool playOnAwake) {
    auto& p = go.AddComponent<engine::ParticleSystem>();
    p.main.playOnAwake = playOnAwake;
    p.main.maxParticles = 24;
    p.main.startLifetime = engine::MinMaxCurve(0.5f, 1.0f);
    p.main.startSpeed = engine::MinMaxCurve(0.6f, 1.4f);
    p.main.startSize = engine::MinMaxCurve(size * 0.6f, size);
    p.main.startColor = Color(0.96f, 0.96f, 0.98f, 0.8f);
    p.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    p.emission.rateOverTime = rate;
    p.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    p.shape.radius = 0.3f;
    p.renderer().SetSortingOrder(order);
    return p;
}

// A picture of `size` tinted `color`: the engine's rounded stand-in shape, white with a dark rim,
// sliced so its corners keep their radius, so it draws in the colour set and not in the colour
// its name would give a stand-in (which a tint only darkens or shifts).
engine::SpriteRenderer& Tinted(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                               const Color& color) {
    static const std::shared_ptr<engine::Sprite> shape = [] {
        auto s = engine::Sprite::Create(engine::DrawContext::PlaceholderTexture(), {0, 0, 64, 64}, {0.5f, 0.5f}, 64.0f, {16, 16, 16, 16});
        s->name = "l043_tinted_shape";
        return s;
    }();
    auto& r = AddProp(name, parent, at, size, order);
    r.SetSprite(shape);
    r.SetDrawMode(engine::SpriteDrawMode::Sliced);
    r.SetSize(size);
    r.SetColor(color);
    return r;
}

// A round picture of `diameter` tinted `color`: a white disc with a darker rim, for the cup's
// round rim and its round paper lid seen from above.
engine::SpriteRenderer& RoundArea(const std::string& name, engine::Transform* parent, const Vector3& at, float diameter, int order,
                                  const Color& color) {
    static const std::shared_ptr<engine::Sprite> disc = [] {
        auto texture = Scenes::Templates::PaintedPicture("l043_round", 128, 128, [](int x, int y, int w, int h) {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > 0.5f) return Color(1, 1, 1, 0);
            return d > 0.47f ? Color(0.55f, 0.55f, 0.55f, 1) : Color(1, 1, 1, 1);
        });
        auto s = engine::Sprite::Create(texture, {0, 0, 128, 128}, {0.5f, 0.5f}, 128.0f);
        s->name = "l043_round_shape";
        return s;
    }();
    auto& r = AddProp(name, parent, at, {diameter, diameter}, order);
    r.SetSprite(disc);
    r.transform().SetLocalScale({diameter, diameter, 1});
    r.SetColor(color);
    return r;
}

// A touchable table prop: a trigger on the interactables' layer.
engine::GameObject& Touchable(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size) {
    auto& go = Place(name, parent, at);
    go.SetLayer(Layer::LayerId::Interactables);
    Scenes::Templates::Trigger(go, size);
    return go;
}

// The paper lid's look as it is peeled: the paper, its print and its rim segments show right of
// the fold line only (the part left of it is peeled back), and the peeled back shows right of the fold too, where it
// lies folded over the paper, so the cup's inside (the noodle block, the golf balls and the hole)
// shows where the paper is gone. Each picture's clip follows the lid's opening progress.
class LidPaperLook : public engine::Component {
public:
    ENGINE_TYPE_NAME(LidPaperLook)
    engine::Ref<SealLidController> lid;
    std::vector<engine::Ref<engine::SpriteRenderer>> pictures;

    void LateUpdate() override {
        auto* l = lid.get();
        if (!l || l->lidIsOpenProgress == shownProgress_) return;
        shownProgress_ = l->lidIsOpenProgress;
        const float foldX = l->transform().TransformPoint({(shownProgress_ - 0.5f) * 2.0f * l->lidRadius, 0, 0}).x;
        for (auto& ref : pictures)
            if (auto* r = ref.get())
                if (auto m = r->material()) m->SetVector(clipRangeId_, engine::Vector4(foldX, 1.0e4f, -1.0e4f, 1.0e4f));
    }

private:
    float shownProgress_ = -1.0f;
    int clipRangeId_ = engine::Shader::PropertyToID("_ClipRange");
};

void BuildLid(engine::Transform& table, L043LevelFlow&, SealLidController*& lidOut, engine::Transform*& tabOut,
              engine::SpriteRenderer*& tabPictureOut) {
    auto& lidObject = Place("Lid", &table, kCupCentre);
    // The lid's paper shows a fill amount ("_Fill"), the segments also their start angle.
    auto fill = std::make_shared<engine::Material>();
    fill->SetFloat("_Fill", 1.0f);
    fill->SetFloat("_InitialDegree", 0.0f);
    auto& paper = RoundArea("l043_lid_paper_cream", &lidObject.transform(), {0, 0, 0}, kLidRadius * 2.0f, -20, Color(0.96f, 0.92f, 0.8f, 1));
    auto& logo = Tinted("l043_lid_logo_red", &lidObject.transform(), {0.6f, 0, 0}, {3.6f, 2.0f}, -19, Color(0.85f, 0.2f, 0.18f, 1));
    // The peeled paper: as wide as the lid, so its right edge is where the tab is.
    auto& back = Tinted("l043_lid_back_silver", &lidObject.transform(), {-2.0f * kLidRadius, 0, 0}, {kLidRadius * 2.0f, kLidRadius * 1.7f}, -17, Color(0.78f, 0.8f, 0.84f, 1));
    back.SetSharedMaterial(fill);
    auto& line = Tinted("l043_lid_fold_line_grey", &lidObject.transform(), {-kLidRadius, 0, 0}, {0.01f, 0.1f}, -16, Color(0.45f, 0.42f, 0.4f, 1));
    line.SetDrawMode(engine::SpriteDrawMode::Sliced);
    auto& tab = Place("TabLocator", &lidObject.transform(), {-kLidRadius, 0, 0});
    auto& cloudObject = Place("VaporCloud", &lidObject.transform(), {0, 0, 0});
    auto& cloud = Steam(cloudObject, 0.0f, 1.4f, 40, false);
    cloud.emission.SetBursts({engine::ParticleSystem::Burst{.time = 0.0f, .count = 20.0f}});

    auto sealed = Picture("l043_lid_segment_sealed", {1.2f, 1.0f});
    auto leaking = Picture("l043_lid_segment_leaking", {1.2f, 1.0f});
    std::vector<engine::Ref<engine::SpriteRenderer>> rimPictures;
    for (int i = 0; i < kLidSegmentCount; ++i) {
        auto& segment = Place("LidSegment" + std::to_string(i), &lidObject.transform(), {0, 0, 0});
        segment.SetLayer(Layer::LayerId::Interactables);
        auto& touch = segment.AddComponent<engine::BoxCollider2D>();
        touch.SetIsTrigger(true);
        touch.SetSize({1.3f, 1.3f});
        touch.SetOffset({-(kLidRadius - 0.55f), 0});
        // The picture sits on the rim, over the segment's touch area.
        const Vector3 onRim{-(kLidRadius - 0.55f), 0, 0};
        auto& picture = i == 0 ? Tinted("l043_lid_pull_tab_red", &segment.transform(), onRim, {1.2f, 1.0f}, -15, Color(0.85f, 0.2f, 0.18f, 1))
                               : AddProp("l043_lid_segment", &segment.transform(), onRim, {1.2f, 1.0f}, -15);
        picture.SetSharedMaterial(fill);
        rimPictures.push_back(&picture);
        auto& unit = segment.AddComponent<InteractableLidSealUnit>();
        unit.spriteRenderer = &picture;
        unit.sealSprite = i == 0 ? picture.sprite() : sealed;
        unit.leakSprite = leaking;
        if (i == 0) {
            tabPictureOut = &picture;
        } else {
            picture.SetSprite(sealed);
        }
        auto& steamObject = Place("Vapor", &picture.transform(), {0, 0, 0});
        auto& steam = Steam(steamObject, 8.0f, 0.6f, 30, true);
        steam.emission.enabled = false;
        unit.vaporParticle = &steam;
    }
    auto& lid = lidObject.AddComponent<SealLidController>();
    lid.lidBack = &back;
    lid.lidLine = &line;
    lid.tabLocator = &tab.transform();
    lid.vaporCloud = &cloud;
    lid.lidRadius = kLidRadius;
    lid.initialLeakIndex = kInitialLeakIndex;
    lid.leakIndexPairList = {5, 9, 12, 15};
    SealLidController::ValidateSealData(lid.initialLeakIndex, lid.leakIndexPairList);
    // The paper and its print each draw with a material of their own, which the peel clips.
    paper.SetSharedMaterial(std::make_shared<engine::Material>());
    logo.SetSharedMaterial(std::make_shared<engine::Material>());
    auto& look = lidObject.AddComponent<LidPaperLook>();
    look.lid = &lid;
    look.pictures = {&paper, &logo, &back};
    look.pictures.insert(look.pictures.end(), rimPictures.begin(), rimPictures.end());
    lidOut = &lid;
    tabOut = &tab.transform();
}

// The flow and its state graph.
L043LevelFlow& BuildFlow() {
    auto& flowObject = engine::GameObject::Create("L043LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 1.0f, .endToExit = 4.0f});
    auto& flow = flowObject.AddComponent<L043LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L043_A0", "L043_A1", "L043_A2", "L043_A3"});
    return flow;
}

// The table and its mat, under everything.
engine::Transform& BuildTable() {
    auto& tableObject = engine::GameObject::Create("Table");
    auto& table = tableObject.transform();
    PlainArea("l043_table_wood_brown", &table, {0, 0, 0}, {34.0f, 20.0f}, Color(0.66f, 0.47f, 0.3f, 1), -60);
    PlainArea("l043_table_mat_green", &table, {kCupCentre.x, kCupCentre.y, 0}, {13.0f, 13.0f}, Color(0.42f, 0.6f, 0.45f, 1), -55);
    return table;
}

// The cup's side below the lid (touchable).
void BuildCupSide(engine::Transform& table) {
    auto& cupSide = Touchable("CupNoodleSide", &table, kCupCentre, {kLidRadius * 2.2f, kLidRadius * 2.2f});
    RoundArea("l043_cup_side_white", &cupSide.transform(), {0, 0, 0}, kLidRadius * 2.2f, -25, Color(0.98f, 0.98f, 0.96f, 1));
    cupSide.AddComponent<InteractableCupNoodleSide>();
}

// The bowl and its two looks of the noodles.
void BuildBowl(engine::Transform& table, L043LevelFlow& flow) {
    const float bowlSize = kBowlDiameter;
    auto& bowlShadow = Tinted("l043_bowl_shadow_dark", &table, kBowl + Vector3{0.2f, -0.2f, 0}, {bowlSize * 1.04f, bowlSize * 1.04f}, -30,
                              Color(0.3f, 0.2f, 0.15f, 0.5f));
    auto& bowlObject = Place("Bowl", &table, kBowl);
    PlainArea("l043_bowl_blue_rim", &bowlObject.transform(), {0, 0, 0}, {bowlSize, bowlSize}, Color(0.3f, 0.45f, 0.75f, 1), -28);
    PlainArea("l043_bowl_inside_white", &bowlObject.transform(), {0, 0, 0}, {bowlSize * 0.8f, bowlSize * 0.8f}, Color(0.95f, 0.95f, 0.97f, 1), -27);
    auto& wellCooked = Tinted("l043_bowl_noodles_wavy_yellow", &bowlObject.transform(), {0, 0, 0}, {bowlSize * 0.68f, bowlSize * 0.6f}, -26, Color(0.98f, 0.85f, 0.35f, 1));
    wellCooked.gameObject().SetActive(false);
    auto& block = Tinted("l043_bowl_noodle_block_brown", &bowlObject.transform(), {0, 0, 0}, {bowlSize * 0.56f, bowlSize * 0.48f}, -26, Color(0.7f, 0.5f, 0.25f, 1));
    block.gameObject().SetActive(false);
    auto& bowl = bowlObject.AddComponent<BowlController>();
    bowl.shadow = &bowlShadow.transform();
    flow.wellCookedNoodleInBowl = &wellCooked.gameObject();
    flow.noodleBlockInBowl = &block.gameObject();
}

// The two ending pictures, over the cup.
void BuildEndings(engine::Transform& table, L043LevelFlow& flow) {
    auto& normalEnd = Place("WellCookedEnding", &table, kCupCentre + Vector3{0, 0, -0.5f});
    Tinted("l043_ending_adam_slurps_happy", &normalEnd.transform(), {0, 0, 0}, {7.0f, 5.0f}, 60, Color(0.98f, 0.8f, 0.4f, 1));
    Scenes::Templates::Label("WellCookedWord", &normalEnd.transform(), {0, -3.2f, 0}, "Yum!", 9.0f, {6.0f, 1.4f}, 61, Color(0.55f, 0.1f, 0.05f, 1));
    normalEnd.SetActive(false);
    auto& blockEnd = Place("NoodleBlockEnding", &table, kCupCentre + Vector3{0, 0, -0.5f});
    Tinted("l043_ending_noodle_block_sad", &blockEnd.transform(), {0, 0, 0}, {7.0f, 5.0f}, 60, Color(0.6f, 0.45f, 0.3f, 1));
    Scenes::Templates::Label("NoodleBlockWord", &blockEnd.transform(), {0, -3.2f, 0}, "Too late...", 7.0f, {6.0f, 1.4f}, 61, Color(0.15f, 0.1f, 0.1f, 1));
    blockEnd.SetActive(false);
    flow.normalEndGroup = &normalEnd;
    flow.noodleBlockEndGroup = &blockEnd;
}

// The watch: its body (touchable), face, time and add-time button.
void BuildWatch(engine::Transform& table) {
    auto& watchObject = Place("Watch", &table, kWatch);
    auto& watchBody = Touchable("WatchBody", &watchObject.transform(), {0, 0.3f, 0}, {4.0f, 2.0f});
    PlainArea("l043_watch_strap_black", &watchBody.transform(), {0, 0, 0}, {1.4f, 2.2f}, Color(0.12f, 0.12f, 0.14f, 1), -24);
    PlainArea("l043_watch_case_grey", &watchBody.transform(), {0, 0, 0}, {3.8f, 2.0f}, Color(0.55f, 0.57f, 0.6f, 1), -23);
    PlainArea("l043_watch_face_lcd", &watchBody.transform(), {0, 0, 0}, {3.3f, 1.5f}, Color(0.72f, 0.8f, 0.62f, 1), -22);
    watchBody.AddComponent<InteractableWatch>();
    auto& timeText = Scenes::Templates::Label("WatchTime", &watchBody.transform(), {0, 0, 0}, "02:00", 7.0f, {3.1f, 1.3f}, -21,
                                              Color(0.1f, 0.12f, 0.1f, 1));
    auto& addText = Scenes::Templates::Label("AddTimeText", &watchObject.transform(), {2.7f, 0.3f, 0}, "+1s", 5.0f, {2.4f, 1.0f}, -21,
                                             Color(0.1f, 0.35f, 0.1f, 1));
    addText.gameObject().SetActive(false);
    auto& watch = watchObject.AddComponent<WatchController>();
    watch.timeText = &timeText;
    watch.addTimeText = &addText;
    auto& buttonObject = Touchable("WatchButton", &watchObject.transform(), {0, -1.6f, 0}, {1.6f, 0.8f});
    auto& buttonTop = Place("WatchButtonTop", &buttonObject.transform(), {0, 0.15f, 0});
    Tinted("l043_watch_button_orange", &buttonTop.transform(), {0, 0, 0}, {1.2f, 0.6f}, -22, Color(0.95f, 0.55f, 0.2f, 1));
    // The button's own word, always shown (the blinking "+1s" beside the face answers a press), at
    // the button's left: the fork comes in from the right over the button and jabs it, so a word
    // on the button would lie under the fork.
    Scenes::Templates::Label("WatchButtonWord", &buttonObject.transform(), {-1.6f, 0.15f, 0}, "+1s", 4.0f, {1.6f, 0.8f}, -21, Color(0.1f, 0.1f, 0.1f, 1));
    auto& button = buttonObject.AddComponent<InteractableWatchButton>();
    button.buttonTop = &buttonTop.transform();
    button.watchController = &watch;
}

// One look of the napkin: drawn in simple mode (a mesh the stretch deforms), scaled to its size.
engine::deform::Stretch& NapkinLook(engine::GameObject& napkinObject, const char* name, const Vector3& at, const Color& c) {
    auto& sprite = Tinted(name, &napkinObject.transform(), at, {3.6f, 3.6f}, -40, c);
    sprite.SetDrawMode(engine::SpriteDrawMode::Simple);
    sprite.transform().SetLocalScale({3.6f, 3.6f, 1});
    sprite.gameObject().AddComponent<engine::deform::ModifyObject>();
    auto& stretch = sprite.gameObject().AddComponent<engine::deform::Stretch>();
    stretch.SetAxis(engine::deform::DeformAxis::Y);
    return stretch;
}

// The napkin and the pizza box.
void BuildNapkinAndPizzaBox(engine::Transform& table) {
    auto& napkinObject = Touchable("Napkin", &table, kNapkin, {4.0f, 4.0f});
    auto& napkin = napkinObject.AddComponent<InteractableNapkin>();
    napkin.napkinStretch = &NapkinLook(napkinObject, "l043_napkin_white", {0, 0, 0}, Color(0.97f, 0.97f, 0.95f, 1));
    napkin.napkinBrokenStretch = &NapkinLook(napkinObject, "l043_napkin_torn_corner", {1.1f, -1.1f, 0}, Color(0.9f, 0.9f, 0.88f, 1));
    auto& pizzaObject = Touchable("PizzaBox", &table, kPizzaBox, {6.0f, 6.0f});
    PlainArea("l043_pizza_box_cardboard", &pizzaObject.transform(), {0, 0, 0}, {6.0f, 6.0f}, Color(0.82f, 0.68f, 0.45f, 1), -45);
    auto& pizzaLid = Place("PizzaBoxLid", &pizzaObject.transform(), {0, 0.2f, 0});
    PlainArea("l043_pizza_box_lid_print", &pizzaLid.transform(), {0, 0, 0}, {5.4f, 5.2f}, Color(0.88f, 0.75f, 0.52f, 1), -44);
    Tinted("l043_pizza_logo_red", &pizzaLid.transform(), {0, 0, 0}, {2.6f, 2.6f}, -43, Color(0.8f, 0.2f, 0.15f, 1));
    pizzaObject.AddComponent<InteractablePizzaBox>().lid = &pizzaLid.transform();
}

// The left hand: the main actor.
void BuildLeftHand(engine::Transform& table, SealLidController* lid, engine::Transform* tabLocator, engine::SpriteRenderer* tabPicture) {
    auto& handRoot = Place("Cutscene1", &table, {0, 0, 0});
    auto& handObject = Place("LeftHand", &handRoot.transform(), kLeftHandStart);
    auto hand = Scenes::Templates::PlayerHand(handObject, {.tipRadius = 0.3f, .moveSpeed = 300.0f});
    auto& emptyHand = Place("EmptyHand", &handObject.transform(), {0, 0, 0});
    auto& finger = Place("Finger", &emptyHand.transform(), {0, 0, 0});
    finger.transform().SetLocalEulerAngles({0, 0, 3.5f});
    Tinted("l043_left_finger_skin", &finger.transform(), {0, 0.5f, 0}, {0.45f, 1.2f}, 20, Color(0.98f, 0.8f, 0.65f, 1));
    Tinted("l043_left_hand_palm_skin", &emptyHand.transform(), {-0.4f, -1.0f, 0}, {1.6f, 1.8f}, 19, Color(0.96f, 0.76f, 0.6f, 1));
    Tinted("l043_left_sleeve_green", &emptyHand.transform(), {-0.8f, -2.3f, 0}, {1.4f, 1.4f}, 18, Color(0.3f, 0.6f, 0.4f, 1));
    auto& handWithTab = Place("HandWithTab", &handObject.transform(), {0, 0, 0});
    // The hand holding the tab rests at its range's right end of the tab's place (where its range
    // stops the grab's reach); its picture is drawn back at the tab, pinching it.
    const Vector3 atTab{-std::min(4.7f, kCupCentre.x + kLeftHandReach), 0.42f, 0};
    Tinted("l043_left_held_tab_red", &handWithTab.transform(), atTab, {1.0f, 0.8f}, 20, Color(0.85f, 0.2f, 0.18f, 1));
    Tinted("l043_left_hand_pinching_tab", &handWithTab.transform(), atTab + Vector3{0.25f, -0.7f, 0}, {1.8f, 2.0f}, 19, Color(0.96f, 0.72f, 0.56f, 1));
    Tinted("l043_left_sleeve_green", &handWithTab.transform(), atTab + Vector3{-0.1f, -2.2f, 0}, {1.4f, 1.4f}, 18, Color(0.3f, 0.6f, 0.4f, 1));
    handWithTab.SetActive(false);
    auto& left = handObject.AddComponent<WaitForCupNoodleMainActorController>();
    left.inputController = &hand.input;
    left.moverController = &hand.mover;
    left.interactableActor = &hand.interactor;
    left.screenXRange = {kCupCentre.x - kLeftHandReach, kCupCentre.x + kLeftHandReach};
    // Low enough for the bottom rim, and the sleeve stays inside the frame.
    left.screenYRange = {kCupCentre.y - 4.4f, kCupCentre.y + 5.2f};
    left.emptyHand = &emptyHand.transform();
    left.handWithTab = &handWithTab.transform();
    left.finger = &finger.transform();
    left.tabLocator = tabLocator;
    left.tabSpriteRenderer = tabPicture;
    left.cutscene1 = &handRoot.transform();
    left.sealLidController = lid;
}

// The areas the fork works in: the cup's rim, the fork's area inside it, and the strip where the
// fork is sent away; the right hand's setup reads them.
struct ForkAreas {
    engine::EdgeCollider2D* rimEdge;
    engine::CircleCollider2D* forkCircle;
    engine::BoxCollider2D* hideTrigger;
};

ForkAreas BuildForkAreas(engine::Transform& table) {
    auto& rim = Place("CupRim", &table, kCupCentre);
    auto& rimEdge = rim.AddComponent<engine::EdgeCollider2D>();
    std::vector<Vector2> ring;
    for (int i = 0; i <= 36; ++i) {
        const float a = static_cast<float>(i) * 10.0f * 3.14159265f / 180.0f;
        ring.push_back({kCupRimRadius * std::cos(a), kCupRimRadius * std::sin(a)});
    }
    rimEdge.SetPoints(ring);
    rimEdge.SetIsTrigger(true);
    auto& forkArea = Place("ForkArea", &table, kCupCentre);
    auto& forkCircle = forkArea.AddComponent<engine::CircleCollider2D>();
    forkCircle.SetRadius(kCupRimRadius - 0.4f);
    forkCircle.SetIsTrigger(true);
    auto& hideTrigger = Area("HideForkTrigger", &table, {kHideForkTriggerX, -1.0f, 0}, {1.6f, 16.0f});
    // The strip where the fork is sent away, under the sticker bar, with its word at its top.
    PlainArea("l043_hide_fork_arrow_strip", &hideTrigger.transform(), {0, -1.0f, 0}, {1.2f, 12.0f}, Color(0.9f, 0.85f, 0.7f, 0.5f), -50);
    Scenes::Templates::Label("HideForkWord", &hideTrigger.transform(), {0, 4.4f, 0}, "Fork away", 2.4f, {1.4f, 1.0f}, -49,
                             Color(0.35f, 0.25f, 0.15f, 1));
    return {&rimEdge, &forkCircle, &hideTrigger};
}

// The right hand with the fork: comes in from the right when the tab is pulled.
void BuildRightHand(engine::Transform& table) {
    const ForkAreas areas = BuildForkAreas(table);
    auto& hideMark = Place("ForkHidePosition", &table, kForkHide);
    auto& showMark = Place("ForkShowPosition", &table, kForkShow);
    // It starts over the noodles, in the fork area (where its area starts), and goes out at once.
    auto& forkObject = Place("RightHand", &table, kCupCentre);
    auto fork = Scenes::Templates::PlayerHand(forkObject, {.tipRadius = 0.3f, .moveSpeed = 300.0f});
    auto& forkPicture = Place("HandWithFork", &forkObject.transform(), {0, 0, 0});
    auto& prongs = Tinted("l043_fork_prongs_steel", &forkPicture.transform(), {0.3f, 0.2f, 0}, {0.9f, 0.6f}, 22, Color(0.8f, 0.82f, 0.86f, 1));
    auto& handle = Tinted("l043_fork_handle_steel", &forkPicture.transform(), {1.3f, 0.5f, 0}, {1.6f, 0.3f}, 22, Color(0.75f, 0.77f, 0.8f, 1));
    Tinted("l043_right_hand_fist_skin", &forkPicture.transform(), {2.3f, 0.6f, 0}, {1.3f, 1.3f}, 23, Color(0.96f, 0.76f, 0.6f, 1));
    Tinted("l043_right_sleeve_green", &forkPicture.transform(), {3.6f, 0.7f, 0}, {1.8f, 1.2f}, 21, Color(0.3f, 0.6f, 0.4f, 1));
    // The stab pushes the golf balls: a kinematic body, deep enough that, pressed into the
    // noodles, it reaches over a floating ball's whole height (raised over the cup, or blocked
    // on its rim, it clears them). Round as seen from above, like the prongs' tips together, so
    // a ball it meets goes off along the line between their middles, the way the fork moved
    // when it meets the ball square.
    auto& stabObject = Place("StabCollider", &forkObject.transform(), {0, 0, -3.0f});
    auto& stabBody = stabObject.AddComponent<engine::Rigidbody>();
    stabBody.SetIsKinematic(true);
    stabBody.SetUseGravity(false);
    auto& stabTip = stabObject.AddComponent<engine::CapsuleCollider>();
    stabTip.SetDirection(engine::CapsuleCollider::Z);
    stabTip.SetRadius(0.35f);
    stabTip.SetHeight(2.6f);
    auto& right = forkObject.AddComponent<RightHandSubController>();
    right.inputController = &fork.input;
    right.moverController = &fork.mover;
    right.interactableActor = &fork.interactor;
    right.screenXRange = {-14.5f, kForkHide.x};
    // Low enough for the watch's button.
    right.screenYRange = {-8.0f, 4.5f};
    right.cupCollider = areas.rimEdge;
    right.showForkColliderArea = areas.forkCircle;
    right.hideForkTrigger = areas.hideTrigger;
    right.stabColliderTransform = &stabObject.transform();
    right.hidePositionMark = &hideMark.transform();
    right.showPositionMark = &showMark.transform();
    right.handWithFork = &forkPicture.transform();
    right.forkSpriteRenderers = {&prongs, &handle};
    right.inBowlMat = std::make_shared<engine::Material>();
    right.onTableMat = std::make_shared<engine::Material>();
}

// The golf game's ten balls on the water, in arcs about the hole on its side towards the cup's
// middle, each on a line of its own to the hole, the inner ones first: a ball driven at the hole
// from its place passes clear of the others (those farther out and those beside it). The gold
// one that must go in last lies farthest out.
struct GolfBallPlace {
    float distance;  // from the hole
    float bearing;   // degrees, from the hole
};
constexpr GolfBallPlace kGolfBallPlaces[kGolfBallCount] = {
    {2.8f, 204}, {2.8f, 222}, {2.8f, 240}, {2.8f, 258}, {4.3f, 213},
    {4.3f, 231}, {4.3f, 249}, {5.6f, 222}, {5.6f, 240}, {6.6f, 231},
};

void BuildGolfBalls(engine::Transform& ballContainer) {
    for (int i = 0; i < kGolfBallCount; ++i) {
        const GolfBallPlace& place = kGolfBallPlaces[i];
        const float a = place.bearing * 3.14159265f / 180.0f;
        const bool last = i == kGolfBallCount - 1;
        auto& ball = Place(last ? "GolfBallFinal" : "GolfBall" + std::to_string(i), &ballContainer,
                           {kGolfHole.x + place.distance * std::cos(a), kGolfHole.y + place.distance * std::sin(a), 0});
        ball.AddComponent<engine::SortingGroup>().SetSortingOrder(-22);
        Tinted(last ? "l043_golf_ball_final_gold" : "l043_golf_ball_white", &ball.transform(), {0, 0, 0}, {0.6f, 0.6f}, 0,
               last ? Color(1.0f, 0.8f, 0.2f, 1) : Color(0.97f, 0.97f, 0.97f, 1));
        auto& body = ball.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetMass(0.05f);
        // A ball seen from above turns only about the view's axis, so its round picture never
        // tips into an oval.
        body.SetConstraints(engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationY);
        ball.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
        ball.AddComponent<Gameplay::GolfBallUnit>().isFinalBall = last;
    }
}

// The golf game in the cup: ten balls on the water (z 0, +z into the water), the hole beside the
// noodle block; drawn over the cup's inside and under the lid (a sunk ball's order puts it under
// the cup's inside: it has gone down the hole).
void BuildGolfGame(engine::Transform& table) {
    auto& golf = Place("GolfGame", &table, kCupCentre);
    auto& hole = Place("GolfHole", &golf.transform(), kGolfHole);
    Tinted("l043_golf_hole_dark", &hole.transform(), {0, 0, 0}, {1.0f, 1.0f}, -23, Color(0.15f, 0.12f, 0.1f, 1));
    auto& holeTrigger = hole.AddComponent<engine::SphereCollider>();
    holeTrigger.SetRadius(1.6f);
    holeTrigger.SetIsTrigger(true);
    // The noodle block floats in the cup's upper left, its corners inside the cup's wall, clear
    // of the balls.
    auto& noodleObject = Place("NoodleBlockInCup", &golf.transform(), kNoodleBlockInCup);
    Tinted("l043_cup_noodle_block_tan", &noodleObject.transform(), {0, 0, 0}, kNoodleBlockSize, -24, Color(0.85f, 0.7f, 0.4f, 1));
    auto& noodleBody = noodleObject.AddComponent<engine::Rigidbody>();
    noodleBody.SetIsKinematic(true);
    noodleBody.SetUseGravity(false);
    noodleObject.AddComponent<engine::BoxCollider>().SetSize({kNoodleBlockSize.x, kNoodleBlockSize.y, 1.0f});
    // The cup's wall holds the balls in the water: a ring of solid blocks just inside its rim,
    // on which a ball driven past the hole stops dead (no bounce) within the hole's pull.
    auto& wall = Place("GolfCupWall", &golf.transform(), {0, 0, 0});
    for (int i = 0; i < kGolfWallBlocks; ++i) {
        const float a = static_cast<float>(i) * 360.0f / static_cast<float>(kGolfWallBlocks);
        const float r = a * 3.14159265f / 180.0f;
        const float centre = kGolfWallInnerRadius + kGolfWallThickness / 2;
        auto& block = Place("GolfCupWallBlock" + std::to_string(i), &wall.transform(), {centre * std::cos(r), centre * std::sin(r), 0});
        block.transform().SetLocalEulerAngles({0, 0, a});
        // Long enough along the ring that the blocks meet at their inner faces.
        const float along = 2.0f * kGolfWallInnerRadius * std::tan(3.14159265f / static_cast<float>(kGolfWallBlocks)) + 0.1f;
        block.AddComponent<engine::BoxCollider>().SetSize({kGolfWallThickness, along, 4.0f});
    }
    auto& ballContainer = Place("GolfBalls", &golf.transform(), {0, 0, 0});
    BuildGolfBalls(ballContainer.transform());
    auto& game = golf.AddComponent<Gameplay::GolfGameController>();
    game.ballContainer = &ballContainer.transform();
    game.hole = &hole.transform();
    game.noodle = &noodleObject.transform();
    game.starParticle = std::make_shared<engine::Prefab>("L043StarBurst", [](engine::GameObject& root) {
        auto& p = Steam(root, 0.0f, 0.4f, -21, true);
        p.main.startColor = Color(1.0f, 0.9f, 0.3f, 1);
        p.main.loop = false;
        p.emission.SetBursts({engine::ParticleSystem::Burst{.time = 0.0f, .count = 12.0f}});
    });
}

// The delivery app on the phone's screen: its panels (listed in the app, their types kept for the
// check at the end) and their buttons.
struct DeliveryAppBuilder {
    engine::Transform& screen;
    Delivery::DeliveryPanelManager& app;
    std::vector<Delivery::EPanelType> types;

    engine::GameObject& Panel(const std::string& name, Delivery::EPanelType type, const Color& paper) {
        auto& go = Place("Panel" + name, &screen, {0, -4.5f, 0});
        go.transform().SetLocalScale({0, 0, 0});
        PlainArea("l043_app_panel_" + name, &go.transform(), {0, 0, 0}, {3.0f, 4.8f}, paper, -40);
        Scenes::Templates::Label(name + "Title", &go.transform(), {0, 2.0f, 0}, name, 3.0f, {2.8f, 0.6f}, -38, Color(0.1f, 0.1f, 0.15f, 1));
        go.AddComponent<Delivery::DeliveryPhonePanel>().panelType = type;
        app.panels.push_back(go.GetComponent<Delivery::DeliveryPhonePanel>());
        types.push_back(type);
        return go;
    }

    static void Button(const std::string& name, engine::Transform& parent, const Vector3& at, const std::string& word, int index) {
        auto& go = Touchable(name, &parent, at, {2.4f, 0.9f});
        PlainArea("l043_app_button_orange", &go.transform(), {0, 0, 0}, {2.4f, 0.8f}, Color(0.95f, 0.55f, 0.2f, 1), -39);
        Scenes::Templates::Label(name + "Word", &go.transform(), {0, 0, 0}, word, 2.6f, {2.2f, 0.7f}, -38, Color(0.1f, 0.1f, 0.1f, 1));
        go.AddComponent<Delivery::DeliveryClickableItem>().manualButtonIndex = index;
    }
};

// The app's Home, Calling and Video panels.
void BuildHomeCallingVideoPanels(DeliveryAppBuilder& b) {
    using namespace Codes::Levels::L043::Delivery;
    auto& home = b.Panel("Home", EPanelType::Home, Color(0.95f, 0.95f, 0.9f, 1));
    b.Button("Phone_Home_Delivery", home.transform(), {0, 0.9f, 0}, "Delivery", 0);
    b.Button("Phone_Home_Game", home.transform(), {0, -0.2f, 0}, "Game", 1);
    b.Button("Phone_Home_Video", home.transform(), {0, -1.3f, 0}, "Video", 2);
    auto& calling = b.Panel("Calling", EPanelType::Calling, Color(0.6f, 0.85f, 0.6f, 1));
    Scenes::Templates::Label("CallingWord", &calling.transform(), {0, 0, 0}, "Calling the driver...", 2.4f, {2.8f, 1.0f}, -38, Color(0.1f, 0.2f, 0.1f, 1));
    auto& video = b.Panel("Video", EPanelType::Video, Color(0.2f, 0.2f, 0.25f, 1));
    for (int i = 0; i < 3; ++i) {
        auto& clip = AddProp("l043_app_video_" + std::to_string(i + 1), &video.transform(), {0, 0.6f, 0}, {2.6f, 1.8f}, -39);
        clip.gameObject().SetActive(i == 0);
        b.app.videoAnims.push_back(&clip.gameObject());
    }
    b.Button("Phone_Video_Next", video.transform(), {0, -1.5f, 0}, "Next", 0);
}

// A burger piece that drops onto the stack.
std::shared_ptr<engine::Prefab> BurgerPiecePrefab(const char* name, const Color& c, float h) {
    return std::make_shared<engine::Prefab>(name, [c, h, name](engine::GameObject& root) {
        Tinted(name, &root.transform(), {0, 0, 0}, {2.4f, h}, -38, c);
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0.5f);
        root.AddComponent<engine::BoxCollider2D>().SetSize({2.4f, h});
        root.AddComponent<Delivery::BurgerPiece>();
    });
}

// The app's Game panel: the burger game.
void BuildBurgerGamePanel(DeliveryAppBuilder& b) {
    using namespace Codes::Levels::L043::Delivery;
    auto& app = b.app;
    auto& gamePanel = b.Panel("Game", EPanelType::Game, Color(0.95f, 0.85f, 0.6f, 1));
    app.score = &Scenes::Templates::Label("BurgerScore", &gamePanel.transform(), {0, 1.4f, 0}, "0", 3.0f, {2.0f, 0.6f}, -38, Color(0.3f, 0.15f, 0.05f, 1));
    // The burger game: pieces drop into the stack's container (a quarter scale, so its values
    // fit the panel) onto the plate just above the container's line.
    auto& stack = Place("BurgerStack", &gamePanel.transform(), {0, -1.9f, 0});
    stack.transform().SetLocalScale({0.25f, 0.25f, 1});
    app.rootContainer = &stack.transform();
    auto& plate = AddProp("l043_app_burger_plate", &gamePanel.transform(), {0, -1.75f, 0}, {2.2f, 0.2f}, -39);
    plate.gameObject().AddComponent<engine::BoxCollider2D>().SetSize({2.2f, 0.2f});
    app.burgerPieces = {BurgerPiecePrefab("l043_burger_patty_brown", Color(0.5f, 0.3f, 0.15f, 1), 0.6f),
                        BurgerPiecePrefab("l043_burger_lettuce_green", Color(0.4f, 0.75f, 0.3f, 1), 0.4f)};
    app.hatBurger = std::make_shared<engine::Prefab>("l043_burger_top_bun", [](engine::GameObject& root) {
        Tinted("l043_burger_top_bun", &root.transform(), {0, 0, 0}, {2.6f, 0.9f}, -38, Color(0.9f, 0.65f, 0.3f, 1));
        root.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.5f);
        root.AddComponent<engine::BoxCollider2D>().SetSize({2.6f, 0.9f});
    });
    b.Button("Phone_Game_Start", gamePanel.transform(), {0, 0.6f, 0}, "Play", 0);
}

// The app's Delivery panel: the food being prepared, then on its way.
void BuildDeliveryPanel(DeliveryAppBuilder& b) {
    using namespace Codes::Levels::L043::Delivery;
    auto& delivery = b.Panel("Delivery", EPanelType::Delivery, Color(0.95f, 0.9f, 0.8f, 1));
    auto& preparing = Place("PrepareFood", &delivery.transform(), {0, 0.6f, 0});
    AddProp("l043_app_chef_cooking", &preparing.transform(), {0, 0, 0}, {2.0f, 1.6f}, -39);
    auto& outForDelivery = Place("DeliveryFood", &delivery.transform(), {0, 0.6f, 0});
    AddProp("l043_app_scooter_on_the_way", &outForDelivery.transform(), {0, 0, 0}, {2.4f, 1.6f}, -39);
    outForDelivery.SetActive(false);
    b.Button("Phone_Delivery_Call", delivery.transform(), {0, -1.4f, 0}, "Call", 0);
    b.app.prepareFood = &preparing.transform();
    b.app.deliveryFood = &outForDelivery.transform();
}

// The phone on the table with its delivery app; the fork's jabs press its buttons.
void BuildPhone(engine::Transform& table, L043LevelFlow& flow) {
    using namespace Codes::Levels::L043::Delivery;
    auto& phone = Place("Phone", &table, kPhone);
    PlainArea("l043_phone_body_black", &phone.transform(), {0, 0, 0}, {3.6f, 6.4f}, Color(0.1f, 0.1f, 0.12f, 1), -42);
    // The delivery hand actor lies on the phone, never the level's main actor: it registers no
    // input of its own, so the stick moves only the hands that do; the fork's jabs press the
    // phone's buttons.
    Place("DeliveryFoodHand", &phone.transform(), {0, 0, 0}).AddComponent<Codes::Levels::L043::DeliveryFoodMainActorController>();
    auto& screen = Place("PhoneScreen", &phone.transform(), {0, 0.4f, 0});
    PlainArea("l043_phone_home_screen", &screen.transform(), {0, 0, 0}, {3.2f, 5.0f}, Color(0.85f, 0.9f, 0.95f, 1), -41);
    auto& app = screen.AddComponent<DeliveryPanelManager>();
    DeliveryAppBuilder builder{screen.transform(), app, {}};
    BuildHomeCallingVideoPanels(builder);
    BuildBurgerGamePanel(builder);
    BuildDeliveryPanel(builder);
    DeliveryPanelManager::ValidatePanels(builder.types, app.videoAnims.size());
    // The Hub: the phone's bar below the screen, outside the app's list, always shown.
    auto& hub = Place("PanelHub", &phone.transform(), {0, -2.6f, 0});
    hub.AddComponent<DeliveryPhonePanel>().panelType = EPanelType::Hub;
    DeliveryAppBuilder::Button("Phone_Hub_Home", hub.transform(), {0, 0, 0}, "Home", 0);
    // The app opens when the level's play begins.
    engine::Ref<DeliveryPanelManager> appRef(&app);
    // The Game panel's "Play" has no action of its own: the scene starts the burger game on it.
    engine::Ref<DeliveryClickableItem> play(engine::GameObject::Find("Phone_Game_Start")->GetComponent<DeliveryClickableItem>());
    Scenes::Templates::BindStateEvent(flow, "Interaction", [appRef, play] {
        auto* a = appRef.get();
        if (!a) return;
        a->Initialize();
        if (auto* item = play.get(); item && item->interactEvent)
            item->interactEvent->AddListener(*a, [appRef](Codes::Modules::InteractableSystem::Actors::InteractableActor*) {
                if (auto* live = appRef.get()) live->StartGame();
            });
    });
}

// Adam's tablet beside the bowl: four content panels over its home screen, its name below.
engine::Transform& TabletContentPanel(engine::GameObject& tablet, const std::string& name, const Color& c) {
    auto& go = Place("Tablet" + name + "Panel", &tablet.transform(), {0, -4.5f, 0});
    go.transform().SetLocalScale({0, 0, 0});
    PlainArea("l043_tablet_panel_" + name, &go.transform(), {0, 0, 0}, {2.0f, 2.4f}, c, -44);
    Scenes::Templates::Label("Tablet" + name + "Word", &go.transform(), {0, 0.8f, 0}, name, 2.2f, {1.9f, 0.5f}, -43, Color(0.1f, 0.1f, 0.15f, 1));
    return go.transform();
}

void BuildTablet(engine::Transform& table) {
    auto& tablet = Place("Tablet", &table, kTablet);
    PlainArea("l043_tablet_body_grey", &tablet.transform(), {0, 0, 0}, {2.4f, 3.0f}, Color(0.3f, 0.3f, 0.34f, 1), -46);
    PlainArea("l043_tablet_home_screen", &tablet.transform(), {0, 0, 0}, {2.1f, 2.6f}, Color(0.7f, 0.8f, 0.9f, 1), -45);
    Scenes::Templates::Label("TabletWord", &tablet.transform(), {0, -1.8f, 0}, "Tablet", 2.4f, {2.4f, 0.5f}, -45, Color(0.15f, 0.15f, 0.2f, 1));
    auto& content = tablet.AddComponent<Delivery::PhoneContentControl>();
    content.deliveryPanel = &TabletContentPanel(tablet, "Delivery", Color(0.95f, 0.9f, 0.8f, 1));
    content.gamePanel = &TabletContentPanel(tablet, "Game", Color(0.95f, 0.85f, 0.6f, 1));
    content.videoPanel = &TabletContentPanel(tablet, "Video", Color(0.3f, 0.3f, 0.35f, 1));
    content.callingPanel = &TabletContentPanel(tablet, "Calling", Color(0.6f, 0.85f, 0.6f, 1));
}

}  // namespace

MOMENTS_LEVEL_SCENE("L043") {
    const int player = Layer::LayerId::Player;
    engine::Physics2D::IgnoreLayerCollision(player, Layer::LayerId::Interactables, false);
    engine::Physics2D::IgnoreLayerCollision(player, player, true);

    auto& flow = BuildFlow();
    // The page: one panel over the table.
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.9f, 0.85f, 1));
    (void)rig;
    auto& table = BuildTable();

    // The cup: its side below the lid (touchable), the lid on top, its cooking timer.
    BuildCupSide(table);
    SealLidController* lid = nullptr;
    engine::Transform* tabLocator = nullptr;
    engine::SpriteRenderer* tabPicture = nullptr;
    BuildLid(table, flow, lid, tabLocator, tabPicture);
    auto& timer = Place("CupNoodleTime", &table, kCupCentre).AddComponent<CupNoodleTimeController>();
    flow.cupNoodleTimeController = &timer;

    BuildBowl(table, flow);
    BuildEndings(table, flow);
    BuildWatch(table);
    BuildNapkinAndPizzaBox(table);
    BuildLeftHand(table, lid, tabLocator, tabPicture);
    BuildRightHand(table);
    BuildGolfGame(table);
    BuildPhone(table, flow);
    BuildTablet(table);
}
