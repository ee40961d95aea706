/*
 * Runs the stage ceremony as a chain of events: a speech state makes the announcer talk and ask
 * for a trophy, the staff member carries it to the table, and the award state at the speech's end
 * sends the matching nominee to fetch it. The nominee, once seated again, sets the next speech,
 * which closes the loop. The controllers never call each other; they meet through the model's
 * LevelState, the sprite map in the model and the trophy events. Delays are tweens and timers
 * attached to the component, and their callbacks fetch scene references again, since an object may
 * have gone in the meantime.
 */
#include "Codes/Levels/L085/Container/ViewController/CeremonyControllers.h"

#include <algorithm>

#include "MorvLib/Core/Base/FluentExtension/Engine/EngineExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L085 {

// A null model, a type never registered and a type registered with a null sprite all end in the
// same warning and null, so callers need one check only. The parameter who only names the asker in
// the log.
std::shared_ptr<engine::Sprite> TrophySpriteOf(const Container::Model::AwardCeremonyModel* model, ETrophyType type, std::string_view who) {
    if (model) {
        auto it = model->TrophySprites.find(type);
        if (it != model->TrophySprites.end() && it->second) return it->second;
    }
    MorvLib::Core::Logger::D::Warning(engine::Format("L085: {0} finds no picture of the {1} trophy; it shows none", who, type));
    return nullptr;
}

}  // namespace Codes::Levels::L085

namespace Codes::Levels::L085::Container::ViewController {

namespace tween = engine::tween;
using Command::AddTrophySpriteDictionaryCommand;
using Command::ChangeLevelStateCommand;
using Command::PutTrophyOnTableCommand;
using Command::StaffBringTrophyCommand;
using MorvLib::Core::Base::FluentExtension::Engine::ColorExtensions;
using MorvLib::Core::Base::FluentExtension::Engine::TransformExtensions;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {

// Puts both hands in the same mode; an empty link is skipped, so a character with one linked hand
// still works.
void SetL085HandsMode(engine::Ref<engine::SkeletonBoneLink>& left, engine::Ref<engine::SkeletonBoneLink>& right, bool overriding) {
    const auto mode = overriding ? engine::SkeletonBoneLinkMode::Override : engine::SkeletonBoneLinkMode::Follow;
    if (auto* hand = left.get()) hand->SetMode(mode);
    if (auto* hand = right.get()) hand->SetMode(mode);
}

// Reads the positions once, in list order. Empty references are left out, so the result can be
// shorter than the list, and points moved later do not change a path already built.
std::vector<engine::Vector3> L085WorldPositions(const std::vector<engine::Ref<engine::Transform>>& points) {
    std::vector<engine::Vector3> out;
    for (const auto& point : points)
        if (auto* p = point.get()) out.push_back(p->position());
    return out;
}

}  // namespace

// ---- the announcer

ETrophyType AnnouncerController::SpeechTrophy(ELevelState speech) {
    switch (speech) {
        case ELevelState::Speech2: return ETrophyType::SciFi;
        case ELevelState::Speech3: return ETrophyType::Fantasy;
        case ELevelState::Speech4: return ETrophyType::Children;
        // Speech1 lands here, and so would an award state; the caller has already filtered those
        // out with IsSpeech.
        default: return ETrophyType::Romance;
    }
}

ELevelState AnnouncerController::SpeechAward(ELevelState speech) {
    switch (speech) {
        case ELevelState::Speech2: return ELevelState::Award2;
        case ELevelState::Speech3: return ELevelState::Award3;
        case ELevelState::Speech4: return ELevelState::Award4;
        default: return ELevelState::Award1;
    }
}

void AnnouncerController::Play(const std::string& clip) {
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation(clip, 1.0f, true, false, true);
}

// The big bubble is shrunk before the subscription, because subscribing delivers the current state
// at once and may already build a speech that expects the bubble at zero scale.
void AnnouncerController::Start() {
    if (auto* big = bigTalkingBubblePivot.get()) big->SetLocalScale({0, 0, 0});
    AwardCeremonyContainer::StartingModel()->LevelState.Subscribe(*this, [this](ELevelState s) { OnLevelStateChanged(s); });
    MorvLib::MVCContainer::Listen<Event::NotifyMoveAdamToAreaArgs>(*this, [this](const Event::NotifyMoveAdamToAreaArgs& e) { OnMoveAdamToArea(e); });
}

// Builds the whole speech up front as one sequence; the state moves on only in its last callback.
// The trophy is requested at the start, so that the staff member's walk runs while the announcer
// talks.
void AnnouncerController::OnLevelStateChanged(ELevelState state) {
    if (!IsSpeech(state)) return;
    Play(idle2TalkingAnimationName);
    SendWhileLive(StaffBringTrophyCommand(SpeechTrophy(state)));
    nextState = SpeechAward(state);
    auto pair = std::find_if(nomineeSpritePairs.begin(), nomineeSpritePairs.end(),
                             [state](const NomineeSpritePair& p) { return p.targetLevelState == state; });
    // Without a matching pair both renderers keep the pictures they had.
    if (pair != nomineeSpritePairs.end()) {
        if (auto* r = nomineeRenderer.get()) r->SetSprite(pair->nomineeSprite);
        if (auto* r = bookRenderer.get()) r->SetSprite(pair->bookSprite);
    }
    auto* small = talkingBubblePivot.get();
    auto* big = bigTalkingBubblePivot.get();
    // Both bubbles are needed for the sequence. Without them the award state is set straight away,
    // so the programme goes on instead of halting at this speech.
    if (!small || !big) {
        D::Warning("L085: the announcer has no talking bubbles; the speech is skipped");
        SendWhileLive(ChangeLevelStateCommand(nextState));
        return;
    }
    // The upper bound is exclusive. A speech therefore lasts between 5 * 2.8 + 3.3 = 17.3 s and 9
    // * 2.8 + 3.3 = 28.5 s.
    speechCycles = engine::Random::Range(5, 10);
    D::Info(engine::Format("L085: the announcer speaks {0} cycles", speechCycles));
    // Bound to the announcer: a speech whose announcer is gone (the scene reloaded) ends there.
    auto speech = tween::NewSequence();
    speech.SetTarget(*this);
    // One cycle is 0.15 s growing, 2 s shown, 0.15 s shrinking and 0.5 s pause, 2.8 s in all.
    for (int i = 0; i < speechCycles; ++i) {
        speech.Append(tween::Scale(*small, 1.0f, 0.15f).SetEase(engine::Ease::OutBack));
        speech.AppendInterval(2.0f);
        speech.Append(tween::Scale(*small, 0.0f, 0.15f).SetEase(engine::Ease::InBack));
        speech.AppendInterval(0.5f);
    }
    speech.AppendCallback(*this, [this] { Play(idleAnimationName); });
    speech.AppendInterval(1.0f);
    speech.Append(tween::Scale(*big, 1.0f, 0.15f).SetEase(engine::Ease::OutBack));
    speech.AppendCallback(*this, [this] { Play(idleTalkingAnimationName); });
    speech.AppendInterval(2.0f);
    speech.Append(tween::Scale(*big, 0.0f, 0.15f).SetEase(engine::Ease::InBack));
    // Must stay the last step: setting the award state starts the nominee's walk, which should not
    // begin while the announcer is still talking.
    speech.AppendCallback(*this, [this] {
        Play(idle2AnimationName);
        SendWhileLive(ChangeLevelStateCommand(nextState));
    });
}

void AnnouncerController::OnMoveAdamToArea(const Event::NotifyMoveAdamToAreaArgs& e) {
    auto* model = AwardCeremonyContainer::LiveModel();
    // The call to the stage belongs to the last award only; area changes in other states, or into
    // other areas, leave the announcer alone.
    if (!model || model->LevelState.Value() != ELevelState::Award4 || e.Area != EAreaType::Auditorium) return;
    auto* small = talkingBubblePivot.get();
    auto* big = bigTalkingBubblePivot.get();
    if (!big) return;
    // Both bubbles restart from zero, so the big one grows from nothing and the small one does not
    // show beside it.
    if (small) small->SetLocalScale({0, 0, 0});
    big->SetLocalScale({0, 0, 0});
    D::Info("L085: the announcer calls Adam to the stage");
    tween::Scale(*big, 1.0f, 0.15f).SetEase(engine::Ease::OutBack).OnComplete(*this, [this] {
        Play(idleTalkingAnimationName);
        if (auto* b = bigTalkingBubblePivot.get())
            tween::Scale(*b, 0.0f, 0.15f).SetEase(engine::Ease::InBack).SetDelay(2.0f).OnComplete(*this, [this] { Play(idle2AnimationName); });
    });
}

// ---- the nominees

std::string AwardNomineeController::FrontSkinFor(ELevelState state) {
    // Integer division maps the odd award values to 1 to 4: Award1 is 1, giving (1 + 1) / 2 = 1
    // and "Nominee_01"; Award4 is 7, giving 8 / 2 = 4 and "Nominee_04".
    return "Nominee_0" + std::to_string((static_cast<int>(state) + 1) / 2);
}

void AwardNomineeController::Play(const std::string& clip) {
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation(clip, 1.0f, true, false, true);
}

void AwardNomineeController::Face(Direction direction) {
    if (auto* spine = spineController.get()) spine->SetFaceDirection(direction);
}

void AwardNomineeController::Skin(const std::string& skin) {
    if (auto* spine = spineController.get()) spine->SetSkin(skin);
}

void AwardNomineeController::SetHandsOverride(bool overriding) { SetL085HandsMode(leftHandOverride, rightHandOverride, overriding); }

// Moves along the path at walkSpeed units per second, so the duration follows from the length: 20
// units take 4 s. onStart may be null, but onDone is attached without a check and must be
// callable.
void AwardNomineeController::Walk(const std::vector<engine::Vector3>& path, float delay, std::function<void()> onStart,
                                  std::function<void()> onDone) {
    auto walk = tween::Path(transform(), path, walkSpeed, {.type = engine::PathType::Linear, .mode = engine::PathMode::Full3D, .resolution = 10})
                    .SetSpeedBased()
                    .SetEase(engine::Ease::Linear)
                    .SetDelay(delay);
    if (onStart) walk.OnStart(*this, std::move(onStart));
    walk.OnComplete(*this, std::move(onDone));
}

void AwardNomineeController::Start() {
    frontSkinName = FrontSkinFor(targetLevelState);
    backSkinName = frontSkinName + "_Back";
    // The seat is the first point of the path, so that the reversed path used on the way back ends
    // exactly there.
    backPath = {transform().position()};
    for (const auto& p : L085WorldPositions(backSkinPoints)) backPath.push_back(p);
    frontPath = L085WorldPositions(frontSkinPoints);
    // Skin names and paths have to be ready before this line: the subscription reports the current
    // state at once, and in a reloaded scene that can already be this nominee's award, which
    // starts the walk immediately.
    AwardCeremonyContainer::StartingModel()->LevelState.Subscribe(*this, [this](ELevelState s) { OnLevelStateChanged(s); });
    if (auto* trophy = trophyRenderer.get()) {
        // The nominee's own trophy stays inactive and transparent until ReceiveTrophy shows it.
        trophy->gameObject().SetActive(false);
        ColorExtensions::SetAlpha(*trophy, 0.0f);
    }
    SetHandsOverride(false);
    RxTimerExtension::AttachRxTimer(*this, 0.1f, [this] {
        Skin(backSkinName);
        Play(sittingBackAnimationName);
        if (auto* trophy = trophyRenderer.get())
            if (auto sprite = TrophySpriteOf(AwardCeremonyContainer::LiveModel(), targetTrophyType, "a nominee")) trophy->SetSprite(sprite);
    });
}

// Other states are ignored, so each nominee reacts only to its own award.
void AwardNomineeController::OnLevelStateChanged(ELevelState state) {
    if (state == targetLevelState) WalkToStage();
}

// Stands for 1 s with the idle back clip, then walks the back path with the back skin. The
// callbacks chain the rest: change to the front skin, walk the front path, wait 5 s, take the
// trophy.
void AwardNomineeController::WalkToStage() {
    Play(idleBackAnimationName);
    Walk(
        backPath, 1.0f,
        [this] {
            Play(walkBackAnimationName);
            Face(Direction::Right);
        },
        [this] {
            // Skin and clip change together here, because the front path is walked with the front
            // skin and its own walk clip.
            Skin(frontSkinName);
            Face(Direction::Left);
            Play(walkAnimationName);
            Walk(frontPath, 0.0f, nullptr, [this] {
                Play(idleAnimationName);
                RxTimerExtension::AttachRxTimer(*this, 5.0f, [this] { ReceiveTrophy(); });
            });
        });
}

// Tells the table to let go of its trophy while the nominee's copy appears, then walks back in two
// legs. The copy is in place after 0.3 s, well before the walk starts at 1 s.
void AwardNomineeController::ReceiveTrophy() {
    SendWhileLive(PutTrophyOnTableCommand(targetTrophyType, false));
    SetHandsOverride(true);
    RxTimerExtension::AttachRxTimer(*this, 0.0f, [this] {
        if (auto* hand = leftHandOverride.get()) hand->transform().SetLocalPosition(leftHandHoldPosition);
        if (auto* hand = rightHandOverride.get()) hand->transform().SetLocalPosition(rightHandHoldPosition);
    });
    if (auto* trophy = trophyRenderer.get()) {
        // The resting height is read before the trophy is lifted, as it is the target of the move.
        // With y = 3 the trophy is put at 3.5, then sinks to 3 while it fades in.
        const float y = trophy->transform().localPosition().y;
        TransformExtensions::SetLocalPositionY(trophy->transform(), y + 0.5f);
        trophy->gameObject().SetActive(true);
        tween::Fade(*trophy, 1.0f, 0.2f).SetDelay(0.1f);
        tween::LocalMoveY(trophy->transform(), y, 0.2f).SetDelay(0.1f);
    }
    // With a seat S, back points B1, B2 and front points F1, F2, the first leg is F2, F1, B2 and
    // the second, path2, is B2, B1, S. The legs share B2, where the nominee turns.
    std::vector<engine::Vector3> firstLeg(frontPath.rbegin(), frontPath.rend());
    if (!backPath.empty()) firstLeg.push_back(backPath.back());
    path2.assign(backPath.rbegin(), backPath.rend());
    Walk(
        firstLeg, 1.0f,
        [this] {
            Face(Direction::Right);
            Play(walkAnimationName);
        },
        [this] {
            Face(Direction::Left);
            Walk(path2, 0.0f, nullptr, [this] { SitDown(); });
        });
}

// Releases the hands first, then changes to the back skin and sitting clip in a zero-delay timer.
// The next speech follows 1 s after this call.
void AwardNomineeController::SitDown() {
    SetHandsOverride(false);
    RxTimerExtension::AttachRxTimer(*this, 0.0f, [this] {
        Face(Direction::Right);
        Skin(backSkinName);
        Play(sittingBackAnimationName);
        if (auto* trophy = trophyRenderer.get()) {
            TransformExtensions::SetLocalPositionX(trophy->transform(), -5.0f);
            // The trophy stays active at the seat; the negative order draws it behind renderers of
            // a higher order in the same layer.
            trophy->SetSortingOrder(-1);
        }
    });
    RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { StartNextSpeech(); });
}

void AwardNomineeController::StartNextSpeech() {
    switch (targetLevelState) {
        case ELevelState::Award1: SendWhileLive(ChangeLevelStateCommand(ELevelState::Speech2)); return;
        case ELevelState::Award2: SendWhileLive(ChangeLevelStateCommand(ELevelState::Speech3)); return;
        case ELevelState::Award3: SendWhileLive(ChangeLevelStateCommand(ELevelState::Speech4)); return;
        // Award4 ends the programme here; a nominee configured with a speech state would move
        // nothing on either.
        default: return;
    }
}

// ---- the trophy staff

void TrophyStaffController::Play(const std::string& clip) {
    if (auto* spine = spineBaseController.get()) spine->ForcePlayAnimation(clip, 1.0f, true, false, true);
}

void TrophyStaffController::SetHandsOverride(bool overriding) { SetL085HandsMode(leftHandOverride, rightHandOverride, overriding); }

// Listening comes last, because the handler relies on the paths, the stored positions and the
// registered pictures.
void TrophyStaffController::Start() {
    BuildWalkingPaths();
    StoreRestPositions();
    RegisterTrophySprites();
    MorvLib::MVCContainer::Listen<Event::NotifyStaffBringTrophyArgs>(*this,
                                                                     [this](const Event::NotifyStaffBringTrophyArgs& e) { OnStaffBringTrophy(e); });
}

// The staff member's starting place is the first point. With home H and points A, B the way out is
// H, A, B and the way back B, A, H, so each trip ends where the next one begins.
void TrophyStaffController::BuildWalkingPaths() {
    forwardPath = {transform().position()};
    for (const auto& p : L085WorldPositions(walkingPoints)) forwardPath.push_back(p);
    returnPath.assign(forwardPath.rbegin(), forwardPath.rend());
}

// Records the trophy's height and the hands' positions as laid out in the scene, before a trip
// changes them; these are the values each trip restores.
void TrophyStaffController::StoreRestPositions() {
    if (auto* trophy = trophyRenderer.get()) trophyRestY = trophy->transform().localPosition().y;
    if (auto* hand = leftHandOverride.get()) leftHandHoldPosition = hand->transform().localPosition();
    if (auto* hand = rightHandOverride.get()) rightHandHoldPosition = hand->transform().localPosition();
}

// A pair with a null sprite is registered too; TrophySpriteOf treats it as a missing picture.
void TrophyStaffController::RegisterTrophySprites() {
    for (const auto& pair : trophySpritePairs) SendWhileLive(AddTrophySpriteDictionaryCommand(pair.trophyType, pair.trophySprite));
}

// Lays out the whole round trip as one sequence: 1 s wait, 10 s out, 0.2 s putting down, 1 s
// pause, 10 s back, 22.2 s in all. The trophy is down after 11.2 s, before even the shortest
// speech of 17.3 s has ended.
void TrophyStaffController::OnStaffBringTrophy(const Event::NotifyStaffBringTrophyArgs& e) {
    const ETrophyType type = e.TrophyType;
    D::Info(engine::Format("L085: the staff brings the {0} trophy", type));
    Play(walkAnimationName);
    if (auto* spine = spineBaseController.get()) spine->SetFaceDirection(Direction::Left);
    if (auto* trophy = trophyRenderer.get()) {
        if (auto sprite = TrophySpriteOf(AwardCeremonyContainer::LiveModel(), type, "the staff")) trophy->SetSprite(sprite);
        trophy->gameObject().SetActive(true);
        // The previous trip faded the trophy out, so it has to be made opaque again.
        ColorExtensions::SetAlpha(*trophy, 1.0f);
    }
    SetHandsOverride(true);
    RxTimerExtension::AttachRxTimer(*this, 0.0f, [this] {
        if (auto* hand = leftHandOverride.get()) hand->transform().SetLocalPosition(leftHandHoldPosition);
        if (auto* hand = rightHandOverride.get()) hand->transform().SetLocalPosition(rightHandHoldPosition);
    });
    const engine::tween::PathOptions path{.type = engine::PathType::Linear, .mode = engine::PathMode::Full3D, .resolution = 10};
    // Bound to the staff member: a trip whose staff member is gone stops where it is.
    auto trip = tween::NewSequence();
    trip.SetTarget(*this);
    trip.AppendInterval(1.0f);
    // The tween is not speed based, unlike the nominee's walk: 10.0f is the duration in seconds,
    // whatever the length of the path.
    trip.Append(tween::Path(transform(), forwardPath, 10.0f, path).SetEase(engine::Ease::Linear));
    if (auto* trophy = trophyRenderer.get()) {
        // Rise and fade run together, as the fade is joined to the move. Without a trophy renderer
        // this step drops out and the table is told 0.2 s earlier.
        trip.Append(tween::LocalMoveY(trophy->transform(), trophyRestY + 0.5f, 0.2f));
        trip.Join(tween::Fade(*trophy, 0.0f, 0.2f));
    }
    // The type is captured by value, since the event it came from need not exist any more when
    // this runs.
    trip.AppendCallback(*this, [this, type] {
        SendWhileLive(PutTrophyOnTableCommand(type, true));
        // Takes back the rise of 0.5 while the trophy is transparent, so the next trip carries it
        // at its resting height.
        if (auto* trophy = trophyRenderer.get()) TransformExtensions::SetLocalPositionY(trophy->transform(), trophyRestY);
        SetHandsOverride(false);
        RxTimerExtension::AttachRxTimer(*this, 0.0f, [this] { Play(idleAnimationName); });
    });
    trip.AppendInterval(1.0f);
    trip.AppendCallback(*this, [this] {
        if (auto* spine = spineBaseController.get()) spine->SetFaceDirection(Direction::Right);
        Play(walkAnimationName);
    });
    trip.Append(tween::Path(transform(), returnPath, 10.0f, path).SetEase(engine::Ease::Linear));
}

// ---- the trophy table

void TrophyTableController::Start() {
    if (auto* trophy = trophyRenderer.get()) {
        // The height is stored before anything moves the trophy; later moves are worked out from
        // it, so repeated use cannot make the trophy drift.
        trophyRestY = trophy->transform().localPosition().y;
        ColorExtensions::SetAlpha(*trophy, 0.0f);
    }
    MorvLib::MVCContainer::Listen<Event::NotifyPutTrophyOnTableArgs>(*this,
                                                                      [this](const Event::NotifyPutTrophyOnTableArgs& e) { OnPutTrophyOnTable(e); });
}

// Plays one of two mirrored moves. With a resting height of 1, a trophy put down starts at 1.5 and
// sinks to 1 while fading in; one taken away starts at 1 and rises to 1.5 while fading out.
void TrophyTableController::OnPutTrophyOnTable(const Event::NotifyPutTrophyOnTableArgs& e) {
    auto* trophy = trophyRenderer.get();
    if (!trophy) return;
    if (e.IsPlaced) {
        // If no picture is found, the renderer keeps its sprite and the move still plays.
        if (auto sprite = TrophySpriteOf(AwardCeremonyContainer::LiveModel(), e.TrophyType, "the table")) trophy->SetSprite(sprite);
        TransformExtensions::SetLocalPositionY(trophy->transform(), trophyRestY + 0.5f);
        tween::LocalMoveY(trophy->transform(), trophyRestY, 0.2f);
        tween::Fade(*trophy, 1.0f, 0.2f);
        return;
    }
    // The event's type is not read on this path: whatever trophy the table shows is the one that
    // leaves.
    TransformExtensions::SetLocalPositionY(trophy->transform(), trophyRestY);
    tween::LocalMoveY(trophy->transform(), trophyRestY + 0.5f, 0.2f);
    tween::Fade(*trophy, 0.0f, 0.2f);
}

}  // namespace Codes::Levels::L085::Container::ViewController
