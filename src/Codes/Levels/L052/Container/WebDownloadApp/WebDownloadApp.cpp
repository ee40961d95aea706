/*
 * Runs the level's simulated computer: clicks become page switches, or commands that change the
 * shared model, and the model's subscribers redraw the video, the selection colours and the detail
 * panels. The app manager shares out the download speed every frame and triggers the level's end,
 * while its page hooks keep the taskbar and the video in step with pages opening and closing. A
 * taskbar icon's sibling index and its x position describe the same slot, so they are changed
 * together. The lost-network event reaches the wi-fi icon and the notice separately; the connect
 * button runs its own staged entry, whose timer ends in failure.
 */
#include "Codes/Levels/L052/Container/WebDownloadApp/WebDownloadApp.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L052::Container::WebDownloadApp {

namespace tween = engine::tween;
using AppModule::EButtonStatus;
using AppModule::PageKey;
using FlowMachine::StateMachineDefaultDefines;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Logger::D;

namespace {
void L052PlayClick() { AudioKit::PlaySound(SoundEvent::L052_Button_Click, EAudioPlayerType::Sound); }
// Skips an empty reference, so callers can pass scene objects that are unset or gone without a
// check of their own.
void L052SetActive(engine::Ref<engine::Transform>& t, bool on) {
    if (auto* x = t.get()) x->gameObject().SetActive(on);
}
}  // namespace

// ---------------------------------------------------------------- the taskbar

void WebDownloadTaskbarPage::FindIcons() {
    // Rebuilt from nothing, because both Start and ShowAppIcon call this and a second run must not
    // append duplicates.
    appIcons.clear();
    if (auto* root = buttonRoot.get())
        for (auto* icon : root->gameObject().GetComponentsInChildren<WebAppClickableItem>(true)) {
            // ShowAppIcon uses the position in this list as the content number (1 for GobiBus, 2
            // for CatVideo), so the order in which the buttons are found matters. The list keeps
            // that first order after icons have been moved among their siblings.
            appIcons.emplace_back(icon);
            // A missing index is only logged; the button stays in the list, so the positions of
            // the icons after it do not shift.
            if (icon->manualButtonIndex < 0) D::Err(icon->gameObject().name() + ": a taskbar button needs its ButtonIndex set in the scene");
        }
}

void WebDownloadTaskbarPage::Start() { FindIcons(); }

void WebDownloadTaskbarPage::ShowAppIcon(ETaskContent content) {
    const int value = static_cast<int>(content);
    if (value == 0) return;
    if (value != 1 && value != 2) {
        D::Err(engine::Format("{0}: ShowAppIcon: content {1} is out of range", gameObject().name(), value));
        return;
    }
    // Fills the list on demand for a call that comes before Start has found any icon.
    if (appIcons.empty()) FindIcons();
    if (static_cast<size_t>(value) >= appIcons.size()) return;
    WebAppClickableItem* icon = appIcons[static_cast<size_t>(value)].get();
    auto* root = buttonRoot.get();
    if (!icon || !root) return;
    engine::Transform& t = icon->transform();
    const int p = t.GetSiblingIndex();
    // Looks left for the nearest visible sibling and places the icon directly after it. With the
    // icon at 2, sibling 1 hidden and sibling 0 visible, j stops at 0: the icon gets index 1 and x
    // = -14.53 + 6 * 1 = -8.53.
    for (int j = p - 1; j >= 0; --j) {
        engine::Transform* child = root->GetChild(j);
        if (child && child->gameObject().activeSelf()) {
            t.SetSiblingIndex(j + 1);
            engine::Vector3 at = t.localPosition();
            at.x = firstIconX + kSlotSpacing * static_cast<float>(j + 1);
            t.SetLocalPosition(at);
            break;
        }
    }
    // Reached also when no visible sibling stands to the left; the icon then appears with its
    // index and position unchanged.
    icon->gameObject().SetActive(true);
}

void WebDownloadTaskbarPage::CloseAppIcon(WebAppClickableItem& button) {
    auto* root = buttonRoot.get();
    if (!root) return;
    const int p = button.transform().GetSiblingIndex();
    const int count = root->childCount();
    // Moves each visible icon after the closed one a slot to the left. If the closed button is at
    // 1 and a visible icon at 2, the icon takes index 1 and x = -8.53, and the closed button
    // slides to 2. Walking upwards keeps this right, since a move to k - 1 leaves the siblings
    // beyond k where they were.
    for (int k = p + 1; k < count; ++k) {
        engine::Transform* child = root->GetChild(k);
        if (!child || !child->gameObject().activeSelf()) continue;
        child->SetSiblingIndex(k - 1);
        engine::Vector3 at = child->localPosition();
        at.x = firstIconX + kSlotSpacing * static_cast<float>(k - 1);
        child->SetLocalPosition(at);
    }
    button.gameObject().SetActive(false);
}

// ---------------------------------------------------------------- the wi-fi panel

void WifiPage::OpenPage(bool) { tween::LocalMoveY(transform(), openY, transitionTime).SetEase(engine::Ease::OutCubic); }
void WifiPage::ClosePage() { tween::LocalMoveY(transform(), closeY, transitionTime).SetEase(engine::Ease::InCubic); }

// OpenPage and ClosePage only start the slide; the flag is recorded here, so calling either of
// them directly would leave isOpen out of step with the panel.
void WifiPage::TogglePage() {
    if (isOpen) {
        ClosePage();
        isOpen = false;
    } else {
        OpenPage();
        isOpen = true;
    }
}

// ---------------------------------------------------------------- the app manager

WebDownloadTaskbarPage* WebDownloadAppManager::Taskbar() const {
    // Gives null when the TaskHub page is absent or of another type, so callers test the result
    // before use.
    return dynamic_cast<WebDownloadTaskbarPage*>(PageOfOrNull(PageKey(EWebPanelType::TaskHub)));
}

void WebDownloadAppManager::Start() {
    // Needed before the first tick: a list position without a weight counts as 0 in
    // ComputeTaskSpeed and would get no speed.
    speedWeightList = {3.0f, 8.0f, 9.0f};
    for (auto& task : downloadItemList)
        if (auto* t = task.get()) t->SetUp();
    SwitchPage(PageKey(EWebPanelType::Download), true, true);
    // Pressed() is called directly below, not through UpdateButtonStatus, so the cache has to be
    // set by hand. Otherwise the first click on another taskbar button would not know to release
    // this one.
    WebAppClickableItem::SetCachedPressedTaskButton(downloadInTaskApp.get());
    if (auto* b = downloadInTaskApp.get()) b->Pressed();
    if (auto* m = Model()) {
        // Each of the two subscriptions delivers its current value at once, so the player is
        // already drawn during Start.
        m->VideoSpeed.Subscribe(*this, [this](int) { RefreshVideoPlayer(); });
        m->VideoIsPause.Subscribe(*this, [this](bool) { RefreshVideoPlayer(); });
    }
    engine::EveryUpdate(*this).Subscribe(*this, [this](engine::Unit) { TickDownloads(); });
    // The model starts with VideoIsPause false, so this counts as a change and redraws the player
    // with the play button shown and the animator at speed 0.
    Send<Command::ChangeVideoIsPauseCommand>(true);
}

float WebDownloadAppManager::ComputeTaskSpeed(size_t index) const {
    float sum = 0.0f;
    // The sum covers the whole list on every call, because one task's share depends on the faders
    // of all the others; a missing task adds 0.
    for (size_t j = 0; j < downloadItemList.size(); ++j) {
        const auto* t = downloadItemList[j].get();
        const float w = j < speedWeightList.size() ? speedWeightList[j] : 0.0f;
        sum += (t ? t->currentSpeedFader : 0.0f) * w;
    }
    // Avoids dividing 0 by 0 when no task has any fader left, which would give a speed that is not
    // a number.
    if (sum == 0.0f) return 0.0f;
    const auto* t = index < downloadItemList.size() ? downloadItemList[index].get() : nullptr;
    const float w = index < speedWeightList.size() ? speedWeightList[index] : 0.0f;
    // With all three faders at 1 the sum is 20 and the speeds are 465, 1240 and 1395. With the
    // third fader at 0 the sum is 11, so the first rises to about 845 and the second to about
    // 2255: the total stays 3100.
    return totalSpeed * ((t ? t->currentSpeedFader : 0.0f) * w / sum);
}

void WebDownloadAppManager::TickDownloads() {
    const float dt = engine::Time::deltaTime();
    for (size_t i = 0; i < downloadItemList.size(); ++i) {
        auto* t = downloadItemList[i].get();
        if (!t) continue;
        // Computed just before this task's own tick, so a fader changed by an earlier task's Tick
        // would already count here in the same frame.
        t->currentSpeed = ComputeTaskSpeed(i);
        t->Tick(dt);
    }
    auto* button = downloadInTaskApp.get();
    auto* first = downloadItemList.empty() ? nullptr : downloadItemList.front().get();
    // Tested after the ticks, so a task that becomes Stuck in this frame is seen at once. The flag
    // is needed because the other conditions can stay true for many frames.
    if (button && first && !hasTriggeredEnd && button->ButtonStatus() == EButtonStatus::Pressed && first->Status() == ETaskStatus::Stuck) {
        hasTriggeredEnd = true;
        auto* manager = Modules::GameManager::InstanceOrNull();
        SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::End, manager ? manager->GetCurrentFlow() : nullptr));
    }
}

void WebDownloadAppManager::RefreshVideoPlayer() {
    auto* m = Model();
    if (!m) return;
    const bool paused = m->VideoIsPause.Value();
    const int speed = m->VideoSpeed.Value();
    if (auto* t = textPlaybackSpeed.get()) t->SetText(engine::Format("X{0}", speed));
    if (auto* b = buttonPlayVideo.get()) b->gameObject().SetActive(paused);
    // Pausing sets only the animator's speed to 0 and leaves VideoSpeed alone. At speed 5 the
    // label still reads X5 while paused, and playing again resumes at 5.
    if (auto* a = videoPlayerAnimator.get()) a->SetSpeed(paused ? 0.0f : static_cast<float>(speed));
}

void WebDownloadAppManager::OnSwitchPage(const PageKey& key) {
    // Switching pages changes no model value, so no subscription would fire; the redraw is asked
    // for here.
    if (key == PageKey(EWebPanelType::Video)) RefreshVideoPlayer();
}

void WebDownloadAppManager::OnMinimizePage(const PageKey& key) {
    if (key != PageKey(EWebPanelType::Video)) return;
    // Unlike closing, minimising leaves the chosen speed in the model.
    Send<Command::ChangeVideoIsPauseCommand>(true);
    D::Log("Pause video in OnBeforeMinimizePage");
}

void WebDownloadAppManager::OnClosePage(const PageKey& key) {
    D::Log("OnBeforeClosePanel");
    WebDownloadTaskbarPage* taskbar = Taskbar();
    WebAppClickableItem* button = nullptr;
    if (key == PageKey(EWebPanelType::Download)) {
        // The download manager keeps its icon on the taskbar, so only the look is reset. It must
        // leave the pressed state, or the click that should reopen the page would be ignored.
        if (auto* b = downloadInTaskApp.get()) b->Normal();
        return;
    }
    if (key == PageKey(EWebPanelType::Video)) {
        Send<Command::ChangeVideoIsPauseCommand>(true);
        Send<Command::ChangeVideoSpeedCommand>(1);
        button = videoInTaskApp.get();
    } else if (key == PageKey(EWebPanelType::Game)) {
        button = gameInTaskApp.get();
    } else {
        return;
    }
    if (!button) return;
    // Hidden here as well as in CloseAppIcon, which returns early without a button root and is not
    // called at all without a taskbar page.
    button->gameObject().SetActive(false);
    button->Normal();
    if (taskbar) taskbar->CloseAppIcon(*button);
}

void WebDownloadAppManager::OpenApplication(DownloadItemController& task) {
    if (task.IsOpen()) return;
    WebDownloadTaskbarPage* taskbar = Taskbar();
    switch (task.contentType) {
        case ETaskContent::CatVideo:
            Send<Command::ChangeVideoIsPauseCommand>(true);
            if (taskbar) taskbar->ShowAppIcon(ETaskContent::CatVideo);
            // TaskHub is passed explicitly because UpdateButtonStatus returns at once for any
            // other page; this presses the taskbar button without a click on it.
            if (auto* b = videoInTaskApp.get()) b->UpdateButtonStatus(EWebPanelType::TaskHub);
            SwitchPage(PageKey(EWebPanelType::Video), true, true);
            break;
        case ETaskContent::GobiBus:
            if (taskbar) taskbar->ShowAppIcon(ETaskContent::GobiBus);
            if (auto* b = gameInTaskApp.get()) b->UpdateButtonStatus(EWebPanelType::TaskHub);
            SwitchPage(PageKey(EWebPanelType::Game), true, true);
            break;
        case ETaskContent::BrinvelGame: break;
    }
}

// ---------------------------------------------------------------- the buttons

void WebAppClickableItem::OnEnable() {
    AppClickableItem::OnEnable();
    // Looked up again on every enable. A button outside any WebDownloadPage gets null here, and a
    // plain click on it ends in an error line.
    parentPage = gameObject().GetComponentInParent<WebDownloadPage>();
}

// Null when the app manager is missing or of another type; the click handlers check for it, and so
// does OpenApplicationCommand.
WebDownloadAppManager* WebAppClickableItem::Manager() const { return dynamic_cast<WebDownloadAppManager*>(appManager.get()); }

EWebPanelType WebAppClickableItem::ParentPageType() const {
    auto* page = parentPage.get();
    // Wifi stands in for "no page": neither UpdateButtonStatus nor IsHoverSteerButton acts on it.
    return page ? page->pageType : EWebPanelType::Wifi;
}

void WebAppClickableItem::ReportOutOfRange(const char* parameter, int value) const {
    D::Err(engine::Format("[{0}] {1} is out of range: {2}", gameObject().name(), parameter, value));
}

void WebAppClickableItem::OnPlayButtonClickVisual() {
    AppClickableItem::OnPlayButtonClickVisual();
    // Has an effect only for buttons on the taskbar; for other pages UpdateButtonStatus returns
    // without touching the cache.
    if (parentPage) UpdateButtonStatus(ParentPageType());
}

void WebAppClickableItem::UpdateButtonStatus(EWebPanelType pageType) {
    if (pageType != EWebPanelType::TaskHub) return;
    // The old button is released before this one is pressed. The order matters when both are the
    // same button: it must end up pressed.
    if (auto* cached = CachedPressedTaskButton()) cached->SetButtonStatus(EButtonStatus::Normal);
    SetCachedPressedTaskButton(this);
    SetButtonStatus(EButtonStatus::Pressed);
}

bool WebAppClickableItem::IsHoverSteerButton() const {
    return parentPage && ParentPageType() == EWebPanelType::Game && ButtonIndex() == static_cast<int>(EGamePanelButton::Steer);
}

void WebAppClickableItem::OnAppButtonClicked(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor*) {
    if (ButtonStatus() == EButtonStatus::Pressed) return;
    PlayButtonClickVisual();
    L052PlayClick();
    // Comes after the visual and the sound, so a button without a page still reacts to the click;
    // -1 is logged because no page type has that value.
    if (!parentPage) {
        ReportOutOfRange("pageType", -1);
        return;
    }
    const int index = ButtonIndex();
    switch (ParentPageType()) {
        case EWebPanelType::Game: OnGamePanelButtonClicked(index); break;
        case EWebPanelType::Video: OnVideoPanelButtonClicked(index); break;
        case EWebPanelType::Download: OnDownloadPanelButtonClicked(index); break;
        case EWebPanelType::TaskHub: OnTaskButtonClicked(index); break;
        default: ReportOutOfRange("pageType", static_cast<int>(ParentPageType())); break;
    }
}

void WebAppClickableItem::OnGamePanelButtonClicked(int index) {
    auto* manager = Manager();
    switch (index) {
        case static_cast<int>(EGamePanelButton::Close):
            if (manager) manager->ClosePage(PageKey(EWebPanelType::Game));
            break;
        case static_cast<int>(EGamePanelButton::Restart): Send<Command::RunCarGameCommand>(true); break;
        // A valid index without a click action; its own case keeps it out of the error log.
        case static_cast<int>(EGamePanelButton::Steer): break;
        default: ReportOutOfRange("eGamePanelButton", index); break;
    }
}

void WebAppClickableItem::OnVideoPanelButtonClicked(int index) {
    auto* manager = Manager();
    switch (index) {
        case static_cast<int>(EVideoPanelButton::Video): Send<Command::ToggleVideoIsPauseCommand>(); break;
        case static_cast<int>(EVideoPanelButton::Play): Send<Command::ChangeVideoIsPauseCommand>(false); break;
        case static_cast<int>(EVideoPanelButton::Pause): Send<Command::ChangeVideoIsPauseCommand>(true); break;
        case static_cast<int>(EVideoPanelButton::Speed): Send<Command::ChangeVideoSpeedCommand>(-1); break;
        case static_cast<int>(EVideoPanelButton::Close):
            if (manager) manager->ClosePage(PageKey(EWebPanelType::Video));
            break;
        default: ReportOutOfRange("eVideoPanelButton", index); break;
    }
}

void WebAppClickableItem::OnDownloadPanelButtonClicked(int index) {
    if (index != static_cast<int>(EDownloadPanelButton::Close)) {
        ReportOutOfRange("eDownloadPanelButton", index);
        return;
    }
    if (auto* manager = Manager()) manager->ClosePage(PageKey(EWebPanelType::Download));
}

void WebAppClickableItem::OnTaskButtonClicked(int index) {
    auto* manager = Manager();
    EWebPanelType page;
    switch (index) {
        case static_cast<int>(ETaskButton::Download): page = EWebPanelType::Download; break;
        case static_cast<int>(ETaskButton::CarGame): page = EWebPanelType::Game; break;
        case static_cast<int>(ETaskButton::Video): page = EWebPanelType::Video; break;
        // Returns instead of breaking, because page has no value on this path and is read after
        // the switch.
        default: ReportOutOfRange("eTaskButton", index); return;
    }
    if (manager) manager->SwitchPage(PageKey(page), false, true);
}

// The task buttons.

void DownloadTaskClickableButton::Start() {
    // Of a task's buttons, only the ShowInformation one shows the selection. The subscription
    // hands it the current selection at once, so its colours are right from the start.
    if (downloadTaskButton != EDownloadOperation::ShowInformation) return;
    if (auto* m = Model()) m->CurrentSelectedTask.Subscribe(*this, [this](ETaskContent c) { RecolorForSelection(c); });
}

void DownloadTaskClickableButton::RecolorForSelection(ETaskContent selected) {
    auto* task = downloadItemController.get();
    // A button with no task attached counts as not selected.
    const bool on = task && selected == task->contentType;
    if (auto* r = spriteRenderer.get()) r->SetColor(on ? selectedColor : notSelectedColor);
    if (auto* r = progressBarBackSpriteRenderer.get()) r->SetColor(on ? selectedColor : notSelectedColor);
}

void DownloadTaskClickableButton::OpenIfFinished(DownloadItemController& task) {
    if (task.Status() != ETaskStatus::Finished) return;
    Send<Command::OpenApplicationCommand>(Manager(), &task);
}

void DownloadTaskClickableButton::OnAppButtonClicked(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor*) {
    // A pressed button skips only the visual here and still acts, unlike the page buttons, which
    // ignore the click altogether.
    if (ButtonStatus() != EButtonStatus::Pressed) PlayButtonClickVisual();
    L052PlayClick();
    auto* task = downloadItemController.get();
    if (!task) return;
    switch (downloadTaskButton) {
        case EDownloadOperation::OpenFile: OpenIfFinished(*task); break;
        case EDownloadOperation::RestartTask: task->Restart(); break;
        // One button whose action depends on the status: it pauses a running download, resumes a
        // paused one and opens a finished one.
        case EDownloadOperation::Pause:
            switch (task->Status()) {
                case ETaskStatus::Downloading: task->Pause(); break;
                case ETaskStatus::Paused: task->Resume(); break;
                case ETaskStatus::Finished: OpenIfFinished(*task); break;
                // A stuck task does not respond to this button, while the RestartTask case calls
                // Restart whatever the status.
                case ETaskStatus::Stuck: break;
            }
            break;
        // Changing the selection in the model is enough: the ShowInformation buttons recolour and
        // the detail panels switch through their own subscriptions.
        case EDownloadOperation::ShowInformation: Send<Command::ChangeCurrentSelectedTaskCommand>(task->contentType); break;
        default: ReportOutOfRange("downloadTaskButton", static_cast<int>(downloadTaskButton)); break;
    }
}

void DownloadTaskMultipleControlClickableButton::OnAppButtonClicked(const engine::RaycastHit2D&,
                                                                    Modules::InteractableSystem::Actors::InteractableActor*) {
    if (ButtonStatus() != EButtonStatus::Pressed) PlayButtonClickVisual();
    // The button touches no task itself; the command relays the operation as an event for its
    // listeners.
    Send<Command::ControlMultipleTaskCommand>(multipleControlType);
    L052PlayClick();
    // Depends on the click alone, not on the state of any task, and is requested again on every
    // further restart-all click.
    if (multipleControlType == EDownloadMultipleControlOperation::RestartAll) UnlockAchievement("L052_A0");
}

void DetailInformationController::Start() {
    if (auto* m = Model()) m->CurrentSelectedTask.Subscribe(*this, [this](ETaskContent c) { ShowIfSelected(c); });
}

// Must also be reached while the panel is hidden, since a later matching selection is what shows
// it again.
void DetailInformationController::ShowIfSelected(ETaskContent selected) { gameObject().SetActive(selected == taskContentInfoType); }

// ---------------------------------------------------------------- wi-fi

void WifiIconClickableButton::Start() {
    MorvLib::MVCContainer::Listen<Event::NotifyLostNetworkEventArgs>(*this, [this] { ChangeToNoInternetIcon(); });
}

void WifiIconClickableButton::OnAppButtonClicked(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor*) {
    PlayButtonClickVisual();
    if (auto* page = wifiPage.get()) page->TogglePage();
    L052PlayClick();
}

void WifiIconClickableButton::ChangeToNoInternetIcon() {
    L052SetActive(wifiIcon, false);
    L052SetActive(noInternetIcon, true);
    L052SetActive(wifiIconInPage, false);
    L052SetActive(noInternetIconInPage, true);
}

void ConnectWifiClickableButton::OnAppButtonClicked(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor*) {
    Click();
}

// Each click advances one step of the current stage. In a full attempt, click 1 opens the password
// field, clicks 2 to 5 reveal one to four digits, and click 6 starts connecting.
void ConnectWifiClickableButton::Click() {
    PlayButtonClickVisual();
    switch (stage) {
        case EConnectStage::InitialStage:
            L052SetActive(enterPasswordGroup, true);
            L052SetActive(initialGroup, false);
            stage = EConnectStage::EnterPasswordStage;
            break;
        case EConnectStage::EnterPasswordStage: {
            // Padded to four digits, then cut to the number revealed so far: guess 12 gives
            // "0012", and with nextDigitCount at 3 the text shows "001".
            const std::string digits = engine::Format("{0:0000}", passwordGuess);
            // A negative count would turn into a huge size_t and reveal the whole number, so it is
            // held at 0.
            const size_t n = static_cast<size_t>(std::max(0, nextDigitCount));
            if (auto* t = passwordText.get()) t->SetText(passwordTextPrefix + digits.substr(0, n));
            ++nextDigitCount;
            // Tested after the increment: the fourth digit raises the count from 4 to 5, which
            // passes passwordLength and turns the button into the connect button.
            if (nextDigitCount > passwordLength) {
                if (auto* r = enterSpriteRenderer.get()) r->SetColor(enterButtonActiveColor);
                stage = EConnectStage::ConnectingStage;
                // Guesses count from 0, so 5 is the sixth attempt. The unlock comes with the last
                // digit, before the connect click.
                if (passwordGuess >= 5) UnlockAchievement("L052_A1");
            } else if (auto* r = enterSpriteRenderer.get()) {
                r->SetColor(enterButtonInactiveColor);
            }
            AudioKit::PlaySound(SoundEvent::L052_Password_Digit, EAudioPlayerType::Sound);
            break;
        }
        case EConnectStage::ConnectingStage:
            // Further clicks during the wait must not start a second timer; ResetEntry clears the
            // flag once the attempt has failed.
            if (isConnecting) break;
            isConnecting = true;
            L052SetActive(enterPasswordGroup, false);
            if (auto* a = connectingWifiAnimator.get()) a->gameObject().SetActive(true);
            // Bound to the button: a level left during an attempt runs no failure on a gone form.
            TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*this, engine::Random::Range(connectTimeMin, connectTimeMax),
                                                                        [this] { ConnectionFailed(); });
            break;
    }
}

void ConnectWifiClickableButton::ConnectionFailed() {
    gameObject().SetActive(true);
    if (auto* a = connectingWifiAnimator.get()) a->gameObject().SetActive(false);
    if (auto* lock = lockSpriteRenderer.get())
        tween::ShakePosition(lock->transform(), 0.5f, engine::Vector3(0.15f, 0.15f, 0),
                             {.vibrato = 30, .randomness = 90.0f, .snapping = false, .fadeOut = true});
    ResetEntry();
    // ResetEntry leaves the stage alone, so it is set back here; the next click then opens the
    // password field for the next number.
    stage = EConnectStage::InitialStage;
    AudioKit::PlaySound(SoundEvent::L052_NoInternet_Popup, EAudioPlayerType::Sound);
}

void ConnectWifiClickableButton::ResetEntry() {
    isConnecting = false;
    // Wraps after the largest guess: 9999 + 1 exceeds maxPasswordGuess and gives 0, so the number
    // never needs a fifth digit.
    passwordGuess = passwordGuess + 1 > maxPasswordGuess ? 0 : passwordGuess + 1;
    // Starts at 1, not 0, because the first click in the password stage already reveals one digit.
    nextDigitCount = 1;
    if (auto* r = enterSpriteRenderer.get()) r->SetColor(enterButtonInactiveColor);
    if (auto* t = passwordText.get()) t->SetText("");
    // The password group was hidden when connecting began and stays hidden until the next click in
    // the initial stage.
    L052SetActive(initialGroup, true);
}

// ---------------------------------------------------------------- the notice

void NoInternetGroupController::Start() {
    MorvLib::MVCContainer::Listen<Event::NotifyLostNetworkEventArgs>(*this, [this] { OnLostNetworkNotify(); });
}

void NoInternetGroupController::OnLostNetworkNotify() {
    // Grows from whatever scale the notice has in the scene to full size, so it must start out
    // smaller to appear to pop up; OutBack overshoots slightly before settling at 1.
    tween::Scale(transform(), engine::Vector3(1, 1, 1), 0.4f).SetEase(engine::Ease::OutBack);
}

}  // namespace Codes::Levels::L052::Container::WebDownloadApp
