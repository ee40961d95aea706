// "L006": Adam's hands hold a phone on which a free-to-play game runs. The right hand (the main
// actor) moves over the screen and taps the game's buttons with its index finger.
//
// The flow graph has the states "Entry", "Introduction", "InGame", "GameAds", "End" and "Exit";
// the app manager's triggers enter "InGame", "GameAds" and "End" by name. No code leaves
// "Introduction" or "End", so the graph does: "Introduction" to "InGame" 2.5 s in (after the
// introduction's third refused tap at 2.2 s) and "End" to "Exit" 3.5 s in (the hand's move, its
// tap and the battle-end animation). The scene binds the flow's two entry hooks and the app
// manager's per-state updates. An advert is resumed when "GameAds" is entered with the screen
// lit (the advert's start plays it; only the black screen would resume it otherwise).
//
// Layout (scenes/L006/L006Scene.h): the phone across the middle, its 16 x 9 screen centred on the
// origin; the status bar along the top of the screen, the world map's battle button at the
// bottom middle, the side button on the phone's right edge. No art exists: every picture is a
// stand-in named after what it shows. Each button carries an orange outline as its item hint
// (the hint asset "InteractableHints/L006ButtonFocus"): it shows while the hand's fingertip is on
// the button.
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultHandMoverController.h"
#include "Codes/Levels/L006/Container/MobileGameApp/MobileGameAppManager.h"
#include "Codes/Levels/L006/Container/MobileGameApp/MobileGamePage.h"
#include "Codes/Levels/L006/Container/ViewController/GachaController.h"
#include "Codes/Levels/L006/Container/ViewController/GameDownloadController.h"
#include "Codes/Levels/L006/Container/ViewController/MobileGameSoundController.h"
#include "Codes/Levels/L006/Container/ViewController/PhoneViewControllers.h"
#include "Codes/Levels/L006/Gameplay/PageEffects.h"
#include "Codes/Levels/L006/L006LevelFlow.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Hints/InteractableHint.h"
#include "Codes/Modules/ScratchPaint/Core/ScratchShaders.h"
#include "Codes/Modules/ScratchPaint/ScratchCanvas.h"
#include "Codes/Modules/ScratchPaint/ScratchEraseProgress.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "Codes/Scriptables/InteractableHintData.h"
#include "MorvLib/Core/Base/Utils/MeshUtility.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "engine/animator/Animator.h"
#include "engine/core/Log.h"
#include "engine/animator/AnimatorController.h"
#include "engine/graph/Tasks.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/text/WorldText.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "scenes/L006/L006Scene.h"
#include "scenes/Templates/LevelScene.h"

namespace {

using namespace Codes::Levels::L006;
using namespace Codes::Levels::L006::Container;
using namespace Codes::Levels::L006::Container::MobileGameApp;
using namespace Codes::Levels::L006::Container::ViewController;
using namespace Codes::Levels::L006::Gameplay;
using namespace Scenes::Templates::BuilderNames;

// Sorting orders, back to front.
constexpr int kPhoneOrder = 0, kMapOrder = 10, kPageOrder = 20, kHudOrder = 30, kPopupOrder = 50, kBlackOrder = 80,
              kSmudgeOrder = 85, kReflectionOrder = 86, kHandOrder = 100;

engine::WorldText& AddLabel(const std::string& name, engine::Transform& parent, const Vector3& at, const std::string& text,
                            float size, int order, engine::Color colour = engine::Color(0.1f, 0.1f, 0.12f, 1)) {
    auto& go = engine::GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(at);
    auto& label = go.AddComponent<engine::WorldText>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(colour);
    label.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    label.SetSortingOrder(order);
    return label;
}

// A page of the phone game under the screen, closed (scale 0) until the app manager opens it.
MobileGamePage& AddPage(const std::string& name, EGamePageType type, engine::Transform& screen, const std::string& effect) {
    auto& go = engine::GameObject::Create(name, &screen);
    if (effect == "slide") {
        auto& slide = go.AddComponent<SlidePageEffect>();
        slide.showLocalPos = Vector3(0, 0, 0);
        slide.hideLocalPos = Vector3(0, -Scenes::L006::kScreenHeight, 0);
        slide.transitionTime = 0.4f;
    } else if (effect == "fade") {
        go.AddComponent<FadePageEffect>();
    } else if (effect == "crash") {
        go.AddComponent<CrashedGameSpecialPageEffect>();
    } else if (effect == "scale") {
        go.AddComponent<CenterScalePageEffect>();
    }
    auto& page = go.AddComponent<MobileGamePage>();
    page.pageType = type;
    // The pages' objects stay active; opening and closing is the effects' work.
    page.showEnableEffect = false;
    go.transform().SetLocalScale({0, 0, 0});
    return page;
}

engine::Color FocusBar(int, int, int, int) { return {1.0f, 0.62f, 0.08f, 1.0f}; }

// The button's focus: an orange outline around it, its item hint, shown while the hand's
// fingertip is on the button, so a player on keys or a gamepad sees what a tap presses. The
// outline is the template the authored hint asset names; its copy is made under the button on
// the first show and fits itself there to the button's footprint (its collider) and drawing
// order (its picture), since one asset serves buttons of every size.
constexpr const char* kFocusHintAsset = "InteractableHints/L006ButtonFocus";
constexpr const char* kFocusTemplate = "L006/ButtonFocus";

class ButtonFocusOutline : public engine::Component {
public:
    ENGINE_TYPE_NAME(ButtonFocusOutline)

    void Awake() override {
        engine::Transform* button = transform().parent();
        auto* box = button ? button->gameObject().GetComponent<engine::BoxCollider2D>() : nullptr;
        if (!box) {
            engine::Log::Error("the focus outline " + gameObject().name() + " is not on a button with a box collider; it frames nothing");
            return;
        }
        const engine::Vector2 size = box->size();
        int order = 0;
        if (auto* picture = button->gameObject().GetComponent<engine::SpriteRenderer>()) order = picture->sortingOrder();
        constexpr float kMargin = 0.12f, kThickness = 0.12f;
        const float w = size.x + 2 * kMargin, h = size.y + 2 * kMargin;
        const struct {
            Vector3 at, scale;
        } bars[] = {{{0, h / 2, 0}, {w + kThickness, kThickness, 1}},
                    {{0, -h / 2, 0}, {w + kThickness, kThickness, 1}},
                    {{-w / 2, 0, 0}, {kThickness, h + kThickness, 1}},
                    {{w / 2, 0, 0}, {kThickness, h + kThickness, 1}}};
        for (int i = 0; i < transform().childCount() && i < 4; ++i) {
            engine::Transform& piece = *transform().GetChild(i);
            piece.SetLocalPosition(bars[i].at);
            piece.SetLocalScale(bars[i].scale);
            if (auto* r = piece.gameObject().GetComponent<engine::SpriteRenderer>()) r->SetSortingOrder(order + 2);
        }
    }
};

void RegisterFocusTemplate() {
    if (engine::Prefab::Find(kFocusTemplate)) return;
    engine::Prefab::Register(kFocusTemplate, [](engine::GameObject& root) {
        const std::shared_ptr<engine::Sprite> bar = engine::Sprite::Create(
            Scenes::Templates::PaintedPicture("l006_focus_bar", 4, 4, FocusBar), {0, 0, 4, 4}, {0.5f, 0.5f}, 4.0f);
        for (int i = 0; i < 4; ++i) {
            auto& piece = engine::GameObject::Create("Bar", &root.transform());
            piece.AddComponent<engine::SpriteRenderer>().SetSprite(bar);
        }
        root.AddComponent<ButtonFocusOutline>();
    });
}

// The buttons' hint data: the template registered first, since the asset names it. Run when the
// scene is built, before its buttons; a missing or unreadable asset is said once.
void LoadFocusHintData() {
    RegisterFocusTemplate();
    Codes::Scriptables::InteractableHintData::RegisterResourceLoader();
    if (!engine::Resources::Load<Codes::Scriptables::InteractableHintData>(kFocusHintAsset))
        engine::Log::Error(std::string("the buttons' hint \"") + kFocusHintAsset +
                           "\" is missing or unreadable; the buttons show no focus outline");
}

void AddFocusOutline(MobileGameClickableItem& button) {
    auto& hint = button.gameObject().AddComponent<Codes::Modules::InteractableSystem::Hints::InteractableHint>();
    hint._hintData = engine::Resources::Load<Codes::Scriptables::InteractableHintData>(kFocusHintAsset);
    button._hint = &hint;
}

MobileGameClickableItem& AddButton(const std::string& name, engine::Transform& parent, const Vector3& at, const engine::Vector2& size,
                                   int index, int order, const std::string& caption = "") {
    auto& r = AddProp(name, &parent, at, size, order);
    auto& go = r.gameObject();
    go.AddComponent<engine::BoxCollider2D>().SetSize(size);
    auto& button = go.AddComponent<MobileGameClickableItem>();
    button.manualButtonIndex = index;
    button.buttonName = name;
    if (!caption.empty()) {
        // The words lie inside the button: at the captions' 5 points where they fit, smaller where
        // a word is too wide for its button, on the caption's own lines (never broken inside a word).
        constexpr float kCaptionMargin = 0.1f;
        auto& label = AddLabel(name + "Caption", go.transform(), {0, 0, 0}, caption, 5, order + 1);
        label.SetRectSize({size.x - 2 * kCaptionMargin, size.y - 2 * kCaptionMargin});
        label.SetEnableWordWrapping(false);
        label.SetFontSizeMin(2);
        label.SetFontSizeMax(5);
        label.SetEnableAutoSizing(true);
    }
    AddFocusOutline(button);
    return button;
}

struct Curve {
    std::string path;
    engine::AnimatedProperty property;
    std::vector<engine::Keyframe> keys;
};

// A clip of `length` seconds with its curves and animation events.
std::shared_ptr<engine::AnimationClip> EventClip(const std::string& name, float length, bool loop, const std::vector<Curve>& curves,
                                                 const std::vector<std::pair<float, std::string>>& events) {
    auto clip = std::make_shared<engine::AnimationClip>(name, length, loop);
    for (const auto& c : curves) clip->SetCurve(c.path, c.property, c.keys, engine::CurveInterpolation::Linear);
    for (auto& [time, function] : events) clip->AddEvent(time, function);
    return clip;
}

std::shared_ptr<engine::AnimatorController> TriggerClip(const std::string& name, const std::string& parameter,
                                                        engine::AnimatorControllerParameterType type, const std::string& path,
                                                        float length, const std::vector<Curve>& more = {},
                                                        const std::vector<std::pair<float, std::string>>& events = {}) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    controller->AddParameter(parameter, type);
    auto& layer = controller->AddLayer("Base Layer");
    auto& idle = layer.AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f, true));
    auto clip = std::make_shared<engine::AnimationClip>(parameter, length);
    clip->SetCurve(path, engine::AnimatedProperty::LocalScaleX, {{0, 0}, {length * 0.3f, 1.2f}, {length, 1}}, engine::CurveInterpolation::Smooth);
    clip->SetCurve(path, engine::AnimatedProperty::LocalScaleY, {{0, 0}, {length * 0.3f, 1.2f}, {length, 1}}, engine::CurveInterpolation::Smooth);
    for (const auto& c : more) clip->SetCurve(c.path, c.property, c.keys, engine::CurveInterpolation::Linear);
    for (auto& [time, function] : events) clip->AddEvent(time, function);
    auto& played = layer.AddState(parameter, clip);
    idle.AddTransition(parameter).If(parameter);
    if (type == engine::AnimatorControllerParameterType::Bool) played.AddTransition("Idle").IfNot(parameter);
    return controller;
}

// A clip moving a child to and fro, `swings` times in `length` seconds (looping, or played
// once), with animation events (the object's L006AnimationSounds turns them into sounds).
std::shared_ptr<engine::AnimatorController> SwingClip(const std::string& name, const std::string& path, float amplitude, float length,
                                                      bool loop, int swings,
                                                      std::vector<std::pair<float, std::string>> events = {}) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    auto& layer = controller->AddLayer("Base Layer");
    auto clip = std::make_shared<engine::AnimationClip>(loop ? "Loop" : "Play", length, loop);
    std::vector<engine::Keyframe> keys;
    const float period = length / static_cast<float>(swings);
    for (int i = 0; i < swings; ++i) {
        keys.push_back({period * static_cast<float>(i), -amplitude});
        keys.push_back({period * (static_cast<float>(i) + 0.5f), amplitude});
    }
    keys.push_back({length, -amplitude});
    clip->SetCurve(path, engine::AnimatedProperty::LocalPositionX, keys, engine::CurveInterpolation::Smooth);
    for (auto& [time, function] : events) clip->AddEvent(time, function);
    layer.AddState(loop ? "Loop" : "Play", clip);
    return controller;
}

// The animation a popup plays each time it opens (its page effect restarts the animator). Its
// default state plays the clip once and holds the end; the animator is built resting (the bool
// "Resting", whose default is false, leaves the clip on its first update, before any event), and
// a restart puts the bool back to its default, so the clip and its sounds come at every opening
// and never while the popup is closed.
void AnimateOnOpening(Codes::Levels::L006::Container::MobileGameApp::MobileGamePage& page, std::shared_ptr<engine::AnimationClip> clip) {
    auto controller = std::make_shared<engine::AnimatorController>(page.gameObject().name() + "Opening");
    controller->AddParameter("Resting", engine::AnimatorControllerParameterType::Bool);
    auto& layer = controller->AddLayer("Base Layer");
    auto& play = layer.AddState("Play", std::move(clip));
    layer.AddState("Rest", std::make_shared<engine::AnimationClip>("Rest", 1.0f, true));
    play.AddTransition("Rest").If("Resting");
    auto& animator = page.gameObject().AddComponent<engine::Animator>();
    animator.SetController(controller);
    animator.SetBool("Resting", true);
    page.gameObject().AddComponent<Codes::Levels::L006::Gameplay::L006AnimationSounds>();
    if (auto* effect = page.gameObject().GetComponent<Codes::Levels::L006::Gameplay::CenterScalePageEffect>()) effect->animator = &animator;
}

using Scenes::Templates::PaintedPicture;

// Greasy finger prints: translucent brown blotches over the whole screen.
engine::Color Smudge(int x, int y, int w, int h) {
    const float u = static_cast<float>(x) / static_cast<float>(w), v = static_cast<float>(y) / static_cast<float>(h);
    const float blot = 0.5f + 0.25f * std::sin(u * 23.0f) * std::cos(v * 17.0f) + 0.25f * std::sin((u + v) * 9.0f);
    return {0.55f, 0.45f, 0.3f, 0.35f + 0.4f * blot};
}

engine::Color Brush(int x, int y, int w, int h) {
    const float dx = (x + 0.5f - w * 0.5f) / (w * 0.5f), dy = (y + 0.5f - h * 0.5f) / (h * 0.5f);
    return {1, 1, 1, dx * dx + dy * dy < 1 ? 1.0f : 0.0f};
}

using Unit = Codes::Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit;
engine::Ref<Unit> SoundUnit(engine::Transform& parent, const std::string& name, int soundTableId) {
    auto& unit = engine::GameObject::Create(name, &parent).AddComponent<Unit>();
    unit.soundEventTableSelector.soundTableId = soundTableId;
    return &unit;
}

using Scenes::Templates::LevelCameraRig;

// The flow with its state graph, and the flow's two entry hooks.
L006LevelFlow& AddFlow() {
    auto& flowObject = engine::GameObject::Create("L006LevelFlow");
    {
        using namespace MorvLib::FStateMachine;
        auto& owner = flowObject.AddComponent<FiniteStateMachineOwner>();
        FiniteStateMachine& fsm = owner.CreateGraph();
        fsm.AddNode<LevelState>(Defines::Entry);
        auto* introduction = &fsm.AddNode<LevelState>(Defines::Introduction);
        auto* inGame = &fsm.AddNode<LevelState>(Defines::InGame);
        fsm.AddNode<LevelState>(Defines::GameAds);
        auto* end = &fsm.AddNode<LevelState>(Defines::End);
        auto* exit = &fsm.AddNode<LevelState>(Defines::Exit);
        auto after = [](LevelState* state, float seconds) {
            return std::make_unique<engine::FunctionCondition>(
                [state, seconds](auto*, auto*) { return state->elapsedTime() + 1e-6f >= seconds; });
        };
        fsm.Connect(*introduction, *inGame)->SetCondition(after(introduction, Scenes::L006::kIntroductionToInGame));
        fsm.Connect(*end, *exit)->SetCondition(after(end, Scenes::L006::kEndToExit));
    }
    auto& flow = flowObject.AddComponent<L006LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L006_A0", "L006_A1", "L006_A2", "L006_A3"});
    engine::Ref<L006LevelFlow> flowRef(&flow);
    Scenes::Templates::BindStateEvent(flow, Defines::Introduction, [flowRef] {
        if (flowRef) flowRef->OnEnterIntroductionState();
    });
    Scenes::Templates::BindStateEvent(flow, Defines::End, [flowRef] {
        if (flowRef) flowRef->OnEnterEndState();
    });
    return flow;
}

// The camera; the frame is as wide as the phone.
LevelCameraRig AddCameraRig(L006LevelFlow& flow) {
    auto rig = Scenes::Templates::AddLevelCameraRig(10.0f, engine::Color(0.93f, 0.9f, 0.84f, 1));
    rig.frame->width = 34.0f;
    rig.frame->height = 19.0f;
    // The phone's screen takes the mouse and touches: the camera reports the buttons' colliders
    // under the pointer.
    rig.camera->gameObject().AddComponent<engine::Physics2DRaycaster>();
    Scenes::Templates::AddLevelTexts(rig, flow, {});
    return rig;
}

// The phone in Adam's left hand, and its screen, under which every page of the game lies.
struct Phone {
    engine::GameObject* body = nullptr;
    engine::GameObject* screen = nullptr;
};

Phone AddPhone() {
    auto& phone = engine::GameObject::Create("Phone");
    AddProp("l006_phone_body", &phone.transform(), {0, 0, 0}, {19.0f, 11.0f}, kPhoneOrder);
    AddProp("l006_adam_left_hand", &phone.transform(), {-10.5f, -3.5f, 0}, {4.0f, 6.0f}, kHandOrder - 1);
    auto& screen = engine::GameObject::Create("PhoneScreen", &phone.transform());
    AddProp("l006_screen_backlight", &screen.transform(), {0, 0, 0}, {Scenes::L006::kScreenWidth, Scenes::L006::kScreenHeight}, kPhoneOrder + 1);
    return {&phone, &screen};
}

// The game's sounds, one unit each.
void AddSoundController(engine::GameObject& phone) {
    auto& sounds = engine::GameObject::Create("MobileGameSoundController", &phone.transform()).AddComponent<MobileGameSoundController>();
    {
        auto& t = sounds.transform();
        sounds.clickSound = SoundUnit(t, "ClickSound", Sounds::L006_Click);
        sounds.coinSound = SoundUnit(t, "CoinSound", Sounds::L006_Coin);
        sounds.eraseSmudgeSoundPlay = SoundUnit(t, "EraseSmudgeSoundPlay", Sounds::L006_EraseSmudge);
        sounds.eraseSmudgeSoundStop = SoundUnit(t, "EraseSmudgeSoundStop", Sounds::L006_EraseSmudge_Stop);
        sounds.errorSound = SoundUnit(t, "ErrorSound", Sounds::L006_Error);
        sounds.gachaDrumSound = SoundUnit(t, "GachaDrumSound", Sounds::L006_GachaDrum);
        sounds.gachaResultSound = SoundUnit(t, "GachaResultSound", Sounds::L006_GachaResult);
        sounds.homeButtonClickSound = SoundUnit(t, "HomeButtonClickSound", Sounds::L006_HomeButton);
        sounds.playerFigureClickSound = SoundUnit(t, "PlayerFigureClickSound", Sounds::L006_PlayerFigure);
        sounds.adCrySound = SoundUnit(t, "AdCrySound", Sounds::L006_AdCry);
        sounds.adFootstepSound = SoundUnit(t, "AdFootstepSound", Sounds::L006_AdFootstep);
        sounds.adHurtSound = SoundUnit(t, "AdHurtSound", Sounds::L006_AdHurt);
        sounds.adLionSound = SoundUnit(t, "AdLionSound", Sounds::L006_AdLion);
        sounds.adPopupSound = SoundUnit(t, "AdPopupSound", Sounds::L006_AdPopup);
        sounds.battleDieSound = SoundUnit(t, "BattleDieSound", Sounds::L006_BattleDie);
        sounds.cardSuccessSound = SoundUnit(t, "CardSuccessSound", Sounds::L006_CardSuccess);
    }
}

// The HUD's counters, which the app manager keeps up to date.
struct Hud {
    engine::SpriteRenderer* heart = nullptr;
    engine::SpriteRenderer* coins = nullptr;
    engine::SpriteRenderer* gems = nullptr;
    engine::WorldText* lifeText = nullptr;
    engine::WorldText* cooldown = nullptr;
    engine::WorldText* coinText = nullptr;
    engine::WorldText* gemText = nullptr;
};

// The HUD: life with its countdown and refill, coins with the advert offer, gems with the shop.
Hud AddHud(engine::Transform& st) {
    auto& hud = AddPage("BasicHUD", EGamePageType::BasicHUD, st, "scale");
    auto& ht = hud.transform();
    AddProp("l006_hud_bar", &ht, {0, 3.9f, 0}, {16.0f, 1.2f}, kHudOrder);
    auto& heart = AddProp("l006_hud_heart_counter", &ht, {-6.5f, 3.9f, 0}, {1.6f, 0.9f}, kHudOrder + 1);
    auto& lifeText = AddLabel("LifeCountText", heart.transform(), {0, 0, 0}, "4", 7, kHudOrder + 2);
    auto& cooldown = AddLabel("CooldownText", ht, {-6.5f, 3.05f, 0}, "01:38", 5, kHudOrder + 2);
    AddButton("l006_hud_refill_button", ht, {-5.0f, 3.9f, 0}, {1.0f, 1.0f}, 0, kHudOrder + 1, "+");
    auto& coins = AddProp("l006_hud_coin_counter", &ht, {-1.6f, 3.9f, 0}, {2.0f, 0.9f}, kHudOrder + 1);
    auto& coinText = AddLabel("CoinCountText", coins.transform(), {0, 0, 0}, "3490", 7, kHudOrder + 2);
    AddButton("l006_hud_ads_button", ht, {0.2f, 3.9f, 0}, {1.0f, 1.0f}, 2, kHudOrder + 1, "AD");
    auto& gems = AddProp("l006_hud_gem_counter", &ht, {3.4f, 3.9f, 0}, {1.8f, 0.9f}, kHudOrder + 1);
    auto& gemText = AddLabel("GemCountText", gems.transform(), {0, 0, 0}, "90", 7, kHudOrder + 2);
    AddButton("l006_hud_shop_button", ht, {5.0f, 3.9f, 0}, {1.0f, 1.0f}, 1, kHudOrder + 1, "$");
    return {&heart, &coins, &gems, &lifeText, &cooldown, &coinText, &gemText};
}

// The end of the battle on the world map: the dark lord's knight falls, the victory banner pops in.
void AddBattleEnd(engine::Transform& mt) {
    auto& battleEnd = engine::GameObject::Create("EndBattleAnimation", &mt);
    auto& banner = AddProp("l006_map_victory_banner", &battleEnd.transform(), {0, 0.8f, 0}, {6.0f, 2.0f}, kMapOrder + 8);
    banner.transform().SetLocalScale({0, 0, 1});
    // The dark lord's knight guards the castle gate; the battle's end knocks him over (he tips
    // and sinks) with his dying cry, while the victory banner pops in.
    AddProp("l006_map_dark_knight", &battleEnd.transform(), {1.9f, -0.2f, 0}, {0.9f, 1.4f}, kMapOrder + 6);
    battleEnd.AddComponent<engine::Animator>().SetController(TriggerClip(
        "L006BattleEnd", "Battle", engine::AnimatorControllerParameterType::Trigger, "l006_map_victory_banner", 1.2f,
        {{"l006_map_dark_knight", engine::AnimatedProperty::LocalRotationZ, {{0, 0}, {0.3f, 0}, {0.7f, -90}}},
         {"l006_map_dark_knight", engine::AnimatedProperty::LocalPositionY, {{0, -0.2f}, {0.3f, -0.2f}, {0.7f, -0.7f}}}},
        {{0.3f, "BattleDie"}}));
    battleEnd.AddComponent<EndBattleAnimationController>();
    battleEnd.AddComponent<Codes::Levels::L006::Gameplay::L006AnimationSounds>();
}

// The world map: Adam's figure, the gacha, the battle button and the flying coin. Gives the
// pictures of Adam's gears.
std::vector<engine::Ref<engine::SpriteRenderer>> AddWorldMap(engine::Transform& st) {
    auto& map = AddPage("PageWorldMap", EGamePageType::PageWorldMap, st, "slide");
    auto& mt = map.transform();
    AddProp("l006_map_world_ground", &mt, {0, -0.5f, 0}, {16.0f, 8.0f}, kMapOrder);
    AddProp("l006_map_castle_of_the_dark_lord", &mt, {0.5f, 0.6f, 0}, {2.4f, 2.6f}, kMapOrder + 1);
    AddProp("l006_map_forest", &mt, {-3.2f, 0.2f, 0}, {2.0f, 1.4f}, kMapOrder + 1);
    AddProp("l006_map_lake", &mt, {3.6f, 0.4f, 0}, {2.2f, 1.2f}, kMapOrder + 1);
    auto& figure = AddButton("l006_map_adam_figure", mt, {-5.0f, -1.8f, 0}, {1.4f, 1.2f}, 0, kMapOrder + 2);
    auto& gearRoot = figure.transform();
    std::vector<engine::Ref<engine::SpriteRenderer>> adamGears;
    const char* gearNames[] = {"l006_gear_body", "l006_gear_leg", "l006_gear_shield", "l006_gear_sword"};
    const Vector3 gearPlaces[] = {{0, 0.1f, 0}, {0, -0.45f, 0}, {-0.55f, 0, 0}, {0.55f, 0.2f, 0}};
    for (int k = 0; k < 4; ++k) adamGears.emplace_back(&AddProp(gearNames[k], &gearRoot, gearPlaces[k], {0.5f, 0.5f}, kMapOrder + 3));
    auto& eyeObject = AddProp("l006_map_adam_eye", &gearRoot, {0, 0.45f, 0}, {0.2f, 0.2f}, kMapOrder + 4);
    auto& eye = eyeObject.gameObject().AddComponent<EyeMovementController>();
    eye.eyePositionRangeX = {-0.25f, 0.25f};
    eye.eyePositionRangeY = {0.3f, 0.55f};
    AddButton("l006_map_gacha_button", mt, {5.0f, -1.8f, 0}, {1.6f, 1.2f}, 1, kMapOrder + 2, "GACHA");
    AddButton("l006_map_battle_button", mt, Scenes::L006::kBattleButton, {2.4f, 1.0f}, 2, kMapOrder + 2, "BATTLE");
    auto& spawnerObject = engine::GameObject::Create("FlyingCoinSpawner", &mt);
    spawnerObject.transform().SetLocalPosition({-7.5f, 1.2f, 0});
    spawnerObject.transform().SetLocalScale({0.5f, 0.5f, 1});
    auto& coinButton = AddButton("FlyingCoin", spawnerObject.transform(), {0, 0, 0}, {2.2f, 2.2f}, 3, kMapOrder + 5);
    coinButton.ownerPage = &map;
    coinButton.gameObject().AddComponent<engine::Animator>().SetController(
        TriggerClip("L006Coin", "Hide", engine::AnimatorControllerParameterType::Bool, "", 0.3f));
    // The screen shows the coin only inside its glass: flying off the screen when the battle ends,
    // it leaves the picture at the screen's edge, not over the phone's body and the room.
    {
        const Vector3 at = st.position();
        auto glass = std::make_shared<engine::Material>();
        glass->SetVector("_ClipRange", engine::Vector4(at.x - Scenes::L006::kScreenWidth / 2, at.x + Scenes::L006::kScreenWidth / 2,
                                                        at.y - Scenes::L006::kScreenHeight / 2, at.y + Scenes::L006::kScreenHeight / 2));
        for (auto* r : coinButton.gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) r->SetSharedMaterial(glass);
    }
    auto& spawner = spawnerObject.AddComponent<CoinSpawnController>();
    spawner.coin = &coinButton.transform();
    spawner.collider = coinButton.gameObject().GetComponent<engine::BoxCollider2D>();
    AddBattleEnd(mt);
    return adamGears;
}

// The shop: three gem packs paid by card.
void AddShop(engine::Transform& st) {
    auto& shop = AddPage("PageGameShop", EGamePageType::PageGameShop, st, "slide");
    auto& sht = shop.transform();
    AddProp("l006_shop_page", &sht, {0, -0.5f, 0}, {16.0f, 8.0f}, kPageOrder);
    AddButton("l006_shop_close_button", sht, {6.8f, 2.6f, 0}, {1.0f, 1.0f}, 0, kPageOrder + 1, "X");
    const char* packCaptions[] = {"10 gems\n$5", "50 gems\n$15", "500 gems\n$100"};
    for (int k = 1; k <= 3; ++k)
        AddButton("l006_shop_gem_pack_" + std::to_string(k), sht, {-4.0f + 4.0f * static_cast<float>(k - 1), 0.5f, 0}, {2.5f, 1.5f}, k,
                  kPageOrder + 1, packCaptions[k - 1]);
}

// The gacha page with its draw machine and the gear buttons; gives the machine's animator.
engine::Animator& AddGachaPage(engine::Transform& st) {
    auto& gachaPage = AddPage("PageGacha", EGamePageType::PageGacha, st, "slide");
    auto& gt = gachaPage.transform();
    AddProp("l006_gacha_page", &gt, {0, -0.5f, 0}, {16.0f, 8.0f}, kPageOrder);
    AddButton("l006_gacha_close_button", gt, {6.8f, 2.6f, 0}, {1.0f, 1.0f}, 0, kPageOrder + 1, "X");
    AddButton("l006_gacha_pull_button", gt, {-1.5f, -3.2f, 0}, {2.2f, 1.0f}, 1, kPageOrder + 1, "PULL 400");
    for (int k = 0; k < 4; ++k)
        AddButton("l006_gacha_gear_info_" + std::to_string(k), gt, {-6.8f, 1.5f - 1.2f * static_cast<float>(k), 0}, {1.0f, 1.0f}, k + 2,
                  kPageOrder + 1, "?");
    auto& machine = engine::GameObject::Create("GachaMachine", &gt);
    AddProp("l006_gacha_machine_drum", &machine.transform(), {0, 0.6f, 0}, {3.0f, 3.0f}, kPageOrder + 1);
    // A pull's intro: the drum rocks for the intro's 5 s, its drum sound as it starts.
    auto& machineAnimator = machine.AddComponent<engine::Animator>();
    machineAnimator.SetController(
        SwingClip("L006GachaMachine", "l006_gacha_machine_drum", 0.3f, 5.0f, false, 10, {{0.05f, "GachaDrum"}}));
    machine.AddComponent<Codes::Levels::L006::Gameplay::L006AnimationSounds>();
    std::vector<engine::Ref<GearPopup>> gearPopups;
    for (int k = 0; k < 4; ++k) {
        auto& popupObject = engine::GameObject::Create("GearPopup" + std::to_string(k), &gt);
        auto& card = AddProp("l006_gacha_gear_description_" + std::to_string(k), &popupObject.transform(), {-3.5f, 0, 0}, {4.0f, 3.0f},
                             kPageOrder + 6);
        card.transform().SetLocalScale({0, 0, 1});
        auto& popup = popupObject.AddComponent<GearPopup>();
        popup.gearId = k;
        popup.scalePoint = &card.transform();
    }
    return machineAnimator;
}

// The gacha's results, which pop up over its page.
void AddGachaResults(engine::Transform& st, engine::Animator& machineAnimator,
                     const std::vector<engine::Ref<engine::SpriteRenderer>>& adamGears) {
    auto& popGacha = AddPage("PopGacha", EGamePageType::PopGacha, st, "scale");
    auto& pgt = popGacha.transform();
    AddProp("l006_pop_gacha_results", &pgt, {0.5f, 0.2f, 0}, {11.0f, 6.6f}, kPopupOrder);
    auto& gacha = popGacha.gameObject().AddComponent<GachaController>();
    gacha.gachaPullIntroAnimator = &machineAnimator;
    const char* gearSprites[] = {"l006_gear_body",         "l006_gear_leg",         "l006_gear_shield",         "l006_gear_sword",
                                 "l006_gear_special_body", "l006_gear_special_leg", "l006_gear_special_shield", "l006_gear_special_sword"};
    for (const char* name : gearSprites) {
        gacha.gears.push_back(engine::Sprite::CreatePlaceholder(name, {80, 80}));
        gacha.adamGearsSprite.push_back(engine::Sprite::CreatePlaceholder(std::string(name) + "_worn", {50, 50}));
    }
    gacha.adamGears = adamGears;
    for (int k = 0; k < 10; ++k) {
        auto& slotRenderer = AddProp("l006_gacha_slot", &pgt, {-3.5f + 2.0f * static_cast<float>(k % 5), k < 5 ? 1.8f : -0.4f, 0},
                                     {1.6f, 1.6f}, kPopupOrder + 1);
        auto& slot = slotRenderer.gameObject().AddComponent<GearSlotController>();
        auto& halo = AddProp("l006_gacha_special_halo", &slotRenderer.transform(), {0, 0, 0}, {1.9f, 1.9f}, kPopupOrder);
        halo.gameObject().SetActive(false);
        slot.haloEffect = &halo.transform();
        slot.gearSpriteRenderer = &AddProp("l006_gacha_slot_gear", &slotRenderer.transform(), {0, 0, 0}, {1.0f, 1.0f}, kPopupOrder + 2);
        slotRenderer.transform().SetLocalScale({0, 0, 1});
        gacha.gearSlotList.emplace_back(&slot);
    }
    auto& confirm = engine::GameObject::Create("GachaConfirmButtonContainer", &pgt);
    confirm.transform().SetLocalScale({0, 0, 0});
    AddButton("l006_pop_gacha_confirm_button", confirm.transform(), {1.5f, -3.2f, 0}, {2.2f, 1.0f}, 0, kPopupOrder + 2, "OK");
    gacha.confirmButtonContainer = &confirm.transform();
}

// The advert's parts the app manager drives.
struct Advert {
    engine::Animator* animator = nullptr;
    MobileGameClickableItem* realQuit = nullptr;
    MobileGameClickableItem* fakeQuit = nullptr;
    engine::SpriteRenderer* ring = nullptr;
    engine::WorldText* time = nullptr;
    engine::SpriteRenderer* loading = nullptr;
};

// The advert with its countdown, loading circle and close buttons (one real, one fake).
Advert AddAdvert(engine::Transform& st) {
    auto& ads = AddPage("PageGameAds", EGamePageType::PageGameAds, st, "slide");
    auto& at = ads.transform();
    AddProp("l006_ads_page", &at, {0, 0, 0}, {16.0f, 9.0f}, kPageOrder);
    auto& advert = AddButton("l006_ads_advert_lion_game", at, {-1.0f, -0.5f, 0}, {9.0f, 6.0f}, 0, kPageOrder + 1);
    AddProp("l006_ads_lion", &advert.transform(), {0, 0, 0}, {2.0f, 2.0f}, kPageOrder + 2);
    auto& adsHero = AddProp("l006_ads_hero", &advert.transform(), {3.3f, -0.4f, 0}, {1.2f, 1.8f}, kPageOrder + 2);
    auto& tear = AddProp("l006_ads_hero_tear", &adsHero.transform(), {0.2f, 0.5f, 0}, {0.25f, 0.35f}, kPageOrder + 3);
    tear.transform().SetLocalScale({0, 0, 1});
    auto& adsAnimator = advert.gameObject().AddComponent<engine::Animator>();
    {
        // The advert's lion paces to and fro with footsteps and roars at the far end, where the
        // advert's little hero stands: he is hurt (a shake) and cries (a tear runs down) before
        // the lion paces back. One round of 3 s, looping.
        using P = engine::AnimatedProperty;
        const std::vector<Curve> curves = {
            {"l006_ads_lion", P::LocalPositionX, {{0, -2.5f}, {1.5f, 2.5f}, {3.0f, -2.5f}}},
            {"l006_ads_hero", P::LocalPositionX, {{0, 3.3f}, {1.6f, 3.3f}, {1.7f, 3.55f}, {1.8f, 3.05f}, {1.9f, 3.55f}, {2.0f, 3.3f}}},
            {"l006_ads_hero/l006_ads_hero_tear", P::LocalScaleX, {{0, 0}, {2.05f, 0}, {2.1f, 1}, {2.7f, 1}, {2.75f, 0}}},
            {"l006_ads_hero/l006_ads_hero_tear", P::LocalScaleY, {{0, 0}, {2.05f, 0}, {2.1f, 1}, {2.7f, 1}, {2.75f, 0}}},
            {"l006_ads_hero/l006_ads_hero_tear", P::LocalPositionY, {{0, 0.5f}, {2.1f, 0.5f}, {2.7f, -0.3f}}},
        };
        auto controller = std::make_shared<engine::AnimatorController>("L006Advert");
        controller->AddLayer("Base Layer")
            .AddState("Loop", EventClip("Loop", 3.0f, true, curves,
                                        {{0.5f, "AdFootStep"}, {1.0f, "AdFootStep"}, {1.5f, "AdLion"}, {1.6f, "AdHurt"},
                                         {2.0f, "AdFootStep"}, {2.1f, "AdCry"}, {2.5f, "AdFootStep"}}));
        adsAnimator.SetController(controller);
    }
    advert.gameObject().AddComponent<Codes::Levels::L006::Gameplay::L006AnimationSounds>();
    auto& realQuit = AddButton("l006_ads_real_quit_button", at, {6.9f, 3.6f, 0}, {0.9f, 0.9f}, 1, kPageOrder + 3, "X");
    auto& fakeQuit = AddButton("l006_ads_fake_quit_button", at, {5.4f, 3.6f, 0}, {0.9f, 0.9f}, 2, kPageOrder + 3, "x");
    realQuit.gameObject().SetActive(false);
    fakeQuit.gameObject().SetActive(false);
    auto& ring = AddProp("l006_ads_countdown_ring", &at, {6.9f, 3.6f, 0}, {0.9f, 0.9f}, kPageOrder + 3);
    ring.SetSharedMaterial(std::make_shared<engine::Material>());
    auto& adsTime = AddLabel("AdsCooldownText", ring.transform(), {0, 0, 0}, "00:30", 5, kPageOrder + 4);
    auto& loading = AddProp("l006_ads_fake_loading_circle", &at, {-1.0f, -0.5f, 0}, {1.5f, 1.5f}, kPageOrder + 4);
    loading.gameObject().SetActive(false);
    return {&adsAnimator, &realQuit, &fakeQuit, &ring, &adsTime, &loading};
}

// The store page of the advertised game, which downloads and then crashes.
void AddStorePage(engine::Transform& st) {
    auto& store = AddPage("PageStorePage", EGamePageType::PageStorePage, st, "slide");
    auto& stt = store.transform();
    AddProp("l006_store_page", &stt, {0, 0, 0}, {16.0f, 9.0f}, kPageOrder);
    AddButton("l006_store_back_button", stt, {-6.8f, 3.6f, 0}, {1.0f, 0.9f}, 0, kPageOrder + 1, "<");
    auto& buyContainer = engine::GameObject::Create("BuyButtonContainer", &stt);
    AddButton("l006_store_buy_button", buyContainer.transform(), {3.0f, -2.0f, 0}, {2.4f, 1.0f}, 1, kPageOrder + 1, "BUY $5");
    auto& runContainer = engine::GameObject::Create("RunGameButtonContainer", &stt);
    AddButton("l006_store_run_button", runContainer.transform(), {3.0f, -2.0f, 0}, {2.4f, 1.0f}, 2, kPageOrder + 1, "OPEN");
    runContainer.SetActive(false);
    auto& downloadCircle = AddProp("l006_store_download_circle", &stt, {3.0f, -2.0f, 0}, {1.2f, 1.2f}, kPageOrder + 2);
    downloadCircle.SetSharedMaterial(std::make_shared<engine::Material>());
    downloadCircle.gameObject().SetActive(false);
    auto& download = store.gameObject().AddComponent<GameDownloadController>();
    download.buyButtonContainer = &buyContainer.transform();
    download.runGameButtonContainer = &runContainer.transform();
    download.downloadingCircle = &downloadCircle;
    download.downloadTime = 3.0f;
}

// A popup with its message and, where it asks, its confirm (0) and cancel (1) buttons.
MobileGamePage* AddPopup(engine::Transform& st, const std::string& name, EGamePageType type, const std::string& text, bool buttons,
                         const std::string& effect = "scale") {
    auto& page = AddPage(name, type, st, effect);
    auto& pt = page.transform();
    AddProp("l006_" + name + "_panel", &pt, {0, -0.5f, 0}, {7.0f, 3.6f}, kPopupOrder);
    // The message wraps inside the panel above the buttons (6.4 x 1.9), smaller when it
    // needs more than two lines.
    auto& message = AddLabel(name + "Text", pt, {0, 0.25f, 0}, text, 6, kPopupOrder + 1);
    message.SetRectSize({6.4f, 1.9f});
    message.SetEnableWordWrapping(true);
    message.SetFontSizeMin(3.5f);
    message.SetFontSizeMax(6.0f);
    message.SetEnableAutoSizing(true);
    if (buttons) {
        AddButton("l006_" + name + "_confirm_button", pt, {-1.5f, -1.5f, 0}, {2.0f, 0.9f}, 0, kPopupOrder + 1, "OK");
        AddButton("l006_" + name + "_cancel_button", pt, {1.5f, -1.5f, 0}, {2.0f, 0.9f}, 1, kPopupOrder + 1, "NO");
    }
    return &page;
}

// The popups; the advert offer and the card payments animate as they open.
void AddPopups(engine::Transform& st) {
    AddPopup(st, "PopNoAp", EGamePageType::PopNoAp, "Not enough life", true);
    AddPopup(st, "PopNoMoney", EGamePageType::PopNoMoney, "Not enough money", true);
    auto* showAds = AddPopup(st, "PopShowAds", EGamePageType::PopShowAds, "Watch an advert for 1500 coins?", true);
    AddPopup(st, "PopAdsFails", EGamePageType::PopAdsFails, "The advert failed. No reward.", true);
    AddPopup(st, "PopRefill", EGamePageType::PopRefill, "Refill life for 5000 coins?", true);
    auto* paid = AddPopup(st, "PopPayWithCardSuccess", EGamePageType::PopPayWithCardSuccess, "Payment successful", false);
    auto* declined = AddPopup(st, "PopPayWithCardFail", EGamePageType::PopPayWithCardFail, "Card declined: insufficient balance", false);
    AddPopup(st, "PopCrashedGame", EGamePageType::PopCrashedGame, "The game has stopped", false, "crash");
    {
        using P = engine::AnimatedProperty;
        // The advert offer: its "AD" badge pops out of the panel's corner with the offer's sound.
        AddProp("l006_ads_offer_badge", &showAds->transform(), {3.2f, 1.1f, 0}, {1.2f, 0.8f}, kPopupOrder + 2).transform().SetLocalScale(
            {0, 0, 1});
        const std::vector<engine::Keyframe> pop = {{0, 0}, {0.05f, 0}, {0.2f, 1.3f}, {0.3f, 1}};
        AnimateOnOpening(*showAds, EventClip("Play", 0.3f, false,
                                             {{"l006_ads_offer_badge", P::LocalScaleX, pop}, {"l006_ads_offer_badge", P::LocalScaleY, pop}},
                                             {{0.05f, "AdPopup"}}));
        // The payment card under the message: paid, it turns over and shows its tick; declined,
        // it shakes and shows its cross. The sound comes as the card settles (success) or shakes.
        auto& paidCard = AddProp("l006_pay_card", &paid->transform(), {0, -1.45f, 0}, {1.6f, 0.9f}, kPopupOrder + 2);
        AddProp("l006_pay_card_tick", &paidCard.transform(), {0.5f, 0, 0}, {0.5f, 0.5f}, kPopupOrder + 3).transform().SetLocalScale({0, 0, 1});
        const std::vector<engine::Keyframe> tick = {{0, 0}, {0.5f, 0}, {0.6f, 1.2f}, {0.7f, 1}};
        AnimateOnOpening(*paid, EventClip("Play", 0.7f, false,
                                          {{"l006_pay_card", P::LocalScaleX, {{0, 1}, {0.15f, 1}, {0.3f, 0}, {0.45f, 1}}},
                                           {"l006_pay_card/l006_pay_card_tick", P::LocalScaleX, tick},
                                           {"l006_pay_card/l006_pay_card_tick", P::LocalScaleY, tick}},
                                          {{0.5f, "CardSuccess"}}));
        auto& declinedCard = AddProp("l006_pay_card_declined", &declined->transform(), {0, -1.45f, 0}, {1.6f, 0.9f}, kPopupOrder + 2);
        AddProp("l006_pay_card_cross", &declinedCard.transform(), {0.5f, 0, 0}, {0.5f, 0.5f}, kPopupOrder + 3).transform().SetLocalScale(
            {0, 0, 1});
        const std::vector<engine::Keyframe> cross = {{0, 0}, {0.3f, 0}, {0.4f, 1.2f}, {0.5f, 1}};
        AnimateOnOpening(*declined,
                         EventClip("Play", 0.8f, false,
                                   {{"l006_pay_card_declined", P::LocalPositionX,
                                     {{0, 0}, {0.3f, 0}, {0.4f, -0.3f}, {0.5f, 0.3f}, {0.6f, -0.3f}, {0.7f, 0.3f}, {0.8f, 0}}},
                                    {"l006_pay_card_declined/l006_pay_card_cross", P::LocalScaleX, cross},
                                    {"l006_pay_card_declined/l006_pay_card_cross", P::LocalScaleY, cross}},
                                   {{0.3f, "CardFail"}}));
    }
}

// The black screen (the smudge lies on it, and the hand's reflection).
MobileGamePage& AddBlackScreen(engine::Transform& st) {
    auto& black = AddPage("BlackScreen", EGamePageType::BlackScreen, st, "fade");
    auto& bt = black.transform();
    AddProp("l006_black_screen", &bt, {0, 0, 0}, {Scenes::L006::kScreenWidth, Scenes::L006::kScreenHeight}, kBlackOrder)
        .SetColor(engine::Color(0.05f, 0.05f, 0.07f, 1));
    black.gameObject().AddComponent<BlackScreenController>();
    return black;
}

// The smudge on the screen and the scratch manager that wipes it.
Codes::Modules::ScratchPaint::ScratchManager& AddSmudge(engine::GameObject& phone, LevelCameraRig& rig) {
    auto& scratch = engine::GameObject::Create("SmudgeScratch", &phone.transform());
    auto& smudgeMesh = engine::GameObject::Create("SmudgeMesh", &scratch.transform());
    smudgeMesh.AddComponent<engine::MeshFilter>().SetSharedMesh(MorvLib::Core::Base::Utils::MeshUtility::GenerateQuad(
        {Scenes::L006::kScreenWidth, Scenes::L006::kScreenHeight, 0}, {Scenes::L006::kScreenWidth / 2, Scenes::L006::kScreenHeight / 2, 0}));
    smudgeMesh.AddComponent<engine::MeshRenderer>().SetSortingOrder(kSmudgeOrder);
    auto& smudgeSprite = engine::GameObject::Create("SmudgeSprite", &scratch.transform());
    smudgeSprite.AddComponent<engine::SpriteRenderer>();
    auto& canvas = scratch.AddComponent<Codes::Modules::ScratchPaint::ScratchCanvas>();
    canvas.renderTextureQuality = Codes::Modules::ScratchPaint::Core::ScratchQuality::Low;
    auto& progress = scratch.AddComponent<Codes::Modules::ScratchPaint::ScratchEraseProgress>();
    progress.canvas = &canvas;
    auto& scratchManager = scratch.AddComponent<Codes::Modules::ScratchPaint::ScratchManager>();
    scratchManager.canvas = &canvas;
    scratchManager.progress = &progress;
    scratchManager.mainCamera = rig.camera;
    scratchManager.meshCanvas = &smudgeMesh;
    scratchManager.spriteCanvas = &smudgeSprite;
    scratchManager.scratchSurfaceSprite =
        engine::Sprite::Create(PaintedPicture("ScreenSmudge", 160, 90, Smudge), {0, 0, 160, 90}, {0.5f, 0.5f}, 10.0f);
    scratchManager.eraseTexture = PaintedPicture("FingerTip", 16, 16, Brush);
    scratchManager.maskShader = Codes::Modules::ScratchPaint::Core::ScratchShaders::Mask();
    scratchManager.brushShader = Codes::Modules::ScratchPaint::Core::ScratchShaders::Brush();
    scratchManager.maskProgressShader = Codes::Modules::ScratchPaint::Core::ScratchShaders::MaskProgress();
    scratchManager.maskProgressCutOffShader = Codes::Modules::ScratchPaint::Core::ScratchShaders::MaskProgressCutOff();
    return scratchManager;
}

// The app manager on the phone (every page is below it), and the phone's side button.
MobileGameAppManager& AddAppManager(engine::GameObject& phone, const Hud& hud, const Advert& advert, MobileGamePage& black) {
    auto& manager = phone.AddComponent<MobileGameAppManager>();
    for (auto* page : phone.GetComponentsInChildren<MobileGamePage>(true)) manager.attachedPages.emplace_back(page);
    manager.cooldownText = hud.cooldown;
    manager.lifeCountText = hud.lifeText;
    manager.coinCountText = hud.coinText;
    manager.gemCountText = hud.gemText;
    manager.adsCooldownText = advert.time;
    manager.adsCoolDownCircle = advert.ring;
    manager.coinCountTransform = &hud.coins->transform();
    manager.heartCountTransform = &hud.heart->transform();
    manager.gemCountTransform = &hud.gems->transform();
    manager.adsRealQuitButton = &advert.realQuit->transform();
    manager.adsFakeQuitButton = &advert.fakeQuit->transform();
    manager.adsFakeLoadingCircle = &advert.loading->transform();
    manager.adsCooldownCircle = &advert.ring->transform();
    manager.adsAnimator = advert.animator;
    manager.originalFrameColor = engine::Color(1, 1, 1, 1);
    manager.shakeFrameColor = engine::Color(1, 0.35f, 0.35f, 1);
    manager.payFailAnimationTime = 1.5f;
    manager.paySuccessfulAnimationTime = 1.0f;
    manager.gameCrashAnimationTime = 2.0f;
    // The phone's side button switches the screen off and on; it sits on the phone's edge, outside
    // the black page (a page at scale 0 has buttons nobody can touch).
    auto& side = AddButton("l006_phone_side_button", phone.transform(), Scenes::L006::kSideButton, {0.6f, 2.0f}, 0, kPhoneOrder + 2);
    side.ownerPage = &black;
    return manager;
}

// The app manager's updates in the flow's states.
void BindAppManagerUpdates(L006LevelFlow& flow, MobileGameAppManager& manager) {
    Scenes::Templates::BindStateEvent(
        flow, Defines::InGame, [m = engine::Ref<MobileGameAppManager>(&manager)] {
            if (m) m->OnUpdateInGame();
        },
        Codes::Levels::Common::FrameworkContainer::EStateMachineStage::OnUpdate);
    Scenes::Templates::BindStateEvent(
        flow, Defines::GameAds, [m = engine::Ref<MobileGameAppManager>(&manager)] {
            if (m) m->UpdateGameAds();
        },
        Codes::Levels::Common::FrameworkContainer::EStateMachineStage::OnUpdate);
    for (const std::string& state : {Defines::End, Defines::Exit})
        Scenes::Templates::BindStateEvent(
            flow, state, [m = engine::Ref<MobileGameAppManager>(&manager)] {
                if (m) m->OnUpdateInEndAndExit();
            },
            Codes::Levels::Common::FrameworkContainer::EStateMachineStage::OnUpdate);
    // The advert plays from its start while the screen is lit.
    Scenes::Templates::BindStateEvent(flow, Defines::GameAds, [m = engine::Ref<MobileGameAppManager>(&manager)] {
        if (m && !m->IsPageOpen(EGamePageType::BlackScreen)) m->ResumeAdsAnimator();
    });
}

// The right hand, the main actor, with its index finger that taps.
engine::GameObject& AddRightHand() {
    auto& hand = engine::GameObject::Create("RightHand");
    hand.SetLayer(Brinvale::Constants::LayerId::Player);
    hand.transform().SetPosition(Scenes::L006::kHandStart);
    auto& body = FloatingBody(hand);
    body.SetMass(1);
    auto& tip = hand.AddComponent<engine::CircleCollider2D>();
    tip.SetRadius(0.2f);
    tip.SetIsTrigger(true);
    auto& mover = hand.AddComponent<Codes::Levels::Common::Characters::Mover::DefaultHandMoverController>();
    mover.rb2d = &body;
    mover.moveSpeed = 400;
    mover.maxMoveMagnitude = 8;
    auto& input = hand.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& interactor = hand.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    interactor.detectionMethod = Codes::Modules::InteractableSystem::Actors::InteractableActor::EDetectionMethod::ByTrigger;
    interactor.filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedXY;
    interactor.actorCollider = &tip;
    auto& palm = AddProp("l006_adam_right_hand", &hand.transform(), {0.9f, -2.4f, 0}, {2.6f, 4.0f}, kHandOrder);
    (void)palm;
    auto& finger = engine::GameObject::Create("RightHandIndex", &hand.transform());
    finger.transform().SetLocalPosition({0.35f, -1.2f, 0});
    AddProp("l006_adam_right_index_finger", &finger.transform(), {-0.2f, 0.6f, 0}, {0.5f, 1.4f}, kHandOrder + 1);
    auto& actor = hand.AddComponent<MobileGameMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    actor.screenXRange = {-9.6f, 9.6f};
    actor.screenYRange = {-4.2f, 4.6f};  // the palm hangs 4.4 below the hand: it stays whole in the frame
    actor.screenHorizontalPositionRange = {-Scenes::L006::kScreenWidth / 2, Scenes::L006::kScreenWidth / 2};
    actor.screenVerticalPositionRange = {-Scenes::L006::kScreenHeight / 2, Scenes::L006::kScreenHeight / 2};
    actor.rightHandIndex = &finger.transform();
    auto& battlePivot = engine::GameObject::Create("BattleClickHandPositionPivot");
    battlePivot.transform().SetPosition(Scenes::L006::kBattleButton);
    auto& asidePivot = engine::GameObject::Create("AfterClickBattleHandPositionPivot");
    asidePivot.transform().SetPosition(Scenes::L006::kAfterBattle);
    actor.battleClickHandPositionPivot = &battlePivot.transform();
    actor.afterClickBattleHandPositionPivot = &asidePivot.transform();
    hand.AddComponent<RightHandAnimationEvent>().actor = &interactor;
    return hand;
}

// The hand's reflection in the black screen.
void AddHandReflection(engine::Transform& bt, engine::GameObject& hand) {
    auto& reflection = engine::GameObject::Create("RightHandReflection", &bt);
    AddProp("l006_adam_right_hand_reflection", &reflection.transform(), {0.9f, -2.4f, 0}, {2.6f, 4.0f}, kReflectionOrder)
        .SetColor(engine::Color(1, 1, 1, 0.25f));
    auto& reflectedFinger = engine::GameObject::Create("ReflectionIndex", &reflection.transform());
    reflectedFinger.transform().SetLocalPosition({0.35f, -1.2f, 0});
    AddProp("l006_adam_right_index_reflection", &reflectedFinger.transform(), {-0.2f, 0.6f, 0}, {0.5f, 1.4f}, kReflectionOrder)
        .SetColor(engine::Color(1, 1, 1, 0.25f));
    auto& reflect = reflection.AddComponent<ReflectionHandController>();
    reflect.mainHand = &hand.transform();
    reflect.indexFinger = &reflectedFinger.transform();
    reflect.reflectHandDifferenceX = 0.3f;
    reflect.reflectHandDifferenceY = -0.3f;
}

// Beside the smudge, not on it: the eraser hides the smudge's object while the screen is lit.
void AddSmudgeEraser(engine::GameObject& phone, MobileGamePage& black, Codes::Modules::ScratchPaint::ScratchManager& scratchManager,
                     engine::GameObject& hand) {
    auto& eraser = engine::GameObject::Create("SmudgeEraser", &phone.transform()).AddComponent<EraseSmudgeController>();
    eraser.blackScreenPage = &black;
    eraser.scratchManager = &scratchManager;
    eraser.interactionPoint = &hand.transform();
}

}  // namespace

MOMENTS_LEVEL_SCENE("L006") {
    LoadFocusHintData();
    auto& flow = AddFlow();
    auto rig = AddCameraRig(flow);
    // The desk the phone is held over: it fills the frame, so no bare page shows around the phone
    Scenes::Templates::PlainArea("DeskTop", nullptr, {0, 0, 5}, {40.0f, 24.0f}, engine::Color(0.80f, 0.68f, 0.54f, 1), kPhoneOrder - 50);
    const Phone phone = AddPhone();
    AddSoundController(*phone.body);
    auto& st = phone.screen->transform();
    const Hud hud = AddHud(st);
    const auto adamGears = AddWorldMap(st);
    AddShop(st);
    auto& machineAnimator = AddGachaPage(st);
    AddGachaResults(st, machineAnimator, adamGears);
    const Advert advert = AddAdvert(st);
    AddStorePage(st);
    AddPopups(st);
    auto& black = AddBlackScreen(st);
    auto& scratchManager = AddSmudge(*phone.body, rig);
    auto& manager = AddAppManager(*phone.body, hud, advert, black);
    BindAppManagerUpdates(flow, manager);
    auto& hand = AddRightHand();
    AddHandReflection(black.transform(), hand);
    AddSmudgeEraser(*phone.body, black, scratchManager, hand);
}
