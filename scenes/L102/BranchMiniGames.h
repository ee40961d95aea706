#pragma once
// The branching minigames of "L102": the gas pump, the donation, the phone replacement, the day
// activity and the bag shopping, each a root object under the minigame frame with its controller
// and its stand-in props. Their places in the chain (the base's nextMiniGame and nextBackground):
//   Gas → Thermostat (Home), Donation → DayActivity (Home; a theft goes to PhoneReplacement at the
//   Store), PhoneReplacement → DayActivity (Home), DayActivity → Grocery2 (Store; shopping goes to
//   Shopping), Shopping → Grocery2 (Store).
#include "scenes/L102/L102Scene.h"

namespace Scenes::L102 {

// Countdowns of the branching minigames (seconds of their Interaction phase).
inline constexpr float kGasDuration = 10.0f;
inline constexpr float kDonationDuration = 6.0f;
inline constexpr float kPhoneReplacementDuration = 6.0f;
inline constexpr float kDayActivityDuration = 6.0f;
inline constexpr float kShoppingDuration = 8.0f;
// The replacement phone's price (the second phone of the row, the first a replacement).
inline constexpr float kReplacementPhonePrice = -799.0f;
inline constexpr float kPremiumPhonePrice = -1099.0f;
inline constexpr float kBagPrice = -49.99f;

// Places the five minigames on the minigame panel, each centred in the frame.
void PlaceBranchMiniGames(const Stage& stage);

}  // namespace Scenes::L102
