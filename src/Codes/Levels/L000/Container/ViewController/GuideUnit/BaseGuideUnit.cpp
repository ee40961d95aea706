/*
 * Runs a guide picture through two independent mechanisms: the subscription made in Start picks
 * which of the three control groups is active, while ShowGuide and HideGuide slide the mask and
 * switch the whole unit on or off. The derived units run the base ShowGuide first and then grant
 * their permission, so the picture appears even if the grant fails for lack of a UI system.
 */
#include "Codes/Levels/L000/Container/ViewController/GuideUnit/BaseGuideUnit.h"

#include <stdexcept>
#include <string>

#include "Codes/Modules/UISystem/UISystemManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L000::Container::ViewController::GuideUnit {

namespace tween = engine::tween;
using Modules::UISystem::UISystemManager;
using MorvLib::Core::Logger::D;

namespace {
void SetShown(const engine::Ref<engine::Transform>& group, bool shown) {
    // A group left unset in the scene is skipped, so a guide need not have all three versions.
    if (auto* t = group.get()) t->gameObject().SetActive(shown);
}

// The UI system, or null with a warning naming what could not be allowed.
UISystemManager* Ui(const char* what) {
    auto* ui = UISystemManager::Instance();
    if (!ui) D::Warning(std::string("there is no UI system: ") + what + " cannot be allowed");
    return ui;
}
}  // namespace

void BaseGuideUnit::Start() {
    if (auto* model = Model()) model->gameControlType.Subscribe(*this, [this](EGameControlType type) { ShowGroups(type); });
}

void BaseGuideUnit::ShowGroups(EGameControlType type) {
    switch (type) {
        case EGameControlType::Keyboard:
            SetShown(keyboardGroup, true);
            SetShown(touchscreenGroup, false);
            SetShown(gamepadGroup, false);
            break;
        case EGameControlType::Gamepad:
            SetShown(keyboardGroup, false);
            SetShown(touchscreenGroup, false);
            SetShown(gamepadGroup, true);
            break;
        case EGameControlType::Touchscreen:
            SetShown(keyboardGroup, false);
            SetShown(touchscreenGroup, true);
            SetShown(gamepadGroup, false);
            break;
        default: throw std::out_of_range("gameControlType");
    }
}

void BaseGuideUnit::ShowGuide() {
    // Activation comes before the mask check, so a unit without a mask still shows, just without a
    // slide.
    gameObject().SetActive(true);
    auto* m = mask.get();
    if (!m) return;
    tween::Kill(*m);
    tween::LocalMove(*m, maskUncoveredPos, fadeInTime, false).SetUnscaled();
}

void BaseGuideUnit::HideGuide() {
    auto* m = mask.get();
    if (!m) {
        gameObject().SetActive(false);
        return;
    }
    tween::Kill(*m);
    // The slide's callback may run after this component is gone, so it holds a Ref and tests it
    // instead of capturing this.
    engine::Ref<BaseGuideUnit> self(this);
    tween::LocalMove(*m, maskCoveredPos, fadeOutTime, false).SetUnscaled().OnComplete([self] {
        if (self) self->gameObject().SetActive(false);
    });
}

void FidgetToyGuideUnit::ShowGuide() {
    BaseGuideUnit::ShowGuide();
    D::ToDo("Enable Fidget Toy!");
    if (auto* ui = Ui("the fidget toy")) ui->SetEnableTutorialToyPanel(true);
}

void NotebookGuideUnit::ShowGuide() {
    BaseGuideUnit::ShowGuide();
    D::Log("Enable Notebook Menu!");
    if (auto* ui = Ui("the notebook")) ui->SetEnableTutorialPauseMenu(true);
}

void BasicKeysGuideUnit::ShowGuide() {
    BaseGuideUnit::ShowGuide();
    D::ToDo("Enable Basic Input!");
    // This permission travels as a command, so unlike the other two it needs no UISystemManager.
    Send<Command::EnableBasicInputCommand>();
}

}  // namespace Codes::Levels::L000::Container::ViewController::GuideUnit
