/*
 * Plays the dance as a chain of events: SpawnStep launches a face, the tweens of StartFall carry
 * it, OnReachTarget compares it with the filter and sends the result, and AdamVickeyFaceController
 * answers with effects or the clean-up. A face holds no pointer to that controller; they talk
 * through the container, and the controller finds the faces again as children of the two targets.
 * Start has to run before a dance, since it stores the data check and the frames that the later
 * steps use.
 */
#include "Codes/Levels/L104/Container/ViewController/FaceDanceControllers.h"

#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L104::Container::ViewController {

using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

namespace {

// The frame's tint on a miss.
const engine::Color kMissTint(1.0f, 207.0f / 255.0f, 195.0f / 255.0f, 1.0f);

// Jumps to the peak and comes back to 1. The kill comes first because calls can follow each other
// within 0.15 s, and two tweens would then drive the same scale.
void Pop(engine::Transform& t, float peak) {
    tween::Kill(t);
    tween::Scale(t, peak, 0.0f);
    tween::Scale(t, 1.0f, 0.15f);
}

}  // namespace

// ---- FloatingFaceUnitController

void FloatingFaceUnitController::SetOwnerAndType(EFaceType face, EFilterType filter, std::shared_ptr<engine::Sprite> sprite) {
    faceType = face;
    filterType = filter;
    if (auto* r = spriteRenderer.get()) r->SetSprite(std::move(sprite));
}

// Needs the face already parented and placed, because the tweens run in local space and end at the
// parent's origin. A side spawn is tested first, so isSwap changes the path of top spawns only.
void FloatingFaceUnitController::StartFall(ESpawnPointType spawn, bool isSwap, float fallDuration) {
    auto& t = transform();
    tween::Scale(t, 1.0f, 0.0f);
    tween::LocalMoveZ(t, 0.0f, 0.0f);
    engine::Tween y = tween::LocalMoveY(t, 0.0f, fallDuration);
    if (spawn == ESpawnPointType::Side) {
        y.SetEase(engine::Ease::InCubic);
        tween::LocalMoveX(t, 0.0f, fallDuration).SetEase(engine::Ease::OutCubic);
    } else if (isSwap) {
        y.SetEase(engine::Ease::Linear);
        // Crosses over in the middle third: with a fall of 2 s, x holds until 0.67 s, moves until
        // 1.33 s, and the rest is a straight drop.
        tween::LocalMoveX(t, 0.0f, fallDuration / 3).SetDelay(fallDuration / 3).SetEase(engine::Ease::InOutCubic);
    } else {
        y.SetEase(engine::Ease::Linear);
        tween::LocalMoveX(t, 0.0f, fallDuration).SetEase(engine::Ease::Linear);
    }
    // Arrival hangs on y alone, the one tween that spans the full duration in all three cases.
    y.OnComplete(*this, [this] { OnReachTarget(); });
}

void FloatingFaceUnitController::OnReachTarget() {
    auto* model = Model();
    // Read on arrival, so the player can change the filter until the last moment. Without a model
    // the face counts as a miss.
    const bool match = model && model->CurrentFilter.Value() == filterType;
    // The sends below run other objects' handlers, which may destroy this face, so it is tested
    // through this reference before it is used again.
    engine::Ref<FloatingFaceUnitController> self(this);
    Send<Command::CheckFaceMatchCommand>(match, faceType);
    if (match && !isFinal) {
        if (self) Kill();
        return;
    }
    // Reached by a miss or by the final face, so match is true here only when the final face was
    // met: that is the success flag.
    SendWhileLive(Command::EndFaceDanceCommand(match));
    // The end of the dance has killed every face, this one too; removing it again does nothing.
    if (self && !self->gameObject().IsDestroyRequested()) self->Kill();
}

void FloatingFaceUnitController::Kill() {
    // Destruction is requested and not immediate; a fall left running could still complete and
    // report an arrival for a removed face.
    tween::Kill(transform());
    engine::Destroy(&gameObject());
}

// ---- AdamVickeyFaceController

std::string AdamVickeyFaceController::DanceDataFault() const {
    if (floatingFaceSequence.empty()) return "floatingFaceSequence holds no step";
    // Four are needed because the filter's value is the index: Realistic is 3. SpawnStep indexes
    // the lists with no check of its own.
    if (static_cast<int>(adamFaceList.size()) < kFilterTypeCount) return "adamFaceList holds fewer than four faces";
    if (static_cast<int>(vickeyFaceList.size()) < kFilterTypeCount) return "vickeyFaceList holds fewer than four faces";
    return {};
}

void AdamVickeyFaceController::Start() {
    if (auto* face = adamFace.get(); face && face->transform().parent())
        adamFrame = face->transform().parent()->gameObject().GetComponent<engine::SpriteRenderer>();
    if (auto* face = vickeyFace.get(); face && face->transform().parent())
        vickeyFrame = face->transform().parent()->gameObject().GetComponent<engine::SpriteRenderer>();
    // Checked once and kept: later steps look only at this text, so changes to the sequence or the
    // lists after Start are not checked again.
    dataFault_ = DanceDataFault();
    if (!dataFault_.empty()) D::Err(engine::Format("AdamVickeyFaceController on {0}: {1}; a face dance cannot be played", gameObject().name(), dataFault_));
    if (auto* model = Model()) model->CurrentFilter.Subscribe(*this, [this](EFilterType f) { OnFilterChanged(f); });
    MorvLib::MVCContainer::Listen<Event::NotifyCheckFaceMatchEventArgs>(
        *this, [this](const Event::NotifyCheckFaceMatchEventArgs& e) { OnCheckFaceMatch(e.isMatch, e.faceType); });
    MorvLib::MVCContainer::Listen<Event::NotifyEndFaceDanceEventArgs>(*this, [this](const Event::NotifyEndFaceDanceEventArgs& e) { OnEndFaceDance(e.isSuccess); });
    MorvLib::MVCContainer::Listen<Event::NotifyStartFaceDanceEventArgs>(*this, [this] { OnStartFaceDance(); });
}

// A list too short for the filter keeps the old sprite, but the face still pops.
void AdamVickeyFaceController::ShowFace(engine::SpriteRenderer* face, const std::vector<std::shared_ptr<engine::Sprite>>& list, EFilterType filter) {
    if (!face) return;
    const auto index = static_cast<std::size_t>(filter);
    if (index < list.size()) face->SetSprite(list[index]);
    Pop(face->transform(), 1.05f);
}

// Does not look at isInFaceDanceGame, so the large faces follow the filter during a dance as well.
void AdamVickeyFaceController::OnFilterChanged(EFilterType filter) {
    ShowFace(adamFace.get(), adamFaceList, filter);
    ShowFace(vickeyFace.get(), vickeyFaceList, filter);
}

void AdamVickeyFaceController::OnStartFaceDance() {
    // Raised before the refusal below, whose end event clears it; raised later, it would stay set
    // and hold back the call's connection.
    isInFaceDanceGame = true;
    isSequenceSpawned = false;
    spawnTimer = 0.0f;
    nextUnitIndex = 0;
    D::Info("L104: the face dance starts");
    if (!dataFault_.empty()) {
        D::Warning(engine::Format("AdamVickeyFaceController: the face dance ends at once: {0}", dataFault_));
        SendWhileLive(Command::EndFaceDanceCommand(false));
    }
}

void AdamVickeyFaceController::Update() { SpawnStep(engine::Time::deltaTime()); }

void AdamVickeyFaceController::SpawnStep(float deltaTime) {
    // isSequenceSpawned also guards the index: after the last spawn nextUnitIndex equals the size
    // of the sequence.
    if (!isInFaceDanceGame || isSequenceSpawned || !dataFault_.empty()) return;
    spawnTimer += deltaTime;
    const FloatingFaceUnit& step = floatingFaceSequence[static_cast<std::size_t>(nextUnitIndex)];
    // With an Interval of 0.5 s and steps of 0.2 s the face appears on the third step, at 0.6 s,
    // and the extra 0.1 s is dropped by the reset at the end.
    if (spawnTimer < step.Interval) return;
    if (!floatingFacePrefab) return;
    const bool adam = step.Face == EFaceType::Adam;
    auto& go = engine::Instantiate(*floatingFacePrefab);
    auto* unit = go.GetComponent<FloatingFaceUnitController>();
    if (!unit) {
        D::Err("AdamVickeyFaceController: floatingFacePrefab has no FloatingFaceUnitController");
        engine::Destroy(&go);
        return;
    }
    unit->SetOwnerAndType(step.Face, step.Filter, (adam ? adamFaceList : vickeyFaceList)[static_cast<std::size_t>(step.Filter)]);
    // The parent is what lets KillFacesUnder find the face at the end of the dance, and it gives
    // the fall its origin.
    go.transform().SetParent(adam ? adamFaceTarget.get() : vickeyFaceTarget.get());
    // True for Adam's own face and for Vickey's swapped one; a swapped Adam face starts on
    // Vickey's side.
    const bool fromAdam = adam != step.IsSwap;
    engine::Transform* spawn = step.Spawn == ESpawnPointType::Top ? (fromAdam ? adamSpawnPointTop.get() : vickeySpawnPointTop.get())
                                                                  : (fromAdam ? adamSpawnPointSide.get() : vickeySpawnPointSide.get());
    if (spawn) go.transform().SetPosition(spawn->position());
    unit->StartFall(step.Spawn, step.IsSwap, duration);
    ++nextUnitIndex;
    if (nextUnitIndex >= static_cast<int>(floatingFaceSequence.size())) {
        D::Info("Face dance sequence all spawned!");
        isSequenceSpawned = true;
        // All faces fall for the same duration, so the last one spawned is also the last to land,
        // and its match can close the dance.
        unit->IsFinalOne();
    }
    spawnTimer = 0.0f;
}

void AdamVickeyFaceController::OnCheckFaceMatch(bool isMatch, EFaceType faceType) {
    const bool adam = faceType == EFaceType::Adam;
    auto* frame = (adam ? adamFrame : vickeyFrame).get();
    if (isMatch) {
        if (frame) Pop(frame->transform(), 1.1f);
        auto* rim = (adam ? adamRim : vickeyRim).get();
        if (perfectParticle && rim) {
            auto& spark = engine::Instantiate(*perfectParticle, rim, false);
            spark.transform().SetLocalPosition({0, 0, 0});
            // A world rotation, between two local values: the spark stays upright even if the rim
            // is turned.
            spark.transform().SetRotation(engine::Quaternion::identity());
            spark.transform().SetLocalScale({1, 1, 1});
        }
        return;
    }
    if (!frame) return;
    tween::Kill(*frame);
    // Starts from upright, so a tilt left by an earlier shake is not carried into this one.
    frame->transform().SetRotation(engine::Quaternion::identity());
    tween::ShakeRotation(frame->transform(), 0.5f, engine::Vector3(0, 0, 5), {.vibrato = 30, .randomness = 90.0f, .fadeOut = true});
    tween::ToColor(*frame, kMissTint, 0.0f);
    tween::ToColor(*frame, engine::Color(1, 1, 1, 1), 0.5f);
}

void AdamVickeyFaceController::OnEndFaceDance(bool isSuccess) {
    if (isSuccess) {
        if (auto* c = confetti.get()) {
            c->Clear();
            c->Play();
        }
        Kit::UnlockAchievement("L104_A2", {.logFirst = true});
    }
    // Runs for success and failure alike and leaves the state as before a dance, so the next one
    // can start from the first step.
    isInFaceDanceGame = false;
    isSequenceSpawned = false;
    spawnTimer = 0.0f;
    nextUnitIndex = 0;
    KillFacesUnder(adamFaceTarget.get());
    KillFacesUnder(vickeyFaceTarget.get());
}

void AdamVickeyFaceController::KillFacesUnder(engine::Transform* target) {
    if (!target) return;
    // A face matched earlier in the same frame can still be listed among the children, hence the
    // test before killing it.
    for (auto* unit : target->gameObject().GetComponentsInChildren<FloatingFaceUnitController>())
        if (!unit->gameObject().IsDestroyRequested()) unit->Kill();
}

}  // namespace Codes::Levels::L104::Container::ViewController
