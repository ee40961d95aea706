#pragma once
// What the animator tells of a playing state and of a running transition.
#include <cstdint>
#include <string_view>

namespace engine {

// The animator's name hash: 32-bit FNV-1a of the UTF-8 bytes, read as a signed int. Used for
// parameter ids, state names ("Idle"), full state paths ("Base Layer.Idle"), tags and
// transitions alike, so ids made once from names stay valid for the whole run and across runs.
constexpr int AnimatorStringToHash(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (char ch : text) {
        hash ^= static_cast<uint8_t>(ch);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

struct AnimatorStateInfo {
    int fullPathHash = 0;   // hash of "<layer name>.<state name>"
    int shortNameHash = 0;  // hash of "<state name>"
    int nameHash = 0;       // the same as fullPathHash
    int tagHash = 0;        // hash of the state's tag
    // Loops played: 0 at the start, 1 at the end of the first loop, 2.5 halfway through the
    // third (it goes on growing for clips that do not loop, too).
    float normalizedTime = 0;
    float length = 0;  // seconds of one loop of the state's clip
    float speed = 1;   // the state's speed
    bool loop = false;

    bool IsName(std::string_view name) const {
        int h = AnimatorStringToHash(name);
        return h == fullPathHash || h == shortNameHash;
    }
    bool IsTag(std::string_view tag) const { return AnimatorStringToHash(tag) == tagHash; }
};

struct AnimatorTransitionInfo {
    int fullPathHash = 0;    // unique per transition of a layer (0 when no transition runs)
    int nameHash = 0;        // hash of "<source state> -> <destination state>"
    int userNameHash = 0;    // hash of the transition's own name
    float normalizedTime = 0;  // 0 at the start of the blend, 1 at its end
    float duration = 0;        // seconds
    bool anyState = false;     // the transition starts at the any-state node

    bool IsName(std::string_view name) const { return AnimatorStringToHash(name) == nameHash; }
    bool IsUserName(std::string_view name) const { return AnimatorStringToHash(name) == userNameHash; }
};

}  // namespace engine
