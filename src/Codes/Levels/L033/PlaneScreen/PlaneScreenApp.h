#pragma once
// The seat-back screen of L033 on the shared app module: its manager, the base of its pages,
// the page buttons, the page effect that snaps a page into the screen and the Home page.
//
// PlaneScreenAppManager: when it starts it listens to NotifyOpenHomeArgs (the Home button below
// the screen: back to the Home page while the model's HomeButtonState is Unlocked; a press
// during the lock is dropped), ticks the current page every frame and switches to the Home
// page. Every switch is SwitchPage(key, true, true): the leaving page is closed twice in a row
// (the manager's close, then the opening page's own close of Current), so every page's
// ClosePage repeats safely; a switch to the open page closes and reopens it. A Current page of
// an earlier scene (destroyed) counts as no page.
//
// PlaneScreenAppPage: a page keyed by planeScreenPageType; a tap of one of its buttons arrives
// in OnClickPageClickableItem (nothing here). The plain class is a page of its own (a key, no
// buttons). PlaneScreenAppClickableItem: a button; unless its status is Pressed a tap plays the
// click visual and reaches the nearest page above it (looked up each time the button is
// enabled) with its ButtonIndex. A button index the page does not know is a programming error:
// std::out_of_range, logged as an exception by the button, and nothing switches.
//
// SnapMovePageEffect: an open page snaps to targetTransform's local position, a closed one back
// to where it was authored (parkedPosition, taken when the effect starts, or at its first use
// when that comes first, so the manager's first switch never parks Home on the screen).
#include <stdexcept>

#include "Codes/Modules/AppModule/AbstractAppManager.h"
#include "Codes/Modules/AppModule/AppClickableItem.h"
#include "Codes/Modules/AppModule/AppPage.h"
#include "Codes/Modules/AppModule/IPageEffect.h"
#include "Codes/Levels/Common/AppModule/PageClickableItem.h"
#include "Codes/Levels/L033/Container/WaitInPlaneContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L033::PlaneScreen {

class PlaneScreenAppClickableItem;
class PlaneScreenAppPage;

class PlaneScreenAppManager : public Common::AppModule::AbstractAppManager, public Container::WaitInPlaneContainerUser {
public:
    ENGINE_TYPE_NAME(PlaneScreenAppManager)

    void Start() override;
    // NotifyOpenHomeArgs: Home while the Home button is unlocked.
    void OnOpenHome();
    // The current page's per-frame work.
    void TickCurrentPage(float deltaTime);
    // SwitchPage(key, true, true), the only switch this screen makes.
    void SwitchTo(Container::EPlaneScreenPageType key) { SwitchPage(key, true, true); }
    PlaneScreenAppPage* PageOfType(Container::EPlaneScreenPageType key) const;
};

class PlaneScreenAppPage : public Common::AppModule::AppPage, public Container::WaitInPlaneContainerUser {
public:
    ENGINE_TYPE_NAME(PlaneScreenAppPage)

    // Scene data.
    Container::EPlaneScreenPageType planeScreenPageType = Container::EPlaneScreenPageType::Home;
    // Run time: the manager among the page's parents, found at creation.
    engine::Ref<PlaneScreenAppManager> planeScreenAppManager;

    void Awake() override;
    Common::AppModule::PageKey GetSubPanelType() const override { return planeScreenPageType; }
    void Tick(float) override {}
    virtual void OnClickPageClickableItem(int buttonIndex, PlaneScreenAppClickableItem& item) {}
    bool IsOpen() const { return PageActiveStatus == Common::AppModule::EPageActiveStatus::Open; }
};

class PlaneScreenAppClickableItem
    : public Common::AppModule::PageClickableItem<PlaneScreenAppPage, PlaneScreenAppClickableItem>,
      public Container::WaitInPlaneContainerUser {
public:
    ENGINE_TYPE_NAME(PlaneScreenAppClickableItem)
};

class SnapMovePageEffect : public engine::Component, public Common::AppModule::IPageEffect {
public:
    ENGINE_TYPE_NAME(SnapMovePageEffect)

    // Scene data: where an open page shows, inside the screen.
    engine::Ref<engine::Transform> targetTransform;
    // Run time: the page's authored (closed) local position.
    engine::Vector3 parkedPosition;
    bool parkedTaken = false;

    void Start() override { TakeParkedPosition(); }
    void OnOpenEffect() override;
    void OnCloseEffect() override;

private:
    void TakeParkedPosition();
};

class PlaneScreenAppHomePage : public PlaneScreenAppPage {
public:
    ENGINE_TYPE_NAME(PlaneScreenAppHomePage)
    enum class EHomePageButton : int { OpenMovie = 0, OpenGame = 1, OpenMap = 2 };

    PlaneScreenAppHomePage() { planeScreenPageType = Container::EPlaneScreenPageType::Home; }
    // 0 the movie page, 1 the game page, 2 the map page; another index throws std::out_of_range.
    void OnClickPageClickableItem(int buttonIndex, PlaneScreenAppClickableItem& item) override;
};

}  // namespace Codes::Levels::L033::PlaneScreen
