/*
 * Opens and closes pause-menu pages: a base that simply scales the page, and a notebook whose body
 * slides and turns while its cover swings, all by tweens. Sticker work is passed to a sticker
 * controller found on the same object; without one those calls do nothing. The notebook's full and
 * half pages share MoveIn and MoveOut, but only the full page also switches the touch joystick and
 * the right-hand options. The notebook's page and cover tweens run on real time, so they play
 * while game time stands still.
 */
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/AudioSystem/AudioManager.h"
#include "Codes/Modules/MobileInteraction/MobileInteractionSystem.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/scene/RectTransform.h"

namespace Codes::Modules::UISystem {

using MorvLib::Core::Logger::D;
namespace MVC = MorvLib::MVCContainer;

namespace {

void PlayUISound(int id) { AudioSystem::AudioKit::PlaySound(id, AudioSystem::EAudioPlayerType::Sound); }

// The touch joystick, when the scenes have one (none is made for the asking).
MobileInteraction::MobileInteractionSystem* TouchJoystick() {
    if (MobileInteraction::MobileInteractionSystem::Exists()) return MobileInteraction::MobileInteractionSystem::Instance();
    return engine::FindObjectOfType<MobileInteraction::MobileInteractionSystem>();
}

}  // namespace

// ---- AbstractPauseMenuController ---------------------------------------------------------

void AbstractPauseMenuController::Awake() {
    // Looked up once and kept. A subclass with its own Awake must call this one, or sticker
    // refreshes and creation silently do nothing and GetMenuSticker returns null.
    menuStickerController_ = GetComponent<IMenuStickerController>();
}

AchievementSystem::AbstractBaseStickerUnit* AbstractPauseMenuController::GetMenuSticker(const std::string& key) {
    auto* stickers = menuStickerController_.get();
    return stickers ? stickers->GetStickerUnit(key) : nullptr;
}

MVC::IFrameworkContainer* AbstractPauseMenuController::Container() { return UISystemContainer::Container(); }

void AbstractPauseMenuController::OpenPage() {
    D::ToDo("TODO OpenPage Tween Animation");
    transform().SetLocalScale(engine::Vector3(1, 1, 1));
    RefreshMenu();
}

// The page is hidden by a zero scale and not deactivated, so its object stays active while closed.
void AbstractPauseMenuController::ClosePage() {
    D::ToDo("TODO ClosePage Tween Animation");
    transform().SetLocalScale(engine::Vector3(0, 0, 0));
}

void AbstractPauseMenuController::RefreshMenu() {
    if (auto* stickers = menuStickerController_.get()) stickers->RefreshStickers();
}

void AbstractPauseMenuController::CreateStickers(const AchievementInfoList& items) {
    if (auto* stickers = menuStickerController_.get()) stickers->CreateStickerUnit(items);
}

// ---- DefaultStickersPauseMenuController --------------------------------------------------

void DefaultStickersPauseMenuController::MoveTo(const engine::Vector3& position, const engine::Vector3& rotation,
                                                float moveDuration, float turnDuration, float delay) {
    engine::RectTransform* locator = menuLocator.get();
    if (!locator) return;
    // The slide and the turn both run on the locator, so this one kill stops the pair from an
    // earlier move. It must come before the new tweens are made; otherwise a close during an
    // opening would leave both moves competing.
    engine::tween::Kill(*locator);
    engine::tween::AnchorPos3D(*locator, position, moveDuration)
        .SetEase(engine::Ease::InOutCubic)
        .SetSpeedBased(speedBasedTransition)
        .SetUnscaled()
        .SetDelay(delay);
    engine::tween::LocalRotate(*locator, rotation, turnDuration)
        .SetEase(engine::Ease::InOutCubic)
        .SetSpeedBased(speedBasedTransition)
        .SetUnscaled()
        .SetDelay(delay);
}

// The cover is a transform of its own with its own kill, so it can be turned back halfway without
// waiting for the opening to finish.
void DefaultStickersPauseMenuController::TurnCover(const engine::Vector3& rotation, float duration, float delay) {
    engine::Transform* cover = noteBookLeft.get();
    if (!cover) return;
    engine::tween::Kill(*cover);
    engine::tween::LocalRotate(*cover, rotation, duration)
        .SetEase(engine::Ease::InOutCubic)
        .SetSpeedBased(speedBasedTransition)
        .SetUnscaled()
        .SetDelay(delay);
}

// Page and cover are started in the same call; only their separate delays and durations decide
// which is seen to move first.
void DefaultStickersPauseMenuController::MoveIn(const engine::Vector3& position, const engine::Vector3& rotation) {
    MoveTo(position, rotation, menuTransitionInDuration, menuRotateInDuration, menuTransitionInDelay);
    TurnCover(bookOpenRotation, bookOpenDuration, bookOpenDelay);
}

void DefaultStickersPauseMenuController::MoveOut() {
    MoveTo(hidePosition, hideRotation, menuTransitionOutDuration, menuRotateOutDuration, menuTransitionOutDelay);
    TurnCover(bookCloseRotation, bookCloseDuration, bookCloseDelay);
}

// Text and active states are compared before they are written, so repeating the same line changes
// nothing. An empty line hides the text and also its parent strip, and the next non-empty line
// shows both again.
void DefaultStickersPauseMenuController::ShowLessonLine(const std::string& line) {
    engine::UIText* text = lessonLineText.get();
    if (!text) return;
    if (text->text() != line) text->SetText(line);
    const bool show = !line.empty();
    if (text->gameObject().activeSelf() != show) text->gameObject().SetActive(show);
    if (engine::Transform* strip = text->transform().parent(); strip && strip->gameObject().activeSelf() != show)
        strip->gameObject().SetActive(show);
}

// MoveIn only starts the tweens, so the options are enabled at once, while the notebook is still
// sliding in.
void DefaultStickersPauseMenuController::OpenPage() {
    if (auto* joystick = TouchJoystick()) joystick->Close();
    PlayUISound(kOpenSoundId);
    MoveIn(showPosition, showRotation);
    if (auto* options = menuRightOptionsController.get()) options->Open();
    RefreshMenu();
}

void DefaultStickersPauseMenuController::ShowHalfPage() {
    PlayUISound(kOpenSoundId);
    MoveIn(showHalfPosition, showHalfRotation);
}

void DefaultStickersPauseMenuController::ClosePage() {
    if (auto* joystick = TouchJoystick()) joystick->Open();
    if (auto* locator = menuLocator.get()) {
        // The distance is taken from where the locator stands now, before MoveOut. A menu already
        // within kSilentCloseDistance of its hidden place closes without a sound, while one caught
        // halfway through its slide still plays it.
        if (engine::Vector3::Distance(locator->anchoredPosition3D(), hidePosition) > kSilentCloseDistance)
            PlayUISound(kCloseSoundId);
    }
    MoveOut();
    if (auto* options = menuRightOptionsController.get()) options->Close();
    RefreshMenu();
}

// Unlike ClosePage this plays the sound without a distance check, and it leaves joystick and
// options alone because ShowHalfPage never touched them.
void DefaultStickersPauseMenuController::HideHalfPage() {
    PlayUISound(kCloseSoundId);
    MoveOut();
    RefreshMenu();
}

void DefaultStickersPauseMenuController::Debuted() {
    ShowHalfPage();
    RefreshMenu();
}

// Shows the same half page as Debuted, but also records in the UI module that it is out.
void DefaultStickersPauseMenuController::OnUnlock() {
    ShowHalfPage();
    MVC::ModelViewControllerExtension::GetModule<UISystemModule>(*this)->SetPauseMenuHalfShown(true);
}

void DefaultStickersPauseMenuController::CallMenuRightOption(int index) {
    if (auto* options = menuRightOptionsController.get()) options->CallOption(index);
}

void DefaultStickersPauseMenuController::OpenSettings() { D::ToDo("TODO Add Settings Menu"); }

void DefaultStickersPauseMenuController::BackToTitle() { engine::SceneManager::LoadScene(kBackToTitleScene); }

void DefaultStickersPauseMenuController::Resume() {
    engine::tween::LocalMoveX(transform(), 100.0f, 2.0f).SetUnscaled();
}

// ---- SamplePauseMenuController -----------------------------------------------------------

void SamplePauseMenuController::RefreshMenu() {
    // The base call does the actual sticker refresh; an override that dropped it would leave the
    // stickers as they were.
    AbstractPauseMenuController::RefreshMenu();
    D::ToDo("TODO RefreshPage");
}

// Nothing is shown here: unlike the notebook, this menu has no half page to slide in.
void SamplePauseMenuController::Debuted() { D::ToDo("TODO Debuted"); }
void SamplePauseMenuController::OnUnlock() { D::ToDo("TODO unlock achievement "); }
void SamplePauseMenuController::CallMenuRightOption(int index) { D::ToDo("TODO Call menu right option " + std::to_string(index)); }
void SamplePauseMenuController::OpenSettings() { D::ToDo("TODO Add Settings Menu"); }
void SamplePauseMenuController::BackToTitle() { engine::SceneManager::LoadScene(kBackToTitleScene); }
void SamplePauseMenuController::Resume() { engine::tween::LocalMoveX(transform(), 100.0f, 2.0f); }

// ---- UISoundBank ---------------------------------------------------------------------------

void UISoundBank::Awake() { AudioSystem::AudioManager::Instance()->LoadSoundBank(bankName_, true, true); }

}  // namespace Codes::Modules::UISystem
