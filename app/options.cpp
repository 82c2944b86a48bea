#include "app/options.hpp"

#include <charconv>
#include <functional>
#include <map>

namespace app {

namespace {

// Accepts text only when all of it is a number that fits T: "12" passes, while "", "12x" and " 12"
// fail, as does "-1" for an unsigned T. out may have been written even when the result is false,
// as with "12x", which stores 12.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "WxH", each side 1 to 8192 pixels.
bool parseSize(const std::string& text, int& w, int& h) {
    // Splits at the first x, so "1280x720" gives "1280" and "720". In "10x20x30" the second part
    // is "20x30", which parseNumber refuses because of what follows the 20.
    std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w > 0 &&
           h > 0 && w <= 8192 && h <= 8192;
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    Options& o = out.options;
    // Options that take a value: how to store it, or why it is wrong.
    const std::map<std::string, std::function<std::string(const std::string&)>> valued = {
        {"--scene",
         [&](const std::string& v) {
             o.scene = v;
             return std::string();
         }},
        {"--script",
         [&](const std::string& v) {
             o.script = v;
             return std::string();
         }},
        {"--screenshot-dir",
         [&](const std::string& v) {
             o.screenshotDir = v;
             return std::string();
         }},
        {"--frame-times",
         [&](const std::string& v) {
             o.frameTimes = v;
             return std::string();
         }},
        {"--data-dir",
         [&](const std::string& v) {
             o.dataDir = v;
             return std::string();
         }},
        {"--seed",
         [&](const std::string& v) {
             std::uint32_t seed;
             if (!parseNumber(v, seed))
                 return std::string("--seed takes a whole number, not \"" + v + "\"");
             o.seed = seed;
             return std::string();
         }},
        {"--monkey",
         [&](const std::string& v) {
             if (!parseNumber(v, o.monkeyEvents) || o.monkeyEvents <= 0)
                 return std::string("--monkey takes a count of events above 0, not \"" + v + "\"");
             return std::string();
         }},
        {"--size",
         [&](const std::string& v) {
             return parseSize(v, o.width, o.height)
                        ? std::string()
                        : "--size takes WxH (such as 1280x720), not \"" + v + "\"";
         }},
    };
    for (std::size_t i = 0; i < args.size() && out.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--inspect")
            o.inspect = true;
        else if (a == "--watch" || a == "--no-watch")
            o.watch = a == "--watch";
        else if (a == "--check-scenes")
            o.checkScenes = true;
        else if (auto it = valued.find(a); it != valued.end()) {
            if (i + 1 >= args.size())
                out.error = a + " needs a value";
            else
                out.error = it->second(args[++i]);
        } else {
            out.error = "unknown option \"" + a + "\"";
        }
    }
    return out;
}

std::string usage(const std::string& program) {
    return "usage: " + program + R"( [options]
  --scene INDEX|NAME    start at this scene (default: build index 0)
  --headless            run without a window or audio device, at a fixed 1/60 s a frame
  --script FILE         run a play script; exit 0 when every expect held, 1 at a failed
                        expect, 2 for a script that cannot be read
  --screenshot-dir DIR  where play-script screenshots go (default: screenshots)
  --frame-times FILE    with --script: write the time of each frame (its world step and its
                        drawing, not the wait for the next), in milliseconds, one a line;
                        headless, every frame is then drawn offscreen
  --data-dir DIR        folder of the settings store (default: the platform's own)
  --seed N              random seed (default: 1 for scripts and headless runs)
  --size WxH            picture size in logical pixels (default: 1280x720)
  --monkey EVENTS       headless, play random taps, drags and back keys over every scene
                        (with --seed); exit 1 when the log shows an error, else 0
  --check-scenes        check every scene file and the build settings, print each fault;
                        exit 1 when there is one, else 0
  --inspect             open the scene inspector (in a window F12 opens and closes it)
  --watch, --no-watch   live reload: a change on disk to the running scene's file, its
                        pictures or its sounds takes effect at once (default: on with
                        --inspect, else off)
  --verbose             show the log's debug lines too
  --help                show this text
)";
}

}  // namespace app
