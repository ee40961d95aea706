#pragma once
// The computer's apps of L052 on the shared app module: the app manager, the pages (the bus game,
// the video player, the download manager, the taskbar, the wi-fi panel), the buttons and the
// download manager's detail panels.
//
// WebDownloadAppManager: at its start it sets every task up (list order), brings the download
// manager in front with its taskbar button pressed, redraws the video player from the model and
// sends the video paused. Every frame each task's currentSpeed is its share of totalSpeed (3100
// kb/s) by the weights 3, 8, 9 (list position), each weighted by its fader (0 when every factor is
// 0), and the task ticks; then, once, when the download manager's taskbar button is pressed and
// the first task (the game's own download) is Stuck, "End" goes to the current flow. A finished
// task opens as its app (the bus game, the video; the game's own download has none), its icon on
// the taskbar in the first free slot after the visible ones, its taskbar button pressed and its
// page in front (the page before it closed). Minimising the video pauses it; closing it pauses
// it and sets its speed back to 1; closing an app takes its icon off the taskbar and moves the
// later icons up.
//
// WebAppClickableItem: a button acting by its page and ButtonIndex (set in the scene on every
// button: an index moved with its icon must not change what the button does). A pressed button
// ignores clicks; a click plays the click visual (whose end presses a taskbar button, the one
// pressed before turning normal), sound `SoundEvent::L052_Button_Click`, then the page's action. An index or page the
// tables do not know is logged as an error naming the button and skipped.
//
// Wi-fi: the taskbar's wi-fi icon slides the panel in and out over whatever app is in front; once
// the network is lost both wi-fi looks (taskbar and panel) show no internet. The connect button
// types the attempt's password one digit a click ("0000" format: 0, 00, 000, 0000 on the first
// attempt, 0001 on the second), connects on the next click and fails 2 to 7 s later (a timer
// bound to the button); from the number 5 on a completed entry unlocks "L052_A1".
#include <array>
#include <string>
#include <vector>

#include "Codes/Levels/L052/Container/ViewController/DownloadItemController.h"
#include "Codes/Levels/L052/Container/WaitForDownloadContainer.h"
#include "Codes/Modules/AppModule/AbstractAppManager.h"
#include "Codes/Modules/AppModule/AppClickableItem.h"
#include "Codes/Modules/AppModule/AppPage.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L052::Container::WebDownloadApp {

namespace AppModule = Common::AppModule;
using ViewController::DownloadItemController;

class WebAppClickableItem;

// A page of the computer that knows its key.
class WebDownloadPage : public AppModule::AppPage, public WaitForDownloadContainerUser {
public:
    ENGINE_TYPE_NAME(WebDownloadPage)
    EWebPanelType pageType = EWebPanelType::Download;
    AppModule::PageKey GetSubPanelType() const override { return pageType; }
    void Tick(float) override {}
};

// The taskbar: its icons stand in slots 6 units apart from firstIconX.
class WebDownloadTaskbarPage : public WebDownloadPage {
public:
    ENGINE_TYPE_NAME(WebDownloadTaskbarPage)
    static constexpr float kSlotSpacing = 6.0f;
    engine::Ref<engine::Transform> buttonRoot;
    std::vector<engine::Ref<WebAppClickableItem>> appIcons;
    float firstIconX = -14.53f;

    WebDownloadTaskbarPage() { pageType = EWebPanelType::TaskHub; }
    void Start() override;
    // 1 (GobiBus) and 2 (CatVideo) show their icon; 0 has no app; other values are logged.
    void ShowAppIcon(ETaskContent content);
    void CloseAppIcon(WebAppClickableItem& button);
    void FindIcons();
};

// The wi-fi panel: slides over whatever app is in front.
class WifiPage : public AppModule::AppPage, public WaitForDownloadContainerUser {
public:
    ENGINE_TYPE_NAME(WifiPage)
    EWebPanelType pageType = EWebPanelType::Wifi;
    float closeY = -10.7f;
    float openY = -0.29f;
    float transitionTime = 0.3f;
    bool isOpen = false;

    AppModule::PageKey GetSubPanelType() const override { return pageType; }
    void Tick(float) override {}
    void OpenPage(bool closeCurrent = true) override;
    void ClosePage() override;
    void TogglePage();
};

class WebDownloadAppManager : public AppModule::AbstractAppManager, public WaitForDownloadContainerUser, public IOpenApplication {
public:
    ENGINE_TYPE_NAME(WebDownloadAppManager)
    // Scene data.
    engine::Ref<WebAppClickableItem> gameInTaskApp;
    engine::Ref<WebAppClickableItem> downloadInTaskApp;
    engine::Ref<WebAppClickableItem> videoInTaskApp;
    engine::Ref<engine::WorldText> textPlaybackSpeed;
    engine::Ref<WebAppClickableItem> buttonPlayVideo;
    engine::Ref<engine::Animator> videoPlayerAnimator;
    std::vector<engine::Ref<DownloadItemController>> downloadItemList;
    // Run time.
    float totalSpeed = 3100.0f;
    std::vector<float> speedWeightList;
    bool hasTriggeredEnd = false;

    void Start() override;
    void OpenApplication(DownloadItemController& task) override;
    void OnSwitchPage(const AppModule::PageKey& key) override;
    void OnMinimizePage(const AppModule::PageKey& key) override;
    void OnClosePage(const AppModule::PageKey& key) override;
    float ComputeTaskSpeed(size_t index) const;
    void TickDownloads();
    void RefreshVideoPlayer();

private:
    WebDownloadTaskbarPage* Taskbar() const;
};

class WebAppClickableItem : public AppModule::AppClickableItem, public WaitForDownloadContainerUser {
public:
    ENGINE_TYPE_NAME(WebAppClickableItem)
    engine::Ref<WebDownloadPage> parentPage;
    // The taskbar button shown pressed (a liveness reference: a destroyed button reads as none).
    static WebAppClickableItem* CachedPressedTaskButton() { return cachedPressedTaskButton_.get(); }
    static void SetCachedPressedTaskButton(WebAppClickableItem* button) { cachedPressedTaskButton_ = button; }

    void OnEnable() override;
    void OnAppButtonClicked(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnPlayButtonClickVisual() override;
    void UpdateButtonStatus(EWebPanelType pageType);
    bool IsHoverSteerButton() const;
    EWebPanelType ParentPageType() const;

protected:
    WebDownloadAppManager* Manager() const;
    // An index or page outside the tables: one error line naming the button, the click goes no further.
    void ReportOutOfRange(const char* parameter, int value) const;

private:
    void OnGamePanelButtonClicked(int index);
    void OnVideoPanelButtonClicked(int index);
    void OnDownloadPanelButtonClicked(int index);
    void OnTaskButtonClicked(int index);
    static inline engine::Ref<WebAppClickableItem> cachedPressedTaskButton_;
};

// The buttons beside one download task.
class DownloadTaskClickableButton : public WebAppClickableItem {
public:
    ENGINE_TYPE_NAME(DownloadTaskClickableButton)
    enum class EDownloadOperation { OpenFile = 0, RestartTask = 1, Pause = 2, ShowInformation = 3 };
    engine::Ref<DownloadItemController> downloadItemController;
    EDownloadOperation downloadTaskButton = EDownloadOperation::OpenFile;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::SpriteRenderer> progressBarBackSpriteRenderer;
    engine::Color selectedColor{1, 1, 1, 1};
    engine::Color notSelectedColor{1, 1, 1, 1};

    void Start() override;
    void OnAppButtonClicked(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void RecolorForSelection(ETaskContent selected);
    void OpenIfFinished(DownloadItemController& task);
};

// Start all, pause all, restart all.
class DownloadTaskMultipleControlClickableButton : public WebAppClickableItem {
public:
    ENGINE_TYPE_NAME(DownloadTaskMultipleControlClickableButton)
    EDownloadMultipleControlOperation multipleControlType = EDownloadMultipleControlOperation::StartAll;
    void OnAppButtonClicked(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

// The detail panel of one download: shown while that download is the selected one.
class DetailInformationController : public WaitForDownloadViewController {
public:
    ENGINE_TYPE_NAME(DetailInformationController)
    ETaskContent taskContentInfoType = ETaskContent::BrinvelGame;
    void Start() override;
    void ShowIfSelected(ETaskContent selected);
};

// The taskbar's wi-fi icon.
class WifiIconClickableButton : public AppModule::AppClickableItem, public WaitForDownloadContainerUser {
public:
    ENGINE_TYPE_NAME(WifiIconClickableButton)
    engine::Ref<WifiPage> wifiPage;
    engine::Ref<engine::Transform> wifiIcon, noInternetIcon, wifiIconInPage, noInternetIconInPage;
    void Start() override;
    void OnAppButtonClicked(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void ChangeToNoInternetIcon();
};

// The wi-fi panel's one button: opens the password field, types the digits, connects.
class ConnectWifiClickableButton : public AppModule::AppClickableItem, public WaitForDownloadContainerUser {
public:
    ENGINE_TYPE_NAME(ConnectWifiClickableButton)
    enum class EConnectStage { InitialStage = 0, EnterPasswordStage = 1, ConnectingStage = 2 };
    // Run time.
    EConnectStage stage = EConnectStage::InitialStage;
    int passwordGuess = 0;
    int maxPasswordGuess = 9999;
    int nextDigitCount = 1;
    int passwordLength = 4;
    std::string passwordTextPrefix = "<mspace=0.35em>";
    bool isConnecting = false;
    float connectTimeMin = 2.0f, connectTimeMax = 7.0f;
    // Scene data.
    engine::Ref<engine::WorldText> passwordText;
    engine::Ref<engine::SpriteRenderer> enterSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> lockSpriteRenderer;
    engine::Ref<engine::Animator> connectingWifiAnimator;
    engine::Ref<engine::Transform> initialGroup;
    engine::Ref<engine::Transform> enterPasswordGroup;
    engine::Color enterButtonActiveColor{0.3f, 0.75f, 0.35f, 1};
    engine::Color enterButtonInactiveColor{0.6f, 0.6f, 0.6f, 1};

    void OnAppButtonClicked(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void Click();
    void ConnectionFailed();
    void ResetEntry();
};

// The no-internet notice: pops up when the network is lost.
class NoInternetGroupController : public WaitForDownloadViewController {
public:
    ENGINE_TYPE_NAME(NoInternetGroupController)
    void Start() override;
    void OnLostNetworkNotify();
};

}  // namespace Codes::Levels::L052::Container::WebDownloadApp
