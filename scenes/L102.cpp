// "L102": payday. Adam's pay arrives in the finance app of his phone, then the screen splits: the
// phone on the right, and on the left a chain of small spending minigames (the mortgage cheque,
// groceries, shares, ...) each played for a few seconds and booked in the app's log. The player's
// stick and button choose within the running minigame; the chain runs by its countdowns.
//
// The flow: the graph moves "Introduction" to "Interaction" after kIntroductionSeconds (longer
// than the 1 s split of "Entry", which would otherwise drop the split of "Interaction"). The
// inner split's controller is made first, so it starts before every minigame and hears each
// Intro before the minigame that opens a split in its opening.
//
// "L102FirstMoney" is the same level with the first part of the chain only (Mortgage, Grocery1,
// Stock1, Stock2, which goes on to Stock3, played by no minigame): the chain stops there with a
// warning and every minigame hidden.
//
// Layout: see scenes/L102/L102Scene.h. No art exists: every picture is a stand-in named after
// what it shows.
#include <memory>
#include <string>

#include "Codes/Levels/L102/Container/ViewController/MiniGameFrameControllers.h"
#include "scenes/L102/BranchMiniGames.h"
#include "Codes/Levels/L102/L102LevelFlow.h"
#include "Codes/Levels/L102/PaycheckMainActorController.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "scenes/L102/L102Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"

namespace Scenes::L102 {

using namespace Scenes::Templates::BuilderNames;

engine::GameObject& MiniGameObject(const Stage& stage, const std::string& name) { return Place(name, stage.panel, {0, 0, 0}); }

}  // namespace Scenes::L102

namespace {

using namespace Codes::Levels::L102;
using namespace Codes::Levels::L102::Container;
using namespace Codes::Levels::L102::Container::ViewController;
using namespace Scenes::Templates::BuilderNames;
using namespace Scenes::L102;
using Scenes::Templates::PlainArea;

// The inner split's content: drawn where its "_ClipValue" has uncovered it, from the right edge
// (0.1 shows nothing, 0.9 all of it).
std::shared_ptr<engine::Shader> SplitContentShader() {
    constexpr const char* kName = "L102/SplitContent";
    if (auto found = engine::Shader::Find(kName)) return found;
    engine::ShaderProperty clip;
    clip.name = "_ClipValue";
    clip.floatValue = 0.1f;
    auto shader = std::make_shared<engine::Shader>(kName, std::vector<engine::ShaderProperty>{clip});
    const int id = engine::Shader::PropertyToID("_ClipValue");
    shader->SetPixelProgram([id](const engine::PixelInput& in) {
        const float shown = (in.material->GetFloat(id) - 0.1f) / 0.8f;
        if (in.uv.x < 1.0f - shown) return in.destination;
        const Color c = in.texture ? in.texture->Sample(in.uv) : Color::white();
        const float a = c.a * in.vertexColor.a;
        const Color& d = in.destination;
        return Color(c.r * in.vertexColor.r * a + d.r * (1 - a), c.g * in.vertexColor.g * a + d.g * (1 - a),
                     c.b * in.vertexColor.b * a + d.b * (1 - a), a + d.a * (1 - a));
    });
    engine::Shader::Register(shader);
    return shader;
}

// The frame's own parts: the inner split, the countdown circle and the full-screen filter. Made
// before every minigame (see the top of the file).
void BuildFrameControllers(engine::Transform& panel) {
    auto& frameObject = Place("MiniGameFrame", &panel, {0, 0, 0});
    auto& split = frameObject.AddComponent<MiniScreenSplitController>();
    auto& wiper = Place("SplitWiper", &frameObject.transform(), {kMiniGameWidth * 0.5f, 0, 0});
    PlainArea("l102_split_wiper_white", &wiper.transform(), {0, 0, 0}, {0.25f, kMiniGameHeight}, Color(0.97f, 0.97f, 0.95f, 1), kMiniFrameOrder + 1);
    auto& content = PlainArea("l102_split_content_teal", &frameObject.transform(), {0, 0, 0}, {kMiniGameWidth, kMiniGameHeight},
                              Color(0.55f, 0.75f, 0.78f, 1), kMiniFrameOrder);
    auto material = std::make_shared<engine::Material>(SplitContentShader());
    material->name = "L102SplitContent";
    material->SetFloat("_ClipValue", 0.1f);
    content.SetSharedMaterial(material);
    auto& noSplit = Place("NoSplitTarget", &frameObject.transform(), {kMiniGameWidth * 0.5f, 0, 0});
    auto& fullSplit = Place("FullSplitTarget", &frameObject.transform(), {-kMiniGameWidth * 0.5f, 0, 0});
    split.splitWiperGroup = &wiper.transform();
    split.splitContentRenderer = &content;
    split.noSplitTarget = &noSplit.transform();
    split.fullSplitTarget = &fullSplit.transform();

    // The countdown: a ring at the frame's top left, its fill drained clockwise.
    auto& timerObject = Place("MiniGameTimer", &frameObject.transform(), {-kMiniGameWidth * 0.5f + 1.6f, kMiniGameHeight * 0.5f - 2.4f, 0});
    auto& timer = timerObject.AddComponent<MiniGameTimerController>();
    auto& circle = PlainArea("l102_countdown_circle_orange", &timerObject.transform(), {0, 0, 0}, {1.6f, 1.6f}, Color(0.95f, 0.55f, 0.2f, 1),
                             kMiniFrameOrder + 5);
    auto circleMaterial = std::make_shared<engine::Material>();
    circleMaterial->name = "L102CountdownCircle";
    circleMaterial->SetFloat(MiniGameTimerController::FillId(), 1.0f);
    circleMaterial->SetInt(MiniGameTimerController::StencilRefId(), 1);
    circle.SetSharedMaterial(circleMaterial);
    timer.circleRenderer = &circle;
}

void BuildFilter() {
    auto& filterObject = Place("MiniGameFadeout", nullptr, {0, 0, -1.0f});
    auto& filter = PlainArea("l102_fade_filter_black", &filterObject.transform(), {0, 0, 0}, {32.0f, 18.0f}, Color(0.05f, 0.05f, 0.08f, 0),
                             kFilterOrder);
    filterObject.AddComponent<MiniGameFadeoutController>().filterRenderer = &filter;
}

// The phone panel: the phone held in Adam's hand (the main actor, which never moves).
engine::Transform& BuildPhone() {
    auto& panel = Place("PhonePanel", nullptr, {kPhoneEndX, 0, 0});
    auto& p = panel.transform();
    PlainArea("l102_desk_panel_beige", &p, {0, 0, 1.0f}, {32.0f, 18.0f}, Color(0.9f, 0.86f, 0.78f, 1), kPhoneOrder - 10);
    PlainArea("l102_phone_body_black", &p, {0, 0.3f, 0.5f}, {8.0f, 14.6f}, Color(0.1f, 0.1f, 0.13f, 1), kPhoneOrder);
    PlainArea("l102_phone_screen_white", &p, {0, 0.5f, 0.4f}, {7.2f, 13.0f}, Color(0.97f, 0.97f, 0.99f, 1), kPhoneOrder + 1);

    auto& handObject = Place("AdamHand", &p, {2.6f, -6.4f, 0});
    auto hand = Scenes::Templates::PlayerHand(handObject, {});
    PlainArea("l102_adam_hand_skin", &handObject.transform(), {0, 0, 0}, {2.4f, 2.0f}, Color(0.96f, 0.78f, 0.62f, 1), kPhoneOrder + 40);
    auto& actor = handObject.AddComponent<PaycheckMainActorController>();
    actor.inputController = &hand.input;
    actor.moverController = &hand.mover;
    actor.interactableActor = &hand.interactor;
    actor.screenXRange = {2.6f, 2.6f};
    actor.screenYRange = {-6.4f, -6.4f};
    return p;
}

engine::Transform& BuildMiniGamePanel() {
    auto& panel = Place("MiniGamePanel", nullptr, {kMiniGameEndX, 0, 0});
    PlainArea("l102_minigame_backdrop_cream", &panel.transform(), {0, 0, 2.0f}, {kMiniGameWidth, kMiniGameHeight},
              Color(0.96f, 0.94f, 0.88f, 1), kBackgroundOrder);
    return panel.transform();
}

// Which minigames the scene holds.
enum class Chain { Full, FirstMoney };

void BuildL102(Chain chain) {
    (void)chain;
    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L102LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionSeconds, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L102LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});
    flow.paycheckIcon = Scenes::Templates::Picture("l102_paycheck_icon_green", {0.8f, 0.8f});

    // ---- the camera and the page
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.95f, 0.93f, 0.88f, 1));
    rig.frame->width = 31.0f;
    rig.frame->height = 17.0f;
    rig.frame->tilt = 0.0f;
    rig.frame->SetClipValue(0.0f);
    Scenes::Templates::AddLevelTexts(rig, flow, {});
    Scenes::Templates::AddVirtualCamera(rig, "VcamMain", {0, 0, -10}, 9.0f);
    flow.cutsceneControl.frameOutlineGroupControl = rig.frame;

    // ---- the two panels; the frame's controllers first of all components that hear Intro
    engine::Transform& panel = BuildMiniGamePanel();
    BuildFrameControllers(panel);
    BuildFilter();
    engine::Transform& phone = BuildPhone();
    flow.cutsceneControl.cutscene1 = &panel;
    flow.cutsceneControl.cutscene1SplitX = kMiniGameSplitX;
    flow.cutsceneControl.cutscene1EndX = kMiniGameEndX;
    flow.cutsceneControl.cutscene2 = &phone;
    flow.cutsceneControl.cutscene2SplitX = kPhoneSplitX;
    flow.cutsceneControl.cutscene2EndX = kPhoneEndX;

    // ---- the minigames
    const Stage stage{&panel, &flow};
    (void)stage;
    if (chain == Chain::Full) PlaceBranchMiniGames(stage);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L102") { BuildL102(Chain::Full); }

MOMENTS_LEVEL_VARIANT("L102FirstMoney", "L102") { BuildL102(Chain::FirstMoney); }
