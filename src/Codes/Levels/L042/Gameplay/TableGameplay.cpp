#include "Codes/Levels/L042/Gameplay/TableGameplay.h"

#include <algorithm>
#include <cmath>

#include "Codes/Levels/Common/Utils/LineRendererUtility.h"
#include "Codes/Levels/L042/WaitForMessageMainActorController.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/render/Camera.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Material.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L042::Gameplay {

using Common::Utils::LineRendererUtility;
using Container::ViewController::WaitForMessageRightHandSubController;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using MorvLib::Types::MinMaxExtensions;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Command = Container::Command;
namespace Event = Container::Event;
namespace tween = engine::tween;
using engine::Ease;
using Container::kQuickDrawPage;

namespace {
Container::Model::WaitForMessageModel* TableModel() { return Container::WaitForMessageContainer::LiveModel(); }
int TablePage() {
    auto* m = TableModel();
    return m ? m->currentPageIndex.Value() : 0;
}
EPlayerRightHandHoldingState Holding() {
    auto* m = TableModel();
    return m ? m->rightHandHoldingState.Value() : EPlayerRightHandHoldingState::Empty;
}
bool IsHighlighter(EPlayerRightHandHoldingState s) {
    return s == EPlayerRightHandHoldingState::RedHighlighter || s == EPlayerRightHandHoldingState::GreenHighlighter ||
           s == EPlayerRightHandHoldingState::BlueHighlighter || s == EPlayerRightHandHoldingState::YellowHighlighter;
}
// A stroke's start: its first point in the renderer's space moved by the renderer's position.
engine::Vector3 StrokeStart(const engine::LineRenderer& line) {
    const engine::Vector3 first = line.positionCount() > 0 ? line.GetPosition(0) : engine::Vector3{0, 0, 0};
    return first + line.transform().position();
}
// The colour a spot is painted in, as its line tells it.
const char* PaintingColourName(EPlayerRightHandHoldingState s) {
    switch (s) {
        case EPlayerRightHandHoldingState::RedHighlighter: return "red";
        case EPlayerRightHandHoldingState::GreenHighlighter: return "green";
        case EPlayerRightHandHoldingState::BlueHighlighter: return "blue";
        case EPlayerRightHandHoldingState::YellowHighlighter: return "yellow";
        case EPlayerRightHandHoldingState::WiteOut: return "white";
        default: return "unknown";
    }
}
void FillStroke(engine::LineRenderer& line, float duration) { tween::MaterialFloat(line, "_Fill", 1.0f, duration).SetTarget(line); }
}  // namespace

WaitForMessageRightHandSubController* RightHandOf(InteractableActor* actor) {
    return actor ? actor->GetMainController<WaitForMessageRightHandSubController>() : nullptr;
}

// ---------------------------------------------------------------- phones

void InteractablePhoneOnTable::OnInitialize() {
    Listen<Event::NotifyPhoneRingEventArgs>(*this, [this](const Event::NotifyPhoneRingEventArgs& a) { OnPhoneRing(a); });
    Listen<Event::NotifyTakePhoneBackEventArgs>(*this, [this] { OnTakePhoneBack(); });
}

void InteractablePhoneOnTable::OnPhoneRing(const Event::NotifyPhoneRingEventArgs& args) {
    if (args.phoneType != phoneType) return;
    tween::Kill(transform());
    tween::ShakePosition(transform(), 0.5f, engine::Vector3{0.15f, 0.15f, 0}, {.vibrato = 50, .randomness = 90, .snapping = false, .fadeOut = false})
        .SetTarget(transform());
}

void InteractablePhoneOnTable::OnTakePhoneBack() {
    if (phoneType == EPhoneType::Johnny) gameObject().SetActive(false);
}

void InteractablePhoneOnTable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    if (RightHandOf(actor)) {
        WaitForMessageInteractable::InteractWith(hit, actor);
        SendWhileLive(Command::SwitchBlackScreenCommand(phoneType, false));
        SendWhileLive(Command::TogglePhoneCommand(phoneType, true));
        if (phoneType == EPhoneType::Johnny) SendWhileLive(Command::ToggleRightCameraCommand(false));
    }
    if (TablePage() == kQuickDrawPage && phoneType == EPhoneType::Adam) SendWhileLive(Command::FireInQuickDrawGameCommand());
}

void InteractablePhoneHomeButton::OnInitialize() { restScale = transform().localScale(); }

void InteractablePhoneHomeButton::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    tween::Scale(transform(), restScale * 0.8f, 0.1f).SetTarget(transform());
    tween::Scale(transform(), restScale, 0.1f).SetDelay(0.1f).SetTarget(transform());
    WaitForMessageInteractable::InteractWith(hit, actor);
    SendWhileLive(Command::SwitchBlackScreenCommand(phoneType, true));
    SendWhileLive(Command::TogglePhoneCommand(phoneType, false));
    if (phoneType == EPhoneType::Johnny) SendWhileLive(Command::ToggleRightCameraCommand(true));
}

// ---------------------------------------------------------------- pattern lock

void InteractablePatternLockButton::ShowRing() {
    auto* r = ring.get();
    if (!r) return;
    tween::Kill(*r);
    r->SetColor(ringColor);
    tween::Scale(r->transform(), ringScale, 0.1f).SetEase(Ease::OutBack).SetTarget(r->transform());
}
void InteractablePatternLockButton::HideRing() {
    auto* r = ring.get();
    if (!r) return;
    tween::Kill(*r);
    tween::Scale(r->transform(), 0.0f, 0.1f).SetEase(Ease::InOutCubic).SetTarget(r->transform());
}
void InteractablePatternLockButton::ShowCorrectResultEffect() {
    if (auto* r = ring.get()) {
        tween::Kill(*r);
        tween::ToColor(*r, ringCorrectColor, 0.1f).SetEase(Ease::InOutCubic);
    }
}
void InteractablePatternLockButton::ShowWrongResultEffect() {
    if (auto* r = ring.get()) {
        tween::Kill(*r);
        tween::ToColor(*r, ringWrongColor, 0.1f).SetEase(Ease::InOutCubic);
    }
}

int PatternLockController::IsPassingIndex(int a, int b) {
    if (a < 0 || a > 8 || b < 0 || b > 8 || a == b) return -1;
    const int ra = a / 3, rb = b / 3, ca = a % 3, cb = b % 3;
    if ((ra + rb) % 2 != 0 || (ca + cb) % 2 != 0) return -1;
    return ((ra + rb) / 2) * 3 + (ca + cb) / 2;
}

std::string PatternLockController::LockTimeText(float remaining) {
    const int r = static_cast<int>(remaining);
    return r > 60 ? std::to_string(r / 60) + "m" : std::to_string(r) + "s";
}

EPatternLockState PatternLockController::State() const {
    auto* m = TableModel();
    return m ? m->patternLockState.Value() : EPatternLockState::Unlinked;
}

void PatternLockController::Start() {
    if (started_) return;
    started_ = true;
    Container::WaitForMessageContainer::StartingModel()->patternLockState.Subscribe(*this, [this](EPatternLockState s) { OnStateChanged(s); });
    if (auto* trigger = patternLockTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (!isAcceptingLinks || !other) return;
            if (auto* button = other->gameObject().GetComponent<InteractablePatternLockButton>()) LinkIndex(button->index);
        });
    }
}

void PatternLockController::LinkIndex(int index) {
    if (!isAcceptingLinks) return;
    if (std::find(linkedIndexList.begin(), linkedIndexList.end(), index) != linkedIndexList.end()) return;
    auto ringAt = [this](int i) {
        if (i >= 0 && i < static_cast<int>(patternLockButtons.size()))
            if (auto* b = patternLockButtons[static_cast<size_t>(i)].get()) b->ShowRing();
    };
    if (!linkedIndexList.empty()) {
        const int m = IsPassingIndex(linkedIndexList.back(), index);
        if (m != -1 && std::find(linkedIndexList.begin(), linkedIndexList.end(), m) == linkedIndexList.end()) {
            linkedIndexList.push_back(m);
            ringAt(m);
        }
    }
    linkedIndexList.push_back(index);
    ringAt(index);
}

void PatternLockController::LinkButtonsUnderTip() {
    // The sensor's first contacts come with the next physics step, by which time a finger that
    // moves on at once has left the dot the press started on: that dot is linked now.
    auto* tip = dynamic_cast<engine::CircleCollider2D*>(patternLockTrigger.get());
    if (!tip || !tip->enabled() || !tip->gameObject().activeInHierarchy()) return;
    const engine::Vector3 scale = tip->transform().lossyScale();
    const float radius = tip->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
    if (radius <= 0.0f) return;
    const engine::Vector3 centre = tip->transform().TransformPoint({tip->offset().x, tip->offset().y, 0});
    engine::Collider2D* hits[9] = {};
    const int count = engine::Physics2D::OverlapCircleNonAlloc({centre.x, centre.y}, radius, hits, 9);
    InteractablePatternLockButton* nearest = nullptr;
    float best = 0.0f;
    for (int i = 0; i < count; ++i) {
        auto* button = hits[i] ? hits[i]->gameObject().GetComponent<InteractablePatternLockButton>() : nullptr;
        if (!button) continue;
        const engine::Vector3 d = button->transform().position() - centre;
        const float distance = d.x * d.x + d.y * d.y;
        if (!nearest || distance < best) {
            nearest = button;
            best = distance;
        }
    }
    if (nearest) LinkIndex(nearest->index);
}

engine::Vector3 PatternLockController::ButtonPoint(int index) const {
    if (index < 0 || index >= static_cast<int>(patternLockButtons.size())) return {0, 0, 0};
    auto* b = patternLockButtons[static_cast<size_t>(index)].get();
    return b ? b->transform().localPosition() : engine::Vector3{0, 0, 0};
}

void PatternLockController::SetSegment(int i, const engine::Vector3& a, const engine::Vector3& b) {
    while (static_cast<int>(lines.size()) < i + 1) {
        if (!patternLineTemplate) return;
        auto& copy = engine::Instantiate(*patternLineTemplate, &transform(), false);
        copy.transform().SetLocalPosition({0, 0, 0});
        copy.transform().SetLocalRotation(engine::Quaternion::identity());
        copy.transform().SetLocalScale({1, 1, 1});
        lines.emplace_back(copy.GetComponent<engine::LineRenderer>());
    }
    auto* line = lines[static_cast<size_t>(i)].get();
    if (!line) return;
    line->gameObject().SetActive(true);
    if (line->positionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, a);
    line->SetPosition(1, b);
}

void PatternLockController::RedrawSegments() {
    const int n = static_cast<int>(linkedIndexList.size());
    if (n == 0) return;
    const bool live = State() == EPatternLockState::Linking;
    engine::Vector3 tip{0, 0, 0};
    if (auto* trigger = patternLockTrigger.get()) tip = transform().InverseTransformPoint(trigger->transform().position());
    int used = 0;
    for (int i = 1; i < n; ++i) SetSegment(i - 1, ButtonPoint(linkedIndexList[static_cast<size_t>(i - 1)]), ButtonPoint(linkedIndexList[static_cast<size_t>(i)]));
    used = n - 1;
    if (live) {
        SetSegment(n - 1, ButtonPoint(linkedIndexList.back()), tip);
        used = n;
    }
    for (int i = used; i < static_cast<int>(lines.size()); ++i)
        if (auto* line = lines[static_cast<size_t>(i)].get()) line->gameObject().SetActive(false);
}

void PatternLockController::Update() {
    RedrawSegments();
    if (State() == EPatternLockState::Locked) UpdateLock(engine::Time::deltaTime());
}

void PatternLockController::UpdateLock(float deltaTime) {
    lockTimer += deltaTime;
    auto* text = lockTimeTextMesh.get();
    if (text) text->SetText(LockTimeText(lockDuration - lockTimer));
    if (lockTimer < lockDuration) return;
    if (text) text->SetText("");
    if (auto* group = lockGroup.get()) tween::Scale(*group, 0.0f, 0.5f).SetEase(Ease::InBack).SetTarget(*group);
    SendWhileLive(Command::ChangePatternLockStateCommand(EPatternLockState::Unlinked));
}

void PatternLockController::ClearPattern() {
    for (auto& b : patternLockButtons)
        if (auto* button = b.get()) button->HideRing();
    for (auto& l : lines)
        if (auto* line = l.get()) line->gameObject().SetActive(false);
    linkedIndexList.clear();
}

void PatternLockController::CancelAutoHide() {
    if (!hasAutoHideTimer) return;
    autoHideTimer.DisposableTimer.Dispose();
    hasAutoHideTimer = false;
}

void PatternLockController::OnStateChanged(EPatternLockState state) {
    auto showTrigger = [this](bool on) {
        if (auto* t = patternLockTrigger.get()) t->gameObject().SetActive(on);
    };
    switch (state) {
        case EPatternLockState::Unlinked:
            showTrigger(false);
            isAcceptingLinks = false;
            break;
        case EPatternLockState::Locked: isAcceptingLinks = false; break;
        case EPatternLockState::Linking:
            CancelAutoHide();
            ClearPattern();
            showTrigger(true);
            isAcceptingLinks = true;
            D::Log("Start Linking...");
            LinkButtonsUnderTip();
            break;
        case EPatternLockState::Finished:
            showTrigger(false);
            isAcceptingLinks = false;
            D::Log("Finish Linking");
            OnFinished();
            break;
        case EPatternLockState::Correct:
            isAcceptingLinks = false;
            for (auto& b : patternLockButtons)
                if (auto* button = b.get()) button->ShowCorrectResultEffect();
            D::Log("Correct");
            if (auto* a = animator.get()) a->SetTrigger("Unlock");
            UnlockAchievement("L042_A3");
            SendWhileLive(Command::TakePhoneBackCommand());
            break;
        case EPatternLockState::Wrong: OnWrong(); break;
    }
}

void PatternLockController::OnFinished() {
    if (linkedIndexList.size() < 2) {
        SendWhileLive(Command::ChangePatternLockStateCommand(EPatternLockState::Unlinked));
        CancelAutoHide();
        ClearPattern();
        return;
    }
    const bool equal = linkedIndexList == correctPatternIndexList;
    SendWhileLive(Command::ChangePatternLockStateCommand(equal ? EPatternLockState::Correct : EPatternLockState::Wrong));
}

void PatternLockController::OnWrong() {
    isAcceptingLinks = false;
    for (auto& b : patternLockButtons)
        if (auto* button = b.get()) button->ShowWrongResultEffect();
    tween::ShakePosition(transform(), 0.4f, engine::Vector3{0.2f, 0.2f, 0.2f}, {.vibrato = 30, .randomness = 90, .snapping = false, .fadeOut = true})
        .SetTarget(transform());
    CancelAutoHide();
    autoHideTimer = RxTimerExtension::AttachRxTimer(*this, autoHidePatternTime, [this] {
        hasAutoHideTimer = false;
        ClearPattern();
    });
    hasAutoHideTimer = true;
    D::Log("Wrong");
    failCount += 1;
    auto lockFor = [this](const char* line, float seconds) {
        D::Log(line);
        if (auto* group = lockGroup.get()) tween::Scale(*group, 1.0f, 0.5f).SetEase(Ease::OutBack).SetTarget(*group);
        lockTimer = 0.0f;
        lockDuration = seconds;
        SendWhileLive(Command::ChangePatternLockStateCommand(EPatternLockState::Locked));
    };
    if (failCount == failCountForLockOneMinute)
        lockFor("Lock for 1 min", 60.0f);
    else if (failCount == failCountForLockOneHour)
        lockFor("Lock for 1 hour", 3659.0f);
    else
        SendWhileLive(Command::ChangePatternLockStateCommand(EPatternLockState::Unlinked));
}

// ---------------------------------------------------------------- book

void BookPageController::Turn(const engine::Vector3& to, float duration, float delay) {
    tween::LocalRotate(transform(), to, duration, engine::RotateMode::Shortest)
        .SetDelay(delay)
        .SetEase(Ease::InOutCubic)
        .SetTarget(transform())
        .OnUpdate(*this, [this] { UpdateVisibleSide(); });
}
void BookPageController::FlipToBack(float duration, float delay) {
    isFrontShown = false;
    Turn({0, 180, 0}, duration, delay);
}
void BookPageController::FlipToFront(float duration, float delay) {
    isFrontShown = true;
    Turn({0, 0, 0}, duration, delay);
}
void BookPageController::UpdateVisibleSide() {
    auto* cam = engine::Camera::main();
    const engine::Vector3 from = cam ? cam->transform().position() : engine::Vector3{0, 0, -10};
    const engine::Vector3 toLeaf = transform().position() - from;
    const bool front = engine::Vector3::Dot(transform().forward(), toLeaf) > 0.0f;
    if (auto* f = frontPage.get()) f->gameObject().SetActive(front);
    if (auto* b = backPage.get()) b->gameObject().SetActive(!front);
}

void BookController::Start() {
    Container::WaitForMessageContainer::StartingModel()->currentPageIndex.Subscribe(*this, [this](int page) { OnPageChanged(page); });
}

void BookController::OnPageChanged(int page) { FlipTo(page); }

void BookController::FlipTo(int target) {
    if (target < 0 || target >= static_cast<int>(pageList.size())) {
        D::Log("ERROR: Page index out of range!");
        return;
    }
    const int s = shownPageIndex;
    if (target == s) return;
    if (target > s) {
        for (int i = s; i < target; ++i)
            if (auto* leaf = pageList[static_cast<size_t>(i)].get()) leaf->FlipToBack(flipDuration, flipDelayIncreaseStep * static_cast<float>(i - s));
    } else {
        for (int i = s; i >= target; --i)
            if (auto* leaf = pageList[static_cast<size_t>(i)].get()) leaf->FlipToFront(flipDuration, flipDelayIncreaseStep * static_cast<float>(s - i));
    }
    shownPageIndex = target;
}

void InteractablePageNoteArea::OnInitialize() {
    if (transform().childCount() > 0) noteRenderer = transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>();
    if (auto* r = noteRenderer.get()) restLocalPosition = r->transform().localPosition();
}
void InteractablePageNoteArea::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* r = noteRenderer.get();
    if (!r || !other.gameObject().GetComponent<InteractableActor>()) return;
    if (TablePage() != pageIndex) tween::LocalMove(r->transform(), restLocalPosition + hoverMoveDelta, 0.1f).SetEase(Ease::InOutCubic).SetTarget(r->transform());
}
void InteractablePageNoteArea::OnTriggerExit2D(engine::Collider2D& other) {
    auto* r = noteRenderer.get();
    if (!r || !other.gameObject().GetComponent<InteractableActor>()) return;
    tween::LocalMove(r->transform(), restLocalPosition, 0.1f).SetEase(Ease::InOutCubic).SetTarget(r->transform());
}
void InteractablePageNoteArea::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    if (!RightHandOf(actor)) return;
    WaitForMessageInteractable::InteractWith(hit, actor);
    SendWhileLive(Command::FlipPageCommand(pageIndex));
    if (auto* r = noteRenderer.get()) tween::LocalMove(r->transform(), restLocalPosition, 0.1f).SetEase(Ease::InOutCubic).SetTarget(r->transform());
}

void InteractableItemOnTable::OnInitialize() {
    if (transform().childCount() > 0) itemRenderer = transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>();
    itemCollider = gameObject().GetComponent<engine::Collider2D>();
    Container::WaitForMessageContainer::StartingModel()->rightHandHoldingState.Subscribe(*this, [this](EPlayerRightHandHoldingState s) {
        OnHoldingStateChanged(s);
    });
}
void InteractableItemOnTable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    if (!RightHandOf(actor)) return;
    WaitForMessageInteractable::InteractWith(hit, actor);
    SendWhileLive(Command::ChangePlayerRightHandHoldingStateCommand(type));
}
void InteractableItemOnTable::OnHoldingStateChanged(EPlayerRightHandHoldingState value) {
    auto* r = itemRenderer.get();
    if (value == type) {
        isPickedUp = true;
        if (auto* c = itemCollider.get()) c->SetEnabled(false);
        if (r) {
            tween::MoveY(r->transform(), r->transform().position().y + 1.0f, 0.1f).SetEase(Ease::OutCubic).SetTarget(r->transform());
            tween::Fade(*r, 0.0f, 0.1f).SetEase(Ease::OutCubic);
        }
    } else if (isPickedUp) {
        isPickedUp = false;
        if (auto* c = itemCollider.get()) c->SetEnabled(true);
        if (r) {
            tween::LocalMove(r->transform(), {0, 0, 0}, 0.1f).SetEase(Ease::OutCubic).SetTarget(r->transform());
            // The wobble starts from the random tilt at once; the tween back starts from it.
            r->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, engine::Random::Range(10.0f, 15.0f)));
            tween::LocalRotate(r->transform(), {0, 0, 0}, 0.1f).SetEase(Ease::OutBounce).SetTarget(r->transform());
            tween::Fade(*r, 1.0f, 0.1f).SetEase(Ease::OutCubic);
        }
    }
}

void InteractableHighlighterArea::OnInitialize() {
    auto* h = highlighterLineRenderer.get();
    auto* w = witeOutLineRenderer.get();
    if (h && w) w->SetPositions(h->GetPositions());
}
engine::Color InteractableHighlighterArea::GetHeldHighlighterColor() {
    switch (Holding()) {
        case EPlayerRightHandHoldingState::RedHighlighter: return red;
        case EPlayerRightHandHoldingState::GreenHighlighter: return green;
        case EPlayerRightHandHoldingState::BlueHighlighter: return blue;
        case EPlayerRightHandHoldingState::YellowHighlighter: return yellow;
        default: D::Log("No such a color, fallback to  yellow"); return yellow;
    }
}
void InteractableHighlighterArea::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    if (pageIndex != TablePage()) return;
    auto* hand = RightHandOf(actor);
    if (!hand) return;
    const EPlayerRightHandHoldingState held = Holding();
    if (IsHighlighter(held) && !isHighlighted && !isWhitedOut && highlighterLineRenderer) {
        isHighlighted = true;
        hand_ = hand;
        hand->MoveHandToDrawingStartPos(StrokeStart(*highlighterLineRenderer), [this] { DrawHighlight(); });
    } else if (held == EPlayerRightHandHoldingState::WiteOut && !isWhitedOut && witeOutLineRenderer) {
        isWhitedOut = true;
        hand_ = hand;
        hand->MoveHandToDrawingStartPos(StrokeStart(*witeOutLineRenderer), [this] { DrawWhiteOut(); });
    }
    WaitForMessageInteractable::InteractWith(hit, actor);
}
void InteractableHighlighterArea::DrawHighlight() {
    auto* hand = hand_.get();
    auto* line = highlighterLineRenderer.get();
    if (!hand || !line) return;
    const float speed = hand->MoveHandAlongLine(LineRendererUtility::GetWorldPositions(*line), nullptr);
    line->gameObject().SetActive(true);
    const engine::Color c = GetHeldHighlighterColor();
    line->SetStartColor(c);
    line->SetEndColor(c);
    FillStroke(*line, LineRendererUtility::GetTotalLength(*line) / speed);
}
void InteractableHighlighterArea::DrawWhiteOut() {
    auto* hand = hand_.get();
    auto* line = witeOutLineRenderer.get();
    if (!hand || !line) return;
    const float speed = hand->MoveHandAlongLine(LineRendererUtility::GetWorldPositions(*line), nullptr);
    line->gameObject().SetActive(true);
    FillStroke(*line, LineRendererUtility::GetTotalLength(*line) / speed);
}

void InteractableSpecialSpotOnBook::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    if (isPainted) return;
    if (Holding() != requiredItem) return;
    auto* hand = RightHandOf(actor);
    if (!hand) return;
    WaitForMessageInteractable::InteractWith(hit, actor);
    isPainted = true;
    SendWhileLive(Command::FinishOnePaintingCommand());
    hand_ = hand;
    if (auto* line = highlighterLineRenderer.get()) hand->MoveHandToDrawingStartPos(StrokeStart(*line), [this] { PaintAlongLine(); });
}
void InteractableSpecialSpotOnBook::PaintAlongLine() {
    auto* hand = hand_.get();
    auto* line = highlighterLineRenderer.get();
    if (!hand || !line) return;
    const float speed = hand->MoveHandAlongLine(LineRendererUtility::GetWorldPositions(*line), nullptr);
    line->gameObject().SetActive(true);
    const float d = LineRendererUtility::GetTotalLength(*line) / speed;
    FillStroke(*line, d);
    if (auto* picture = finalPicture.get())
        tween::Fade(*picture, 1.0f, d).OnComplete(*this, [this] { OnPaintingShown(); });
    else
        OnPaintingShown();
}
void InteractableSpecialSpotOnBook::OnPaintingShown() {
    D::Log(std::string("L042: the ") + PaintingColourName(requiredItem) + " painting is done");
    auto* m = TableModel();
    if (m && m->finishedPaintingCount == 4) UnlockAchievement("L042_A1");
}

// ---------------------------------------------------------------- duel

void CowboyPageController::SwitchCowboyState(ECowboyState state) {
    if (auto* a = animator.get()) a->SetTrigger(engine::ToText(state));
}
void CowboyPageController::UnlockMedal(int index) {
    if (index < 0 || index >= static_cast<int>(medalList.size())) return;
    auto* medal = medalList[static_cast<size_t>(index)].get();
    if (!medal) return;
    tween::Fade(*medal, 1.0f, 0.1f);
    tween::Scale(medal->transform(), 1.0f, 0.1f).SetEase(Ease::OutBack).SetTarget(medal->transform());
    tween::Scale(medal->transform(), 0.9f, 0.1f).SetDelay(0.1f).SetEase(Ease::InBack).SetTarget(medal->transform());
}

void BlackBarController::ShowBlackBar() {
    for (auto* bar : {barUp.get(), barDown.get()}) {
        if (!bar) continue;
        bar->gameObject().SetActive(true);
        tween::LocalMoveY(*bar, bar == barUp.get() ? showY : -showY, showDuration).SetEase(Ease::OutCubic).SetTarget(*bar);
    }
}
void BlackBarController::HideBlackBar() {
    for (auto* bar : {barUp.get(), barDown.get()}) {
        if (!bar) continue;
        tween::LocalMoveY(*bar, bar == barUp.get() ? hideY : -hideY, hideDuration).SetEase(Ease::InCubic).SetTarget(*bar).OnComplete(*this, [this] {
            if (auto* u = barUp.get()) u->gameObject().SetActive(false);
            if (auto* d = barDown.get()) d->gameObject().SetActive(false);
        });
    }
}

void QuickDrawGameController::Start() {
    if (started_) return;
    started_ = true;
    Container::WaitForMessageContainer::StartingModel()->currentPageIndex.Subscribe(*this, [this](int page) { OnPageChanged(page); });
    Listen<Event::NotifyFireInQuickDrawGameEventArgs>(*this, [this] { OnFire(); });
    Listen<Event::NotifyTakePhoneBackEventArgs>(*this, [this] { OnTakePhoneBack(); });
}

// Johnny has his phone back: the right side of the table is closed again.
void QuickDrawGameController::OnTakePhoneBack() {
    if (auto* c = rightBlockCollider.get()) c->gameObject().SetActive(true);
}

void QuickDrawGameController::OnPageChanged(int page) {
    if (page != kQuickDrawPage) return;
    // Every round won: the duel is over for good, and the wind turns the book back at once.
    if (IsDuelWon()) {
        D::Log("The quick draw is won already");
        EndDuel();
        return;
    }
    StartRound();
}

void QuickDrawGameController::StartRound() {
    if (auto* c = cowboyPage.get()) c->SwitchCowboyState(ECowboyState::Ready);
    D::Log("Start Quick Draw Game!");
    if (auto* b = blackBarController.get()) b->ShowBlackBar();
    drawState = EQuickDrawState::TooSoon;
    const int last = static_cast<int>(enemyReactionTimeList.size()) - 1;
    if (roundIndex == last && !isJohnnyTrickDone) {
        johnnyRingTimer = RxTimerExtension::AttachRxTimer(*this, MinMaxExtensions::RandomInRange(lastRoundJohnnyPhoneRingsTimeRange), [this] { RingJohnnyPhone(); });
        ringTimer = RxTimerExtension::AttachRxTimer(*this, MinMaxExtensions::RandomInRange(lastRoundPhoneRingsTimeRange), [this] { RingAdamPhone(); });
    } else {
        ringTimer = RxTimerExtension::AttachRxTimer(*this, MinMaxExtensions::RandomInRange(phoneRingsTimeRange), [this] { RingAdamPhone(); });
    }
}

void QuickDrawGameController::RingAdamPhone() {
    SendWhileLive(Command::PhoneRingCommand(EPhoneType::Adam));
    D::Log("Ready!");
    drawState = EQuickDrawState::JustRight;
    if (IsDuelWon()) return;
    reactionTimer = RxTimerExtension::AttachRxTimer(*this, enemyReactionTimeList[static_cast<size_t>(roundIndex)], [this] { OnReactionTimeOver(); });
}

void QuickDrawGameController::RingJohnnyPhone() {
    SendWhileLive(Command::PhoneRingCommand(EPhoneType::Johnny));
    D::Log("Fool!");
    isJohnnyTrickDone = true;
    isJohnnyPhoneShowPending = true;
}

void QuickDrawGameController::OnReactionTimeOver() {
    drawState = EQuickDrawState::TooLate;
    D::Log("You Lose: too late");
    ShowRoundResult();
}

void QuickDrawGameController::OnFire() {
    // Every round won: no round runs, and a late shot has no round to count for.
    if (IsDuelWon()) return;
    switch (drawState) {
        case EQuickDrawState::TooSoon: D::Log("You Lose: too soon"); ShowRoundResult(); break;
        case EQuickDrawState::JustRight: D::Log("You Win"); ShowRoundResult(); break;
        case EQuickDrawState::TooLate: break;
    }
}

void QuickDrawGameController::CancelRoundTimers() {
    ringTimer.DisposableTimer.Dispose();
    reactionTimer.DisposableTimer.Dispose();
    johnnyRingTimer.DisposableTimer.Dispose();
}

void QuickDrawGameController::ShowRoundResult() {
    if (auto* b = blackBarController.get()) b->HideBlackBar();
    CancelRoundTimers();
    auto* cowboy = cowboyPage.get();
    switch (drawState) {
        case EQuickDrawState::TooSoon:
            if (cowboy) cowboy->SwitchCowboyState(ECowboyState::Sign);
            RxTimerExtension::AttachRxTimer(*this, showResultTime, [this] { AfterTooSoonResult(); });
            break;
        case EQuickDrawState::JustRight:
            if (cowboy) cowboy->SwitchCowboyState(ECowboyState::Surrender);
            RxTimerExtension::AttachRxTimer(*this, showResultTime, [this] { AfterWinResult(); });
            break;
        case EQuickDrawState::TooLate:
            if (cowboy) cowboy->SwitchCowboyState(ECowboyState::Fire);
            RxTimerExtension::AttachRxTimer(*this, showResultTime, [this] { AfterTooLateResult(); });
            break;
    }
    if (isJohnnyPhoneShowPending) {
        isJohnnyPhoneShowPending = false;
        SendWhileLive(Command::ShowJohnnyPhoneCommand());
        if (auto* c = rightBlockCollider.get()) c->gameObject().SetActive(false);
        SendWhileLive(Command::ToggleRightCameraCommand(true));
        RxTimerExtension::AttachRxTimer(*this, 0.8f, [this] { SendWhileLive(Command::PhoneRingCommand(EPhoneType::Johnny)); });
        RxTimerExtension::AttachRxTimer(*this, 1.5f, [this] { SendWhileLive(Command::ToggleRightCameraCommand(false)); });
    }
}

void QuickDrawGameController::AfterTooSoonResult() {
    SendWhileLive(Command::SwitchBlackScreenCommand(EPhoneType::Adam, true));
    SendWhileLive(Command::TogglePhoneCommand(EPhoneType::Adam, false));
    EndDuel();
}

void QuickDrawGameController::AfterWinResult() {
    SendWhileLive(Command::SwitchBlackScreenCommand(EPhoneType::Adam, true));
    SendWhileLive(Command::TogglePhoneCommand(EPhoneType::Adam, false));
    if (auto* c = cowboyPage.get()) c->UnlockMedal(roundIndex);
    roundIndex += 1;
    if (!IsDuelWon()) {
        StartRound();
        return;
    }
    EndDuel();
    UnlockAchievement("L042_A2");
}

void QuickDrawGameController::AfterTooLateResult() { EndDuel(); }

void QuickDrawGameController::EndDuel() {
    if (auto* w = windAnimator.get()) w->SetTrigger("Blow");
    RxTimerExtension::AttachRxTimer(*this, 0.5f, [this] { SendWhileLive(Command::FlipPageCommand(4)); });
}

}  // namespace Codes::Levels::L042::Gameplay
