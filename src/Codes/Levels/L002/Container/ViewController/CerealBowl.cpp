/*
 * Runs the cereal bowl: pushing pieces about, checking that they are sorted, and catapulting them
 * out with the spoon. Trigger contacts fill two kinds of list, the wrong-coloured pieces of a zone
 * and the pieces on the spoon's head. Zones pass their verdict to CerealGroupController, which
 * waits for four valid colours; a flip hands the spoon's list to ThrowSelf, which moves each piece
 * over to FallingCerealGroup. hasThrownCereal links the two paths: once it is set, zone reports
 * are ignored.
 */
#include "Codes/Levels/L002/Container/ViewController/CerealBowl.h"

#include <algorithm>

#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L002::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
namespace tween = engine::tween;

// ---------------------------------------------------------------- a piece

void CerealUnit::Start() {
    particles = gameObject().GetComponentInChildren<engine::ParticleSystem>();
    body = gameObject().GetComponent<engine::Rigidbody2D>();
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyAddRippleForceArgs>::Create(
                   this, [this](Sender, const Event::NotifyAddRippleForceArgs& args) { AddRippleForce(args.ripplePosition); }));
    // Continuous emission stays off until a poke switches it on for rippleParticleDuration.
    if (auto* p = particles.get()) p->emission.enabled = false;
}

void CerealUnit::AddRippleForce(const engine::Vector3& ripplePosition) {
    const engine::Vector3 offset = transform().position() - ripplePosition;
    const float distance = offset.magnitude();
    // The 0.5 keeps the divisor above zero for a piece right at the ripple point. With the
    // defaults a piece 0.5 away gets factor 100 and force 50, one 1.5 away factor 50 and force 75,
    // one beyond 2 nothing. The distance includes z, although the push uses x and y alone.
    const float factor = distance > rippleForceDistanceLimit ? 0.0f : rippleForceMultiply / (distance + 0.5f);
    if (auto* b = body.get()) b->AddForce({offset.x * factor, offset.y * factor});
}

void CerealUnit::AddDirectionalForce(const engine::Vector3& from) {
    const engine::Vector3 offset = transform().position() - from;
    const float length = offset.magnitude();
    // A piece exactly at the finger has no direction, so it gets a zero push instead of a division
    // by zero; its particles still show. A difference in z also counts towards the length and
    // weakens the push in the plane.
    const engine::Vector3 direction = length <= 0.00001f ? engine::Vector3::zero() : offset / length;
    if (auto* b = body.get()) b->AddForce(engine::Vector2(direction.x, direction.y) * pokeForce);
    if (auto* p = particles.get()) {
        p->Emit(2);
        p->emission.enabled = true;
    }
    // The timer of an earlier poke would end the emission too soon. With pokes at 0 s and 0.6 s
    // and a duration of 1 s, emission stops at 1.6 s, not at 1 s.
    particleTimer.Dispose();
    particleTimer = engine::AttachTimer(*this, rippleParticleDuration, engine::LiveHandler<void()>::Bind(this, [this] {
                                            if (auto* p = particles.get()) p->emission.enabled = false;
                                        }));
}

void CerealUnit::ThrowSelf(FallingCerealGroup& group) {
    if (auto* s = shadow.get()) s->gameObject().SetActive(false);
    // A static body no longer answers to forces or gravity, so the tweens alone move the piece
    // from here on.
    if (auto* b = body.get()) b->SetBodyType(engine::RigidbodyType2D::Static);
    isThrown_ = true;
    const float x = engine::Random::Range(fallXRange.Min, fallXRange.Max);
    const float y = engine::Random::Range(fallYRange.Min, fallYRange.Max);
    const engine::Vector3 here = transform().localPosition();
    // The tweens can outlast the piece or the landing group, so the callbacks hold Refs and test
    // them instead of using raw pointers.
    engine::Ref<CerealUnit> self(this);
    engine::Ref<FallingCerealGroup> landing(&group);
    tween::LocalMove(transform(), {here.x + 5, here.y + 30, 0}, 1.0f).SetEase(engine::Ease::OutQuart).OnComplete([self, landing, x, y] {
        if (!self) return;
        const int angle = engine::Random::Range(0, 360);
        self->transform().SetRotation(engine::Quaternion::Euler(0, 0, static_cast<float>(angle)));
        // Reparenting has to come before the next moves: x and y were drawn in the landing group's
        // local space and would mean another place under the old parent.
        if (auto* g = landing.get()) g->ReceiveFallingCereal(self->transform(), self->spriteRenderer.get());
        // The zero-length move shifts the piece sideways at the top of its flight; then it falls
        // straight down to y within 1 s.
        tween::LocalMoveX(self->transform(), x, 0.0f).OnComplete([self, y] {
            if (self) tween::LocalMoveY(self->transform(), y, 1.0f).SetEase(engine::Ease::InQuart);
        });
        UnlockAchievement(Achievements::kSpoonThrow);
    });
}

// ---------------------------------------------------------------- the piece as an interactable

void CerealInteractable::OnInitialize() {
    cerealUnit = gameObject().GetComponent<CerealUnit>();
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    // Kept from the start so that a poke during a running scale tween still returns to the true
    // size, not to a half-shrunk one.
    initialScale = transform().localScale();
}

void CerealInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    auto* model = Model();
    if (!model) return;
    if (model->fingerPokeState == EFingerPokeState::StartPoke) {
        InteractableItemStatic::InteractWith(hit, actor);
        // The shrink ends at 0.15 s and the return starts at 0.2 s, so the two tweens do not
        // overlap; the piece is back at full size after 0.7 s. The mask slider below keeps the
        // same times.
        tween::Scale(transform(), initialScale * clickScaleMultiply, 0.15f);
        tween::Scale(transform(), initialScale, 0.5f).SetDelay(0.2f).SetEase(engine::Ease::OutBack);
        if (auto* r = spriteRenderer.get()) {
            tween::MaterialFloat(*r, maskSliderProperty, 1.0f, 0.15f).SetEase(engine::Ease::OutCubic);
            tween::MaterialFloat(*r, maskSliderProperty, 0.0f, 0.5f).SetDelay(0.2f).SetEase(engine::Ease::InCubic);
        }
        if (actor)
            if (auto* unit = cerealUnit.get()) unit->AddDirectionalForce(actor->transform().position());
        isPoked = true;
    } else if (model->fingerPokeState == EFingerPokeState::FinishPoke && isPoked) {
        Send<Command::ResumeFingerCommand>();
        isPoked = false;
    }
}

// ---------------------------------------------------------------- the colour zones

bool CerealColorZone::Listed(const CerealUnit* unit) const {
    return std::any_of(incorrectCerealList.begin(), incorrectCerealList.end(), [unit](const auto& r) { return r.get() == unit; });
}

// The third call starts the reports, since calls one and two come before the first and second
// physics step. After that reporting_ stops the counting.
void CerealColorZone::FixedUpdate() {
    // Two physics steps have run since the zone started: its contacts are counted.
    if (!reporting_ && ++fixedSteps_ >= 3) StartReporting();
}

void CerealColorZone::StartReporting() {
    reporting_ = true;
    // Turns the count into a verdict: 0 is valid, 1 or more is not. The trigger methods fill the
    // list before this runs, but the group hears nothing until then.
    incorrectCount.Subscribe(*this, [this](int count) {
        if (auto* group = cerealGroupController.get()) group->ChangeColorZoneList(colorType, count == 0);
    });
}

void CerealColorZone::OnTriggerStay2D(engine::Collider2D& other) {
    auto* unit = other.gameObject().GetComponent<CerealUnit>();
    // Stay contacts repeat in each physics step, so a piece already listed is skipped; counted
    // twice, it would make the count too high.
    if (!unit || unit->color == colorType || Listed(unit)) return;
    incorrectCerealList.emplace_back(unit);
    incorrectCount.SetValue(static_cast<int>(incorrectCerealList.size()));
}

void CerealColorZone::OnTriggerExit2D(engine::Collider2D& other) {
    auto* unit = other.gameObject().GetComponent<CerealUnit>();
    if (!unit || unit->color == colorType || !Listed(unit)) return;
    std::erase_if(incorrectCerealList, [unit](const auto& r) { return r.get() == unit; });
    // The zone turns valid when the last wrong piece leaves: two blue pieces in a red zone give 2,
    // then 1, then 0.
    incorrectCount.SetValue(static_cast<int>(incorrectCerealList.size()));
}

// Holds the colours of the zones that are valid right now; a zone that turns invalid takes its
// colour out again. After the success or a throw the list is frozen.
void CerealGroupController::ChangeColorZoneList(ECerealColorType color, bool isValid) {
    if (isValidated || hasThrownCereal) return;
    const auto at = std::find(validColorZones.begin(), validColorZones.end(), color);
    if (!isValid) {
        if (at != validColorZones.end()) validColorZones.erase(at);
        return;
    }
    // A repeated report adds no second entry, so a size of 4 means four different colours, one for
    // each value of ECerealColorType.
    if (at != validColorZones.end()) return;
    validColorZones.push_back(color);
    if (validColorZones.size() < 4) return;
    D::Log("Valid Cereal!");
    Send<Command::ValidCerealCommand>();
    isValidated = true;
    UnlockAchievement(Achievements::kSortedCereal);
}

// ---------------------------------------------------------------- the spoon

void SpoonHeadTrigger::OnTriggerStay2D(engine::Collider2D& other) {
    auto* unit = other.gameObject().GetComponent<CerealUnit>();
    // A thrown piece (a static body now) leaves on its tween; it is not thrown twice.
    if (!unit || unit->IsThrown()) return;
    if (std::none_of(cerealList.begin(), cerealList.end(), [unit](const auto& r) { return r.get() == unit; }))
        cerealList.emplace_back(unit);
}

void SpoonHeadTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    auto* unit = other.gameObject().GetComponent<CerealUnit>();
    if (unit) std::erase_if(cerealList, [unit](const auto& r) { return r.get() == unit; });
}

void SpoonHeadTrigger::ThrowCereals() {
    // Returns before the flag is set, so flipping an empty spoon leaves the sorting check open.
    if (cerealList.empty()) return;
    // Set before the pieces go, so that zones emptied by the throw cannot complete the sorting.
    if (auto* group = cerealGroupController.get()) group->hasThrownCereal = true;
    auto* landing = fallingCerealGroup.get();
    for (auto& piece : cerealList)
        if (auto* unit = piece.get(); unit && landing) unit->ThrowSelf(*landing);
    cerealList.clear();
}

void CerealSpoonInteractable::Start() {
    if (auto* s = spoon.get()) spoonRestAngles = s->localEulerAngles();
    // Both end poses are fixed at the start, so a flip that interrupts another still returns to
    // the real rest pose. With a rest z of 10 the default touch angle is 35.
    spoonTouchedAngles = spoonRestAngles + touchRotationAmount;
    if (auto* m = milkMask.get()) milkMaskRestX = m->localPosition().x;
    milkMaskShiftedX = milkMaskRestX - 5.0f;
}

void CerealSpoonInteractable::InteractWith(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor*) {
    // The poke stage is not checked here, so each call restarts the flip.
    Flip(0.2f);
    Send<Command::ChangeZoneTypeCommand>(EZoneType::Spoon);
}

void CerealSpoonInteractable::Flip(float duration) {
    if (auto* p = spoonRippleParticle.get()) p->Emit(2);
    auto* s = spoon.get();
    // Stops a rotation still under way, so that two tweens do not turn the spoon at once.
    if (s) tween::Kill(*s);
    if (auto* head = spoonHeadTrigger.get()) head->ThrowCereals();
    if (auto* m = milkMask.get()) tween::LocalMoveX(*m, milkMaskShiftedX, duration);
    if (!s) return;
    engine::Ref<CerealSpoonInteractable> self(this);
    // Tilt and return take duration each, so with 0.2 s the zone type goes back to None 0.4 s
    // after the poke. The milk mask slides out and back in step with the spoon.
    tween::LocalRotate(*s, spoonTouchedAngles, duration).OnComplete([self, duration] {
        if (!self) return;
        if (auto* m = self->milkMask.get()) tween::LocalMoveX(*m, self->milkMaskRestX, duration);
        if (auto* s2 = self->spoon.get())
            tween::LocalRotate(*s2, self->spoonRestAngles, duration).OnComplete([self] {
                if (self) self->Send<Command::ChangeZoneTypeCommand>(EZoneType::None);
            });
    });
}

void FallingCerealGroup::ReceiveFallingCereal(engine::Transform& cereal, engine::SpriteRenderer* renderer) {
    // Keeps the world position, so the piece does not jump when its parent changes.
    cereal.SetParent(&transform(), true);
    if (renderer) renderer->SetSortingOrder(nextSortingOrder);
    // Advances for a piece without a renderer too. Starting from 0, the third piece to arrive gets
    // order 2 and is drawn over the first two.
    ++nextSortingOrder;
}

}  // namespace Codes::Levels::L002::Container::ViewController
