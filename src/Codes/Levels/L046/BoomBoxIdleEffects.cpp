#include "Codes/Levels/L046/BoomBoxIdleEffects.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L046 {

namespace tween = engine::tween;

void BoomBoxIdleEffects::PlayBeat() {
    auto* box = boomBox.get();
    if (!box) return;
    box->SetLocalScale({1, 1, 1});
    tween::PunchScale(*box, {0.1f, 0.1f, 0.1f}, kPunch, 10, 1.0f)
        .SetDelay(kRest)
        .SetTarget(*box)
        .OnStart(*this,
                 [this] {
                     ++beats_;
                     if (auto* p = musicParticle.get()) p->Play();
                 })
        .OnComplete(*this, [this] { OnBeatComplete(); });
}

void BoomBoxIdleEffects::OnBeatComplete() {
    if (auto* box = boomBox.get()) box->SetLocalScale({1, 1, 1});
    PlayBeat();
    if (auto* p = musicParticle.get()) p->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

}  // namespace Codes::Levels::L046
