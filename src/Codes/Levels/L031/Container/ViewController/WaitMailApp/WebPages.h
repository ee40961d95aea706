#pragma once
// The web pages a mail's link leads to, inside the phone's mail app, and the link itself. All
// of it is in-game fiction: no address is opened, no file fetched and no card data taken.
//
// PhishingWebPage (key PhishingWebPage): a long page scrolled by a slider. It opens over the page
// in front (that page stays open beneath), puts itself in front in the model (currentPanel) and
// reports its close button. Its buttons: 0 closes it, 1 opens the card-payment page over it, 2
// (the bar) and 3 (the track) do their own work; any other number throws. Closing it also closes
// the card-payment page, brings the scroll back to the top and gives the front back to the mail's
// page (MailContext).
//
// PhishingWebSliderBar: the slider's bar. Pressed by the pointer it remembers where the pointer
// and the bar were; while held (isDragging, set by the pointer) each frame's Drag puts the bar at
// the pointer's height travel, clamped to sliderRange (-13 to 0), and the content at that y times
// contextRatio (-3: the content moves up three units for each unit the bar moves down).
// PhishingWebSlider: the track; a click on it jumps the bar to the pointer's height (clamped).
//
// WaitToPayWithCardPage (key PayWithCardPage): opening it counts as paying (PayForPhishingMail
// Command); it has no fields and no buttons. Its to-do line says what the page does not do.
//
// CandyGameWebPage (key CandyGamePage): an idle clicker on CandyGameModel. Its buttons: 11 the big
// candy (+candiesPerClick, capped at maxCandyCount), 10 closes the page, any other a producer
// (CandyPropItem) that buys a level. While the page is open the producers add their output once a
// second (capped). The once-a-second timer is kept and disposed when the page closes, so a page
// closed and opened again within a second runs one chain, not two.
//
// CandyPropItem: one producer, chosen by its button number (0 to 2). It shows "Lv.\n{level}",
// the next level's cost (or "--" at the highest level) and "{output}/s * {level}"; its "can buy"
// background shows while the cost is below the candies owned (strictly, and not re-checked when
// the level changes: it follows the next change of the candies; kept as the game plays it, while
// a purchase needs only the cost in hand).
//
// WaitMailLinkButton: the link in an opened mail. It follows the model's currentMail: hidden for
// an ordinary mail, shown for the others; a click (button 1 of the mail's page) opens the phishing
// page for a phishing mail, the candy page for a candy-game mail and nothing for the admission
// notice. It is underlined while the pointer's collider or the system pointer is over it.
#include <array>

#include "Codes/Levels/L031/Container/ViewController/WaitMailApp/WaitMailApp.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics/Collider2D.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L031::Container::ViewController::WaitMailApp {

class PhishingWebSliderBar;

class PhishingWebPage : public WaitMailAppPage {
public:
    ENGINE_TYPE_NAME(PhishingWebPage)
    enum class PhishingWebButton : int { CloseWeb = 0, TryPay = 1, SliderBar = 2, SliderArea = 3 };

    // Scene data.
    engine::Ref<engine::Transform> closeButtonTransform;
    engine::Ref<engine::Transform> sliderBarTransform;
    engine::Ref<engine::Transform> mailContextTransform;

    void OpenPage(bool closeCurrent = true) override;
    void ClosePage() override;
    void OnClickPageClickableItem(int buttonIndex, WaitMailAppClickableItem& item) override;

private:
    // The bar and the content back at the top.
    void ResetScroll();
};

class PhishingWebSliderBar : public WaitMailAppClickableItem {
public:
    ENGINE_TYPE_NAME(PhishingWebSliderBar)

    // Scene data.
    engine::Ref<engine::Transform> webContextTransform;
    MorvLib::Types::MinMaxFloat sliderRange{-13.0f, 0.0f};
    float contextRatio = -3.0f;
    // Run time.
    engine::Vector3 dragStartPointer;
    engine::Vector3 dragStartLocal;
    bool isDragging = false;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void Drag(const engine::Vector3& pointerWorldPosition);
    void SlidingBarToThePosition(const engine::Vector3& worldPosition);

private:
    void Place(float y);
};

class PhishingWebSlider : public WaitMailAppClickableItem {
public:
    ENGINE_TYPE_NAME(PhishingWebSlider)

    engine::Ref<PhishingWebSliderBar> sliderBar;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class WaitToPayWithCardPage : public WaitMailAppPage {
public:
    ENGINE_TYPE_NAME(WaitToPayWithCardPage)
    static constexpr const char* kToDoText = "Disable player input, close the web and delete the mail";

    void OpenPage(bool closeCurrent = true) override;
};

class CandyGameWebPage : public WaitMailAppPage {
public:
    ENGINE_TYPE_NAME(CandyGameWebPage)
    enum class CandyGameWebButton : int { CloseWeb = 10, ClickCandy = 11 };
    static constexpr float kTickSeconds = 1.0f;

    // Scene data.
    engine::Ref<engine::WorldText> outputSpeedText;
    engine::Ref<engine::WorldText> candyCountText;
    // Run time.
    bool isClosed = true;
    int outputPerSecond = 0;

    void Start() override;
    void OpenPage(bool closeCurrent = true) override;
    void ClosePage() override;
    void OnClickPageClickableItem(int buttonIndex, WaitMailAppClickableItem& item) override;
    void OnTick();

private:
    void ScheduleTick();
    void RefreshCandyCount();
    void RefreshOutputSpeed();
    TesskUtil::Core::FluentExt::RxTimerInfo tick_;
};

class CandyPropItem : public WaitMailAppClickableItem {
public:
    ENGINE_TYPE_NAME(CandyPropItem)

    // Scene data.
    engine::Ref<engine::WorldText> levelText;
    engine::Ref<engine::WorldText> consumptionText;
    engine::Ref<engine::WorldText> outputSpeedText;
    engine::Ref<engine::Transform> unLockBackGround;

    void OnInitialize() override;
    void ClickAndTryToLevelUp();
    void RefreshPropTexts();
    // A change of this producer's level: the texts follow it (the level is read from the model).
    void OnPropLevelChanged(int level);
    void OnCandyCountChanged(int candies);
    // The producer this button buys (its button number), or -1 when it is not 0 to 2.
    int PropIndex() const;
};

class WaitMailLinkButton : public WaitMailAppClickableItem, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    ENGINE_TYPE_NAME(WaitMailLinkButton)

    // Run time.
    engine::Ref<engine::WorldText> linkText;
    EMailType linkMailType = EMailType::General;

    void OnInitialize() override;
    void GoToLinkWeb();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnPointerEnter(engine::PointerEvent& eventData) override;
    void OnPointerExit(engine::PointerEvent& eventData) override;
    void BeginHover();
    void EndHover();
};

}  // namespace Codes::Levels::L031::Container::ViewController::WaitMailApp
