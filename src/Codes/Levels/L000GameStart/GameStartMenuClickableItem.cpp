/*
 * Drives the selection mark and the press of the menu's buttons. Pointer entry only writes the
 * model; each button then hears the change and switches its own circle on or off. A press reaches
 * the manager from the middle of the animation, not from the click itself, so the sequence must
 * run for the action to happen.
 */
#include "Codes/Levels/L000GameStart/GameStartMenuClickableItem.h"

#include "Codes/Levels/L000GameStart/GameStartMenuManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L000GameStart {


void GameStartMenuClickableItem::Awake() {
    AppClickableItem::Awake();
    if (auto* circle = selectedCircle.get()) selectedCircleRenderer_ = circle->gameObject().GetComponent<engine::SpriteRenderer>();
    if (auto* model = Model())
        model->selectedButton.Subscribe(*this, [this](EGameStartMenuButton value) { OnSelectedButtonChanged(value); });
}

// This click and the pointer's click both end in PressItem, whose guard turns two close together
// into one press.
void GameStartMenuClickableItem::OnAppButtonClicked(const engine::RaycastHit2D& hit,
                                                    Modules::InteractableSystem::Actors::InteractableActor* actor) {
    AppClickableItem::OnAppButtonClicked(hit, actor);
    PressItem();
}

// Changes only the picture: the manager also calls it to hide the mark while the model's selection
// stays.
void GameStartMenuClickableItem::SetSelected(bool on) {
    engine::Transform* circle = selectedCircle.get();
    if (!circle) return;
    if (!on) {
        circle->gameObject().SetActive(false);
        return;
    }
    circle->gameObject().SetActive(true);
    engine::SpriteRenderer* renderer = selectedCircleRenderer_.get();
    if (!renderer) return;
    // The renderer's own material, so each circle fills alone.
    auto material = renderer->material();
    if (!material) return;  // a circle drawn without a material has no fill to run
    // A fill still running from an earlier selection would overwrite the 0 set next.
    engine::tween::Kill(*renderer);
    material->SetFloat(kFillProperty, 0.0f);
    engine::tween::MaterialFloat(*renderer, kFillProperty, 1.0f, 0.2f).SetUnscaled();
}

void GameStartMenuClickableItem::PressItem() {
    if (pressSequence_.IsPlaying()) return;
    // A sequence that is alive but not playing is dropped, so that it cannot submit an old click
    // later.
    if (pressSequence_.IsActive()) pressSequence_.Kill();
    engine::Transform* circle = selectedCircle.get();
    engine::Ref<GameStartMenuClickableItem> self(this);
    engine::Sequence sequence = engine::tween::NewSequence();
    if (circle) {
        sequence.Append(engine::tween::Scale(*circle, 0.75f, 0.1f).OnComplete([self] {
            if (auto* item = self.get()) item->SubmitClick();
        }));
        sequence.Append(engine::tween::Scale(*circle, 1.0f, 0.1f));
    } else {
        // Without a circle the press keeps its timing.
        sequence.AppendInterval(0.1f).AppendCallback([self] {
            if (auto* item = self.get()) item->SubmitClick();
        });
        // The closing interval keeps the sequence playing for 0.2 s in all, so repeated presses
        // are ignored as long as with a circle.
        sequence.AppendInterval(0.1f);
    }
    sequence.SetTarget(*this);
    pressSequence_ = sequence;
}

void GameStartMenuClickableItem::SubmitClick() {
    // With no manager, or one of another type, the cast gives null and the press plays without an
    // action.
    if (auto* manager = dynamic_cast<GameStartMenuManager*>(appManager.get())) manager->OnMenuButtonClick(ButtonIndex(), this);
}

void GameStartMenuClickableItem::OnPointerEnter(engine::PointerEvent&) {
    if (auto* model = Model())
        model->selectedButton.SetValue(static_cast<EGameStartMenuButton>(ButtonIndex()));
}

void GameStartMenuClickableItem::OnPointerClick(engine::PointerEvent&) { PressItem(); }

void CommonButtonClickAnimation::OnPointerDown(engine::PointerEvent&) {
    // Press and release both kill first: a release within 0.1 s would otherwise leave two tweens
    // writing the same scale.
    engine::tween::Kill(transform());
    engine::tween::Scale(transform(), pressedScale, 0.1f);
}

void CommonButtonClickAnimation::OnPointerUp(engine::PointerEvent&) {
    engine::tween::Kill(transform());
    engine::tween::Scale(transform(), 1.0f, 0.1f);
}

}  // namespace Codes::Levels::L000GameStart
