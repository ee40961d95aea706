/*
 * Flow events and changes of adamState are turned into animator triggers, particle stops and panel
 * switches. The components do not call each other; each one sends a subscribe command from Start,
 * and the flow then enters it through its On...Enter method. Delayed steps hang on timers or tween
 * callbacks, whose last act is a command to the rest of the level. The cutscene part also depends
 * on a camera position stored at start, against which later panel moves are measured.
 */
#include "Codes/Levels/L083/Container/ViewController/StoryControllers.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L083::Container::ViewController {

using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
// A missing panel is skipped, so callers can pass an unassigned reference's null pointer.
void SetActive(engine::Transform* t, bool active) {
    if (t) t->gameObject().SetActive(active);
}
}  // namespace

// ---------------------------------------------------------------- the intro cradle

const int IntroCradleController::WakeHash = engine::Animator::StringToHash("Wake");

void IntroCradleController::Start() { Send<FlowMachine::SubscribeFlowEventCommand>(this); }

// The second timer is started only when the first has fired, so the delays add up: with the
// defaults Wake runs at 2.0 s and the split is asked for at 3.5 s.
void IntroCradleController::OnIntroductionEnter() { RxTimerExtension::AttachRxTimer(*this, wakeDelay, [this] { Wake(); }); }

void IntroCradleController::Wake() {
    if (auto* animator = introAnimator.get()) animator->SetTrigger(WakeHash);
    if (auto* snore = snoreParticles.get()) snore->Stop();
    RxTimerExtension::AttachRxTimer(*this, introSplitDelay, [this] { SendIntroSplit(); });
}

void IntroCradleController::SendIntroSplit() { Send<Command::IntroSplitCommand>(); }

// ---------------------------------------------------------------- Julia

const int JuliaController::SitUpHash = engine::Animator::StringToHash("SitUp");

void JuliaController::Start() { Send<FlowMachine::SubscribeFlowEventCommand>(this); }

void JuliaController::OnEndEnter() {
    if (auto* animator = juliaAnimator.get()) animator->SetTrigger(SitUpHash);
}

// ---------------------------------------------------------------- the cutscene panels

void CutsceneManagerController::Start() {
    // This is the zero point for the panel offset, so it has to be read before the camera makes
    // its moves in play.
    if (auto* cam = interactionCam.get()) initialCamX = cam->transform().localPosition().x;
    for (auto* panel : {introCutscene.get(), headSpaceCutscene.get(), escapeCutscene.get()}) {
        if (!panel) continue;
        // The z is kept so that the panel's depth does not change. The zeroed x lets
        // OnAdamStateChanged use the camera's offset directly as the panel's target x.
        const auto p = panel->localPosition();
        panel->SetLocalPosition({0, 0, p.z});
    }
    // Subscribing would deliver the current state at once; Skip(1) drops it, so the panels stay as
    // the scene has them until adamState is set again.
    if (auto* model = WaitForScoldingContainer::StartingModel())
        model->adamState.Skip(1).Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void CutsceneManagerController::OnInteractionEnter() {
    SetActive(introCutscene.get(), false);
    SetActive(headSpaceCutscene.get(), false);
    SetActive(escapeCutscene.get(), false);
}

void CutsceneManagerController::OnAdamStateChanged(EAdamState state) {
    switch (CheckedAdamState(state)) {
        case EAdamState::Stunned:
        case EAdamState::InHeadSpace: {
            auto* cam = interactionCam.get();
            // Without a camera the offset becomes 0 and the panel simply goes to its start x.
            const float camX = cam ? cam->transform().localPosition().x : initialCamX;
            if (auto* panel = headSpaceCutscene.get()) {
                // A stun followed by the head space comes through here twice, perhaps within
                // syncTime, so the earlier move is killed before it can compete with the new one.
                // The target is absolute: a camera that started at x 2 and is now at 5 sends the
                // panel to 3, however often this runs.
                tween::Kill(*panel);
                tween::LocalMoveX(*panel, camX - initialCamX, syncTime)
                    .SetEase(engine::Ease::Linear)
                    .SetTarget(*panel)
                    .OnComplete(*this, [this] { OnHeadSpaceCutsceneSynced(); });
            }
            SetActive(escapeCutscene.get(), false);
            SetActive(headSpaceCutscene.get(), true);
            break;
        }
        case EAdamState::Crawling: break;
        case EAdamState::Escaping:
            SetActive(headSpaceCutscene.get(), false);
            SetActive(escapeCutscene.get(), true);
            break;
    }
}

void CutsceneManagerController::OnHeadSpaceCutsceneSynced() { Send<Command::ResyncPathsCommand>(); }

}  // namespace Codes::Levels::L083::Container::ViewController
