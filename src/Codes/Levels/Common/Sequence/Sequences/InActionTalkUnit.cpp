/*
 * Scales a talk node's wait by the length of its line.
 */
#include "Codes/Levels/Common/Sequence/Sequences/InActionTalkUnit.h"

#include "engine/core/Utf8.h"

namespace Codes::Levels::Common::Sequence::Sequences {

int InActionTalkUnit::CharacterCount() const { return static_cast<int>(engine::utf8::Utf16Length(content)); }

bool InActionTalkUnit::IsReadyToExecute(float elapsed) const {
    switch (motion) {
        // At 0.05 per character, a line of 20 characters is ready after 1 second; empty content is
        // ready at once.
        case Motion::Talk: return elapsed >= WaitDuration * static_cast<float>(CharacterCount());
        case Motion::Idle: return elapsed >= WaitDuration;
    }
    return false;
}

}  // namespace Codes::Levels::Common::Sequence::Sequences
