#include "Codes/Levels/L046/BoomBoxIdleEffects.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L046 {

namespace tween = engine::tween;

void BoomBoxIdleEffects::PlayBeat() {
    auto* box = boomBox.get();
    if (!box) return;
    // The particles play throughout; a beat switches their emission on and off (a start and a
    // stop of the system at every beat would make its run anew each time).
    if (auto* p = musicParticle.get()) {
        p->emission.enabled = false;
        p->Play();
    }
    // One beat, built once and played over and over: the scale to one, the rest, the punch with
    // the particles from its start, and at its end the scale to one and the particles stopped
    // (the next beat's rest begins in the same frame).
    auto seq = engine::tween::NewSequence();
    seq.AppendCallback(*this, [this] {
        if (auto* b = boomBox.get()) b->SetLocalScale({1, 1, 1});
    });
    seq.AppendInterval(kRest);
    seq.AppendCallback(*this, [this] {
        ++beats_;
        if (auto* p = musicParticle.get()) p->emission.enabled = true;
    });
    seq.Append(engine::tween::PunchScale(*box, {0.1f, 0.1f, 0.1f}, kPunch, 10, 1.0f));
    seq.AppendCallback(*this, [this] { OnBeatComplete(); });
    seq.SetLoops(-1);
    seq.SetTarget(*this);
}

void BoomBoxIdleEffects::OnBeatComplete() {
    if (auto* box = boomBox.get()) box->SetLocalScale({1, 1, 1});
    if (auto* p = musicParticle.get()) p->emission.enabled = false;
}

}  // namespace Codes::Levels::L046
