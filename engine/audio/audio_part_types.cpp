#include "engine/audio/audio_source.hpp"
#include "engine/content/asset_path.hpp"
#include "engine/content/part_types.hpp"

namespace eng {

void registerAudioPartTypes() {
    partTypes().add<AudioSource>("AudioSource", [](AudioSource& s, const Json& members, FieldContext& ctx) {
        rejectUnknownMembers(members, {"clip", "volume", "loop", "playOnAwake"}, ctx);
        readMember(members, "clip", ctx, s.clip);
        readMember(members, "volume", ctx, s.volume);
        readMember(members, "loop", ctx, s.loop);
        readMember(members, "playOnAwake", ctx, s.playOnAwake);
        std::string why;
        if (!s.clip.empty() && !resolveAssetPath({}, s.clip, why)) {
            ctx.push(".clip");
            ctx.fail(why);
            ctx.pop();
        }
        if (s.volume < 0 || s.volume > 1) {
            ctx.push(".volume");
            ctx.fail("expected a volume from 0 to 1");
            ctx.pop();
        }
    });
}

}  // namespace eng
