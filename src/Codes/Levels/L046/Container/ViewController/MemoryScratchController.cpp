/*
 * Turns Adam's drinking into strokes on a scratch layer and plays a reveal once enough of it is
 * gone. The drinking flag opens a stroke and later releases it, while LateUpdate keeps moving the
 * stroke in between. The layer's erase progress comes back through OnScratchProgress, which starts
 * the reveal sequence. isRevealing is held from that moment until ResetScratch, and blocks both
 * further per-frame scratching and a second reveal.
 */
#include "Codes/Levels/L046/Container/ViewController/MemoryScratchController.h"

#include "Codes/Modules/ScratchPaint/ScratchEraseProgress.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L046::Container::ViewController {

using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
// No live model counts as not drinking, so the per-frame scratching simply pauses.
bool IsDrinkingNow() {
    auto* model = PartyDrinkContainer::LiveModel();
    return model && model->IsAdamDrinking.Value();
}
}  // namespace

void MemoryScratchController::Start() {
    PartyDrinkContainer::StartingModel()->IsAdamDrinking.Subscribe(*this, [this](bool d) { OnDrinkingChanged(d); });
    SetMemoryAlpha(kRestAlpha);
    // The reveal scales the picture's parent, so its siblings scale along. Without a picture the
    // group stays null and RevealMemory skips the animation.
    if (auto* memory = fadedMemory.get()) memoryGroup = memory->transform().parent();
    if (auto* manager = scratchManager.get())
        if (auto* progress = manager->EraseProgress())
            progress->OnProgress.AddListener(engine::LiveHandler<void(float)>::Bind(this, [this](float p) { OnScratchProgress(p); }));
}

void MemoryScratchController::SetMemoryAlpha(float a) {
    if (auto* memory = fadedMemory.get()) {
        auto c = memory->color();
        c.a = a;
        memory->SetColor(c);
    }
}

void MemoryScratchController::OnDrinkingChanged(bool drinking) {
    if (drinking) {
        if (auto* manager = scratchManager.get(); manager && scratcher.get()) manager->StartDrawAtWorldPosition(scratcher->position());
        return;
    }
    auto* model = PartyDrinkContainer::LiveModel();
    RxTimerExtension::AttachRxTimer(*this, model ? model->TransitionDuration : 2.0f, [this] {
        ++releases_;
        if (auto* manager = scratchManager.get()) manager->ReleaseDraw();
    });
}

void MemoryScratchController::ScratchWhileDrinking() {
    if (!IsDrinkingNow() || isRevealing) return;
    if (auto* manager = scratchManager.get(); manager && scratcher.get()) manager->StartDrawAtWorldPosition(scratcher->position());
}

void MemoryScratchController::OnScratchProgress(float progress) {
    // The threshold itself does not count: with resetPercent 0.3, progress 0.3 is ignored and 0.31
    // reveals. Progress reports arriving during a reveal are dropped.
    if (isRevealing || !(progress > resetPercent)) return;
    RevealMemory();
}

void MemoryScratchController::RevealMemory() {
    isRevealing = true;
    ++reveals_;
    D::Info("L046: the memory is scratched free");
    auto* group = memoryGroup.get();
    // Resetting here lowers isRevealing again; otherwise scratching would stay blocked for good.
    if (!group) {
        ResetScratch();
        return;
    }
    auto seq = tween::NewSequence();
    seq.Append(tween::Scale(*group, 0.9f, 0.3f).SetEase(engine::Ease::InQuad));
    seq.AppendInterval(0.5f);
    // Starts at 0.3 + 0.5 = 0.8 s. The fade is a separate tween that also lasts 0.5 s, so it is
    // due to end near 1.3 s, before the closing callback at 1.6 s sets the resting alpha.
    seq.Append(tween::Scale(*group, 1.2f, 0.5f).SetEase(engine::Ease::OutBack).OnStart(*this, [this] {
        if (auto* flowers = flowerParticle.get()) flowers->Play();
        if (auto* memory = fadedMemory.get()) {
            // The tween outlives this callback, so it holds a Ref and checks it on each access.
            engine::Ref<engine::SpriteRenderer> ref(memory);
            tween::ToAlpha([ref] { return ref.get() ? ref->color() : engine::Color::white(); },
                           [ref](engine::Color c) {
                               if (auto* r = ref.get()) r->SetColor(c);
                           },
                           1.0f, 0.5f)
                .SetTarget(*memory);
        }
    }));
    seq.Append(tween::Scale(*group, 1.0f, 0.3f).SetEase(engine::Ease::InOutQuad));
    seq.AppendCallback(*this, [this] {
        ResetScratch();
        SetMemoryAlpha(kRestAlpha);
    });
    seq.SetTarget(*group);
}

void MemoryScratchController::ResetScratch() {
    if (auto* flowers = flowerParticle.get()) flowers->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
    isRevealing = false;
    if (auto* manager = scratchManager.get()) manager->ClearScratch();
}

}  // namespace Codes::Levels::L046::Container::ViewController
