#pragma once
// Private helpers shared by the gameplay debugger's sources: stored switches and this machine's values.
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"

namespace Codes::Debugger {

// A stored switch (1 is on; absent is off), read without writing: the settings utility's own
// read stores the default of an absent key, which a redraw must not do.
inline bool StoredSwitch(const char* key) { return engine::SettingsStore::Current().GetInt(key, 0) == 1; }

// The System tab's labels, kSystemInfoLineCount of them.
std::vector<std::string> SystemInfoLines();
constexpr int kSystemInfoLineCount = 13;

// The game's resident memory as the Memory tab shows it.
std::string ResidentMbText();

}  // namespace Codes::Debugger
