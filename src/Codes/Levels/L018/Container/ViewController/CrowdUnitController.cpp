/*
 * Makes a group of figures and its surprise mark react when a hit has stopped the carousel. Each
 * figure's Awake stores its renderer and usual picture; the unit's Start then pairs figures with
 * cheering pictures and subscribes to the cheering event. The event runs one chain of tweens per
 * motion, each return tween being created when the outward one completes.
 */
#include "Codes/Levels/L018/Container/ViewController/CrowdUnitController.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L018 {

namespace GamePlay {

void CrowdDetector::Awake() {
    // Only the first child is looked at. Without a renderer there, both references stay empty and
    // the figure can still stretch and lean, but shows no change of picture.
    auto* first = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    auto* renderer = first ? first->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    spriteRenderer = renderer;
    if (renderer) originalSprite = renderer->sprite();
}

}  // namespace GamePlay

namespace Container::ViewController {

using GamePlay::CrowdDetector;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
namespace tween = engine::tween;

void CrowdUnitController::Start() {
    if (auto* mark = surpriseEffect.get()) mark->SetLocalScale({0, 0, 0});
    CollectCrowdFigures();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCrowdCheeringArgs>::Create(
                   this, [this](Sender, const Event::NotifyCrowdCheeringArgs&) { OnCrowdSurprise(); }));
}

void CrowdUnitController::CollectCrowdFigures() {
    crowdFigures_.clear();
    for (int i = 0; i < transform().childCount(); ++i) {
        auto* figure = transform().GetChild(i)->gameObject().GetComponent<CrowdDetector>();
        if (!figure) continue;
        crowdFigures_.emplace_back(figure);
        auto* renderer = figure->spriteRenderer.get();
        if (!renderer || !renderer->sprite()) continue;
        // Built from the picture shown now, so this must run before a cheer: "Man" looks for
        // "Man_Cheering", but a figure already cheering would look for "Man_Cheering_Cheering".
        const std::string wanted = renderer->sprite()->name + kCheeringSuffix;
        for (const auto& sprite : cheeringSprites) {
            if (sprite && sprite->name == wanted) {
                figure->cheeringSprite = sprite;
                break;
            }
        }
    }
}

void CrowdUnitController::OnCrowdSurprise() {
    for (auto& figure : crowdFigures_)
        if (auto* f = figure.get()) CheerFigure(*f);
    if (auto* mark = surpriseEffect.get()) PopSurpriseEffect(*mark);
    AudioKit::PlaySound(SoundEvent::L018_Crowd_Cheer, EAudioPlayerType::Sound);
}

void CrowdUnitController::CheerFigure(CrowdDetector& figure) {
    auto* renderer = figure.spriteRenderer.get();
    if (renderer && figure.cheeringSprite) renderer->SetSprite(figure.cheeringSprite);
    // One draw drives both motions, so a figure that stretches more also leans more: 1.05 gives -1
    // degree, 1.02 gives -0.4.
    const float stretch = engine::Random::Range(1.02f, 1.05f);
    auto& body = figure.transform();
    engine::Ref<CrowdDetector> self(&figure);
    tween::ScaleY(body, stretch, 0.4f).SetEase(engine::Ease::OutCubic).OnComplete(figure, [self] {
        auto* f = self.get();
        if (!f) return;
        // The delay makes OnStart fire at about 0.9 s (0.4 up, 0.5 held), which keeps the cheering
        // picture through the hold; the figure is back at scale 1 at about 1.2 s.
        tween::ScaleY(f->transform(), 1.0f, 0.3f).SetEase(engine::Ease::InOutCubic).SetDelay(0.5f).OnStart(*f, [self] {
            auto* g = self.get();
            if (auto* r = g ? g->spriteRenderer.get() : nullptr) r->SetSprite(g->originalSprite);
        });
    });
    tween::LocalRotate(body, {0, 0, (stretch - 1.0f) * -20.0f}, 0.4f).SetEase(engine::Ease::OutCubic).OnComplete(figure, [self] {
        if (auto* f = self.get()) tween::LocalRotate(f->transform(), {0, 0, 0}, 0.3f).SetEase(engine::Ease::InOutCubic).SetDelay(0.5f);
    });
}

void CrowdUnitController::PopSurpriseEffect(engine::Transform& mark) {
    engine::Ref<engine::Transform> self(&mark);
    // Grows from the zero scale set in Start and ends at zero again after about 1.6 s (0.3 + 0.6 +
    // 0.7), ready for the next hit.
    tween::Scale(mark, 1.0f, 0.3f).SetEase(engine::Ease::OutBounce).OnComplete(*this, [self] {
        if (auto* m = self.get()) tween::Scale(*m, 0.0f, 0.7f).SetEase(engine::Ease::OutQuint).SetDelay(0.6f);
    });
}

}  // namespace Container::ViewController

}  // namespace Codes::Levels::L018
