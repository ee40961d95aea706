/*
 * Keeps the consent in memory beside the store. SetAgreed leaves isLoaded_ alone, so a first
 * IsAgreed after it still reads the store, where the value was just written.
 */
#include "Codes/SDK/UserAgreementStatus.h"

#include "MorvLib/Core/Base/Utils/PlayerPrefsUtility.h"

namespace Codes::SDK {

using MorvLib::Core::Base::Utils::PlayerPrefsUtility;

bool UserAgreementStatus::IsAgreed() {
    if (!isLoaded_) {
        isAgreed_ = PlayerPrefsUtility::GetBool(kKey, false);
        isLoaded_ = true;
    }
    return isAgreed_;
}

void UserAgreementStatus::SetAgreed(bool agreed) {
    isAgreed_ = agreed;
    PlayerPrefsUtility::SetBool(kKey, agreed);
}

void UserAgreementStatus::ResetForTests() {
    isAgreed_ = false;
    isLoaded_ = false;
}

}  // namespace Codes::SDK
