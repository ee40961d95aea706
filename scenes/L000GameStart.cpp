// "L000GameStart": the start menu. The flow object runs the five level states (start-up gives it
// "Introduction"; a new game gives it "Exit"); the menu manager holds the five buttons in the
// order of EGameStartMenuButton, each a 2D collider the pointer reaches through the camera's
// collider raycaster; the disclaimer window covers the menu on the first visit of a run (its
// backdrop catches the pointer, so only its confirm button answers); the title's place swaps the
// built-in title for the edition's; the info panel (its own template) comes from the manager;
// the menu's music plays from "Introduction" and fades out at "Exit". The scene is marked a game
// level, so `moments --scene L000GameStart` opens it as a normal start does: after the start-up,
// whose tables the flow reads its row from.
//
// No art exists: every picture is a named stand-in, with the menu's texts written over it; every
// text a player reads is a localisation term ("Label/StartMenu_..."), shown in the current
// language and again at each change of it (the title's names are the game's own).
#include <string>

#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/L000GameStart/DisclaimerWindowController.h"
#include "Codes/Levels/L000GameStart/GameStartMenuClickableItem.h"
#include "Codes/Levels/L000GameStart/GameStartMenuManager.h"
#include "Codes/Levels/L000GameStart/GameStartTitleChange.h"
#include "Codes/Levels/L000GameStart/L000GameStartLevelFlow.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/AudioSystem/AudioSystemUtility.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "cfg/SoundEventHub.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "Codes/Modules/UISystem/Navigation/UIFocusFrame.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "MorvLib/FStateMachine/LevelState.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/text/WorldText.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/UIInputModule.h"
#include "scenes/L000GameStart/StartMenuScene.h"
#include "scenes/Templates/LevelScene.h"

namespace {

using namespace Codes::Levels::L000GameStart;
using Scenes::L000GameStart::kButtonSpacing;
using Scenes::L000GameStart::kButtonTop;



engine::WorldText& Words(engine::Transform& parent, const std::string& text, float points, const engine::Vector2& size,
                         const engine::Color& color, int order, const engine::Vector3& at = {0, 0, 0}) {
    auto& go = engine::GameObject::Create("Text", &parent);
    go.transform().SetLocalPosition(at);
    auto& words = go.AddComponent<engine::WorldText>();
    words.SetRectSize(size);
    words.SetFontSize(points);
    words.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    words.SetColor(color);
    words.SetText(text);
    words.SetSortingOrder(order);
    return words;
}

// A label that shows a term's translation (again at every change of language).
engine::WorldText& LocalisedWords(engine::Transform& parent, const std::string& term, float points, const engine::Vector2& size,
                                  const engine::Color& color, int order, const engine::Vector3& at = {0, 0, 0}) {
    engine::WorldText& words = Words(parent, "", points, size, color, order, at);
    words.gameObject().AddComponent<Codes::Modules::Localization::LocTextMeshElement>().SetTerm(term);
    return words;
}

// The edition's title, loaded by its address when the menu starts.
void BuildEditionTitle(engine::GameObject& root) {
    Scenes::Templates::AddPicture(root, "startmenu_title_cn_qorm", {8.4f, 2.1f}, 5);
    Words(root.transform(), "片刻人生", 9, {8, 1.2f}, engine::Color(0.22f, 0.16f, 0.12f, 1), 6, {0, 0.2f, 0});
    // Dark enough to read at its small size against the title picture (contrast above 5).
    Words(root.transform(), "MOMENTS", 3.5f, {8, 0.5f}, engine::Color(0.16f, 0.12f, 0.1f, 1), 6, {0, -0.7f, 0});
}

const bool kRegistered = [] {
    engine::Prefab::Register(GameStartTitleLoad::editionTitlePath, &BuildEditionTitle);
    return true;
}();

// The flow object: the five level states, the menu's input, the flow, the main actor, the menu's
// controller, and the menu's music bound to the states.
Codes::Modules::InputSystem::UIInput& BuildFlow() {
    using namespace MorvLib::FStateMachine;
    auto& flowObject = engine::GameObject::Create("LevelFlow");
    auto& owner = flowObject.AddComponent<FiniteStateMachineOwner>();
    FiniteStateMachine& fsm = owner.CreateGraph();
    for (const char* state : {"Entry", "Introduction", "Interaction", "End", "Exit"}) fsm.AddNode<LevelState>(state);
    auto& input = flowObject.AddComponent<Codes::Modules::InputSystem::UIInput>();
    auto& flow = flowObject.AddComponent<L000GameStartLevelFlow>();
    flow.mangaTransitionData = Scenes::Templates::DefaultMangaTransition();
    flow.inputController = &input;
    // The main actor the flow is bound to: nothing of its own, it makes itself the game's main
    // actor (with the menu's input) so that nothing of the level left before stays it.
    flowObject.AddComponent<Codes::Levels::L000GameStart::GameStartMenuMainActorController>().inputController = &input;
    flowObject.AddComponent<GameStartMenuController>();
    // The menu's music (its row of the sound table) plays while the menu is shown and fades out
    // when a new game leaves it.
    using Codes::Modules::AudioSystem::AudioKit;
    using Codes::Modules::AudioSystem::EAudioPlayerType;
    using Codes::Modules::AudioSystem::SoundEventTableDefine;
    Scenes::Templates::BindStateEvent(flow, "Introduction",
                                      [] { AudioKit::PlaySound(SoundEventTableDefine::Music_StartMenu, EAudioPlayerType::Music); });
    Scenes::Templates::BindStateEvent(flow, "Exit", [] {
        if (auto row = Codes::Modules::AudioSystem::AudioSystemUtility::GetSoundEventHub(SoundEventTableDefine::Music_StartMenu))
            AudioKit::StopEvent(static_cast<std::uint32_t>(row->SoundEventId), EAudioPlayerType::Music, 1000,
                                engine::audio::FadeCurve::Linear);
    });
    return input;
}

// The camera and what the page transition and the UI pointer need around it.
void BuildCameraRig() {
    auto& cameraObject = Scenes::Templates::AddMenuCamera().gameObject();
    // What the page transition needs of a scene it leaves: a root named like the scene with its
    // camera group (the menu has no virtual cameras) and a frame group under the main camera
    // (the menu draws no frame).
    engine::GameObject::Create("VcamGroup", &engine::GameObject::Create("L000GameStart").transform());
    engine::GameObject::Create("FrameOutlineGroup", &cameraObject.transform()).AddComponent<FrameOutlineGroupControl>();
    // The UI pointer (the info panel and its tips) needs an event system; the menu brings its own
    // when the game has none running.
    if (!engine::EventSystem::current()) {
        auto& events = engine::GameObject::Create("StartMenuEventSystem");
        events.AddComponent<engine::EventSystem>();
        events.AddComponent<engine::UIInputModule>();
    }
}

// The title's place, with the built-in title the edition's may replace.
void BuildTitle(const engine::Color& ink) {
    auto& titlePlace = engine::GameObject::Create("GameStartTitle");
    titlePlace.transform().SetPosition({0, 3.2f, 0});
    auto& swap = titlePlace.AddComponent<GameStartTitleChange>();
    auto& builtIn = engine::GameObject::Create("OriginalTitle", &titlePlace.transform());
    Scenes::Templates::AddPicture(builtIn, "startmenu_title_builtin", {8.4f, 2.1f}, 5);
    Words(builtIn.transform(), "Moments", 8, {8, 1.4f}, ink, 6);
    swap.originalTitle = &builtIn.transform();
    swap.needChangeTitle = true;
}

// The menu manager and its five buttons.
void BuildMenu(Codes::Modules::InputSystem::UIInput& input, const engine::Color& ink) {
    auto& managerObject = engine::GameObject::Create("GameStartMenuManager");
    auto& buttons = engine::GameObject::Create("ButtonList", &managerObject.transform());
    auto circleMaterial = std::make_shared<engine::Material>();
    circleMaterial->name = "SelectedCircleFill";
    circleMaterial->SetFloat(GameStartMenuClickableItem::kFillProperty, 1.0f);
    const char* names[] = {"GameStart", "LevelSelection", "Config", "AddWishList", "Exit"};
    for (int i = 0; i < 5; ++i) {
        auto& button = engine::GameObject::Create(names[i], &buttons.transform());
        button.transform().SetPosition({0, kButtonTop - kButtonSpacing * static_cast<float>(i), 0});
        Scenes::Templates::AddPicture(button, std::string("startmenu_btn_") + names[i], {4.2f, 0.8f}, 10);
        button.AddComponent<engine::BoxCollider2D>().SetSize({4.2f, 0.8f});
        auto& circle = engine::GameObject::Create("SelectedCircle", &button.transform());
        circle.transform().SetLocalPosition({-2.55f, 0, 0});
        // The circle's fill ("_Fill", 0 empty to 1 full) lives on its material.
        Scenes::Templates::AddPicture(circle, "startmenu_selected_circle", {0.5f, 0.5f}, 11).SetMaterial(circleMaterial);
        LocalisedWords(button.transform(), std::string("Label/StartMenu_") + names[i], 4.2f, {3.6f, 0.7f}, ink, 12);
        auto& item = button.AddComponent<GameStartMenuClickableItem>();
        item.selectedCircle = &circle.transform();
    }
    auto& manager = managerObject.AddComponent<GameStartMenuManager>();
    manager.inputController = &input;
    manager.buttonList = &buttons.transform();
    manager.gameStartInfoPanelPrefab = engine::Prefab::Find(Scenes::L000GameStart::kInfoPanelTemplate);
}

// The disclaimer window over the menu: its backdrop, its texts and its confirm button.
void BuildDisclaimer(const engine::Color& ink) {
    auto& window = engine::GameObject::Create("DisclaimerWindow");
    window.AddComponent<DisclaimerWindowController>();
    auto& card = engine::GameObject::Create("Backdrop", &window.transform());
    Scenes::Templates::AddPicture(card, "startmenu_disclaimer_card", {12, 7}, 100);
    card.AddComponent<engine::BoxCollider2D>().SetSize({19.2f, 10.8f});
    LocalisedWords(window.transform(), "Label/StartMenu_DisclaimerTitle", 6, {10, 0.9f}, ink, 101, {0, 2.5f, 0});
    LocalisedWords(window.transform(), "Label/StartMenu_DisclaimerText", 3.2f, {11, 2.4f}, ink, 101, {0, 0.4f, 0})
        .SetEnableWordWrapping(true);
    auto& confirm = engine::GameObject::Create("ConfirmButton", &window.transform());
    confirm.transform().SetLocalPosition({0, -2.4f, 0});
    Scenes::Templates::AddPicture(confirm, "startmenu_disclaimer_confirm", {3, 0.9f}, 102);
    // The window's one control holds the focus while it is shown: the UI's focus colour frames it
    // (a rim around the button; Space, Enter, Escape or the gamepad's south or east confirm it).
    Scenes::Templates::PlainArea("FocusMark", &confirm.transform(), {0, 0, 0}, {3.24f, 1.14f},
                                 Codes::Modules::UISystem::UIFocusFrame::kColor, 101);
    confirm.AddComponent<engine::BoxCollider2D>().SetSize({3, 0.9f});
    LocalisedWords(confirm.transform(), "Label/StartMenu_DisclaimerConfirm", 4, {2.8f, 0.8f}, ink, 103);
    auto& confirmItem = confirm.AddComponent<DemoDisclaimerConfirmClickableItem>();
    confirmItem.buttonSprite = &confirm.transform();
}

}  // namespace

MOMENTS_MENU_SCENE("L000GameStart") {
    const engine::Color ink(0.22f, 0.18f, 0.15f, 1);
    auto& input = BuildFlow();
    BuildCameraRig();
    // The backdrop is the camera's paper colour.
    BuildTitle(ink);
    BuildMenu(input, ink);
    BuildDisclaimer(ink);
}
