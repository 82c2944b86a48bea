#include "app/script_checks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "app/game_session.hpp"
#include "app/member_reader.hpp"
#include "app/target_resolver.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/field_codec.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/ads.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/registry.hpp"
#include "engine/ui/controls.hpp"

namespace app {

namespace {

using Result = std::optional<std::string>;

std::string show(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4g", v);
    return buffer;
}

// Unchecked entries print as they were written, so 1, none and 3 give (1, _, 3).
std::string show(const std::vector<std::optional<float>>& numbers) {
    std::string out = "(";
    for (std::size_t i = 0; i < numbers.size(); ++i)
        out += (i ? ", " : "") + (numbers[i] ? show(*numbers[i]) : "_");
    return out + ")";
}

std::string show(eng::Vec3 v) {
    return "(" + show(v.x) + ", " + show(v.y) + ", " + show(v.z) + ")";
}

std::string show(bool b) { return b ? "true" : "false"; }

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

Result mismatch(const std::string& expected, const std::string& found) {
    return "expected " + expected + ", found " + found;
}

// Each given axis within tolerance.
bool near(eng::Vec3 actual, const std::vector<std::optional<float>>& wanted, float tolerance) {
    // Runs over the wanted numbers rather than the axes, so a check written with X Y alone leaves
    // z out. At most three may be given, which targetCheck ensures.
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (wanted[i] && std::abs(actual[static_cast<int>(i)] - *wanted[i]) > tolerance)
            return false;
    return true;
}

// No wanted number accepts whatever is found; a difference equal to the tolerance still passes.
bool near(float actual, const std::optional<float>& wanted, float tolerance) {
    return !wanted || std::abs(actual - *wanted) <= tolerance;
}

// Degrees compared modulo 360.
bool nearAngle(float actual, const std::optional<float>& wanted) {
    if (!wanted) return true;
    // The remainder lies from 0 up to 360, and the shorter way round counts. For 359.8 against 0,
    // d is 359.8 and 360 - d is 0.2, which passes; -90 against 270 gives 0.
    float d = std::fmod(std::abs(actual - *wanted), 360.f);
    return std::min(d, 360.f - d) <= 0.5f;
}

// A field's value (as the registry writes it) against a value as written in the script.
bool fieldMatches(const eng::Json& value, const Word& wanted) {
    // A quoted word matches text alone, so "5" in quotes does not equal the number 5. Unquoted
    // words are tried as true or false, then null, then a number and last as plain text, and the
    // first form that fits decides.
    if (wanted.quoted) return value.is_string() && value.get<std::string>() == wanted.text;
    if (wanted.text == "true" || wanted.text == "false")
        return value.is_boolean() && value.get<bool>() == (wanted.text == "true");
    if (wanted.text == "null") return value.is_null();
    char* end = nullptr;
    double number = std::strtod(wanted.text.c_str(), &end);
    // strtod must use up the entire word: 2.5 is compared as a number within 0.01, while 2.5x
    // stops early and falls through to the text comparison below. Text that looks like a number
    // must therefore be quoted in the script to match.
    if (!wanted.text.empty() && end == wanted.text.c_str() + wanted.text.size())
        return value.is_number() && std::abs(value.get<double>() - number) <= 0.01;
    return value.is_string() && value.get<std::string>() == wanted.text;
}

Result checkField(const Check& c, const eng::World& world) {
    std::string error;
    std::optional<eng::Json> value = readMember(world, c.field, error);
    std::string expected =
        c.field.text + " " + (c.value.quoted ? inQuotes(c.value.text) : c.value.text);
    if (!value) return mismatch(expected, "none (" + error + ")");
    if (fieldMatches(*value, c.value)) return std::nullopt;
    return mismatch(expected, value->dump());
}

Result checkLog(const Check& c, LogRecord& log) {
    const std::string unknown = "the log held too many different lines to tell whether " +
                                inQuotes(c.text) + " was written";
    if (c.kind == CheckKind::NoLog) {
        switch (log.everWritten(c.text)) {
            case LogRecord::Seen::Yes:
                return "expected no log line " + inQuotes(c.text) + ", found one";
            case LogRecord::Seen::Unknown:
                return unknown;
            case LogRecord::Seen::No:
                return std::nullopt;
        }
    }
    bool checkedBefore = log.checkedBefore(c.text);
    switch (log.writtenSinceLastCheck(c.text)) {
        case LogRecord::Seen::Yes:
            return std::nullopt;
        case LogRecord::Seen::Unknown:
            return unknown;
        case LogRecord::Seen::No:
            break;
    }
    return "expected a log line " + inQuotes(c.text) + ", found none" +
           (checkedBefore ? std::string(" since the previous check of it") : "");
}

std::string sceneText(const eng::SceneManager& scenes, int index) {
    return index < 0
               ? "no scene"
               : "scene " + std::to_string(index) + " (" + inQuotes(scenes.nameOf(index)) + ")";
}

// How many objects, active or not, bear the name or carry a behaviour of the class.
Result checkCount(const Check& c, const eng::World& world) {
    const Target& t = c.target;
    int count = 0;
    world.forEachObject([&](eng::SceneObject& o) {
        // A destroyed object does not count, even if the world still visits it; the same goes
        // below for behaviours whose destruction was requested.
        if (o.isDestroyed()) return;
        if (t.head == Target::Head::Path)
            count += o.name == t.path;
        else
            count += std::any_of(o.parts().begin(), o.parts().end(), [&](const auto& p) {
                // any_of makes an object with two behaviours of the class count once. The cast
                // leaves out parts that are not behaviours, even when their kind name is equal.
                return dynamic_cast<const eng::Behaviour*>(p.get()) && !p->destroyRequested() &&
                       p->kindName() == t.className;
            });
    });
    // targetCheck sets integer for every count check, so it is read without a test.
    if (count == *c.integer) return std::nullopt;
    return mismatch(std::to_string(*c.integer) + " of " + inQuotes(t.text), std::to_string(count));
}

// Checks of the whole game, not of one object.
Result checkGame(const Check& c, GameSession& session, LogRecord& log) {
    eng::World& world = session.world();
    switch (c.kind) {
        case CheckKind::Scene: {
            int active = world.scenes.activeIndex();
            // The script's index is -1 when it gave a name. The test of active comes before
            // nameOf, as a negative one means that no scene is active.
            bool holds = c.scene.index >= 0
                             ? active == c.scene.index
                             : active >= 0 && world.scenes.nameOf(active) == c.scene.name;
            if (holds) return std::nullopt;
            return mismatch(c.scene.index >= 0 ? "scene " + std::to_string(c.scene.index)
                                               : "scene " + inQuotes(c.scene.name),
                            sceneText(world.scenes, active));
        }
        case CheckKind::Field:
            return checkField(c, world);
        case CheckKind::Count:
            return checkCount(c, world);
        case CheckKind::Log:
        case CheckKind::NoLog:
            return checkLog(c, log);
        case CheckKind::Setting: {
            eng::SettingsStore& store = session.settings();
            // hasKey tells a stored 0 from a missing key, which the 0 handed to getInt as a
            // default could not.
            std::optional<int> stored =
                store.hasKey(c.text) ? std::optional<int>(store.getInt(c.text, 0)) : std::nullopt;
            // Two empty optionals are equal, so `expect setting KEY missing` holds exactly when
            // the key is absent.
            if (stored == c.integer) return std::nullopt;
            return mismatch("setting " + inQuotes(c.text) + " " +
                                (c.integer ? std::to_string(*c.integer) : "missing"),
                            stored ? std::to_string(*stored) : "missing");
        }
        case CheckKind::TimeScale:
            if (near(world.clock.timeScale(), c.numbers[0], 0.001f)) return std::nullopt;
            return mismatch("time scale " + show(c.numbers), show(world.clock.timeScale()));
        case CheckKind::AudioPause:
            if (world.audioPaused == c.flag) return std::nullopt;
            return mismatch("audio pause " + show(c.flag), show(world.audioPaused));
        case CheckKind::Link:
            if (world.platform.lastLink() == c.text) return std::nullopt;
            return mismatch("link " + inQuotes(c.text), world.platform.linksOpened()
                                                            ? inQuotes(world.platform.lastLink())
                                                            : "no link");
        case CheckKind::AdsBanner:
        case CheckKind::AdsInterstitial: {
            // Requests are counted through TestAdsBackend alone, so with another backend the check
            // fails with a message and compares nothing.
            auto* ads = dynamic_cast<eng::TestAdsBackend*>(&world.platform.ads());
            if (!ads) return "expected the test ads backend, found another";
            bool banner = c.kind == CheckKind::AdsBanner;
            int count = ads->count(banner ? eng::TestAdsBackend::Request::Kind::ShowBanner
                                          : eng::TestAdsBackend::Request::Kind::ShowInterstitial);
            if (count == *c.integer) return std::nullopt;
            return mismatch(
                std::to_string(*c.integer) + (banner ? " banner" : " interstitial") + " requests",
                std::to_string(count));
        }
        case CheckKind::GateOpen: {
            bool open = world.platform.parentalGate().isOpen();
            if (open == c.flag) return std::nullopt;
            return mismatch(c.flag ? "the grown-ups' check open" : "the grown-ups' check closed",
                            open ? "open" : "closed");
        }
        case CheckKind::Quit:
            return world.platform.quitRequested()
                       ? std::nullopt
                       : Result("expected the game to ask to quit, it did not");
        default:
            return "not a check of the game";
    }
}

// Checks of one object's parts: "has no ..." when the part is missing.
template <class P>
Result withPart(const eng::SceneObject& o, const Target& t, const char* partName,
                const std::function<Result(P&)>& check) {
    P* part = o.get<P>();
    if (!part) return inQuotes(t.text) + " has no " + partName;
    return check(*part);
}

Result checkObject(const Check& c, const eng::SceneObject& o) {
    const Target& t = c.target;
    const std::string who = inQuotes(t.text) + " ";
    switch (c.kind) {
        case CheckKind::Active:
        case CheckKind::Inactive: {
            bool active = o.activeInHierarchy();
            if (active == (c.kind == CheckKind::Active)) return std::nullopt;
            return mismatch(who + (active ? "inactive" : "active"), active ? "active" : "inactive");
        }
        case CheckKind::Gone:
            return mismatch(who + "gone", "it exists");
        case CheckKind::Position:
        case CheckKind::Local:
        case CheckKind::Aim:
        case CheckKind::Scale: {
            const char* what = c.kind == CheckKind::Position ? "position"
                               : c.kind == CheckKind::Local  ? "local"
                               : c.kind == CheckKind::Aim    ? "aim"
                                                             : "scale";
            eng::Vec3 v = c.kind == CheckKind::Position ? o.position()
                          : c.kind == CheckKind::Local  ? o.localPosition
                          : c.kind == CheckKind::Aim    ? aimPoint(o)
                                                        : o.localScale;
            if (near(v, c.numbers, 0.01f)) return std::nullopt;
            return mismatch(who + what + " " + show(c.numbers), show(v));
        }
        case CheckKind::Angle: {
            float z = o.localEulerAngles().z;
            if (nearAngle(z, c.numbers[0])) return std::nullopt;
            return mismatch(who + "angle " + show(c.numbers), show(z));
        }
        case CheckKind::Alpha:
            return withPart<eng::Sprite>(o, t, "sprite", [&](eng::Sprite& s) -> Result {
                if (near(s.color.a, c.numbers[0], 0.01f)) return std::nullopt;
                return mismatch(who + "alpha " + show(c.numbers), show(s.color.a));
            });
        case CheckKind::Color: {
            // A text label's colour, else the sprite's.
            const eng::TextLabel* label = o.get<eng::TextLabel>();
            const eng::Sprite* sprite = o.get<eng::Sprite>();
            if (!label && !sprite) return inQuotes(t.text) + " has no text label or sprite";
            const eng::Color k = label ? label->color : sprite->color;
            const float parts[] = {k.r, k.g, k.b, k.a};
            bool same = true;
            for (int i = 0; i < 4; ++i) same = same && near(parts[i], c.numbers[i], 0.01f);
            if (same) return std::nullopt;
            return mismatch(who + "color " + show(c.numbers),
                            show(k.r) + " " + show(k.g) + " " + show(k.b) + " " + show(k.a));
        }
        case CheckKind::Order:
            return withPart<eng::Sprite>(o, t, "sprite", [&](eng::Sprite& s) -> Result {
                if (s.sortingOrder == *c.integer) return std::nullopt;
                return mismatch(who + "order " + std::to_string(*c.integer),
                                std::to_string(s.sortingOrder));
            });
        case CheckKind::Text:
            return withPart<eng::TextLabel>(o, t, "text label", [&](eng::TextLabel& l) -> Result {
                if (l.text == c.text) return std::nullopt;
                return mismatch(who + "text " + inQuotes(c.text), inQuotes(l.text));
            });
        case CheckKind::Interactable:
            return withPart<eng::Button>(o, t, "button", [&](eng::Button& b) -> Result {
                if (b.interactable == c.flag) return std::nullopt;
                return mismatch(who + "interactable " + show(c.flag), show(b.interactable));
            });
        case CheckKind::Value:
            return withPart<eng::Slider>(o, t, "slider", [&](eng::Slider& s) -> Result {
                if (near(s.value, c.numbers[0], 0.01f)) return std::nullopt;
                return mismatch(who + "value " + show(c.numbers), show(s.value));
            });
        case CheckKind::Playing: {
            bool playing;
            if (auto* emitter = o.get<eng::ParticleEmitter>())
                playing = emitter->isPlaying();
            else if (auto* source = o.get<eng::AudioSource>())
                playing = source->isPlaying();
            else
                return who + "has no particle emitter or audio source";
            if (playing == c.flag) return std::nullopt;
            return mismatch(who + "playing " + show(c.flag), show(playing));
        }
        case CheckKind::Collider:
            return withPart<eng::Collider>(o, t, "collider", [&](eng::Collider& col) -> Result {
                if (col.enabled() == c.flag) return std::nullopt;
                return mismatch(who + "collider " + show(c.flag), show(col.enabled()));
            });
        default:
            return "not a check of an object";
    }
}

// Depends on the order of CheckKind: the kinds from Active to Collider must stay together. A new
// check of one object belongs between them, or evaluateCheck sends it to checkGame, which answers
// "not a check of the game". Count sits just past the range because it counts over the world and
// resolves no single target.
bool isObjectCheck(CheckKind k) { return k >= CheckKind::Active && k <= CheckKind::Collider; }

}  // namespace

std::optional<std::string> evaluateCheck(const Check& c, GameSession& session, LogRecord& log) {
    if (!isObjectCheck(c.kind)) return checkGame(c, session, log);
    std::string error;
    eng::SceneObject* o = resolveTarget(session.world(), c.target, error);
    // Has to precede the null test below: failing to resolve is what Gone asks for, whatever
    // reason error gives, whereas the other checks report that reason.
    if (c.kind == CheckKind::Gone) return o ? checkObject(c, *o) : std::nullopt;
    if (!o) return "expected " + inQuotes(c.target.text) + " to exist, found " + error;
    return checkObject(c, *o);
}

}  // namespace app
