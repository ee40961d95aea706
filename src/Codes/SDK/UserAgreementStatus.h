#pragma once
// UserAgreementStatus: whether the player has accepted the user agreement, saved in the settings
// store under "user_agreement" (1 or 0). Read lazily once per run; an absent key means not agreed.
namespace Codes::SDK {

class UserAgreementStatus {
public:
    static constexpr const char* kKey = "user_agreement";

    static bool IsAgreed();
    // Sets the consent and writes it to the store at once.
    static void SetAgreed(bool agreed);

    // Forgets the value read this run (tests: the next run reads the store again).
    static void ResetForTests();

private:
    static inline bool isAgreed_ = false;
    static inline bool isLoaded_ = false;
};

}  // namespace Codes::SDK
