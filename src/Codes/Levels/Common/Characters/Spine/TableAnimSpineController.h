#pragma once
// TableAnimSpineController: a character whose walk and idle clips come from a character
// configuration ("SpineCharacterConfigs", chosen by key, falling back to "Default") instead of
// code. Move updates pick walk or idle and turn the figure; Act(Walk) / Act(Idle) play them.
//
// Move update (OnMoveSpineAnimationUpdate), while the control mode is Velocity and track 0 plays
// something: a move of any length walks, the zero move idles; the clip is set (looped, at the
// entry's base speed) only when track 0 plays another clip, so a running clip keeps its speed;
// the figure turns when |move.x| > 0.01 and the facing is not locked. It compares with the clip
// track 0 really plays, so it replaces clips that level code started: such code switches the
// character to Manual first. In Manual mode nothing changes, lastMoveInput included.
//
// A configuration must hold a Walk and an Idle entry. One that lacks either is reported once
// when it is bound (an error naming the configuration); the character then keeps its clip on
// moves (it still turns), and Act, ActInstantly, IsWalking and IsIdle do nothing or answer false.
// Two entries of one action type fail the binding (std::invalid_argument); the table stays as
// it was.
#include <map>
#include <memory>
#include <string>

#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Scriptables/SpineCharacterConfigData.h"

namespace Codes::Levels::Common::Characters::Spine {

class TableAnimSpineController : public SpineBaseController {
public:
    ENGINE_TYPE_NAME(TableAnimSpineController)
    using EActionType = Scriptables::EActionType;
    using CharacterClipData = Scriptables::CharacterClipData;

    // Scene data: the configuration, or the key to load it by when it is not set.
    std::shared_ptr<Scriptables::SpineCharacterConfigData> spineCharacterConfigData;
    std::string spineCharacterConfigDataKey;
    // The last move the move update handled.
    engine::Vector2 lastMoveInput;

    const std::map<EActionType, CharacterClipData>& clipTable() const { return clipTable_; }

    // CurrentState is the Walk (Idle) clip's name.
    bool IsWalking() const;
    bool IsIdle() const;

    // Idle and Walk play their clip looped at its base speed, blended, always from the start;
    // Jump and Run do nothing; another value throws std::out_of_range("eSpineActionType").
    void Act(EActionType type);
    // The same without delay or blending.
    void ActInstantly(EActionType type);

    // Binds the configuration of `key`, else "Default" (nothing changes when neither exists).
    void RebindCharacterConfig(const std::string& key);
    // Builds the clip table from `data` (nothing for null), then runs the move update again with
    // lastMoveInput so the character switches to the new clips at once.
    void RebindCharacterConfig(const std::shared_ptr<Scriptables::SpineCharacterConfigData>& data);

    void OnMoveSpineAnimationUpdate(engine::Vector2 move) override;
    // Binds spineCharacterConfigDataKey when no configuration is set, then builds the table.
    void SetupSpineData() override;

private:
    void BuildTable(const std::shared_ptr<Scriptables::SpineCharacterConfigData>& data);
    const CharacterClipData* Clip(EActionType type) const;
    void PlayAction(EActionType type, bool instantly);

    std::map<EActionType, CharacterClipData> clipTable_;
    // The table holds both Walk and Idle.
    bool tableComplete_ = false;
    // The configuration last reported as incomplete, and whether a missing one was reported.
    std::weak_ptr<Scriptables::SpineCharacterConfigData> reported_;
    bool reportedMissing_ = false;
};

}  // namespace Codes::Levels::Common::Characters::Spine
