/*
 * Plays the level's opening in two parts. PainPulseController runs a chain of timed blur and
 * vignette pulses, each finished pulse scheduling the next, and sends DoAdamIntroWalkCommand after
 * the last. IntroDoorController listens for NotifyDoAdamIntroWalkArgs; its door sequence opens the
 * door, starts Adam's walk, closes the door and fades it out, then triggers the Interaction state.
 * Both parts still pass control on when their pulses or door wings are not set up, so the level
 * does not stall there.
 */
#include "Codes/Levels/L100/Container/ViewController/IntroControllers.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L100/AdamLookBackLifeMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L100::Container::ViewController {

using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

void PainPulseController::Start() {
    if (auto* r = dissolvingRenderer.get()) {
        dissolveMaterial = r->material();
        // The dissolve starts from 0 so that the last pulse can run it up to 1.
        if (dissolveMaterial) dissolveMaterial->SetFloat(kDissolve, 0.0f);
    }
    if (auto* volume = postProcessingVolume.get(); volume && volume->profile()) {
        blur = volume->profile()->Get<engine::postfx::BoxBlur>();
        vignette = volume->profile()->Get<engine::postfx::Vignette>();
    }
    // The resting values are what each pulse returns to. They have to be read before ShowVolume,
    // which uses them to decide whether the volume may be switched off.
    if (blur) baseBlurAmount = blur->amount;
    if (vignette) baseVignetteIntensity = vignette->intensity;
    ShowVolume(false);
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

void PainPulseController::OnIntroductionEnter() {
    pulseValueIndex = 0;
    if (pulseValueList.empty()) {
        D::Err("PainPulseController: no pulse to play; Adam's walk starts at once");
        Send<Command::DoAdamIntroWalkCommand>();
        return;
    }
    SchedulePulse();
}

// Needs pulseValueIndex to be inside the list; both callers check that first. The values are
// copied into the timer's callback, so the pulse does not read the list again when the delay ends.
// With three pulses, index 2 is the last, since 2 + 1 equals 3.
void PainPulseController::SchedulePulse() {
    const PulseValues v = pulseValueList[static_cast<size_t>(pulseValueIndex)];
    const bool isLast = pulseValueIndex + 1 == static_cast<int>(pulseValueList.size());
    engine::AttachTimer(*this, v.delay, [this, v, isLast] { PlayPulse(v, isLast); });
}

// Builds one pulse as rise, hold and fall, with blur and vignette moving together. It lasts twice
// inOutTime plus holdTime: 0.5 in and out with a hold of 1 takes 2 seconds, not counting the delay
// before it. A missing effect is tweened as a constant 0, so the timing stays the same.
void PainPulseController::PlayPulse(PulseValues v, bool isLast) {
    auto* b = blur;
    auto* g = vignette;
    const auto blurTo = [b](float to, float time) {
        return tween::To([b] { return b ? b->amount : 0.0f; }, [b](float x) { if (b) b->amount = x; }, to, time).SetEase(engine::Ease::InOutQuad);
    };
    const auto vignetteTo = [g](float to, float time) {
        return tween::To([g] { return g ? g->intensity : 0.0f; }, [g](float x) { if (g) g->intensity = x; }, to, time).SetEase(engine::Ease::InOutQuad);
    };
    ShowVolume(true);
    auto seq = tween::NewSequence();
    seq.Append(blurTo(v.blurAmount, v.inOutTime)).Join(vignetteTo(v.vignetteIntensity, v.inOutTime));
    // The last pulse dissolves the picture during its hold, at full blur. The dissolve takes
    // holdTime, just as the plain interval does, so the pulse keeps its length.
    if (isLast && dissolveMaterial)
        seq.Append(tween::MaterialFloat(dissolveMaterial, kDissolve, 1.0f, v.holdTime).SetEase(engine::Ease::InOutQuad));
    else
        seq.AppendInterval(v.holdTime);
    seq.Append(blurTo(baseBlurAmount, v.inOutTime)).Join(vignetteTo(baseVignetteIntensity, v.inOutTime));
    seq.SetTarget(*this).OnComplete(*this, [this] { OnPulseFinished(); });
}

void PainPulseController::ShowVolume(bool show) {
    auto* volume = postProcessingVolume.get();
    if (!volume) return;
    // At rest values of nothing the volume draws nothing: it is left out of the frame then.
    volume->SetEnabled(show || baseBlurAmount != 0.0f || baseVignetteIntensity != 0.0f);
}

void PainPulseController::OnPulseFinished() {
    ShowVolume(false);
    // The opening picture, dissolved whole, shows nothing more: it leaves the frame.
    if (auto* r = dissolvingRenderer.get(); r && dissolveMaterial && dissolveMaterial->GetFloat(kDissolve) >= 1.0f) r->SetEnabled(false);
    // Moves the chain on: after the first of three pulses the index becomes 1 and another is
    // scheduled, after the third it becomes 3 and the walk command is sent.
    ++pulseValueIndex;
    if (pulseValueIndex < static_cast<int>(pulseValueList.size()))
        SchedulePulse();
    else
        Send<Command::DoAdamIntroWalkCommand>();
}

void IntroDoorController::Awake() {
    if (auto* opened = leftOpenedDoor.get()) {
        // The opened wing waits at its punch scale, so the door sequence can tween it to full size
        // when it appears.
        opened->SetLocalScale({punchAmount, punchAmount, punchAmount});
        opened->gameObject().SetActive(false);
    }
    MorvLib::MVCContainer::Listen<Event::NotifyDoAdamIntroWalkArgs>(*this, [this] { OnDoAdamIntroWalk(); });
}

void IntroDoorController::PlayIntroDoorSequence() {
    auto* closed = leftClosedDoor.get();
    auto* opened = leftOpenedDoor.get();
    // Both wings are needed by the steps below. Without them the door steps, Adam's move and the
    // fades are all skipped, and the flow goes straight to Interaction.
    if (!closed || !opened) {
        D::Err("IntroDoorController: the door has no wings; the level goes on to \"Interaction\"");
        OnDoorFaded();
        return;
    }
    auto* manager = Modules::GameManager::InstanceOrNull();
    // Adam and the walk target are held as references and looked up again when the callback runs;
    // if Adam is gone by then, the move is skipped and the door still closes.
    engine::Ref<AdamLookBackLifeMainActorController> adam(manager ? manager->GetMainActor<AdamLookBackLifeMainActorController>() : nullptr);
    engine::Ref<Modules::InteractableSystem::Core::InteractableMoveTarget> walk = introWalk;
    auto seq = tween::NewSequence();
    seq.Append(tween::ScaleX(*closed, 1.0f + scaleAmount, scaleTime).SetEase(engine::Ease::InQuad));
    // The wings are swapped only once the closed one has finished stretching, so one takes over
    // from the other in mid-motion.
    seq.AppendCallback(*this, [closed, opened] {
        closed->gameObject().SetActive(false);
        opened->gameObject().SetActive(true);
    });
    seq.Append(tween::Scale(*opened, 1.0f, punchTime).SetEase(engine::Ease::OutQuad));
    seq.AppendCallback(*this, [adam, walk] {
        if (auto* a = adam.get()) a->MoveToTarget(walk.get(), true);
    });
    // The door stays open for this interval, however long Adam's walk takes; nothing here waits
    // for him to arrive.
    seq.AppendInterval(remainOpenTime);
    seq.Append(tween::Scale(*opened, punchAmount, punchTime).SetEase(engine::Ease::InQuad));
    // The closed wing comes back still stretched to 1 + scaleAmount, and the next tween brings it
    // back to 1.
    seq.AppendCallback(*this, [closed, opened] {
        opened->gameObject().SetActive(false);
        closed->gameObject().SetActive(true);
    });
    seq.Append(tween::ScaleX(*closed, 1.0f, scaleTime).SetEase(engine::Ease::OutQuad));
    seq.OnComplete(*this, [this] { FadeOutDoor(); });
    D::Info("IntroDoorController: the door opens");
}

// Fades the glass, then the doors, then the frame, with fadeDelay before each group. With a delay
// of 1, a fade time of 2 and two door renderers, that is 3 for the glass, 5 for the doors and 3
// for the frame: 11 seconds in all.
void IntroDoorController::FadeOutDoor() {
    D::Info("IntroDoorController: the door fades away");
    auto seq = tween::NewSequence();
    seq.AppendInterval(fadeDelay);
    AppendRendererFades(seq, glassRenderers, false);
    seq.AppendInterval(fadeDelay);
    AppendRendererFades(seq, doorRenderers, true);
    seq.AppendInterval(fadeDelay);
    AppendRendererFades(seq, doorFrameRenderers, false);
    seq.OnComplete(*this, [this] { OnDoorFaded(); });
}

void IntroDoorController::AppendRendererFades(engine::Sequence& sequence, const std::vector<engine::Ref<engine::SpriteRenderer>>& renderers,
                                              bool oneAfterAnother) {
    // Tracks the first renderer that exists, not the first list entry. That fade has to be
    // appended, because joining it would run it alongside the fadeDelay interval before it. An
    // empty list adds nothing to the sequence.
    bool first = true;
    for (const auto& ref : renderers) {
        auto* r = ref.get();
        if (!r) continue;
        auto fade = tween::Fade(*r, 0.0f, fadeTime).SetEase(engine::Ease::InOutQuad);
        if (first || oneAfterAnother)
            sequence.Append(fade);
        else
            sequence.Join(fade);
        first = false;
    }
}

// Common end of the full sequence and of the path without wings. Without a game manager the
// command is still sent, with a null flow.
void IntroDoorController::OnDoorFaded() {
    auto* manager = Modules::GameManager::InstanceOrNull();
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::Interaction,
                                                                   manager ? manager->GetCurrentFlow() : nullptr));
}

}  // namespace Codes::Levels::L100::Container::ViewController
