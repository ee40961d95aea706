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
// The chain of the level (scene data): Mortgage, Grocery1, Stock1, Transportation (or Gas by the
// car), Thermostat, Donation (or PhoneReplacement when stolen), DayActivity (or Shopping),
// Grocery2, Stock2, SlotsGame, Utilities, Stock3 and Tipping, the last.
//
// Layout: see scenes/L102/L102Scene.h. No art exists: every picture is a stand-in named after
// what it shows.
#include <memory>
#include <string>

#include "Codes/Levels/L102/Container/ViewController/MiniGameFrameControllers.h"
#include "Codes/Levels/L102/Container/ViewController/PhoneViewControllers.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/scene/Prefab.h"
#include "scenes/L102/BranchMiniGames.h"
#include "Codes/Levels/L102/L102LevelFlow.h"
#include "Codes/Levels/L102/PaycheckMainActorController.h"
#include "engine/render/Material.h"
#include "engine/render/PreparedPixelProgram.h"
#include "engine/render/Shader.h"
#include "scenes/L102/L102Scene.h"
#include "scenes/L102/MiniGamesB.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"

namespace Scenes::L102 {

using namespace Scenes::Templates::BuilderNames;

engine::GameObject& MiniGameObject(const Stage& stage, const std::string& name) { return Place(name, stage.panel, {0, 0, 0}); }

// The inner split's second view: one material for its content and for what shows in it, so the
// split controller's "_ClipValue" (0.1 nothing, 0.9 all) uncovers them all from the right edge
// of the minigame frame as the wiper crosses it. Looked up once per drawn item, so its pixels are
// shaded on the worker threads.
std::shared_ptr<engine::Material> SecondViewMaterial(const Stage& stage) {
    if (stage.secondView) return stage.secondView;
    constexpr const char* kName = "L102/SecondView";
    auto shader = engine::Shader::Find(kName);
    if (!shader) {
        engine::ShaderProperty clip;
        clip.name = "_ClipValue";
        clip.floatValue = 0.1f;
        shader = std::make_shared<engine::Shader>(kName, std::vector<engine::ShaderProperty>{clip});
        engine::PreparedPixelProgram program;
        program.prepare = [](const engine::Material& material, const engine::Texture* itemTexture, engine::PixelItem& item) {
            static const int clipId = engine::Shader::PropertyToID("_ClipValue");
            static const int leftId = engine::Shader::PropertyToID("_ContentLeft");
            static const int widthId = engine::Shader::PropertyToID("_ContentWidth");
            const float shown = (material.GetFloat(clipId) - 0.1f) / 0.8f;
            item.floats[0] = material.GetFloat(leftId) + (1.0f - shown) * material.GetFloat(widthId);
            (void)itemTexture;
        };
        // The stand-ins of the second view are flat colours: the renderer's colour alone.
        program.source = [](const engine::PixelItem& item, const engine::PixelInput& in) {
            return in.world.x < item.floats[0] ? Color(0, 0, 0, 0) : in.vertexColor;
        };
        shader->SetPixelProgram(program);
        engine::Shader::Register(shader);
    }
    auto material = std::make_shared<engine::Material>(shader);
    material->name = "L102SecondView";
    material->SetFloat("_ClipValue", 0.1f);
    // Where the frame stands once split (the second view is only seen then).
    material->SetFloat("_ContentLeft", kMiniGameSplitX - kMiniGameWidth * 0.5f);
    material->SetFloat("_ContentWidth", kMiniGameWidth);
    return material;
}

}  // namespace Scenes::L102

namespace {

using namespace Codes::Levels::L102;
using namespace Codes::Levels::L102::Container;
using namespace Codes::Levels::L102::Container::ViewController;
using namespace Scenes::Templates::BuilderNames;
using namespace Scenes::L102;
using Scenes::Templates::PlainArea;

// The frame's own parts: the inner split, the countdown circle and the full-screen filter. Made
// before every minigame (see the top of the file).
void BuildFrameControllers(engine::Transform& panel, Stage& stage) {
    auto& frameObject = Place("MiniGameFrame", &panel, {0, 0, 0});
    auto& split = frameObject.AddComponent<MiniScreenSplitController>();
    auto& wiper = Place("SplitWiper", &frameObject.transform(), {kMiniGameWidth * 0.5f, 0, 0});
    PlainArea("l102_split_wiper_white", &wiper.transform(), {0, 0, 0}, {0.25f, kMiniGameHeight}, Color(0.97f, 0.97f, 0.95f, 1), kMiniFrameOrder + 1);
    auto& content = PlainArea("l102_split_content_teal", &frameObject.transform(), {0, 0, 0}, {kMiniGameWidth, kMiniGameHeight},
                              Color(0.55f, 0.75f, 0.78f, 1), kMiniFrameOrder);
    stage.secondView = SecondViewMaterial(stage);
    content.SetMaterial(stage.secondView);
    auto& noSplit = Place("NoSplitTarget", &frameObject.transform(), {kMiniGameWidth * 0.5f, 0, 0});
    auto& fullSplit = Place("FullSplitTarget", &frameObject.transform(), {-kMiniGameWidth * 0.5f, 0, 0});
    split.splitWiperGroup = &wiper.transform();
    split.splitContentRenderer = &content;
    split.noSplitTarget = &noSplit.transform();
    split.fullSplitTarget = &fullSplit.transform();

    // The countdown: a ring at the frame's top right (the title band holds the top left), its fill
    // drained clockwise.
    auto& timerObject = Place("MiniGameTimer", &frameObject.transform(), {kMiniGameWidth * 0.5f - 1.6f, kMiniGameHeight * 0.5f - 1.6f, 0});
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
    auto& filter = PlainArea("l102_fade_filter_cream", &filterObject.transform(), {0, 0, 0}, {32.0f, 18.0f}, Color(0.99f, 0.97f, 0.92f, 0),
                             kFilterOrder);
    filterObject.AddComponent<MiniGameFadeoutController>().filterRenderer = &filter;
}

// A row of the finance app: its body, icon and amount.
std::shared_ptr<engine::Prefab> TransactionRow() {
    constexpr const char* kName = "L102/TransactionLog";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        auto& body = PlainArea("l102_transaction_row_white", &root.transform(), {0, 0, 0}, {6.6f, 1.5f}, Color(1, 1, 1, 1), kPhoneOrder + 10);
        auto& iconObject = Place("Icon", &root.transform(), {-2.6f, 0, 0});
        auto& icon = iconObject.AddComponent<engine::SpriteRenderer>();
        icon.SetSortingOrder(kPhoneOrder + 11);
        auto& text = Scenes::Templates::Label("Amount", &root.transform(), {0.7f, 0, 0}, "", 8.0f, {5.0f, 1.2f}, kPhoneOrder + 11, Color(0.2f, 0.6f, 0.3f, 1),
                                              engine::HorizontalAlignment::Right);
        auto& row = root.AddComponent<TransactionLog>();
        row.bodyRenderer = &body;
        row.iconRenderer = &icon;
        row.textRenderer = &text;
        row.gainMoneyColor = Color(0.15f, 0.6f, 0.3f, 1);
        row.loseMoneyColor = Color(0.85f, 0.25f, 0.2f, 1);
        // Every character advances 0.62 em, a little under the digits' own width, so the amounts
        // read as spaced figures; eight characters and more ("$2157.63") take a smaller size to
        // keep inside the row (at 0.5 em their digits ran into each other).
        row.fontSizeThresholds = {{8, 0.62f, 7.0f}, {0, 0.62f, 8.0f}};
    });
}

// The phone's animator: "Drop" (it falls and shakes) and "Reset" (back to rest), from any state.
std::shared_ptr<engine::AnimatorController> PhoneAnimatorController() {
    auto drop = Scenes::Templates::Clip("ANM_Phone_Drop", 0.6f, false);
    drop->SetCurve("", engine::AnimatedProperty::LocalPositionY, {{0, 0}, {0.3f, -1.2f}, {0.6f, 0}});
    return Scenes::Templates::TriggeredStates("L102Phone",
                                              {Scenes::Templates::Clip("ANM_Phone_Idle", 1.0f, true), drop, Scenes::Templates::Clip("ANM_Phone_Reset", 0.2f, false)},
                                              {{PhoneController::kDropTrigger, "ANM_Phone_Drop"}, {PhoneController::kResetTrigger, "ANM_Phone_Reset"}});
}

// The phone panel: the desk, the phone in Adam's hand (the main actor, which never moves) with
// the finance app.
engine::Transform& BuildPhone() {
    auto& panel = Place("PhonePanel", nullptr, {kPhoneEndX, 0, 0});
    auto& p = panel.transform();
    PlainArea("l102_desk_panel_beige", &p, {0, 0, 1.0f}, {32.0f, 18.0f}, Color(0.9f, 0.86f, 0.78f, 1), kPhoneDeskOrder);
    auto& phoneRoot = Place("PhoneRoot", &p, {0, 0, 0});
    auto& pivot = Place("PhonePivot", &phoneRoot.transform(), {0, -0.4f, 0});
    pivot.transform().SetLocalEulerAngles({0, 0, 90});
    auto& phone = Place("Phone", &pivot.transform(), {0, 0, 0});
    auto& body = PlainArea("l102_phone_body_black", &phone.transform(), {0, 0, 0.5f}, {7.6f, 14.0f}, Color(0.1f, 0.1f, 0.13f, 1), kPhoneOrder);
    PlainArea("l102_phone_screen_white", &phone.transform(), {0, 0.2f, 0.4f}, {6.8f, 12.4f}, Color(0.96f, 0.97f, 0.99f, 1), kPhoneOrder + 1);
    Scenes::Templates::Label("FinanceAppTitle", &phone.transform(), {0, 5.4f, 0}, "My Bank", 7.0f, {6.0f, 1.0f}, kPhoneOrder + 3, Color(0.15f, 0.25f, 0.45f, 1));
    PlainArea("l102_finance_header_blue", &phone.transform(), {0, 5.4f, 0.3f}, {6.8f, 1.4f}, Color(0.75f, 0.85f, 0.97f, 1), kPhoneOrder + 2);
    auto& cracks = Place("Cracks", &phone.transform(), {0, 0, 0});
    for (int i = 0; i < 3; ++i)
        PlainArea("l102_phone_crack_grey", &cracks.transform(), {-1.5f + 1.5f * static_cast<float>(i), 1.0f - static_cast<float>(i), 0}, {0.12f, 4.0f},
                  Color(0.45f, 0.45f, 0.5f, 1), kPhoneOrder + 30)
            .transform()
            .SetLocalEulerAngles({0, 0, 25.0f - 25.0f * static_cast<float>(i)});

    // The finance app: three rows under the header; a new one comes in above the first.
    auto& app = Place("FinanceApp", &phone.transform(), {0, 0, 0});
    auto& logs = Place("Logs", &app.transform(), {0, 0, 0});
    auto& finance = app.AddComponent<FinanceAppController>();
    finance.logPrefab = TransactionRow();
    finance.logContainer = &logs.transform();
    finance.spawnLogPos = &Place("SpawnLogPos", &logs.transform(), {0, 4.6f, 0}).transform();
    for (int i = 0; i < 3; ++i)
        finance.logSlots.push_back(&Place(engine::Format("LogSlot{0}", i), &logs.transform(), {0, 3.2f - 1.8f * static_cast<float>(i), 0}).transform());

    // The phone's calendar at the foot of the app (the level sends it nothing).
    auto& calendar = Place("Calendar", &phone.transform(), {0, -4.6f, 0});
    PlainArea("l102_calendar_page_white", &calendar.transform(), {0, 0, 0.2f}, {2.4f, 2.0f}, Color(1, 1, 1, 1), kPhoneOrder + 4);
    PlainArea("l102_calendar_band_red", &calendar.transform(), {0, 0.75f, 0.1f}, {2.4f, 0.5f}, Color(0.85f, 0.3f, 0.25f, 1), kPhoneOrder + 5);
    Scenes::Templates::Label("CalendarDay", &calendar.transform(), {0, -0.2f, 0}, "15", 8.0f, {2.0f, 1.2f}, kPhoneOrder + 6, Color(0.2f, 0.2f, 0.25f, 1));
    calendar.AddComponent<CalendarController>();

    auto& controllerObject = Place("PhoneController", &p, {0, 0, 0});
    auto& phoneController = controllerObject.AddComponent<PhoneController>();
    auto& animator = phone.AddComponent<engine::Animator>();
    animator.SetController(PhoneAnimatorController());
    phoneController.phoneAnimator = &animator;
    phoneController.phoneRoot = &phoneRoot.transform();
    phoneController.phonePivot = &pivot.transform();
    phoneController.moveTarget = &Place("PhoneMoveTarget", &p, {0, -0.3f, 0}).transform();
    phoneController.phoneRenderer = &body;
    phoneController.crackGroup = &cracks.transform();

    auto& handObject = Place("AdamHand", &p, {-2.6f, -6.8f, 0});
    auto hand = Scenes::Templates::PlayerHand(handObject, {});
    PlainArea("l102_adam_hand_skin", &handObject.transform(), {0, 0, 0}, {2.6f, 2.2f}, Color(0.96f, 0.78f, 0.62f, 1), kPhoneOrder + 40);
    auto& actor = handObject.AddComponent<PaycheckMainActorController>();
    actor.inputController = &hand.input;
    actor.moverController = &hand.mover;
    actor.interactableActor = &hand.interactor;
    actor.screenXRange = {-2.6f, -2.6f};
    actor.screenYRange = {-6.8f, -6.8f};
    return p;
}

engine::Transform& BuildMiniGamePanel() {
    auto& panel = Place("MiniGamePanel", nullptr, {kMiniGameEndX, 0, 0});
    auto* p = &panel.transform();
    // The three backgrounds behind the minigames, shown by the background controller.
    auto& backgrounds = Place("Backgrounds", p, {0, 0, 0});
    auto& controller = backgrounds.AddComponent<BackgroundController>();
    auto group = [&](const char* name, const Color& wall, const Color& floor) {
        auto& g = Place(name, &backgrounds.transform(), {0, 0, 0});
        PlainArea(engine::Format("l102_{0}_wall", name), &g.transform(), {0, 1.5f, 2.0f}, {kMiniGameWidth, 14.0f}, wall, kBackgroundOrder);
        PlainArea(engine::Format("l102_{0}_floor", name), &g.transform(), {0, -7.0f, 2.0f}, {kMiniGameWidth, 3.0f}, floor, kBackgroundOrder + 1);
        return &g.transform();
    };
    controller.homeGroup = group("home", Color(0.96f, 0.9f, 0.8f, 1), Color(0.7f, 0.55f, 0.42f, 1));
    controller.streetGroup = group("street", Color(0.7f, 0.82f, 0.92f, 1), Color(0.45f, 0.45f, 0.48f, 1));
    controller.storeGroup = group("store", Color(0.9f, 0.95f, 0.9f, 1), Color(0.8f, 0.8f, 0.78f, 1));
    auto& filter = PlainArea("l102_background_filter_cream", nullptr, {0, 0, -0.5f}, {32.0f, 18.0f}, Color(0.99f, 0.97f, 0.92f, 0), kBackgroundFilterOrder);
    controller.filterRenderer = &filter;
    controller.baseFilterOrder = kBackgroundFilterOrder;
    controller.overlayFilterOrder = kBackgroundOverlayOrder;
    return *p;
}

// Which minigames the scene holds.
enum class Chain { Full, FirstMoney };

void BuildL102(Chain chain) {
    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L102LevelFlow");
    auto states = Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionSeconds, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L102LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});
    flow.paycheckIcon = Scenes::Templates::Picture("l102_paycheck_icon_green", {0.8f, 0.8f});

    // ---- the camera and the page
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.95f, 0.93f, 0.88f, 1));
    rig.frame->SetClipValue(0.0f);  // the phone's panel (the right one) alone until the split
    Scenes::Templates::AddVirtualCamera(rig, "VcamMain", {0, 0, -10}, 9.0f);

    // ---- the two panels; the frame's controllers first of all components that hear Intro
    engine::Transform& panel = BuildMiniGamePanel();
    Stage stage{&panel, &flow, rig.camera, nullptr};
    BuildFrameControllers(panel, stage);
    BuildFilter();
    engine::Transform& phone = BuildPhone();
    flow.cutsceneControl.cutscene1 = &panel;
    flow.cutsceneControl.cutscene1SplitX = kMiniGameSplitX;
    flow.cutsceneControl.cutscene1EndX = kMiniGameEndX;
    flow.cutsceneControl.cutscene2 = &phone;
    flow.cutsceneControl.cutscene2SplitX = kPhoneSplitX;
    flow.cutsceneControl.cutscene2EndX = kPhoneEndX;

    // ---- the minigames, in the order of the chain
    using M = EMiniGame;
    using B = EBackground;
    BuildCheque(stage, {M::Mortgage, 4.0f, M::Grocery1, B::Store}, 963.44f);
    BuildGrocery(stage, {M::Grocery1, 5.0f, M::Stock1, B::Home});
    if (chain == Chain::FirstMoney) {
        BuildStockMarket(stage, {M::Stock1, 6.0f, M::Stock2, B::Home});
        BuildStockMarket(stage, {M::Stock2, 5.0f, M::Stock3, B::Home});
        return;
    }
    BuildStockMarket(stage, {M::Stock1, 6.0f, M::Transportation, B::Home});
    BuildStockMarket(stage, {M::Stock2, 5.0f, M::SlotsGame, B::Home});
    PlaceBranchMiniGames(stage);
    BuildLaterMiniGames(stage, flowObject, states);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L102") { BuildL102(Chain::Full); }

MOMENTS_LEVEL_VARIANT("L102FirstMoney", "L102") { BuildL102(Chain::FirstMoney); }
