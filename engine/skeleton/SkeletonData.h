#pragma once
// Skeleton data: the shared, read-only description of a 2D skeletal character, read from the
// project's own skeleton files (JSON, format "moments-skeleton"; the layout is described in
// docs/architecture.md, "Skeleton data files").
//
//   auto data = SkeletonData::FromJson(text, "Adam_SkeletonData.json");   // throws SkeletonDataError
//   auto data = SkeletonData::Load("Adam_SkeletonData");                  // Resources "Skeletons/<name>"
//
// A skeleton is a tree of bones (the first bone is the root; every other bone names a parent
// listed before it), slots drawn in their listed order, each on a bone, attachments (named
// rectangles with a size, an offset from the bone, a colour, a region name and, when one exists,
// an image), skins (named sets of attachments; the top-level "attachments" are shared by every
// skin and a skin's own attachment of the same slot and name replaces the shared one), IK
// constraints, named events with default payloads, and clips ("animations") with a duration,
// keyed bone transforms (offsets from the setup pose), attachment switches, slot colours and
// events at times.
//
// Loader errors name the file and the JSON path of what is wrong:
//   "Adam_SkeletonData.json: $.bones[3].parent: no bone named \"hipp\" is listed before this one"
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <map>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

// A skeleton file that cannot be read: "<file>: <JSON path>: <reason>".
class SkeletonDataError : public std::runtime_error {
public:
    SkeletonDataError(std::string file, std::string path, std::string reason);
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_, path_, reason_;
};

// A refused request at run time (an unknown clip, skin, bone or slot; a negative track):
// the message names the skeleton and what was asked.
class SkeletonError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

struct BoneData {
    int index = 0;
    std::string name;
    int parent = -1;  // index of the parent bone; -1 for the root
    // Setup pose, in the parent bone's space: position, rotation (degrees, counter-clockwise)
    // and scale. `length` is where the bone's tip lies along its x axis (used by IK).
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

// A rectangle drawn on its slot's bone: centred at (x, y) of the bone's space, turned by
// `rotation` degrees and scaled, `width` x `height` units.
struct AttachmentData {
    std::string name;    // the name slots and clips refer to (unique within its slot and skin)
    std::string region;  // the picture's region name (the attachment's name when not given)
    std::string image;   // an image file for the region, relative to the assets folder; empty: none
    int slot = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color color = Color::white();
    // The rectangle's corners in the bone's space (bottom-left, bottom-right, top-right,
    // top-left of the rectangle itself).
    Vector2 corners[4];
};

struct SlotData {
    int index = 0;
    std::string name;
    int bone = 0;
    // Every attachment name this slot can show (from the skins and the clips), in first-seen
    // order; slot states refer to attachments by their index here, -1 for none.
    std::vector<std::string> attachmentNames;
    int setupAttachment = -1;
    Color color = Color::white();

    // Index of an attachment name in attachmentNames, or -1.
    int FindAttachmentName(std::string_view name) const;
};

struct SkinData {
    std::string name;
    // bySlot[slot][attachment name index]: this skin's own attachment, or null.
    std::vector<std::vector<const AttachmentData*>> bySlot;
    std::vector<std::unique_ptr<AttachmentData>> attachments;
};

// Turns one bone (aiming its x axis at the target) or two (parent and child, bending at the
// child) so that the last bone's tip reaches the target bone. `mix` 0 leaves the animated pose,
// 1 applies the solution fully; `bend` +1 or -1 picks the side the joint bends to.
struct IkConstraintData {
    std::string name;
    std::vector<int> bones;  // 1 or 2; with 2, the second is a child of the first
    int target = 0;
    int bend = 1;
    float mix = 1;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// An event key of a clip: the time within the clip and its payload (the event's defaults
// unless the key gives its own).
struct SkeletonEvent {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;

    const std::string& name() const { return data->name; }
};

// How a key moves to the next one: straight, held until the next key, or along a cubic Bézier
// curve from (0, 0) to (1, 1) with control points (x1, y1) and (x2, y2) (time on x, progress on y).
struct SkeletonCurve {
    enum class Type : std::uint8_t { Linear, Stepped, Bezier };
    Type type = Type::Linear;
    std::array<float, 9> samples{};  // Bezier: progress at x = 1/10 ... 9/10

    static SkeletonCurve Bezier(float x1, float y1, float x2, float y2);
    // Progress (0..1) at the fraction t (0..1) of the way between the two keys.
    float Apply(float t) const;
};

enum class BoneProperty : std::uint8_t { Rotation, Position, Scale };

struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotation;
    std::vector<float> times;
    std::vector<Vector2> values;  // rotation: degrees in x; position: offset; scale: factors
    std::vector<SkeletonCurve> curves;
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<int> attachments;  // index into the slot's attachmentNames, -1 for none
};

struct ColorTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<Color> colors;
    std::vector<SkeletonCurve> curves;
};

class SkeletonAnimationClip {
public:
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;
    std::vector<ColorTimeline> colorTimelines;
    std::vector<SkeletonEvent> events;  // by time
    std::vector<std::uint8_t> keysAttachment;  // per slot: 1 when this clip switches its attachment

    // The clip with no keys, used to fade tracks out ("<empty>", duration 0).
    static const SkeletonAnimationClip& Empty();
    bool isEmpty() const { return this == &Empty(); }
};

class SkeletonData {
public:
    // Parses a skeleton file. `file` names it in errors.
    static std::shared_ptr<const SkeletonData> FromJson(std::string_view text, std::string_view file);
    // The skeleton file "Skeletons/<name>" of the named resources (<exe dir>/Resources/Skeletons/
    // <name>.json once built), kept after the first load. Throws SkeletonDataError when it is
    // missing or malformed.
    static std::shared_ptr<const SkeletonData> Load(std::string_view name);

    std::string name;
    std::string file;  // where it was read from
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    SkinData sharedAttachments;  // the top-level "attachments", shown under every skin
    std::vector<std::unique_ptr<SkinData>> skins;
    std::vector<IkConstraintData> ikConstraints;
    std::vector<EventData> events;
    std::vector<std::unique_ptr<SkeletonAnimationClip>> animations;
    std::string defaultSkin;       // empty: no skin at first
    std::string defaultAnimation;  // empty: nothing plays at first
    bool defaultLoop = true;
    float defaultMix = 0;
    std::vector<std::string> characterConfigs;  // the character configurations that drive it

    const BoneData* FindBone(std::string_view name) const;
    const SlotData* FindSlot(std::string_view name) const;
    const SkinData* FindSkin(std::string_view name) const;
    const SkeletonAnimationClip* FindAnimation(std::string_view name) const;
    const EventData* FindEvent(std::string_view name) const;
    const IkConstraintData* FindIkConstraint(std::string_view name) const;

    // The mix duration from one clip to the next: the pair's own when the file gives one,
    // else defaultMix.
    float GetMix(const SkeletonAnimationClip& from, const SkeletonAnimationClip& to) const;

    using ClipPair = std::pair<const SkeletonAnimationClip*, const SkeletonAnimationClip*>;
    std::map<ClipPair, float> mixPairs;
};

}  // namespace engine
