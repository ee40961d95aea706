// "L101": the credit roll. Adam walks right by himself past the game's credits, lying on the
// ground as big letters that light up under his feet; a rock lies in his way to be kicked along,
// and passers-by come the other way and wave back when he waves. He ends the level at the end
// trigger; the graph moves "Introduction" to "Interaction" after 2 s and "End" to "Exit" 3 s
// after "End".
//
// Layout: see scenes/L101/L101Scene.h.
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/LockCinemachineCameraRange.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/Common/MegaSpriteForceUpdate.h"
#include "Codes/Levels/L101/AdamInCreditRollMainActorController.h"
#include "Codes/Levels/L101/CreditRoll/CreditRollCreateViewController.h"
#include "Codes/Levels/L101/L101LevelFlow.h"
#include "Codes/Levels/L101/LevelTriggers.h"
#include "Codes/Levels/L101/PasserBy/PasserByController.h"
#include "Codes/Levels/L101/Rock/RockController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/WorldText.h"
#include "scenes/L101/L101Scene.h"
#include "scenes/Templates/FreeWalker.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L101;
using namespace Codes::Levels::L101::CreditRoll;
using namespace Scenes::L101;
using namespace Scenes::Templates::BuilderNames;
using AdamSpine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;
using PasserBySpine = Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController;
using Codes::Levels::Common::MegaSpriteForceUpdate;

constexpr int kGroundOrder = -50, kDepthOrder = 2, kFaceOrder = 3, kRockOrder = 8, kPeopleOrder = 10;
const Color kFaceColor(0.86f, 0.86f, 0.84f, 1);
const Color kDepthColor(0.45f, 0.45f, 0.5f, 1);

// A letter's text (its face or its depth copy) with the shear that leans it and its refresher.
engine::WorldText& LetterText(const std::string& name, engine::Transform* parent, float y, const Color& color, int order) {
    auto& text = Label(name, parent, {0, y, 0}, "", kLetterPoints, {2.0f, 1.2f}, order, color);
    auto& go = text.gameObject();
    go.AddComponent<engine::deform::ModifyObject>();
    go.AddComponent<engine::deform::Skew>();
    go.AddComponent<MegaSpriteForceUpdate>();
    return text;
}

// The texts lean as the letter's trigger leans: sheared by twice the tilt over their height and
// set back by the tilt, so their foot and head lie on the trigger's (which is made from the
// text's own box, where it stands undeformed).
void LeanLikeTrigger(engine::WorldText& text, float tilt) {
    auto p = text.transform().localPosition();
    text.transform().SetLocalPosition({-tilt, p.y, p.z});
    if (auto* skew = text.gameObject().GetComponent<engine::deform::Skew>()) skew->SetAmount(2.0f * tilt / text.transform().localScale().x);
}

// One letter: its depth copy behind the face, its trigger, the refreshers of both.
std::shared_ptr<engine::Prefab> LetterTemplate() {
    return std::make_shared<engine::Prefab>("LightUpText", [](engine::GameObject& root) {
        root.AddComponent<engine::PolygonCollider2D>().SetIsTrigger(true);
        auto& depth = LetterText("TextDepth", &root.transform(), kLetterDepth, kDepthColor, kDepthOrder);
        auto& body = LetterText("TextBody", &root.transform(), 0, kFaceColor, kFaceOrder);
        auto& letter = root.AddComponent<LightUpText>();
        letter.AutoBind();
        LeanLikeTrigger(depth, letter.triggerTiltAmount);
        LeanLikeTrigger(body, letter.triggerTiltAmount);
    });
}

// One credit unit: a role line over a name line, each split into letters when it is built.
std::shared_ptr<engine::Prefab> UnitTemplate(const std::shared_ptr<engine::Prefab>& letter) {
    return std::make_shared<engine::Prefab>("CreditUnit", [letter](engine::GameObject& root) {
        for (const auto& [name, y] : {std::pair{"Header", kLineOffset}, std::pair{"Body", -kLineOffset}}) {
            auto& line = Label(name, &root.transform(), {0, y, 0}, "", kLetterPoints, {20.0f, 1.2f}, kFaceOrder, kFaceColor);
            line.gameObject().AddComponent<GenerateSeparateLightUpText>().lightUpTextPrefab = letter;
        }
    });
}

CreditRollCreateViewController& BuildStrip() {
    auto& strip = Place("CreditRoll", nullptr, {0, 0, 0});
    auto& builder = strip.AddComponent<CreditRollCreateViewController>();
    builder.creditUnitPrefabList = {UnitTemplate(LetterTemplate())};
    builder.CreateInEditor();
    return builder;
}

void BuildGround() {
    auto& ground = Place("Ground", nullptr, {0, 0, 0});
    PlainArea("l101_ground_pale_sand", &ground.transform(), {85, 0, 0}, {230, 16}, Color(0.95f, 0.92f, 0.84f, 1), kGroundOrder);
    PlainArea("l101_path_warm_grey", &ground.transform(), {85, 0, 0}, {230, 5.6f}, Color(0.9f, 0.86f, 0.78f, 1), kGroundOrder + 1);
}

AdamInCreditRollMainActorController& BuildAdam() {
    auto& adam = Place("Adam", nullptr, kAdamStart);
    auto walker = Scenes::Templates::AddFreeWalker(adam);
    adam.AddComponent<engine::CircleCollider2D>().SetRadius(0.4f);
    auto* spine = Scenes::Templates::SkeletonFigure<AdamSpine>(
        adam, {.level = "L101", .skeleton = "AdamCreditRoll_SkeletonData", .skin = "Adam_Young_Default", .sortingOrder = kPeopleOrder,
               .scale = 0.9f});
    walker.mover.spineController = spine;
    walker.mover.moveSpeed = 300.0f;
    walker.mover.maxMoveMagnitude = 6.0f;
    walker.mover.keepInWalkArea = true;
    walker.mover.walkXRange = {-10.0f, 200.0f};
    walker.mover.walkYRange = {kWalkBottom, kWalkTop};
    auto& shadow = PlainArea("l101_adam_shadow", &adam.transform(), {0, -0.05f, 0}, {0.9f, 0.25f}, Color(0, 0, 0, 0.25f), kPeopleOrder - 1);
    auto& actor = adam.AddComponent<AdamInCreditRollMainActorController>();
    actor.inputController = &walker.input;
    actor.moverController = &walker.mover;
    actor.shadow = &shadow.transform();
    actor.spineController = spine;
    actor.isMain = true;
    // What travels with him: the zone in view (the view's size) and, ahead of it, the line that
    // sets a passer-by walking.
    auto& view = Area("VisibleZone", &adam.transform(), {0, 0, 0}, {16.0f, 9.0f});
    view.gameObject().AddComponent<Container::VisibleTriggerDetector>();
    auto& walkLine = Area("PasserByWalkTrigger", &adam.transform(), {11.0f, 0, 0}, {1.0f, 12.0f});
    walkLine.gameObject().AddComponent<PasserBy::PasserByWalkTriggerDetector>();
    return actor;
}

void BuildRock() {
    auto& rock = Place("Rock", nullptr, kRockAt);
    Scenes::Templates::FloatingBody(rock, 1.2f);
    rock.AddComponent<engine::CircleCollider2D>().SetRadius(0.35f);
    PlainArea("l101_rock_shadow", &rock.transform(), {0, -0.05f, 0}, {0.7f, 0.2f}, Color(0, 0, 0, 0.25f), kRockOrder - 1);
    auto& body = Place("RockBody", &rock.transform(), {0, 0, 0});
    AddProp("l101_rock_grey", &body.transform(), {0, 0.3f, 0}, {0.6f, 0.6f}, kRockOrder);
    auto& press = Place("RockPressTrigger", &rock.transform(), {0, 0, 0});
    auto& pressCollider = press.AddComponent<engine::CircleCollider2D>();
    pressCollider.SetRadius(0.3f);
    pressCollider.SetIsTrigger(true);
    press.AddComponent<Rock::RockPressTriggerDetector>();
    auto& controller = rock.AddComponent<Rock::RockController>();
    controller.rockBody = &body.transform();
    controller.rockPressTrigger = &pressCollider;
}

void BuildTriggers(CreditRollCreateViewController& strip) {
    Area("RockEndTrigger", nullptr, {kRockEndX, 0, 0}, {1.0f, 8.0f}).gameObject().AddComponent<Rock::RockEndTrigger>();
    auto& check = Area("CheckLightUpTextTrigger", nullptr, {kCheckX, 0, 0}, {1.0f, 8.0f}).gameObject().AddComponent<CheckLightUpTextTrigger>();
    check.creditRollCreateViewController = &strip;
    Area("EndTrigger", nullptr, {kEndX, 0, 0}, {1.0f, 8.0f}).gameObject().AddComponent<EndTrigger>();
}

std::vector<engine::SkeletonAnimation*> BuildPassersBy() {
    std::vector<engine::SkeletonAnimation*> figures;
    auto& group = Place("PasserByGroup", nullptr, {0, 0, 0});
    int i = 0;
    for (const auto& at : {kPasserBy0At, kPasserBy1At}) {
        auto& person = Place("PasserBy" + std::to_string(i), &group.transform(), at);
        auto& body = Scenes::Templates::FloatingBody(person);
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& box = person.AddComponent<engine::BoxCollider2D>();
        box.SetSize({0.8f, 1.6f});
        box.SetIsTrigger(true);
        const char* skin = i == 0 ? "Bypasser_Female_Normal1" : "Bypasser_Male_Normal2";
        auto* spine = Scenes::Templates::SkeletonFigure<PasserBySpine>(
            person, {.level = "L101", .skeleton = "CreditRollPasserBy_SkeletonData", .skin = skin, .sortingOrder = kPeopleOrder, .scale = 0.9f});
        auto& passer = person.AddComponent<PasserBy::PasserByController>();
        passer.spineController = spine;
        passer.walkSpeed = kPasserByWalkSpeed;
        if (spine) figures.push_back(spine->skeletonAnimation.get());
        ++i;
    }
    group.AddComponent<PasserBy::PasserByGroupController>();
    return figures;
}

// The ending's figures are clipped to the range between two marks, the path's two ends: their
// skeletons draw with the one override material the marks' range is written into (a copy of the
// sprites' own, so only the clip is added).
void BuildEndingClip(const std::vector<engine::SkeletonAnimation*>& figures) {
    auto& clip = Place("EndingSpineMaterialInitialize", nullptr, {0, 0, 0});
    auto& init = clip.AddComponent<EndingSpineMaterialInitialize>();
    auto material = std::make_shared<engine::Material>(*engine::SpriteRenderer::DefaultMaterial());
    init.spineOverrideMaterialList = {material};
    init.clipMarkList = {&Place("ClipMarkLeft", &clip.transform(), {-10, 0, 0}).transform(),
                         &Place("ClipMarkRight", &clip.transform(), {200, 0, 0}).transform()};
    init.InitializeMaterialsInEditor();
    for (auto* figure : figures)
        if (figure) figure->SetSharedMaterial(material);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L101") {
    auto& flowObject = engine::GameObject::Create("L101LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionTime, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L101LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L101_A0", "L101_A1", "L101_A2", "L101_A3"});
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.96f, 0.94f, 0.88f, 1));

    BuildGround();
    auto& strip = BuildStrip();
    auto& adam = BuildAdam();
    BuildRock();
    BuildTriggers(strip);
    auto figures = BuildPassersBy();
    if (auto* spine = adam.spineController.get()) figures.push_back(spine->skeletonAnimation.get());
    BuildEndingClip(figures);

    auto& follow = Scenes::Templates::AddVirtualCamera(rig, "VcamFollow", {kAdamStart.x, 0, -10}, kCameraSize, &adam.transform(),
                                                       {4.0f, 0, -10});
    follow.SetPriority(10);
    // The camera follows Adam up and down only so far: low on the path the credit rows stay
    // under the sticker bar's row, high on it his head stays under the goal title's corner.
    auto& followRange = follow.gameObject().AddComponent<Codes::Levels::Common::LockCinemachineCameraRange>();
    followRange.lockY = true;
    followRange.lockYPositionRange = {kFollowBottomY, kFollowTopY};
    auto& intro = Scenes::Templates::AddVirtualCamera(rig, "VcamIntro", {kAdamStart.x + 4.0f, 0, -10}, kCameraSize);
    intro.SetPriority(20);
    auto& end = Scenes::Templates::AddVirtualCamera(rig, "VcamEnd", {kEndX, 0, -10}, kCameraSize);
    end.SetPriority(30);
    end.gameObject().SetActive(false);
    flow.vcamIntro = &intro;
    flow.vcamEnd = &end;
}
