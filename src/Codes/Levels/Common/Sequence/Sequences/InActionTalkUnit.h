#pragma once
// The sequence node of a speaker: Talk says `content` (WaitDuration is then the time per
// character, so the next node waits as long as the line takes to type), Idle falls silent for
// WaitDuration seconds.
#include <string>

#include "Codes/Levels/Common/Sequence/Base/BaseActionSequence.h"
#include "engine/core/Format.h"

namespace Codes::Levels::Common::Sequence::Sequences {

class InActionTalkUnit : public Base::BaseSequenceItemData {
public:
    enum class Motion { Idle = 0, Talk = 1 };

    Motion motion = Motion::Idle;
    std::string content;

    float Duration() const { return WaitDuration; }

    // Talk: WaitDuration x the characters of `content`; Idle: WaitDuration; any other motion
    // value is never ready.
    bool IsReadyToExecute(float elapsed) const override;
    void ExecuteWith(Base::ISequenceWorkerBase* worker) override { HandTo(worker, *this); }

    // The characters of `content`, counted as the text system counts them (UTF-16 units).
    int CharacterCount() const;
};
ENGINE_ENUM_NAMES(InActionTalkUnit::Motion, "Idle", "Talk")

}  // namespace Codes::Levels::Common::Sequence::Sequences
