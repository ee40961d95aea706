#pragma once
// The phone's food-delivery app of the cup-noodle level: a set of panels on the phone's screen,
// one shown at a time (Home, Calling, Video, Game, Delivery, Hub), the order's state, the videos,
// and the app's buttons. The app reads no model and sends no command of the level.
//
// DeliveryPhonePanel: ShowPanel hides the panel shown last (Current, even when it is this one)
// and brings this one in (scale 1, local y 0, 0.2 s out-back); HidePanel shrinks it below the
// screen (scale 0, local y -4.5, 0.2 s in-back). Current is a weak handle: it is empty once its
// panel is gone.
//
// DeliveryPanelManager: Initialize hides every panel and shows Home; ChangePanel and HidePanel
// act on the panel of one type (a value outside 0..5 throws std::out_of_range naming
// "ePadPanel" or "ePanelType", a type no panel carries throws too: nothing is shown or hidden,
// though a Calling request has set or cleared IsCalling first). SetDelivery switches the
// Delivery panel from the food being prepared to the order out for delivery; PlayVideo shows one
// video in place of the current one. The manager makes the app's one DeliveryData when it
// starts; its 20 s timer (on the manager) sends the order out.
//
// DeliveryClickableItem: a button; what a press does depends on its panel's type and its index
// (Home: Delivery 0, Game 1, Video 2; Delivery: Call 0; Video: Next 0; Hub: Home 0); a button on
// the Calling or Game panel runs only the base step; an index without a meaning throws
// std::out_of_range naming "buttonIndex". A call counts the driver calls, shows the Calling panel
// and hides it 10 s later (a timer on the manager per call).
//
// PhoneContentControl: four content panels brought in and out with the same tweens, no current
// panel; at its start all are hidden and the delivery panel shown.
#include <map>
#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Interactbles/ClickableUIItem.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L043::Delivery {

class DeliveryPanelManager;

class DeliveryPhonePanel : public engine::Component {
public:
    ENGINE_TYPE_NAME(DeliveryPhonePanel)
    enum class EPanelType { Home = 0, Calling = 1, Video = 2, Game = 3, Delivery = 4, Hub = 5 };
    EPanelType panelType = EPanelType::Home;

    void Start() override;
    void ShowPanel();
    void HidePanel();
    DeliveryPanelManager* Manager() const { return manager_.get(); }
    static DeliveryPhonePanel* Current() { return current_.get(); }
    static void SetCurrent(DeliveryPhonePanel* panel) { current_ = panel; }

private:
    engine::Ref<DeliveryPanelManager> manager_;
    static engine::Ref<DeliveryPhonePanel> current_;
};
using EPanelType = DeliveryPhonePanel::EPanelType;

class DeliveryData {
public:
    explicit DeliveryData(DeliveryPanelManager& manager);
    // The app's one order state while its manager lives; null before and after.
    static DeliveryData* Instance() { return instance_.lock().get(); }
    static std::shared_ptr<DeliveryData> Held() { return instance_.lock(); }
    static void Adopt(const std::shared_ptr<DeliveryData>& data) { instance_ = data; }

    bool IsDelivering() const { return isDelivering_; }
    void SetIsDelivering(bool value);
    int CallDriverCount() const { return callDriverCount_; }
    void SetCallDriverCount(int value);
    bool IsCalling = false;
    int VideoIndex = 0;
    void NextVideo();

private:
    engine::Ref<DeliveryPanelManager> manager_;
    bool isDelivering_ = false;
    int callDriverCount_ = 0;
    static std::weak_ptr<DeliveryData> instance_;
};

// One piece of the burger game: checks nothing for 1 s after it is dropped, then, each physics
// step, comes to rest (slower than 0.05: frozen, counted, "static - freeze") or, below its
// container's line, ends the game.
class BurgerPiece : public engine::Component {
public:
    ENGINE_TYPE_NAME(BurgerPiece)
    engine::Ref<engine::Rigidbody2D> body;
    engine::Ref<DeliveryPanelManager> owner;
    bool isSettled = true;

    void SetOwner(DeliveryPanelManager& manager);
    void StartLandingCheck() { isSettled = false; }
    void Settle();
    void FixedUpdate() override;
};

class DeliveryPanelManager : public engine::Component {
public:
    ENGINE_TYPE_NAME(DeliveryPanelManager)
    // Scene data.
    std::vector<engine::Ref<DeliveryPhonePanel>> panels;
    engine::Ref<engine::Transform> prepareFood;
    engine::Ref<engine::Transform> deliveryFood;
    std::vector<engine::Ref<engine::GameObject>> videoAnims;
    engine::Ref<engine::WorldText> score;
    std::vector<std::shared_ptr<engine::Prefab>> burgerPieces;
    engine::Ref<engine::Transform> rootContainer;
    std::shared_ptr<engine::Prefab> hatBurger;
    float spawnPositionLocalY = 13.8f;
    engine::Vector2 xRange{-3.0f, 2.7f};
    engine::Vector2 gravity{0.2f, 1.0f};
    // Run time.
    std::map<EPanelType, DeliveryPhonePanel*> panelMap;
    engine::Ref<engine::GameObject> currentVideo;
    std::vector<engine::Ref<BurgerPiece>> pieceStack;
    int stackedCount = 0;
    bool isGameRunning = false;

    void Start() override;
    void OnDestroy() override;
    void Initialize();
    void ChangePanel(EPanelType ePadPanel);
    void HidePanel(EPanelType ePanelType);
    void SetDelivery(bool delivering);
    void PlayVideo(int index);
    void ResetGame();
    // The burger game: a new game (the old pieces go, one piece drops), a piece at rest (a point,
    // the next piece), a piece lost below the line (the pieces go, a top bun drops where the last
    // piece was, a new game 5 s later; reports while no game runs are ignored).
    void StartGame();
    void StackedAPiece();
    void GameOver();
    void SpawnPiece();
    void SpawnHatBurger(float x);
    DeliveryData* Data() const { return data_.get(); }
    // The scene's lists checked when it is built: no type twice, every type but the Hub there, at
    // least one video.
    static void ValidatePanels(const std::vector<EPanelType>& types, size_t videoCount);

private:
    DeliveryPhonePanel& PanelOf(EPanelType type, const char* parameter);
    std::shared_ptr<DeliveryData> data_;
};

class DeliveryClickableItem : public Common::Interactbles::ClickableUIItem {
public:
    ENGINE_TYPE_NAME(DeliveryClickableItem)
    enum class EHomeButton { Delivery = 0, Game = 1, Video = 2 };
    enum class EDeliveryButton { Call = 0 };
    enum class EVideoButton { Next = 0 };
    enum class EHubButton { Home = 0 };
    engine::Ref<DeliveryPhonePanel> attachedPanel;
    bool hasSearchedPanel = false;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnHomePanelButton(int buttonIndex);
    void OnDeliveryPanelButton(int buttonIndex);
    void OnVideoPanelButton(int buttonIndex);
    void OnHubPanelButton(int buttonIndex);
    void EndCall();
};

class PhoneContentControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(PhoneContentControl)
    engine::Ref<engine::Transform> deliveryPanel;
    engine::Ref<engine::Transform> gamePanel;
    engine::Ref<engine::Transform> videoPanel;
    engine::Ref<engine::Transform> callingPanel;

    void Start() override {
        BackToHome();
        ShowDeliveryPanel();
    }
    void BackToHome();
    void ShowDeliveryPanel() { Show(deliveryPanel.get()); }
    void ShowGamePanel() { Show(gamePanel.get()); }
    void ShowVideoPanel() { Show(videoPanel.get()); }
    void ShowCallingPanel() { Show(callingPanel.get()); }
    void HideCallingPanel() { Hide(callingPanel.get()); }

private:
    static void Show(engine::Transform* panel);
    static void Hide(engine::Transform* panel);
};

}  // namespace Codes::Levels::L043::Delivery
