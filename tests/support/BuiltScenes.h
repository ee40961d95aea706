#pragma once
// The cross-level tests' one list of scenes: the built game scenes as their builders mark them
// (Codes::StartupSequence::BuiltScenes), by kind. A level joins every cross-level test by being
// built; a variant or a menu joins those that read its kind.
//
// Where a scene fails a cross-level check for a defect of its own that is being mended elsewhere,
// tests/known-failures.txt says so, one line a failure:
//   <scene> | <check> | <object or *> | <reason>
// The checks read it through KnownFailureOf: a known failure is printed ("[ KNOWN    ] ..."), not
// failed. The list is emptied by hand as the levels are mended.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

#include "Codes/StartupSequence.h"
#include "support/TestPaths.h"

namespace testsupport {

using SceneKind = Codes::StartupSequence::SceneKind;

inline std::vector<std::string> BuiltScenes(std::initializer_list<SceneKind> kinds) {
    return Codes::StartupSequence::BuiltSceneNamesOf(kinds);
}
// The story levels.
inline std::vector<std::string> BuiltLevels() { return BuiltScenes({SceneKind::Level}); }
// What a player plays as a level: the story levels and their variants.
inline std::vector<std::string> PlayedLevels() { return BuiltScenes({SceneKind::Level, SceneKind::Variant}); }
// Every built game scene: levels, variants and menus.
inline std::vector<std::string> AllBuiltScenes() { return BuiltScenes({SceneKind::Level, SceneKind::Variant, SceneKind::Menu}); }
inline SceneKind KindOf(const std::string& scene) {
    const auto& all = Codes::StartupSequence::BuiltScenes();
    const auto it = all.find(scene);
    return it == all.end() ? SceneKind::Level : it->second.kind;
}
// The level a scene plays: a variant's level, else the scene itself.
inline std::string LevelOf(const std::string& scene) {
    const auto& all = Codes::StartupSequence::BuiltScenes();
    const auto it = all.find(scene);
    return it == all.end() ? scene : it->second.of;
}

struct KnownFailure {
    std::string scene, check, object, reason;
};

inline std::string TrimmedField(std::string s) {
    const auto a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

inline std::vector<KnownFailure> ReadKnownFailures(std::istream& in) {
    std::vector<KnownFailure> out;
    std::string line;
    while (std::getline(in, line)) {
        if (TrimmedField(line).empty() || TrimmedField(line)[0] == '#') continue;
        std::vector<std::string> fields;
        size_t at = 0;
        for (int i = 0; i < 3; ++i) {
            const size_t bar = line.find('|', at);
            if (bar == std::string::npos) break;
            fields.push_back(TrimmedField(line.substr(at, bar - at)));
            at = bar + 1;
        }
        fields.push_back(TrimmedField(line.substr(at)));
        if (fields.size() == 4) out.push_back({fields[0], fields[1], fields[2], fields[3]});
        else ADD_FAILURE() << "tests/known-failures.txt: a line without its four fields: " << line;
    }
    return out;
}

inline const std::vector<KnownFailure>& KnownFailures() {
    static const std::vector<KnownFailure> list = [] {
        std::ifstream file(MOMENTS_KNOWN_FAILURES_FILE);
        return ReadKnownFailures(file);
    }();
    return list;
}

// The known failure of `scene` (or of its level, for a variant) in `check` for `object` ("*" in
// the list matches any object), or null.
inline const KnownFailure* KnownFailureOf(const std::string& scene, const std::string& check, const std::string& object = "*") {
    for (const auto& k : KnownFailures())
        if ((k.scene == scene || k.scene == LevelOf(scene)) && k.check == check && (k.object == "*" || k.object == object)) return &k;
    return nullptr;
}

// Fails with `why` unless the failure is a known one, which is printed instead.
#define MOMENTS_EXPECT_OR_KNOWN(cond, scene, check, object)                                                        \
    if (const bool moments_ok_ = static_cast<bool>(cond); moments_ok_) {                                           \
    } else if (const auto* moments_known_ = ::testsupport::KnownFailureOf(scene, check, object)) {                  \
        std::cout << "[ KNOWN    ] " << (scene) << " | " << (check) << " | " << (object) << " | " << moments_known_->reason \
                  << "\n";                                                                                         \
    } else                                                                                                         \
        ADD_FAILURE() << (scene) << " | " << (check) << " | " << (object) << ": "

}  // namespace testsupport
