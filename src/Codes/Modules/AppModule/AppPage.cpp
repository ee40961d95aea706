/*
 * Opens and closes one page, either through an effect component or with built-in scale and move
 * tweens, and tracks which page was opened last. The effect is looked up once at creation, so one
 * added to the object afterwards is not picked up unless pageEffect is assigned.
 */
#include "Codes/Modules/AppModule/AppPage.h"

#include "Codes/Modules/AppModule/AbstractAppManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::AppModule {

using engine::Vector3;

void AppPage::Awake() {
    pageEffect = gameObject().GetComponent<IPageEffect>();
    if (!ownerLookedUp && !owner) {
        ownerLookedUp = true;
        owner = gameObject().GetComponentInParent<AbstractAppManager>();
    }
}

void AppPage::OpenPage(bool closeCurrent) {
    if (closeCurrent) {
        // The old page must be closed before current_ is overwritten, since that slot is the only
        // link to it here. Passing false leaves the old page open but no longer current.
        if (AppPage* current = Current()) current->ClosePage();
    }
    current_ = this;
    if (IPageEffect* effect = pageEffect.get()) {
        effect->OnOpenEffect();
    } else {
        engine::tween::Scale(transform(), Vector3(1, 1, 1), openPanelDuration).SetEase(engine::Ease::OutBack);
        engine::tween::LocalMoveY(transform(), 0.0f, openPanelDuration).SetEase(engine::Ease::OutBack);
    }
    // The status flips as soon as the animation is started, so it reads Open while the default
    // tweens still run for openPanelDuration.
    PageActiveStatus = EPageActiveStatus::Open;
}

void AppPage::ClosePage() {
    if (IPageEffect* effect = pageEffect.get()) {
        effect->OnCloseEffect();
    } else {
        engine::tween::Scale(transform(), Vector3(0, 0, 0), closePanelDuration).SetEase(engine::Ease::InBack);
        engine::tween::LocalMoveY(transform(), -4.5f, closePanelDuration).SetEase(engine::Ease::InBack);
    }
    PageActiveStatus = EPageActiveStatus::Close;
}

}  // namespace Codes::Levels::Common::AppModule
