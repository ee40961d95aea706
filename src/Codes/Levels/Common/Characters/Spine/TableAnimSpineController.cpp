/*
 * Keeps a map from action type to clip and plays its Walk and Idle entries, either on request
 * through PlayAction or from move updates. Both rebind calls and SetupSpineData fill the map
 * through BuildTable, which also sets tableComplete_; the move update checks that flag before it
 * reads the two entries. Until a table is built, requests play nothing and moves choose no clip.
 */
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"

#include <cmath>
#include <stdexcept>

#include "Codes/Modules/Loader/AssetsLoader.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::Characters::Spine {

using Modules::Loader::AssetsLoader;
using MorvLib::Core::Logger::D;

const TableAnimSpineController::CharacterClipData* TableAnimSpineController::Clip(EActionType type) const {
    auto it = clipTable_.find(type);
    return it == clipTable_.end() ? nullptr : &it->second;
}

bool TableAnimSpineController::IsWalking() const {
    const CharacterClipData* walk = Clip(EActionType::Walk);
    return walk && CurrentState() && *CurrentState() == walk->clipName;
}

// When both entries name the same clip, this and IsWalking answer true together.
bool TableAnimSpineController::IsIdle() const {
    const CharacterClipData* idle = Clip(EActionType::Idle);
    return idle && CurrentState() && *CurrentState() == idle->clipName;
}

void TableAnimSpineController::PlayAction(EActionType type, bool instantly) {
    switch (type) {
        case EActionType::Idle:
        case EActionType::Walk: {
            // A configuration without the entry was reported when it was bound.
            const CharacterClipData* clip = Clip(type);
            if (!clip) return;
            if (instantly)
                PlayAnimationInstantly(clip->clipName, clip->baseSpeed, true, true);
            else
                ForcePlayAnimation(clip->clipName, clip->baseSpeed, true, false, true);
            return;
        }
        case EActionType::Jump:
        case EActionType::Run: return;
    }
    // Each case above returns, so only a value that none of them names gets here.
    throw std::out_of_range("eSpineActionType");
}

void TableAnimSpineController::Act(EActionType type) { PlayAction(type, false); }
void TableAnimSpineController::ActInstantly(EActionType type) { PlayAction(type, true); }

void TableAnimSpineController::RebindCharacterConfig(const std::string& key) {
    auto data = AssetsLoader::GetSpineCharacterConfig(key);
    if (!data) data = AssetsLoader::GetDefaultSpineCharacterConfig();
    // The field changes only when a configuration was loaded; after two failed lookups the old one
    // stays, and the null passed on below leaves the table alone too.
    if (data) spineCharacterConfigData = data;
    RebindCharacterConfig(data);
}

void TableAnimSpineController::RebindCharacterConfig(const std::shared_ptr<Scriptables::SpineCharacterConfigData>& data) {
    if (!data) return;
    BuildTable(data);
    // In Velocity mode a character whose last move was zero takes the new idle clip here; in
    // Manual mode the update returns at once and the running clip stays.
    OnMoveSpineAnimationUpdate(lastMoveInput);
}

void TableAnimSpineController::BuildTable(const std::shared_ptr<Scriptables::SpineCharacterConfigData>& data) {
    // Filled apart from clipTable_, so the throw on a duplicate leaves both the old table and
    // tableComplete_ untouched.
    std::map<EActionType, CharacterClipData> table;
    for (const CharacterClipData& clip : data->characterClipData) {
        if (!table.emplace(clip.actionType, clip).second)
            throw std::invalid_argument("character configuration \"" + data->configKey + "\" has two " +
                                        engine::ToText(clip.actionType) + " entries");
    }
    clipTable_ = std::move(table);
    const bool walk = clipTable_.contains(EActionType::Walk), idle = clipTable_.contains(EActionType::Idle);
    tableComplete_ = walk && idle;
    // The weak reference does not keep the configuration alive, and comparing with it stops a
    // repeated build of the same data, as in SetupSpineData, from logging the error again.
    if (!tableComplete_ && reported_.lock() != data) {
        reported_ = data;
        D::Err(gameObject().name() + " : character configuration \"" + data->configKey + "\" has no " +
               (walk ? "Idle" : idle ? "Walk" : "Walk and no Idle") +
               " entry; moves keep the clip that plays");
    }
}

void TableAnimSpineController::SetupSpineData() {
    if (!spineCharacterConfigData) RebindCharacterConfig(spineCharacterConfigDataKey);
    if (!spineCharacterConfigData) {
        if (!reportedMissing_) {
            reportedMissing_ = true;
            D::Err(gameObject().name() + " : no character configuration \"" + spineCharacterConfigDataKey +
                   "\" and no \"Default\" one; moves keep the clip that plays");
        }
        return;
    }
    // Needed when the configuration was already set, since no rebind ran then; after a load by key
    // it rebuilds the same table.
    BuildTable(spineCharacterConfigData);
}

void TableAnimSpineController::OnMoveSpineAnimationUpdate(engine::Vector2 move) {
    if (AnimControlMode() == EAnimationControlMode::Manual) return;
    engine::SkeletonAnimation* animation = Animation("the move update", false);
    std::shared_ptr<engine::TrackEntry> entry = animation ? animation->state().GetCurrent(0) : nullptr;
    if (entry) {
        if (tableComplete_) {
            const CharacterClipData& walk = clipTable_.at(EActionType::Walk);
            const CharacterClipData& idle = clipTable_.at(EActionType::Idle);
            // A move of (0, 0.005) has a length and so walks, yet the facing below stays, because
            // x does not pass 0.01.
            const CharacterClipData& chosen = move.magnitude() != 0 ? walk : idle;
            SetCurrentState(chosen.clipName);
            // The same name in both entries walks at the walk speed.
            const float speed = chosen.clipName == walk.clipName ? walk.baseSpeed : idle.baseSpeed;
            // If both entries name one clip, with walk speed 1.5 and idle speed 1, stopping
            // changes no clip and it runs on at 1.5.
            if (chosen.clipName != entry->animationName()) {
                auto set = animation->state().SetAnimation(0, chosen.clipName, true);
                set->timeScale = speed;
            }
            // Stored even when the clip was already running, so a later ForcePlayAnimation with
            // this name is skipped unless it forces a restart.
            SetCachedState(chosen.clipName);
        }
        if (std::fabs(move.x) > 0.01f && !facingLocked) SetFaceDirection(move.x > 0 ? Direction::Right : Direction::Left);
    }
    // Also kept when track 0 is empty, so a later rebind works from the newest input.
    lastMoveInput = move;
}

}  // namespace Codes::Levels::Common::Characters::Spine
