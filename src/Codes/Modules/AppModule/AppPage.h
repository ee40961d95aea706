#pragma once
// AppPage: one page of an in-scene screen (phone, computer, TV, the menus). OpenPage closes the
// page opened last (AppPage::Current, also when that is this page), becomes Current and plays its
// opening; ClosePage plays the closing and leaves Current as it is. The looks are the page's
// IPageEffect when its object has one, else scale 1 at local y 0 (out-back) to open and scale 0
// at local y -4.5 (in-back) to close, over openPanelDuration / closePanelDuration. Nothing is
// killed first and the page's object stays active.
//
// Current is one slot for the whole program and outlives scenes: it is a liveness reference,
// so a page that has been destroyed reads as no page.
#include "Codes/Modules/AppModule/IPageEffect.h"
#include "MorvLib/Types/EnumKey.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/core/Format.h"

namespace Codes::Levels::Common::AppModule {

using PageKey = MorvLib::Types::EnumKey;

enum class EPageActiveStatus { Open = 0, Close = 1 };
ENGINE_ENUM_NAMES(EPageActiveStatus, "Open", "Close")

class AbstractAppManager;

class AppPage : public engine::Component {
public:
    ENGINE_TYPE_NAME(AppPage)

    // The page opened last, or null (never set, or destroyed since).
    static AppPage* Current() { return current_.get(); }
    // Makes a page the current one without playing its opening (a page already on screen).
    static void MakeCurrent(AppPage* page) { current_ = page; }

    // Scene data.
    float openPanelDuration = 0.2f;
    float closePanelDuration = 0.2f;
    // Set by OpenPage and ClosePage.
    EPageActiveStatus PageActiveStatus = EPageActiveStatus::Close;
    // Run time: the first app manager among the page's ancestors, found at creation.
    engine::Ref<AbstractAppManager> owner;
    // Run time: the page effect on the page's own object, if any.
    engine::Ref<IPageEffect> pageEffect;
    bool ownerLookedUp = false;

    // The creation hook.
    void Awake() override;
    virtual void OpenPage(bool closeCurrent = true);
    virtual void ClosePage();
    // The page's own key.
    virtual PageKey GetSubPanelType() const = 0;
    // Per-frame work of the page, called by the app managers that want it.
    virtual void Tick(float deltaTime) = 0;

    EPageActiveStatus GetPageStatus() const { return PageActiveStatus; }

private:
    static inline engine::Ref<AppPage> current_;
};

}  // namespace Codes::Levels::Common::AppModule
