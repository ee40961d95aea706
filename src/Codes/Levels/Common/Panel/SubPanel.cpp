/*
 * Keeps the program-wide front slot while opening panels, and plays each change through the
 * attached effect or, failing that, through two built-in tweens.
 */
#include "Codes/Levels/Common/Panel/SubPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::Panel {

using engine::Vector3;

void SubPanel::Awake() { panelEffect = gameObject().GetComponent<Effects::PanelEffect>(); }

void SubPanel::Open() {
    // Must precede the assignment, which overwrites the only link to the outgoing panel. Reopening
    // the front panel therefore starts its closing tweens first, then its opening ones.
    if (SubPanel* current = Current()) current->Close();
    current_ = this;
    if (Effects::PanelEffect* effect = panelEffect.get()) {
        effect->Open();
        return;
    }
    engine::tween::Scale(transform(), Vector3(1, 1, 1), openPanelDuration).SetEase(engine::Ease::OutBack);
    engine::tween::LocalMoveY(transform(), 0.0f, openPanelDuration, false).SetEase(engine::Ease::OutBack);
}

void SubPanel::Close() {
    if (Effects::PanelEffect* effect = panelEffect.get()) {
        effect->Close();
        return;
    }
    engine::tween::Scale(transform(), Vector3(0, 0, 0), closePanelDuration).SetEase(engine::Ease::InBack);
    engine::tween::LocalMoveY(transform(), -4.5f, closePanelDuration, false).SetEase(engine::Ease::InBack);
}

}  // namespace Codes::Levels::Common::Panel
