/*
 * Keeps a stacked sprite out of physics until it is knocked over, then fades it out and destroys
 * it. Awake switches the body's simulation off and KnockOver switches it on again; only after that
 * can a collision lead to FadeAndDestroy.
 */
#include "Codes/Levels/L019/Gameplay/HotDog.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L019::Gameplay {

namespace tween = engine::tween;

void HotDog::Awake() {
    if (auto* body = fallBody.get()) body->SetSimulated(false);
}

void HotDog::StackOn(HotDog& below) {
    if (auto* point = below.stackPoint.get()) transform().SetPosition(point->position());
    auto* mine = hotDogRenderer.get();
    auto* theirs = below.hotDogRenderer.get();
    // The order below is read at call time, so stack from the bottom up: on top of order 5 this
    // one gets 6, the next 7.
    if (mine && theirs) mine->SetSortingOrder(theirs->sortingOrder() + 1);
}

void HotDog::KnockOver(const engine::Vector2& force) {
    auto* body = fallBody.get();
    if (!body) return;
    body->SetSimulated(true);
    body->AddForce(force, engine::ForceMode2D::Impulse);
    knockedOver_ = true;
}

void HotDog::OnCollisionEnter2D(engine::Collision2D& collision) {
    // Once fading_ is set, further floor contacts are ignored; otherwise each would start another
    // fade.
    if (!knockedOver_ || fading_) return;
    if (impactCollider.get() && collision.otherCollider != impactCollider.get()) return;
    if (!collision.gameObject || !collision.gameObject->GetComponent<HotDogFloorLocator>()) return;
    FadeAndDestroy();
}

void HotDog::FadeAndDestroy() {
    fading_ = true;
    auto* r = hotDogRenderer.get();
    if (!r) {
        engine::Destroy(gameObject());
        return;
    }
    // The setter looks the renderer up at each step, because it may be gone before the tween ends.
    engine::Ref<engine::SpriteRenderer> rr(r);
    tween::Float(r->color().a, 0.0f, fadeTime,
                 [rr](float a) {
                     if (auto* x = rr.get()) {
                         auto c = x->color();
                         c.a = a;
                         x->SetColor(c);
                     }
                 })
        .SetEase(engine::Ease::InQuad)
        .SetTarget(*this)
        .OnComplete(engine::LiveHandler<void()>::Bind(this, [this] { engine::Destroy(gameObject()); }));
}

}  // namespace Codes::Levels::L019::Gameplay
