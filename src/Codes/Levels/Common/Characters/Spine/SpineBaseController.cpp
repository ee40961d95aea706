/*
 * Plays clips, turns and skins one skeleton animation, and remembers which clip was asked for
 * last. The public play calls all end in Play, which compares the request with the cached state,
 * and the skin setters all end in ApplySkin, which joins base name and action. Both get the
 * skeleton through Animation and do nothing to it when that returns null. Awake supplies the
 * configuration row and the initial skin before the subclass hook runs; Start does the remaining
 * setup.
 */
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"

#include "Codes/Modules/Loader/AssetsLoader.h"
#include "MorvLib/Core/Base/FluentExtension/Engine/EngineExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::Characters::Spine {

using MorvLib::Core::Logger::D;

namespace {
// A clip's name kept in a state: switching between clips reuses the state's room (a longer name
// grows it once).
void KeepStateName(std::optional<std::string>& slot, std::string& room, const std::string& name) {
    if (!slot) slot.emplace();
    // A freshly made state has little capacity, so it trades buffers with the reserved room once;
    // afterwards the state owns the larger buffer and assign can reuse it.
    if (room.capacity() > slot->capacity()) slot->swap(room);  // a state set before, in less room
    slot->assign(name);
}
}  // namespace

std::string SpineBaseController::RoomForStateName() {
    std::string room;
    room.reserve(48);
    return room;
}

engine::SkeletonAnimation* SpineBaseController::Animation(std::string_view operation, bool report) {
    engine::SkeletonAnimation* animation = skeletonAnimation.get();
    // A component without skeleton data counts as missing too, so a non-null result can be used
    // without a further check.
    if (animation && animation->hasSkeleton()) return animation;
    if (report) {
        D::Err(gameObject().name() + " : " + std::string(operation) +
               (animation ? " needs skeleton data on skeletonAnimation" : " needs skeletonAnimation, which is not set"));
    }
    return nullptr;
}

// These three skip the check made by Animation, so skeletonAnimation must be set before they are
// called.
engine::Skeleton& SpineBaseController::Skeleton() { return skeletonAnimation->skeleton(); }
std::string SpineBaseController::SkinName() { return skeletonAnimation->skinName(); }
float SpineBaseController::ScaleX() { return skeletonAnimation->scaleX(); }

std::shared_ptr<engine::TrackEntry> SpineBaseController::Play(const std::string& animName, int trackIndex,
                                                              float timeScale, bool loop, bool instantly,
                                                              bool forceRestart) {
    engine::SkeletonAnimation* animation = Animation({}, false);
    if (!animation) {
        Animation("playing \"" + animName + "\"");  // the message is made only when it is told
        return nullptr;
    }
    engine::AnimationState& state = animation->state();
    std::shared_ptr<engine::TrackEntry> entry = state.GetCurrent(0);
    // The request is compared with the cached state, so repeating the clip played last does not
    // restart it and only updates the entry's settings below. forceRestart starts it again from
    // the beginning.
    if (forceRestart || !cachedState_ || *cachedState_ != animName) {
        entry = state.SetAnimation(trackIndex, animName, loop);
        KeepStateName(currentState_, currentRoom_, animName);
    }
    if (entry) {
        entry->timeScale = timeScale;
        if (instantly) {
            entry->delay = 0;
            // Without a mix time the new clip replaces the old pose at once instead of blending
            // from it.
            entry->mixDuration = 0;
        }
    }
    static const std::string kNoState;
    // Raised before the cached state is updated: going from "Idle" to "Run", a listener runs while
    // the current state is "Run" and the cached one still "Idle". It is also raised when the clip
    // was not restarted.
    OnSwitchIntoAnimationState.Invoke(currentState_ ? *currentState_ : kNoState);
    if (currentState_) {
        KeepStateName(cachedState_, cachedRoom_, *currentState_);
    } else {
        cachedState_.reset();
    }
    return entry;
}

void SpineBaseController::ForcePlayAnimation(const std::string& animName, float timeScale, bool loop, bool instantly,
                                             bool forceRestart) {
    Play(animName, 0, timeScale, loop, instantly, forceRestart);
}

void SpineBaseController::PlayAnimationInstantly(const std::string& animName, float timeScale, bool loop,
                                                 bool forceRestart) {
    Play(animName, 0, timeScale, loop, true, forceRestart);
}

float SpineBaseController::ForcePlayAnimationByTrack(const std::string& animName, int trackIndex, float timeScale,
                                                     bool loop, bool instantly, bool forceRestart) {
    auto entry = Play(animName, trackIndex, timeScale, loop, instantly, forceRestart);
    // A result of 0 means that no entry was available, for example because the skeleton is
    // missing.
    return entry ? entry->animationDuration() : 0.0f;
}

void SpineBaseController::SetFaceDirection(Direction dir) {
    // Stored before the skeleton is looked up, so the direction is remembered even when nothing
    // can be turned yet. Right is the mirrored side, with scale -1; any other direction gets 1.
    facingDirection_ = dir;
    if (auto* animation = Animation("turning", false)) animation->SetScaleX(dir == Direction::Right ? -1.0f : 1.0f);
}

void SpineBaseController::LockFacingDir(Direction dir) {
    // SetFaceDirection does not look at this flag, so the lock holds only where a caller tests it
    // before turning.
    facingLocked = true;
    SetFaceDirection(dir);
}

void SpineBaseController::SetSkinAction(const std::string& action) {
    skinAction = action;
    ApplySkin();
}

void SpineBaseController::SetSkin(const std::string& skin) {
    skinBaseName = skin;
    ApplySkin();
}

void SpineBaseController::SetSkinAndSkinAction(const std::string& skin, const std::string& action) {
    // Both parts change before the single ApplySkin; two separate calls would first ask for a mix
    // of new skin and old action, which the skeleton may not have.
    skinBaseName = skin;
    skinAction = action;
    ApplySkin();
}

void SpineBaseController::ApplySkin() {
    // The skin's name is put together in kept room, and the message only when it is told: a
    // change of skin makes no new text.
    skinRoom_.assign(skinBaseName);
    skinRoom_ += skinAction;
    engine::SkeletonAnimation* animation = Animation({}, false);
    if (!animation) {
        Animation("setting the skin \"" + skinRoom_ + "\"");
        return;
    }
    animation->SetSkin(skinRoom_);
    // Slots keep the attachments of the old skin until they are reset, so this must follow
    // SetSkin. The forced update then poses the skeleton again, so that the bare setup pose is not
    // left showing.
    animation->SetSlotsToSetupPose();
    animation->ForceUpdate();
}

void SpineBaseController::ShowSpineAnimObject() {
    if (auto* animation = skeletonAnimation.get())
        MorvLib::Core::Base::FluentExtension::Engine::ComponentExtensions::Show(*animation);
}

void SpineBaseController::HideSpineAnimObject() {
    if (auto* animation = skeletonAnimation.get())
        MorvLib::Core::Base::FluentExtension::Engine::ComponentExtensions::Hide(*animation);
}

void SpineBaseController::Awake() {
    // A row set beforehand is kept, and an id of 10000 or less is not looked up, so the row may
    // still be null when OnSpineAwake runs.
    if (!spineCharacterRow && spineCharacterId > 10000) {
        const auto& tables = Modules::Loader::AssetsLoader::ConfigTables;
        if (!tables) {
            D::Err(gameObject().name() + " : the configuration tables are not loaded; no spine character row for id " +
                   std::to_string(spineCharacterId));
        } else {
            // An id the table lacks is refused by the lookup (KeyNotFoundException).
            spineCharacterRow = tables->TbSpineCharacter().Get(spineCharacterId);
        }
    }
    // Replaces any earlier base name, and comes before the hook so that a subclass can still
    // choose another skin there.
    if (auto* animation = skeletonAnimation.get()) skinBaseName = animation->initialSkinName();
    OnSpineAwake();
}

void SpineBaseController::Start() { SetupSpineData(); }

}  // namespace Codes::Levels::Common::Characters::Spine
