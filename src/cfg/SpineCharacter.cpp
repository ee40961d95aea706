/*
 * Reads a character row and the clip list nested at its end, then renders or resolves the row by
 * passing through each clip in turn.
 */
#include "cfg/SpineCharacter.h"

namespace cfg {

namespace {
std::vector<ClipConfig> ReadClips(ByteBuf& buf) {
    const std::int32_t count = buf.ReadListCount();
    std::vector<ClipConfig> clips;
    // ReadListCount never returns a negative and clamps to the bytes left, so the cast and the
    // reservation stay bounded.
    clips.reserve(static_cast<size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) clips.push_back(ClipConfig::Deserialize(buf));
    return clips;
}
}  // namespace

ClipConfig::ClipConfig(ByteBuf& buf) : name(buf.ReadString()), speed(buf.ReadFloat()) {}

std::string ClipConfig::ToString() const { return "{ name:" + name + ",speed:" + detail::FloatText(speed) + ",}"; }

SpineCharacter::SpineCharacter(ByteBuf& buf)
    : id(buf.ReadInt()), AssetsName(buf.ReadString()), CharacterName(buf.ReadString()), ClipConfigList(ReadClips(buf)) {}

std::string SpineCharacter::ToString() const {
    // One clip named run at speed 1.5 gives [{ name:run,speed:1.5,}], and no clips give [].
    std::string clips = "[";
    for (size_t i = 0; i < ClipConfigList.size(); ++i) {
        if (i > 0) clips += ",";
        clips += ClipConfigList[i].ToString();
    }
    clips += "]";
    return "{ id:" + std::to_string(id) + ",AssetsName:" + AssetsName + ",CharacterName:" + CharacterName +
           ",ClipConfigList:" + clips + ",}";
}

void SpineCharacter::ResolveRef(const Tables& tables) const {
    for (const auto& clip : ClipConfigList) clip.ResolveRef(tables);
}

}  // namespace cfg
