/*
 * Turns the model's state into what the player sees and can touch in a close-up. Handlers
 * subscribed to AdamState, CurrentPuzzle and CurrentTool, or listening for a solved puzzle, slide
 * the panel and the bar, switch colliders and input, and change sprites. Touches travel the other
 * way: an interactable sends a command, and the view moves when the model's change comes back
 * through those subscriptions. The panel's slide and the cursor's wait read the same transition
 * length, so input opens as the slide ends. References to scene objects are tested before use, so
 * an unset part leaves the others working.
 */
#include "Codes/Levels/L060/Puzzle/FirstPersonView.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include <array>

#include "engine/physics/Physics2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L060::Puzzle {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using Modules::InteractableSystem::Actors::InteractableActor;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;
namespace Command = Container::Command;
namespace Event = Container::Event;

namespace {
void L060ViewShow(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
// Gives 0.5 s when no model is live, so a handler still gets a usable duration. The interface and
// the cursor both ask here, which keeps their timings equal.
float L060ViewTransition() {
    auto* m = WaitForPoopContainer::LiveModel();
    return m ? m->transitionDuration : 0.5f;
}
// Replaces the alpha alone: the colour is read, changed and written back, so the sprite's tint
// stays as it was.
void L060SetAlpha(engine::SpriteRenderer* r, float a) {
    if (!r) return;
    auto c = r->color();
    c.a = a;
    r->SetColor(c);
}
}  // namespace

// ---------------------------------------------------------------- the follower

void FollowCamera::Awake() {
    if (auto* followed = cameraTransform.get()) {
        // Follower minus followed, so that adding it to the followed position gives the starting
        // place back. A follower at x 3 with its camera at x 1 stores 2; when the camera goes to
        // 5, the follower goes to 7.
        cameraOffset = transform().position() - followed->position();
        hasOffset_ = true;
    }
}

void FollowCamera::FollowCameraPosition() {
    auto* followed = cameraTransform.get();
    if (!followed) return;
    // Covers a cameraTransform set after Awake: the first pass that finds one takes the offset
    // then and leaves the object where it is. The flag matters, because an offset taken again on
    // each pass would cancel the camera's movement and the object would stand still.
    if (!hasOffset_) {
        cameraOffset = transform().position() - followed->position();
        hasOffset_ = true;
    }
    transform().SetPosition(followed->position() + cameraOffset);
}

// ---------------------------------------------------------------- the close-ups' layer

namespace {
// Per engine: how many live holders each layer has, and the pairs the first one changed.
struct L060CloseUpLayerHolds {
    std::array<int, 32> holders{};
    // One bit for each other layer: bit 5 set in changed[9] means the pair of layers 9 and 5 was
    // altered and has to be put back.
    std::array<unsigned, 32> changed{};
};
L060CloseUpLayerHolds& L060LayerHolds() { return engine::Engine::Current().ModuleState<L060CloseUpLayerHolds>(); }
}  // namespace

void CloseUpLayerCollisions::Awake() {
    // The layer indexes the 32-entry arrays, so a number outside 0 to 31 takes no hold. holding_
    // then stays false and OnDestroy has nothing to release.
    if (holding_ || layer < 0 || layer > 31) return;
    auto& holds = L060LayerHolds();
    holding_ = true;
    // Remembered because `layer` is a public field: if it changes later, the release must still
    // reach the counter raised here.
    heldLayer_ = layer;
    // The test sees the count from before this holder. The first sees 0 and goes on; a second sees
    // 1 and leaves, since the pairs are set already and a new pass would overwrite the record of
    // what the first one changed.
    if (holds.holders[heldLayer_]++ > 0) return;
    unsigned changed = 0;
    for (int other = 0; other < 32; ++other) {
        // The ignore flag wanted for this pair: true against other layers, false for the layer
        // with itself. A pair that already has it is skipped and gets no bit, so the release will
        // not touch it.
        const bool apart = other != heldLayer_;
        if (engine::Physics2D::GetIgnoreLayerCollision(heldLayer_, other) == apart) continue;
        engine::Physics2D::IgnoreLayerCollision(heldLayer_, other, apart);
        changed |= 1u << other;
    }
    holds.changed[heldLayer_] = changed;
}

void CloseUpLayerCollisions::OnDestroy() {
    if (!holding_) return;
    holding_ = false;
    // The component can be destroyed when no engine is current; there is then no matrix to put
    // back.
    engine::Engine* current = engine::Engine::CurrentOrNull();
    if (!current) return;
    auto& holds = current->ModuleState<L060CloseUpLayerHolds>();
    // When a restarted level wakes before the old one goes, the count runs 1, 2, 1, so the old
    // holder stops here and the pairs stay set for the new one.
    if (--holds.holders[heldLayer_] > 0) return;
    for (int other = 0; other < 32; ++other) {
        if (!(holds.changed[heldLayer_] & (1u << other))) continue;
        const bool apart = other != heldLayer_;
        // The pair is put back only while it still has the value Awake gave it. Awake changed it
        // because it held the opposite, so the negated flag is its earlier value and needs no
        // storage of its own.
        if (engine::Physics2D::GetIgnoreLayerCollision(heldLayer_, other) == apart)
            engine::Physics2D::IgnoreLayerCollision(heldLayer_, other, !apart);
    }
    holds.changed[heldLayer_] = 0;
}

// ---------------------------------------------------------------- the tool areas

void FirstPersonTriggerAreaDetector::OnToolAreaStay(engine::Collider2D& other) {
    // A collider without a ToolAreaDetector leaves the current area as it is.
    if (auto* area = other.gameObject().GetComponent<ToolAreaDetector>()) currentToolArea = area->targetTool;
}

void FirstPersonTriggerAreaDetector::OnToolAreaExit(engine::Collider2D& other) {
    // With two areas overlapping, leaving one clears the value although the cursor is still over
    // the other; the next stay report from that one sets it again.
    if (other.gameObject().GetComponent<ToolAreaDetector>()) currentToolArea = EInventoryTool::None;
}

// ---------------------------------------------------------------- the interface

void FirstPersonInterfaceController::Start() {
    // The resting heights are read before the subscription below, because the handler slides the
    // panel and the bar back to them on closing.
    if (auto* p = puzzlePanel.get()) puzzlePanelStartY = p->localPosition().y;
    if (auto* i = inventory.get()) inventoryStartY = i->localPosition().y;
    // The list is built afresh from the holder's direct children; a child without a recognizer is
    // passed over and is never switched by ShowPuzzleObjects.
    puzzleRecognizers.clear();
    if (auto* holder = puzzlesHolder.get())
        for (int i = 0; i < holder->childCount(); ++i)
            if (auto* r = holder->GetChild(i)->gameObject().GetComponent<PuzzleObjectRecognizer>()) puzzleRecognizers.emplace_back(r);
    WaitForPoopContainer::StartingModel()->CurrentPuzzle.Subscribe(*this, [this](EPuzzleType t) { OnPuzzleTypeChanged(t); });
}

void FirstPersonInterfaceController::OnPuzzleTypeChanged(EPuzzleType type) {
    const bool isNone = type == EPuzzleType::None;
    AudioKit::PlaySound(SoundEvent::L060_Panel_Slide, EAudioPlayerType::Sound);
    const float d = L060ViewTransition();
    if (auto* bar = inventory.get()) {
        // Stops a slide still under way, so that opening and closing in quick succession do not
        // leave two tweens pulling the bar to different heights.
        tween::Kill(*bar);
        tween::LocalMoveY(*bar, isNone ? inventoryStartY : inventoryTargetY, d).SetEase(engine::Ease::InOutCubic).SetTarget(*bar);
    }
    auto* panel = puzzlePanel.get();
    // Without a panel there is no slide to tie the objects to, so an opened puzzle shows them
    // directly.
    if (!panel) {
        if (!isNone) ShowPuzzleObjects(type);
        return;
    }
    tween::Kill(*panel);
    auto slide = tween::LocalMoveY(*panel, isNone ? puzzlePanelStartY : puzzlePanelTargetY, d).SetEase(engine::Ease::InOutCubic);
    slide.SetTarget(*panel);
    if (!isNone) {
        // The new puzzle's objects show as the panel starts to slide in.
        ShowPuzzleObjects(type);
    } else {
        // Clearing up waits for the slide's end, so the objects do not vanish from a panel still
        // in view. The tool is dropped by a command, and the inventory slots and the cursor icon
        // follow from the model's CurrentTool.
        slide.OnComplete(*this, [this] {
            Send<Command::ChangeCurrentToolCommand>(EInventoryTool::None);
            ShowPuzzleObjects(EPuzzleType::None);
        });
    }
}

void FirstPersonInterfaceController::ShowPuzzleObjects(EPuzzleType type) {
    // Objects of the other puzzles go off in the same pass. None matches no real puzzle and so
    // hides them, but a recognizer left at its default None would show.
    for (auto& ref : puzzleRecognizers)
        if (auto* r = ref.get()) r->gameObject().SetActive(r->targetPuzzleType == type);
}

// ---------------------------------------------------------------- the cursor

void PuzzleCursorController::Start() {
    if (auto* input = inputController.get()) input->RegisterCommand(this);
    // Input starts off. Entering a close-up turns it on through the timer in OnAdamStateChanged,
    // and a puzzle being solved can turn it off again through the event below.
    SwitchInputEnabled(false);
    auto* model = WaitForPoopContainer::StartingModel();
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    cursorIcon.Subscribe(*this, [this](ECursorIcon i) { ApplyCursorIcon(i); });
    Listen<Event::NotifyDisablePuzzleCursorInputArgs>(*this, [this] { SwitchInputEnabled(false); });
}

bool PuzzleCursorController::InputEnabled() const {
    auto* input = inputController.get();
    return input && input->IsInGameInputEnabled();
}

void PuzzleCursorController::Update() {
    AbstractHandMainActorController::Update();
    // The icon is worked out from the model's tool on each frame, so a tool taken, put back or
    // dropped by the closing panel shows here without a subscription to CurrentTool.
    RefreshCursorIcon();
}

void PuzzleCursorController::OnAdamStateChanged(EAdamState state) {
    const float d = L060ViewTransition();
    if (state == EAdamState::InPuzzle) {
        // Only while Adam is still in the close-up: a view closed within the slide (the man
        // finishing, say) must not wake a cursor over a panel that has gone.
        RxTimerExtension::AttachRxTimer(*this, d, [this] {
            auto* m = Model();
            if (m && m->AdamState.Value() == EAdamState::InPuzzle) SwitchInputEnabled(true);
        });
        return;
    }
    // Input stops at once, but the cursor goes back to its local origin only after the slide, so
    // that it does not jump while the panel is in view.
    SwitchInputEnabled(false);
    RxTimerExtension::AttachRxTimer(*this, d, [this] { transform().SetLocalPosition({0, 0, 0}); });
}

void PuzzleCursorController::RefreshCursorIcon() {
    auto* m = Model();
    // No model counts as an empty hand, which shows the pointing hand.
    const EInventoryTool tool = m ? m->CurrentTool.Value() : EInventoryTool::None;
    cursorIcon.SetValue(tool == EInventoryTool::Scissor       ? ECursorIcon::Scissor
                        : tool == EInventoryTool::ScrewDriver ? ECursorIcon::ScrewDriver
                                                              : ECursorIcon::HandPoint);
}

void PuzzleCursorController::ApplyCursorIcon(ECursorIcon icon) {
    auto* r = cursorSprite.get();
    if (!r) return;
    r->SetSprite(icon == ECursorIcon::Scissor ? scissorOpenIcon : icon == ECursorIcon::ScrewDriver ? screwDriverTiltIcon : handPointIcon);
}

void PuzzleCursorController::PerformInteraction(bool isPressed) {
    // Acts on the press and ignores the release, so one click gives one interaction. The punch
    // plays whether or not there is something under the cursor.
    if (!isPressed) return;
    PunchCursor();
    if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
}

void PuzzleCursorController::PunchCursor() {
    auto* r = cursorSprite.get();
    if (!r) return;
    auto& t = r->transform();
    // The punch swings around the scale it starts from. A second click within the 0.2 s would
    // otherwise take a half-shrunk cursor as its base.
    t.SetLocalScale({1, 1, 1});
    tween::Kill(t);
    tween::PunchScale(t, {-0.1f, -0.1f, -0.1f}, 0.2f, 10, 1.0f).SetTarget(t).OnComplete(*this, [this] {
        if (auto* s = cursorSprite.get()) s->transform().SetLocalScale({1, 1, 1});
    });
}

// ---------------------------------------------------------------- the inventory

void InventoryToolInteractable::OnInitialize() {
    PuzzleInteractable::OnInitialize();
    if (auto* g = inventoryGrid.get()) {
        // Scale zero is where RevealTool's growth to one begins.
        g->SetLocalScale({0, 0, 0});
        L060ViewShow(g, false);
    }
    if (auto* s = toolSprite.get()) s->gameObject().SetActive(false);
    toolCollider = gameObject().GetComponent<engine::Collider2D>();
    // The collider stays off until RevealTool turns it on, so a hidden or still flying tool cannot
    // be taken.
    if (auto* c = toolCollider.get()) c->SetEnabled(false);
    Listen<Event::NotifySolvePuzzleArgs>(*this, [this](const Event::NotifySolvePuzzleArgs& a) { OnSolvePuzzle(a.PuzzleType); });
    WaitForPoopContainer::StartingModel()->CurrentTool.Subscribe(*this, [this](EInventoryTool t) { OnCurrentToolChanged(t); });
    // The unlocking puzzle follows from the tool and replaces whatever the field held: a Scissor
    // slot waits for ScissorLock, and a slot with no tool gets None.
    unlockPuzzleType = targetTool == EInventoryTool::Scissor       ? EPuzzleType::ScissorLock
                       : targetTool == EInventoryTool::ScrewDriver ? EPuzzleType::ScrewDriver
                                                                   : EPuzzleType::None;
}

void InventoryToolInteractable::OnSolvePuzzle(EPuzzleType type) {
    // The test for None keeps a slot without a tool shut even if an event of type None arrives.
    if (type == unlockPuzzleType && type != EPuzzleType::None) RevealTool();
}

void InventoryToolInteractable::RevealTool() {
    auto* m = Model();
    // A quarter of the solved delay sets the pace. With a delay of 2 s, d is 0.5: the tool pops up
    // in 0.25 s, rests 0.25 s and flies for 1 s. The 1.5 s total fits inside the delay the scissor
    // and screwdriver puzzles wait before closing.
    const float d = (m ? m->puzzleSolvedDelay : 2.0f) * 0.25f;
    if (auto* g = inventoryGrid.get()) {
        L060ViewShow(g, true);
        tween::Scale(*g, 1.0f, 0.5f).SetTarget(*g);
    }
    auto* s = toolSprite.get();
    // With no sprite there is no flight to wait for, so the slot can be touched at once.
    if (!s) {
        if (auto* c = toolCollider.get()) c->SetEnabled(true);
        return;
    }
    s->gameObject().SetActive(true);
    auto& t = s->transform();
    // The tool appears at the spawn position and flies to local zero, its place in the slot.
    t.SetLocalPosition(toolSpawnPosition);
    t.SetLocalScale({0, 0, 0});
    auto seq = tween::NewSequence();
    seq.Append(tween::Scale(t, 1.0f, d * 0.5f).SetEase(engine::Ease::OutBack));
    seq.AppendInterval(d * 0.5f);
    seq.Append(tween::LocalMove(t, {0, 0, 0}, d * 2.0f).SetEase(engine::Ease::InOutSine));
    seq.AppendCallback(*this, [this] {
        if (auto* c = toolCollider.get()) c->SetEnabled(true);
        D::Info(targetTool == EInventoryTool::Scissor ? "L060: the scissors are in the inventory" : "L060: the screwdriver is in the inventory");
    });
    seq.SetTarget(t);
}

void InventoryToolInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    PuzzleInteractable::InteractWith(hit, actor);
    auto* m = Model();
    const EInventoryTool held = m ? m->CurrentTool.Value() : EInventoryTool::None;
    // An empty hand takes the tool and a second touch puts it back. While another tool is held
    // neither branch runs, so that one has to be put back first; the click still sounds.
    if (held == EInventoryTool::None) {
        L060SetAlpha(toolSprite.get(), 0.5f);
        Send<Command::ChangeCurrentToolCommand>(targetTool);
    } else if (held == targetTool) {
        Send<Command::ChangeCurrentToolCommand>(EInventoryTool::None);
    }
    AudioKit::PlaySound(SoundEvent::L060_Inventory_Click, EAudioPlayerType::Sound);
}

void InventoryToolInteractable::OnCurrentToolChanged(EInventoryTool tool) {
    // An empty hand restores full alpha however the tool was dropped, by a touch here or by the
    // closing panel. On a slot that was not dimmed this changes nothing.
    if (tool == EInventoryTool::None) L060SetAlpha(toolSprite.get(), 1.0f);
}

// ---------------------------------------------------------------- the exit button

void ExitButtonInteractable::OnInitialize() {
    PuzzleInteractable::OnInitialize();
    buttonCollider = gameObject().GetComponent<engine::Collider2D>();
    WaitForPoopContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) {
        if (auto* c = buttonCollider.get()) c->SetEnabled(s == EAdamState::InPuzzle);
    });
}

void ExitButtonInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    PuzzleInteractable::InteractWith(hit, actor);
    D::Info("L060: Adam leaves the close-up");
    Send<Command::ChangePuzzleTypeCommand>(EPuzzleType::None);
    if (auto* b = buttonSprite.get()) {
        // A punch stopped halfway leaves the button at an odd scale, so the scale is set to one
        // before the next punch starts from it.
        tween::Kill(*b);
        b->SetLocalScale({1, 1, 1});
        tween::PunchScale(*b, {-0.2f, -0.2f, -0.2f}, 0.4f, 10, 1.0f).SetTarget(*b).OnComplete(*this, [this] {
            transform().SetLocalScale({1, 1, 1});
        });
    }
}

// ---------------------------------------------------------------- the fixtures' triggers

void BasePuzzleTriggerInteractable::OnInitialize() {
    PuzzleInteractable::OnInitialize();
    interactCollider = gameObject().GetComponent<engine::Collider2D>();
    // Both handlers are virtual and the lambdas call them on this object, so an override such as
    // LockerDoorInteractable's receives the call without subscribing itself.
    WaitForPoopContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifySolvePuzzleArgs>(*this, [this](const Event::NotifySolvePuzzleArgs& a) { OnPuzzleSolved(a.PuzzleType); });
}

void BasePuzzleTriggerInteractable::OnAdamStateChanged(EAdamState state) {
    if (auto* c = interactCollider.get()) c->SetEnabled(state != EAdamState::InPuzzle);
}

void BasePuzzleTriggerInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    PuzzleInteractable::InteractWith(hit, actor);
    auto* target = moveTarget.get();
    // Without a moveTarget Adam walks to the trigger's own position. This object goes along as the
    // callback, and InvokePolyNavCallback does the opening.
    const engine::Vector3 at = target ? target->position() : transform().position();
    Send<Command::MoveToInteractableCommand>(at, static_cast<Interface::IPolyNavCallback*>(this));
}

void BasePuzzleTriggerInteractable::InvokePolyNavCallback() {
    D::Info(engine::Format("L060: Adam looks at the {0} close up", puzzleType));
    // The puzzle opens here and not in InteractWith, so the close-up does not cover the restroom
    // while Adam is still walking.
    Send<Command::ChangePuzzleTypeCommand>(puzzleType);
    Send<Command::ChangeAdamFacingCommand>(adamFaceDirection);
}

void BasePuzzleTriggerInteractable::OnPuzzleSolved(EPuzzleType type) {
    // Destroying the object means a solved fixture cannot be opened again; with the flag off it
    // can be looked at after its solve.
    if (type == puzzleType && destroyAfterPuzzleSolved) engine::Destroy(&gameObject());
}

}  // namespace Codes::Levels::L060::Puzzle
