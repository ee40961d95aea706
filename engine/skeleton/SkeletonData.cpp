/*
 * Reads skeleton data from strict JSON into a SkeletonData and answers look-ups on it by name.
 * Load finds the text among the resources and FromJson parses it; a Builder then fills the data
 * section by section, using a Reader that checks each value and knows its path in the file. Names
 * become indices or pointers as they are read, so a section must come after the ones it refers to.
 * The first problem met throws SkeletonDataError and no data is returned. Curves are sampled into
 * small tables at load time, so evaluating one later needs no solving.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>

#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

namespace engine {

// The base class is initialised before the members, so the message is put together while the three
// strings are still whole; they are moved from afterwards.
SkeletonDataError::SkeletonDataError(std::string file, std::string path, std::string reason)
    : std::runtime_error(file + ": " + path + ": " + reason),
      file_(std::move(file)),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

// The index returned is the slot's own number for an attachment name, the same in each skin, and
// is what setup attachments, attachment keys and the bySlot tables use. An unknown name gives -1.
int SlotData::FindAttachmentName(std::string_view n) const {
    for (size_t i = 0; i < attachmentNames.size(); ++i)
        if (attachmentNames[i] == n) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------- curves

namespace {
// One coordinate of a cubic Bezier whose end points are fixed at 0 and 1, so just the two inner
// control values are passed. With p1 = 0, p2 = 1 and u = 0.5 it gives 0 + 0.375 + 0.125 = 0.5.
float BezierAxis(float u, float p1, float p2) {
    float v = 1 - u;
    return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
}
}  // namespace

// Tabulates y at x = 0.1, 0.2 and so on to 0.9. The curve is given by a parameter u and not by x,
// so for each x the matching u is searched for first and y is then taken at that u. x1 and x2 must
// lie between 0 and 1: x then never falls as u grows, which the search relies on. Curve checks
// this before calling.
SkeletonCurve SkeletonCurve::Bezier(float x1, float y1, float x2, float y2) {
    SkeletonCurve c;
    c.type = Type::Bezier;
    for (int k = 1; k <= 9; ++k) {
        float x = k / 10.0f, lo = 0, hi = 1, u = x;
        // Bisection: each pass halves the interval that holds u, and 24 passes bring its width to
        // about 6e-8, close to the precision of a float near 1.
        for (int i = 0; i < 24; ++i) {
            u = (lo + hi) * 0.5f;
            if (BezierAxis(u, x1, x2) < x) lo = u;
            else hi = u;
        }
        c.samples[k - 1] = BezierAxis(u, y1, y2);
    }
    return c;
}

// Maps progress t between two keys to an eased weight. Linear returns t unchanged, even outside 0
// to 1, while the other two types hold at 0 and 1 there.
float SkeletonCurve::Apply(float t) const {
    switch (type) {
        case Type::Linear: return t;
        // Stays at 0 for the whole interval and jumps to 1 at its end, so the earlier value holds
        // until the next key.
        case Type::Stepped: return t >= 1.0f ? 1.0f : 0.0f;
        case Type::Bezier: break;
    }
    // These two exits also keep the index below within 0 to 9; without them a t of 1 or more would
    // read past the samples.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float scaled = t * 10.0f;
    int i = static_cast<int>(scaled);  // 0..9
    // The end points 0 and 1 are not stored, so samples[i - 1] belongs to x = i / 10. For t =
    // 0.25, scaled is 2.5 and i is 2: the result lies half way between samples[1] (x = 0.2) and
    // samples[2] (x = 0.3). For t = 0.95 it lies between samples[8] and 1.
    float lo = i == 0 ? 0.0f : samples[i - 1];
    float hi = i >= 9 ? 1.0f : samples[i];
    return lo + (hi - lo) * (scaled - static_cast<float>(i));
}

// A clip with no timelines, made on the first call and shared by later ones. Its address stays the
// same, so callers can compare against it. It is not among a skeleton's own clips, and the reader
// stores no mix pair for it.
const SkeletonAnimationClip& SkeletonAnimationClip::Empty() {
    static const SkeletonAnimationClip empty = [] {
        SkeletonAnimationClip c;
        c.name = "<empty>";
        return c;
    }();
    return empty;
}

// ---------------------------------------------------------------- look-ups

namespace {
// For lists that hold their items by value. The pointer returned goes stale when the vector grows,
// so one that is to be kept may be taken only after the list is complete. The first match wins;
// the Builder refuses duplicate names.
template <class T>
const T* FindByName(const std::vector<T>& items, std::string_view name) {
    for (const T& t : items)
        if (t.name == name) return &t;
    return nullptr;
}
// For lists of owned pointers. The item stays where it is when the vector grows, so its address
// can be kept as long as the item lives.
template <class T>
const T* FindByName(const std::vector<std::unique_ptr<T>>& items, std::string_view name) {
    for (const auto& t : items)
        if (t->name == name) return t.get();
    return nullptr;
}
}  // namespace

const BoneData* SkeletonData::FindBone(std::string_view n) const { return FindByName(bones, n); }
const SlotData* SkeletonData::FindSlot(std::string_view n) const { return FindByName(slots, n); }
const SkinData* SkeletonData::FindSkin(std::string_view n) const { return FindByName(skins, n); }
const SkeletonAnimationClip* SkeletonData::FindAnimation(std::string_view n) const { return FindByName(animations, n); }
const EventData* SkeletonData::FindEvent(std::string_view n) const { return FindByName(events, n); }
const IkConstraintData* SkeletonData::FindIkConstraint(std::string_view n) const { return FindByName(ikConstraints, n); }

// Pairs are matched by the clips' addresses and in one direction: a mix stored for Idle to Walk
// says nothing about Walk to Idle, which gets defaultMix unless it has a pair of its own.
float SkeletonData::GetMix(const SkeletonAnimationClip& from, const SkeletonAnimationClip& to) const {
    auto it = mixPairs.find({&from, &to});
    return it != mixPairs.end() ? it->second : defaultMix;
}

// ---------------------------------------------------------------- the reader

namespace {

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Typed access to JSON values. Callers pass along the path of the value at hand, such as
// $.bones[2].parent, so that an error can name the exact place. The Opt methods use their fallback
// just when the member is absent; a member that is present with the wrong type, null included, is
// an error.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Never returns, which lets the callers use a checked pointer or value right after the call
    // without a branch of their own.
    [[noreturn]] void Fail(const std::string& path, const std::string& reason) const {
        throw SkeletonDataError(file_, path, reason);
    }

    static std::string Member(const std::string& path, std::string_view key) { return path + "." + std::string(key); }
    static std::string Item(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

    // `value` must be an object whose members are all in `allowed`.
    void Object(const Json& value, const std::string& path, std::initializer_list<std::string_view> allowed) const {
        // An unknown member is an error and not skipped, so a misspelt optional member such as
        // "postion" cannot quietly leave its default in force. A member added to the format has to
        // be added to the caller's list as well.
        if (!value.is_object()) Fail(path, "expected an object");
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
            std::string list;
            for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            Fail(Member(path, it.key()), "unknown member (expected one of: " + list + ")");
        }
    }
    const Json& Array(const Json& value, const std::string& path) const {
        if (!value.is_array()) Fail(path, "expected an array");
        return value;
    }
    // Null means the member is absent. A member written as null still gives a pointer, and callers
    // that accept null test for it themselves.
    static const Json* Find(const Json& obj, std::string_view key) {
        auto it = obj.find(std::string(key));
        return it == obj.end() ? nullptr : &*it;
    }
    const Json& Require(const Json& obj, const std::string& path, std::string_view key) const {
        const Json* v = Find(obj, key);
        if (!v) Fail(Member(path, key), "missing");
        return *v;
    }

    std::string String(const Json& value, const std::string& path) const {
        if (!value.is_string()) Fail(path, "expected a string");
        return value.get<std::string>();
    }
    // For names and references to names. An empty string is refused here, so no item can be stored
    // under an empty name.
    std::string Name(const Json& value, const std::string& path) const {
        std::string s = String(value, path);
        if (s.empty()) Fail(path, "must not be empty");
        return s;
    }
    std::string OptString(const Json& obj, const std::string& path, std::string_view key, std::string fallback = {}) const {
        const Json* v = Find(obj, key);
        return v ? String(*v, Member(path, key)) : fallback;
    }
    float Number(const Json& value, const std::string& path) const {
        if (!value.is_number()) Fail(path, "expected a number");
        double d = value.get<double>();
        // The limit lies a little below the largest float (about 3.4e38), so the cast below cannot
        // turn a large double into infinity.
        if (!std::isfinite(d) || std::fabs(d) > 3.0e38) Fail(path, "number out of range");
        return static_cast<float>(d);
    }
    float OptNumber(const Json& obj, const std::string& path, std::string_view key, float fallback) const {
        const Json* v = Find(obj, key);
        return v ? Number(*v, Member(path, key)) : fallback;
    }
    int Int(const Json& value, const std::string& path) const {
        if (!value.is_number_integer()) Fail(path, "expected a whole number");
        auto n = value.get<long long>();
        if (n < INT32_MIN || n > INT32_MAX) Fail(path, "whole number out of the 32-bit range");
        return static_cast<int>(n);
    }
    bool Bool(const Json& value, const std::string& path) const {
        if (!value.is_boolean()) Fail(path, "expected true or false");
        return value.get<bool>();
    }
    Vector2 Pair(const Json& value, const std::string& path) const {
        if (!value.is_array() || value.size() != 2) Fail(path, "expected [x, y]");
        return {Number(value[0], Item(path, 0)), Number(value[1], Item(path, 1))};
    }
    Vector2 OptPair(const Json& obj, const std::string& path, std::string_view key, Vector2 fallback) const {
        const Json* v = Find(obj, key);
        return v ? Pair(*v, Member(path, key)) : fallback;
    }
    // Takes six or eight hex digits after the #, in either case. "#ff8000" gives red 255/255 = 1,
    // green 128/255, about 0.502, and blue 0.
    Color ColorValue(const Json& value, const std::string& path) const {
        std::string s = String(value, path);
        // bad() leaves by the exception that Fail throws, so the code after each call runs just
        // for well-formed input.
        auto bad = [&] { Fail(path, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + Quote(s)); };
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') bad();
        // Alpha starts at 1 and keeps that value when the string has no fourth pair.
        float channel[4] = {1, 1, 1, 1};
        for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
            // Two digits make one channel: for "80", v goes 0, 8, then 8 * 16 + 0 = 128.
            int v = 0;
            for (size_t k = i; k < i + 2; ++k) {
                char ch = s[k];
                int d = (ch >= '0' && ch <= '9') ? ch - '0'
                        : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                        : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                                   : -1;
                if (d < 0) bad();
                v = v * 16 + d;
            }
            channel[c] = v / 255.0f;
        }
        return {channel[0], channel[1], channel[2], channel[3]};
    }
    Color OptColor(const Json& obj, const std::string& path, std::string_view key) const {
        const Json* v = Find(obj, key);
        return v ? ColorValue(*v, Member(path, key)) : Color::white();
    }

private:
    std::string file_;
};

// Fills d one section at a time, with r doing the checks. The methods look names up in what d
// holds so far, so they depend on the order in which FromJson calls them. The data is held by
// reference and must outlive the Builder.
struct Builder {
    Reader r;
    SkeletonData& d;

    // Finds bones that are already in d.bones, so it is of use only once Bones has run.
    int BoneIndex(const Json& value, const std::string& path) const {
        std::string n = r.Name(value, path);
        const BoneData* b = d.FindBone(n);
        if (!b) r.Fail(path, "no bone named " + Quote(n));
        return b->index;
    }
    int SlotIndex(const Json& value, const std::string& path) const {
        std::string n = r.Name(value, path);
        const SlotData* s = d.FindSlot(n);
        if (!s) r.Fail(path, "no slot named " + Quote(n));
        return s->index;
    }

    // Reads the bones in file order, and a bone's index is its place in the list. A parent has to
    // be listed earlier, so its index is always lower than its child's. One pass in index order
    // therefore meets parents first, and a cycle cannot be written.
    void Bones(const Json& root) {
        const std::string path = "$.bones";
        const Json& list = r.Array(r.Require(root, "$", "bones"), path);
        if (list.empty()) r.Fail(path, "a skeleton needs at least one bone");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string p = Reader::Item(path, i);
            const Json& b = list[i];
            r.Object(b, p, {"name", "parent", "position", "angle", "scale", "length"});
            BoneData bone;
            bone.index = static_cast<int>(i);
            bone.name = r.Name(r.Require(b, p, "name"), Reader::Member(p, "name"));
            // The bone itself is not in the list yet, so a match here is an earlier bone.
            if (d.FindBone(bone.name)) r.Fail(Reader::Member(p, "name"), "a second bone named " + Quote(bone.name));
            const Json* parent = Reader::Find(b, "parent");
            if (i == 0) {
                if (parent) r.Fail(Reader::Member(p, "parent"), "the first bone is the root and has no parent");
            } else {
                if (!parent) r.Fail(Reader::Member(p, "parent"), "missing (only the first bone is a root)");
                std::string pn = r.Name(*parent, Reader::Member(p, "parent"));
                const BoneData* pb = d.FindBone(pn);
                // This also catches a bone that names itself as its parent, since it is added at
                // the end of the loop body.
                if (!pb) r.Fail(Reader::Member(p, "parent"), "no bone named " + Quote(pn) + " is listed before this one");
                bone.parent = pb->index;
            }
            Vector2 pos = r.OptPair(b, p, "position", {0, 0});
            Vector2 scale = r.OptPair(b, p, "scale", {1, 1});
            bone.x = pos.x;
            bone.y = pos.y;
            bone.rotation = r.OptNumber(b, p, "angle", 0);
            bone.scaleX = scale.x;
            bone.scaleY = scale.y;
            bone.length = r.OptNumber(b, p, "length", 0);
            if (bone.length < 0) r.Fail(Reader::Member(p, "length"), "must not be negative");
            d.bones.push_back(std::move(bone));
        }
    }

    // The section is optional. Each entry's "attachment" member is allowed here but not read:
    // attachment names are known only after the skins, so Skins comes back for it.
    void Slots(const Json& root) {
        const Json* list = Reader::Find(root, "slots");
        if (!list) return;
        const std::string path = "$.slots";
        r.Array(*list, path);
        for (size_t i = 0; i < list->size(); ++i) {
            std::string p = Reader::Item(path, i);
            const Json& s = (*list)[i];
            r.Object(s, p, {"name", "bone", "attachment", "color"});
            SlotData slot;
            slot.index = static_cast<int>(i);
            slot.name = r.Name(r.Require(s, p, "name"), Reader::Member(p, "name"));
            if (d.FindSlot(slot.name)) r.Fail(Reader::Member(p, "name"), "a second slot named " + Quote(slot.name));
            slot.bone = BoneIndex(r.Require(s, p, "bone"), Reader::Member(p, "bone"));
            slot.color = r.OptColor(s, p, "color");
            d.slots.push_back(std::move(slot));
        }
    }

    // Reads one list of attachments into a skin, and is used for the shared list and for each
    // skin's own. Besides filling the skin, it adds new names to the slot's attachmentNames, which
    // gives them their index.
    void Attachments(const Json& list, const std::string& path, SkinData& skin) {
        r.Array(list, path);
        // Made anew for each list, so a slot and name pair must be unique within one skin but may
        // appear again in another skin or in the shared list.
        std::set<std::pair<int, std::string>> seen;
        for (size_t i = 0; i < list.size(); ++i) {
            std::string p = Reader::Item(path, i);
            const Json& a = list[i];
            r.Object(a, p, {"slot", "name", "region", "image", "position", "angle", "scale", "size", "color"});
            auto att = std::make_unique<AttachmentData>();
            att->slot = SlotIndex(r.Require(a, p, "slot"), Reader::Member(p, "slot"));
            att->name = r.Name(r.Require(a, p, "name"), Reader::Member(p, "name"));
            if (!seen.insert({att->slot, att->name}).second)
                r.Fail(Reader::Member(p, "name"), "a second attachment " + Quote(att->name) + " of slot " +
                                                      Quote(d.slots[att->slot].name) + " in this skin");
            // Without a "region" member the attachment's own name serves as the region.
            att->region = r.OptString(a, p, "region", att->name);
            att->image = r.OptString(a, p, "image");
            Vector2 pos = r.OptPair(a, p, "position", {0, 0});
            Vector2 scale = r.OptPair(a, p, "scale", {1, 1});
            Vector2 size = r.Pair(r.Require(a, p, "size"), Reader::Member(p, "size"));
            if (size.x < 0 || size.y < 0) r.Fail(Reader::Member(p, "size"), "must not be negative");
            att->x = pos.x;
            att->y = pos.y;
            att->rotation = r.OptNumber(a, p, "angle", 0);
            att->scaleX = scale.x;
            att->scaleY = scale.y;
            att->width = size.x;
            att->height = size.y;
            att->color = r.OptColor(a, p, "color");
            // The four corners are worked out once here, in the space of the slot's bone: scale
            // the half size, rotate, then move. With size 2 x 4, scale 1, angle 90 and position
            // (10, 0), corner 0 starts at (-1, -2), turns to (2, -1) and ends at (12, -1).
            float rad = att->rotation * 3.14159265358979323846f / 180.0f;
            float cs = std::cos(rad), sn = std::sin(rad);
            float hw = att->width * 0.5f * att->scaleX, hh = att->height * 0.5f * att->scaleY;
            // The corners go round the rectangle, each next to the one before, starting at (-x,
            // -y). One negative scale reverses the direction of travel.
            static const float kSigns[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int c = 0; c < 4; ++c) {
                float lx = kSigns[c][0] * hw, ly = kSigns[c][1] * hh;
                att->corners[c] = {att->x + cs * lx - sn * ly, att->y + sn * lx + cs * ly};
            }
            SlotData& slot = d.slots[att->slot];
            // A name new to the slot gets the next free index, and a name another skin has already
            // used keeps its index. If one skin gives a slot "hat" and a later one gives it "hat"
            // and "cap", then hat is 0 and cap is 1 for both.
            if (slot.FindAttachmentName(att->name) < 0) slot.attachmentNames.push_back(att->name);
            skin.attachments.push_back(std::move(att));
        }
    }

    // Reads the shared attachments, then the named skins, then the slots' setup attachments. The
    // shared list comes first, so its names take the lowest indices of each slot.
    void Skins(const Json& root) {
        if (const Json* shared = Reader::Find(root, "attachments")) Attachments(*shared, "$.attachments", d.sharedAttachments);
        const Json* list = Reader::Find(root, "skins");
        if (list) {
            const std::string path = "$.skins";
            r.Array(*list, path);
            for (size_t i = 0; i < list->size(); ++i) {
                std::string p = Reader::Item(path, i);
                const Json& s = (*list)[i];
                r.Object(s, p, {"name", "attachments"});
                auto skin = std::make_unique<SkinData>();
                skin->name = r.Name(r.Require(s, p, "name"), Reader::Member(p, "name"));
                if (d.FindSkin(skin->name)) r.Fail(Reader::Member(p, "name"), "a second skin named " + Quote(skin->name));
                if (const Json* atts = Reader::Find(s, "attachments")) Attachments(*atts, Reader::Member(p, "attachments"), *skin);
                d.skins.push_back(std::move(skin));
            }
        }
        // Setup attachments, once every attachment name is known.
        if (const Json* slots = Reader::Find(root, "slots")) {
            // Slots added one entry per list item in the same order, so item i here is d.slots[i].
            for (size_t i = 0; i < slots->size(); ++i) {
                std::string p = Reader::Item("$.slots", i);
                const Json* a = Reader::Find((*slots)[i], "attachment");
                // An absent or null attachment leaves setupAttachment as the slot was made.
                if (!a || a->is_null()) continue;
                std::string n = r.Name(*a, Reader::Member(p, "attachment"));
                int index = d.slots[i].FindAttachmentName(n);
                // It is enough that some skin or the shared list has the name for this slot; a
                // particular skin may still lack it, and its table then holds null there.
                if (index < 0) r.Fail(Reader::Member(p, "attachment"), "no skin has an attachment " + Quote(n) + " for this slot");
                d.slots[i].setupAttachment = index;
            }
        }
    }

    // Builds each skin's bySlot table, so that a slot index and a name index lead straight to an
    // attachment. The rows are sized from attachmentNames, so this must run after the last skin
    // has been read; a name added later would have an index beyond the rows.
    void Tables() {
        auto fill = [&](SkinData& skin) {
            skin.bySlot.assign(d.slots.size(), {});
            // Rows have the same length in each skin, so an index pair valid in one is valid in
            // the others. Where a skin lacks the name the entry stays null: with names hat and
            // cap, a skin that has just cap gets {null, cap}.
            for (size_t s = 0; s < d.slots.size(); ++s) skin.bySlot[s].assign(d.slots[s].attachmentNames.size(), nullptr);
            // The table points at attachments owned by skin.attachments and must not outlive them.
            for (const auto& a : skin.attachments) skin.bySlot[a->slot][d.slots[a->slot].FindAttachmentName(a->name)] = a.get();
        };
        fill(d.sharedAttachments);
        for (auto& s : d.skins) fill(*s);
    }

    // Reads constraints over one bone, or over a parent and its direct child, and refuses chains
    // whose target would move along with them.
    void Ik(const Json& root) {
        const Json* list = Reader::Find(root, "ik");
        if (!list) return;
        const std::string path = "$.ik";
        r.Array(*list, path);
        for (size_t i = 0; i < list->size(); ++i) {
            std::string p = Reader::Item(path, i);
            const Json& k = (*list)[i];
            r.Object(k, p, {"name", "bones", "target", "bend", "mix"});
            IkConstraintData ik;
            ik.name = r.Name(r.Require(k, p, "name"), Reader::Member(p, "name"));
            if (d.FindIkConstraint(ik.name)) r.Fail(Reader::Member(p, "name"), "a second IK constraint named " + Quote(ik.name));
            std::string bp = Reader::Member(p, "bones");
            const Json& bones = r.Array(r.Require(k, p, "bones"), bp);
            if (bones.empty() || bones.size() > 2) r.Fail(bp, "an IK constraint moves one bone or two");
            for (size_t b = 0; b < bones.size(); ++b) ik.bones.push_back(BoneIndex(bones[b], Reader::Item(bp, b)));
            // bones[1] must be the direct child, so a bone in between is refused, and so is the
            // pair in reverse order.
            if (ik.bones.size() == 2 && d.bones[ik.bones[1]].parent != ik.bones[0])
                r.Fail(Reader::Item(bp, 1), "the second bone must be a child of the first");
            ik.target = BoneIndex(r.Require(k, p, "target"), Reader::Member(p, "target"));
            // Walks from the target up to the root. Testing for the first bone covers the second
            // too, since whatever lies at or below the second also lies below the first. The walk
            // ends because a parent's index is lower than its child's.
            for (int t = ik.target; t >= 0; t = d.bones[t].parent)
                if (t == ik.bones[0])
                    r.Fail(Reader::Member(p, "target"), "the target must not be one of the constrained bones or below them");
            if (const Json* bend = Reader::Find(k, "bend")) {
                ik.bend = r.Int(*bend, Reader::Member(p, "bend"));
                if (ik.bend != 1 && ik.bend != -1) r.Fail(Reader::Member(p, "bend"), "must be 1 or -1");
            }
            ik.mix = r.OptNumber(k, p, "mix", 1);
            if (ik.mix < 0 || ik.mix > 1) r.Fail(Reader::Member(p, "mix"), "must be between 0 and 1");
            d.ikConstraints.push_back(std::move(ik));
        }
    }

    // Declares the events that clips may fire, with their default values. Must run before Clips,
    // which keeps pointers into d.events; adding an event after that could move the list and leave
    // those pointers stale.
    void Events(const Json& root) {
        const Json* list = Reader::Find(root, "events");
        if (!list) return;
        const std::string path = "$.events";
        r.Array(*list, path);
        for (size_t i = 0; i < list->size(); ++i) {
            std::string p = Reader::Item(path, i);
            const Json& e = (*list)[i];
            r.Object(e, p, {"name", "int", "float", "string"});
            EventData ev;
            ev.name = r.Name(r.Require(e, p, "name"), Reader::Member(p, "name"));
            if (d.FindEvent(ev.name)) r.Fail(Reader::Member(p, "name"), "a second event named " + Quote(ev.name));
            if (const Json* v = Reader::Find(e, "int")) ev.intValue = r.Int(*v, Reader::Member(p, "int"));
            ev.floatValue = r.OptNumber(e, p, "float", 0);
            ev.stringValue = r.OptString(e, p, "string");
            d.events.push_back(std::move(ev));
        }
    }

    // Reads a key's optional easing. No "ease" member and "linear" both give a default-made curve;
    // four numbers give a sampled Bezier.
    SkeletonCurve Curve(const Json& key, const std::string& path) const {
        const Json* e = Reader::Find(key, "ease");
        if (!e) return {};
        std::string p = Reader::Member(path, "ease");
        if (e->is_string()) {
            std::string s = e->get<std::string>();
            if (s == "linear") return {};
            if (s == "stepped") {
                SkeletonCurve c;
                c.type = SkeletonCurve::Type::Stepped;
                return c;
            }
            r.Fail(p, "expected \"linear\", \"stepped\" or [x1, y1, x2, y2], got " + Quote(s));
        }
        if (!e->is_array() || e->size() != 4) r.Fail(p, "expected \"linear\", \"stepped\" or [x1, y1, x2, y2]");
        float v[4];
        for (size_t i = 0; i < 4; ++i) v[i] = r.Number((*e)[i], Reader::Item(p, i));
        // Only x is limited, because the search in SkeletonCurve::Bezier needs x to rise steadily.
        // y may leave 0 to 1, which makes the eased value overshoot.
        if (v[0] < 0 || v[0] > 1 || v[2] < 0 || v[2] > 1) r.Fail(p, "the control points' x must lie between 0 and 1");
        return SkeletonCurve::Bezier(v[0], v[1], v[2], v[3]);
    }

    // Checks a key's time against the one before; returns it.
    float KeyTime(const Json& key, const std::string& path, float previous, bool first, float& latest) const {
        std::string tp = Reader::Member(path, "t");
        float t = r.Number(r.Require(key, path, "t"), tp);
        if (t < 0) r.Fail(tp, "must not be negative");
        // Equal times are refused as well, so two neighbouring keys always have a time span above
        // zero between them. The first key is exempt, because previous starts at 0 and a key at t
        // = 0 would otherwise fail.
        if (!first && t <= previous) r.Fail(tp, "keys must be in increasing time order");
        // latest is shared by all the timelines of a clip and ends up as the time of its last key
        // or event.
        latest = std::max(latest, t);
        return t;
    }

    // Reads one property's keys into a timeline of its own. times, values and curves get one entry
    // per key, so the same index fits all three. An empty list is refused, so a timeline has at
    // least one key.
    void BoneKeys(const Json& list, const std::string& path, int bone, BoneProperty property,
                  SkeletonAnimationClip& clip, float& latest) {
        r.Array(list, path);
        if (list.empty()) r.Fail(path, "expected at least one key");
        BoneTimeline tl;
        tl.bone = bone;
        tl.property = property;
        float previous = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            std::string p = Reader::Item(path, i);
            const Json& k = list[i];
            r.Object(k, p, {"t", "v", "ease"});
            previous = KeyTime(k, p, previous, i == 0, latest);
            tl.times.push_back(previous);
            const Json& v = r.Require(k, p, "v");
            // A rotation is a single number and is kept in x with y at 0, which lets the three
            // properties share one value type.
            if (property == BoneProperty::Rotation) tl.values.push_back({r.Number(v, Reader::Member(p, "v")), 0});
            else tl.values.push_back(r.Pair(v, Reader::Member(p, "v")));
            tl.curves.push_back(Curve(k, p));
        }
        clip.boneTimelines.push_back(std::move(tl));
    }

    // Reads the clips, turning bone, slot, attachment and event names into indices or pointers.
    // Needs the bones, slots, skins and events in place. The clip is added to d.animations last,
    // after its duration has been settled.
    void Clips(const Json& root) {
        const Json* list = Reader::Find(root, "clips");
        if (!list) return;
        const std::string path = "$.clips";
        r.Array(*list, path);
        for (size_t i = 0; i < list->size(); ++i) {
            std::string p = Reader::Item(path, i);
            const Json& c = (*list)[i];
            r.Object(c, p, {"name", "duration", "bones", "slots", "events"});
            auto clip = std::make_unique<SkeletonAnimationClip>();
            clip->name = r.Name(r.Require(c, p, "name"), Reader::Member(p, "name"));
            if (d.FindAnimation(clip->name)) r.Fail(Reader::Member(p, "name"), "a second clip named " + Quote(clip->name));
            // One flag per slot, set to 1 below when the clip has attachment keys for that slot,
            // so this can be asked without going through the timelines.
            clip->keysAttachment.assign(d.slots.size(), 0);
            float latest = 0;
            if (const Json* bones = Reader::Find(c, "bones")) {
                std::string bp = Reader::Member(p, "bones");
                r.Array(*bones, bp);
                for (size_t b = 0; b < bones->size(); ++b) {
                    std::string q = Reader::Item(bp, b);
                    const Json& bt = (*bones)[b];
                    r.Object(bt, q, {"bone", "angle", "position", "scale"});
                    int bone = BoneIndex(r.Require(bt, q, "bone"), Reader::Member(q, "bone"));
                    // The three properties are independent: each one present adds its own
                    // timeline, with its own key times, and one that is absent adds nothing.
                    if (const Json* k = Reader::Find(bt, "angle"))
                        BoneKeys(*k, Reader::Member(q, "angle"), bone, BoneProperty::Rotation, *clip, latest);
                    if (const Json* k = Reader::Find(bt, "position"))
                        BoneKeys(*k, Reader::Member(q, "position"), bone, BoneProperty::Position, *clip, latest);
                    if (const Json* k = Reader::Find(bt, "scale"))
                        BoneKeys(*k, Reader::Member(q, "scale"), bone, BoneProperty::Scale, *clip, latest);
                }
            }
            if (const Json* slots = Reader::Find(c, "slots")) {
                std::string sp = Reader::Member(p, "slots");
                r.Array(*slots, sp);
                for (size_t s = 0; s < slots->size(); ++s) {
                    std::string q = Reader::Item(sp, s);
                    const Json& st = (*slots)[s];
                    r.Object(st, q, {"slot", "attachment", "color"});
                    int slot = SlotIndex(r.Require(st, q, "slot"), Reader::Member(q, "slot"));
                    if (const Json* keys = Reader::Find(st, "attachment")) {
                        std::string kp = Reader::Member(q, "attachment");
                        r.Array(*keys, kp);
                        if (keys->empty()) r.Fail(kp, "expected at least one key");
                        AttachmentTimeline tl;
                        tl.slot = slot;
                        float previous = 0;
                        for (size_t k = 0; k < keys->size(); ++k) {
                            std::string kq = Reader::Item(kp, k);
                            const Json& key = (*keys)[k];
                            // Attachment keys take no "ease": an attachment is swapped at a key
                            // and cannot be blended.
                            r.Object(key, kq, {"t", "v"});
                            previous = KeyTime(key, kq, previous, k == 0, latest);
                            tl.times.push_back(previous);
                            const Json& v = r.Require(key, kq, "v");
                            // A null value keeps -1, the index that stands for no attachment. An
                            // unknown name does not end up as -1 but is an error, so a typing slip
                            // cannot pass for an intended empty slot.
                            int index = -1;
                            if (!v.is_null()) {
                                std::string n = r.Name(v, Reader::Member(kq, "v"));
                                index = d.slots[slot].FindAttachmentName(n);
                                if (index < 0)
                                    r.Fail(Reader::Member(kq, "v"), "no skin has an attachment " + Quote(n) + " for slot " +
                                                                        Quote(d.slots[slot].name));
                            }
                            tl.attachments.push_back(index);
                        }
                        clip->keysAttachment[slot] = 1;
                        clip->attachmentTimelines.push_back(std::move(tl));
                    }
                    if (const Json* keys = Reader::Find(st, "color")) {
                        std::string kp = Reader::Member(q, "color");
                        r.Array(*keys, kp);
                        if (keys->empty()) r.Fail(kp, "expected at least one key");
                        ColorTimeline tl;
                        tl.slot = slot;
                        float previous = 0;
                        for (size_t k = 0; k < keys->size(); ++k) {
                            std::string kq = Reader::Item(kp, k);
                            const Json& key = (*keys)[k];
                            r.Object(key, kq, {"t", "v", "ease"});
                            previous = KeyTime(key, kq, previous, k == 0, latest);
                            tl.times.push_back(previous);
                            tl.colors.push_back(r.ColorValue(r.Require(key, kq, "v"), Reader::Member(kq, "v")));
                            tl.curves.push_back(Curve(key, kq));
                        }
                        clip->colorTimelines.push_back(std::move(tl));
                    }
                }
            }
            if (const Json* events = Reader::Find(c, "events")) {
                std::string ep = Reader::Member(p, "events");
                r.Array(*events, ep);
                float previous = 0;
                for (size_t e = 0; e < events->size(); ++e) {
                    std::string q = Reader::Item(ep, e);
                    const Json& ev = (*events)[e];
                    r.Object(ev, q, {"t", "name", "int", "float", "string"});
                    SkeletonEvent key;
                    std::string tp = Reader::Member(q, "t");
                    key.time = r.Number(r.Require(ev, q, "t"), tp);
                    if (key.time < 0) r.Fail(tp, "must not be negative");
                    // Unlike timeline keys, events may share a time: 0.5, 0.5 is accepted and
                    // keeps its file order, while 0.5, 0.4 is refused.
                    if (e > 0 && key.time < previous) r.Fail(tp, "events must be in time order");
                    previous = key.time;
                    latest = std::max(latest, key.time);
                    std::string n = r.Name(r.Require(ev, q, "name"), Reader::Member(q, "name"));
                    // Points into d.events, which must not grow from here on.
                    key.data = d.FindEvent(n);
                    if (!key.data) r.Fail(Reader::Member(q, "name"), "no event named " + Quote(n) + " in $.events");
                    // The key starts with the declared event's values, and members given on the
                    // key then replace them one by one. A key that sets just "int" keeps the
                    // declared float and string.
                    key.intValue = key.data->intValue;
                    key.floatValue = key.data->floatValue;
                    key.stringValue = key.data->stringValue;
                    if (const Json* v = Reader::Find(ev, "int")) key.intValue = r.Int(*v, Reader::Member(q, "int"));
                    key.floatValue = r.OptNumber(ev, q, "float", key.floatValue);
                    key.stringValue = r.OptString(ev, q, "string", key.stringValue);
                    clip->events.push_back(std::move(key));
                }
            }
            // The duration may be longer than the keys, which holds the last pose for a while, but
            // not shorter. With the last key at 1.2, a duration of 1.5 is taken, 1.0 is an error,
            // and leaving it out gives 1.2.
            if (const Json* dur = Reader::Find(c, "duration")) {
                std::string dp = Reader::Member(p, "duration");
                clip->duration = r.Number(*dur, dp);
                if (clip->duration < 0) r.Fail(dp, "must not be negative");
                if (latest > clip->duration) r.Fail(dp, "a key lies after the end of the clip");
            } else {
                // A clip without keys or events gets a duration of 0.
                clip->duration = latest;
            }
            d.animations.push_back(std::move(clip));
        }
    }

    // Reads the members that refer to whole skins and clips: the default skin, clip and loop flag,
    // the mix times and the character configs. Runs last so that those names can be found.
    void Defaults(const Json& root) {
        if (const Json* s = Reader::Find(root, "defaultSkin")) {
            d.defaultSkin = r.Name(*s, "$.defaultSkin");
            if (!d.FindSkin(d.defaultSkin)) r.Fail("$.defaultSkin", "no skin named " + Quote(d.defaultSkin));
        }
        if (const Json* a = Reader::Find(root, "defaultClip")) {
            d.defaultAnimation = r.Name(*a, "$.defaultClip");
            if (!d.FindAnimation(d.defaultAnimation)) r.Fail("$.defaultClip", "no clip named " + Quote(d.defaultAnimation));
        }
        if (const Json* l = Reader::Find(root, "defaultLoop")) d.defaultLoop = r.Bool(*l, "$.defaultLoop");
        if (const Json* mix = Reader::Find(root, "mix")) {
            r.Object(*mix, "$.mix", {"default", "pairs"});
            d.defaultMix = r.OptNumber(*mix, "$.mix", "default", 0);
            if (d.defaultMix < 0) r.Fail("$.mix.default", "must not be negative");
            if (const Json* pairs = Reader::Find(*mix, "pairs")) {
                r.Array(*pairs, "$.mix.pairs");
                for (size_t i = 0; i < pairs->size(); ++i) {
                    std::string p = Reader::Item("$.mix.pairs", i);
                    const Json& m = (*pairs)[i];
                    r.Object(m, p, {"from", "to", "duration"});
                    // Looks up one end of a mix pair. The addresses it returns become the map key;
                    // the clips are held by pointer, so the addresses stay valid while the data
                    // lives.
                    auto clip = [&](std::string_view key) {
                        std::string kp = Reader::Member(p, key);
                        std::string n = r.Name(r.Require(m, p, key), kp);
                        const SkeletonAnimationClip* a = d.FindAnimation(n);
                        if (!a) r.Fail(kp, "no clip named " + Quote(n));
                        return a;
                    };
                    const SkeletonAnimationClip* from = clip("from");
                    const SkeletonAnimationClip* to = clip("to");
                    std::string dp = Reader::Member(p, "duration");
                    float duration = r.Number(r.Require(m, p, "duration"), dp);
                    if (duration < 0) r.Fail(dp, "must not be negative");
                    // emplace leaves an existing entry alone and reports false, so a repeated pair
                    // is an error and the first duration is not silently replaced. The same two
                    // clips in the other order are a different key.
                    if (!d.mixPairs.emplace(SkeletonData::ClipPair{from, to}, duration).second)
                        r.Fail(p, "a second mix for " + Quote(from->name) + " to " + Quote(to->name));
                }
            }
        }
        if (const Json* configs = Reader::Find(root, "characterConfigs")) {
            r.Array(*configs, "$.characterConfigs");
            for (size_t i = 0; i < configs->size(); ++i) {
                std::string n = r.Name((*configs)[i], Reader::Item("$.characterConfigs", i));
                // The names are checked for being non-empty and unique, but are not looked up in
                // any other section.
                if (std::find(d.characterConfigs.begin(), d.characterConfigs.end(), n) != d.characterConfigs.end())
                    r.Fail(Reader::Item("$.characterConfigs", i), "named twice");
                d.characterConfigs.push_back(n);
            }
        }
    }
};

}  // namespace

// Parses and checks a whole file's text. The file argument is not opened here: it labels errors,
// is stored with the data and supplies the fallback name.
std::shared_ptr<const SkeletonData> SkeletonData::FromJson(std::string_view text, std::string_view file) {
    Reader r{std::string(file)};
    Json root;
    std::string error;
    if (!TryParseJson(text, root, error)) r.Fail("$", "not valid JSON: " + error);
    r.Object(root, "$",
             {"format", "version", "name", "defaultSkin", "defaultClip", "defaultLoop", "mix", "characterConfigs", "bones",
              "slots", "attachments", "skins", "ik", "events", "clips"});
    if (r.String(r.Require(root, "$", "format"), "$.format") != "moments-skeleton")
        r.Fail("$.format", "expected \"moments-skeleton\"");
    if (r.Int(r.Require(root, "$", "version"), "$.version") != 1) r.Fail("$.version", "only version 1 is known");

    // Filled through a non-const pointer and handed out as const. If a section throws, the
    // half-built data is released with this pointer.
    auto data = std::make_shared<SkeletonData>();
    data->file = std::string(file);
    // The fallback name is the file name without its folders and last extension:
    // "a/b/Adam.v2.json" gives "Adam.v2". Both kinds of slash are recognised, and a dot in first
    // place is not taken for an extension.
    std::string stem(file);
    if (auto slash = stem.find_last_of("/\\"); slash != std::string::npos) stem = stem.substr(slash + 1);
    if (auto dot = stem.rfind('.'); dot != std::string::npos && dot > 0) stem = stem.substr(0, dot);
    data->name = Reader::Find(root, "name") ? r.Name(root["name"], "$.name") : stem;

    // The order matters: slots name bones, skins name slots, the tables need each attachment name,
    // IK names bones, clips name bones, slots, attachments and events, and the defaults name skins
    // and clips.
    Builder b{r, *data};
    b.Bones(root);
    b.Slots(root);
    b.Skins(root);
    b.Tables();
    b.Ik(root);
    b.Events(root);
    b.Clips(root);
    b.Defaults(root);
    return data;
}

namespace {
// Wraps parsed data as an Asset so that Resources can keep it.
class SkeletonDataAsset : public Asset {
public:
    std::shared_ptr<const SkeletonData> data;
};
}  // namespace

// Returns the data for a name under "Skeletons/", parsing the text when no parsed asset is found.
// Skeletons that use the same name can thus share one const SkeletonData.
std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view name) {
    std::string path = "Skeletons/" + std::string(name);
    // The parsed asset and the text file go by the same path and are told apart by the type asked
    // for.
    if (auto kept = Resources::Load<SkeletonDataAsset>(path)) return kept->data;
    auto file = Resources::Load<TextAsset>(path);
    if (!file) throw SkeletonDataError(path, "$", "no skeleton file among the resources");
    // Errors name the text's source when it has one, and otherwise the resource path.
    std::string source = file->source().empty() ? path : file->source().string();
    auto asset = std::make_shared<SkeletonDataAsset>();
    asset->data = FromJson(file->text(), source);
    // Registered only after parsing has succeeded, so a broken file leaves nothing behind here and
    // the next Load tries it again.
    Resources::Register(path, asset);
    return asset->data;
}

}  // namespace engine
