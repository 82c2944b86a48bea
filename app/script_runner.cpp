#include "app/script_runner.hpp"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "app/game_loop.hpp"
#include "app/game_session.hpp"
#include "app/script.hpp"
#include "app/script_checks.hpp"
#include "app/target_resolver.hpp"
#include "engine/core/log.hpp"

namespace app {

namespace {

// The length of a move in frames, whatever the distance, so a longer path means a faster pointer.
constexpr int moveFrames = 10;

bool writeFrameTimes(const std::filesystem::path& file, const std::vector<double>& ms) {
    std::ofstream out(file);
    for (double t : ms) out << t << "\n";
    // Closing here flushes the buffered text, so a late write error still shows in fail(). A file
    // that could not be opened has failed already and ends at the same check.
    out.close();
    return !out.fail();
}

// Collects every log line written while it lives.
class LogCapture {
  public:
    explicit LogCapture(LogRecord& record)
        : id_(eng::log::addSink(
              [&record](eng::log::Level, std::string_view line) { record.add(line); })) {}
    ~LogCapture() { eng::log::removeSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

  private:
    int id_;
};

// A failed command: ends the run with exit 1.
struct RunFailure {
    // The reason alone; runPlayScript puts the file and line in front.
    std::string message;
};

class ScriptRun {
  public:
    ScriptRun(GameSession& session, const Options& options, LogRecord& log)
        : session_(session), options_(options), log_(log) {}

    void run(const Script& script) {
        for (const Command& c : script.commands) {
            // Set before the command runs, so that after a throw line() still names the command
            // that failed.
            line_ = c.line;
            execute(c);
        }
    }
    int line() const { return line_; }
    const std::vector<double>& frameMs() const { return frameMs_; }

  private:
    void execute(const Command& c) {
        eng::World& world = session_.world();
        switch (c.kind) {
            case CommandKind::Scene:
                if (c.scene.index >= 0)
                    world.scenes.load(c.scene.index);
                else
                    world.scenes.load(c.scene.name);
                break;
            case CommandKind::Platform:
                world.platform.identity = c.platform;
                break;
            case CommandKind::Setting:
                session_.writeSetting(c.key, c.value);
                break;
            case CommandKind::Frames:
                frames(c.frames);
                break;
            case CommandKind::Tap:
                // The target is resolved before the button goes down, so a failed aim throws with
                // no press sent.
                pointer_ = touchPointOf(c.target);
                down_ = true;
                frames(1);
                // The release needs a frame of its own: input reaches the game in frames(), so
                // without it the game would not see the button come up here.
                down_ = false;
                frames(1);
                break;
            case CommandKind::Press:
                press(c.target);
                break;
            case CommandKind::Move:
                // The button stays as it was: after a Press this drags, otherwise the pointer just
                // travels.
                move(c.destination);
                break;
            case CommandKind::Release:
                down_ = false;
                frames(1);
                break;
            // One frame for the press, ten for the move, c.frames of holding still at the
            // destination, and one for the release: with c.frames at 5 that makes 17 frames.
            case CommandKind::Drag:
                press(c.target);
                move(c.destination);
                frames(c.frames);
                down_ = false;
                frames(1);
                break;
            case CommandKind::KeyBack:
                back_ = true;
                frames(c.frames);
                // No frame follows, so the game learns of the key's release in the next frame that
                // a later command runs.
                back_ = false;
                break;
            case CommandKind::Screenshot:
                screenshot(c.name);
                break;
            case CommandKind::AdsClose:
                closeInterstitial();
                break;
            case CommandKind::GateType:
                // Subtracting '0' turns the character into its number, so "42" taps key 4 and then
                // key 2, two frames apiece.
                for (char digit : c.name) tapOnLayer(gateKey(digit - '0'), "the check's key");
                break;
            case CommandKind::GateAnswer:
                // The digits come from the open check itself, so the script does not have to name
                // them.
                if (!world.platform.parentalGate().isOpen())
                    throw RunFailure{"no grown-ups' check is up"};
                for (int digit : world.platform.parentalGate().digits())
                    tapOnLayer(gateKey(digit), "the check's key");
                break;
            case CommandKind::GateClose:
                tapOnLayer(world.screen.gateClosePoint(), "the check's close control");
                break;
            case CommandKind::Expect:
                // A returned text means the check failed, and it becomes the message of the run.
                if (auto failed = evaluateCheck(c.check, session_, log_)) throw RunFailure{*failed};
                break;
        }
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            eng::World& world = session_.world();
            world.input.setPointer(pointer_, down_);
            world.input.setBackKey(back_);
            if (!session_.headless()) {
                pacer_.waitForNextFrame(0);
                if (session_.windowClosed())
                    throw RunFailure{"the window was closed before the script ended"};
            }
            auto start = std::chrono::steady_clock::now();
            session_.frame(fixedFrameSeconds);
            // Kept only when asked for: a long run would otherwise grow by a number a frame.
            if (!options_.frameTimes.empty())
                frameMs_.push_back(std::chrono::duration<double, std::milli>(
                                       std::chrono::steady_clock::now() - start)
                                       .count());
        }
    }

    // Taps the interstitial's close control, after waiting for it to show.
    void closeInterstitial() {
        eng::World& world = session_.world();
        const eng::AdsOnScreen shown = world.platform.ads().onScreen(world.input.screenSize());
        if (!shown.interstitial) throw RunFailure{"no interstitial is up"};
        const int longest =
            static_cast<int>(std::ceil(shown.secondsUntilClose / fixedFrameSeconds)) + 1;
        for (int i = 0; i < longest && !world.screen.closePoint(); ++i) frames(1);
        tapOnLayer(world.screen.closePoint(), "the interstitial's close control");
    }

    std::optional<eng::Vec2> gateKey(int digit) const {
        return session_.world().screen.gateKeyPoint(digit);
    }

    // A tap on a control of the screen layer, at a screen point.
    void tapOnLayer(std::optional<eng::Vec2> point, const std::string& what) {
        if (!point) throw RunFailure{"cannot tap " + what + ": it is not on screen"};
        // The point is already in screen coordinates, so no camera is involved. The pointer stays
        // here afterwards, and a later Move starts from it.
        pointer_ = *point;
        down_ = true;
        frames(1);
        down_ = false;
        frames(1);
    }

    // Leaves the button down; the frame run here lets the game see the press at the target before
    // any movement begins.
    void press(const Target& t) {
        pointer_ = touchPointOf(t);
        down_ = true;
        frames(1);
    }

    // Straight to the destination over moveFrames frames.
    void move(const Destination& d) {
        // Both ends are fixed before the first step, so a target that moves during these frames is
        // not followed. A destination given as a point lies in the z = 0 plane of the world.
        eng::Vec2 from = pointer_;
        eng::Vec2 to = d.target ? touchPointOf(*d.target) : screenPointOf(eng::Vec3(d.point, 0));
        for (int i = 1; i <= moveFrames; ++i) {
            // The cast keeps the division from truncating to 0. From x = 100 to x = 200 the steps
            // are 110, 120 and so on, and the last has factor 1, landing on the destination.
            pointer_ = glm::mix(from, to, static_cast<float>(i) / moveFrames);
            frames(1);
        }
    }

    // Looks the target up anew at each use, so it has to exist when its command runs, not when the
    // script starts.
    eng::Vec2 touchPointOf(const Target& t) {
        std::string error;
        eng::SceneObject* o = resolveTarget(session_.world(), t, error);
        if (!o) throw RunFailure{"cannot aim at " + t.text + ": " + error};
        auto p = touchPoint(session_.world(), *o, session_.screenSize(), error);
        if (!p) throw RunFailure{"cannot aim at " + t.text + ": " + error};
        return *p;
    }

    eng::Vec2 screenPointOf(eng::Vec3 world) {
        std::string error;
        auto p = screenPoint(session_.world(), world, session_.screenSize(), error);
        if (!p) throw RunFailure{"cannot aim at a world point: " + error};
        return *p;
    }

    void screenshot(const std::string& name) {
        eng::Renderer* renderer = session_.renderer();
        if (!renderer) throw RunFailure{"no picture to write: the renderer is not available"};
        // A picture the session already has is written as it stands; a draw is made just when
        // there is none.
        if (!session_.hasPicture()) session_.draw();
        std::error_code ec;
        // An existing folder is no error. The error-code form keeps a failure from throwing a
        // filesystem exception, so it ends as a RunFailure below.
        std::filesystem::create_directories(options_.screenshotDir, ec);
        std::filesystem::path file = options_.screenshotDir / (name + ".png");
        if (ec || !renderer->screenshot(file))
            throw RunFailure{"cannot write the screenshot " + file.string()};
    }

    GameSession& session_;
    const Options& options_;
    LogRecord& log_;
    FramePacer pacer_;
    eng::Vec2 pointer_{0, 0};
    bool down_ = false, back_ = false;
    int line_ = 0;
    std::vector<double> frameMs_;  // the time of each frame run, when frame times are asked for
};

// The whole text of a script file; nullopt with the reason when it is missing,
// a folder (which opens as an empty stream) or cannot be read.
std::optional<std::string> readScriptFile(const std::filesystem::path& file, std::string& whyNot) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        whyNot = "it is a folder";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // Looked up after the failed open, merely to choose the wording.
        whyNot = std::filesystem::exists(file, ec) ? "it cannot be opened" : "no such file";
        return std::nullopt;
    }
    std::stringstream text;
    // An empty file yields an empty string, not nullopt, so it goes on to the parser.
    text << in.rdbuf();
    return text.str();
}

// Scenes named by the script that the scene list lacks; the first one is an error of that line.
std::optional<ScriptError> unknownScene(const Script& script, const GameSession& session) {
    for (const Command& c : script.commands) {
        // Scenes are named in two places, the Scene command and the scene check of Expect; other
        // commands leave ref null.
        const SceneRef* ref = c.kind == CommandKind::Scene ? &c.scene
                              : c.kind == CommandKind::Expect && c.check.kind == CheckKind::Scene
                                  ? &c.check.scene
                                  : nullptr;
        if (!ref) continue;
        // An index is turned into text, 3 into "3", so numbers and names go through the same
        // lookup.
        std::string text = ref->index >= 0 ? std::to_string(ref->index) : ref->name;
        if (session.sceneIndex(text) < 0)
            return ScriptError{c.line, "no scene " + text + " in the scene list"};
    }
    return std::nullopt;
}

}  // namespace

int runPlayScript(const Options& options, std::ostream& messages) {
    const std::string file = options.script.string();
    std::string whyNot;
    std::optional<std::string> text = readScriptFile(options.script, whyNot);
    if (!text) {
        messages << file << ":0: cannot read the script: " << whyNot << "\n";
        return ScriptUnreadable;
    }
    auto parsed = parseScript(*text);
    if (auto* e = std::get_if<ScriptError>(&parsed)) {
        messages << file << ":" << e->line << ": " << e->reason << "\n";
        return ScriptUnreadable;
    }
    const Script& script = std::get<Script>(parsed);

    LogRecord log;
    LogCapture capture(log);  // from the start: the first scene's hooks may already write
    GameSession session;
    SessionSetup setup{options.headless,
                       options.width,
                       options.height,
                       options.dataDir,
                       options.contentDir,
                       options.seed.value_or(1),
                       script.buildSettings,
                       !options.frameTimes.empty(),
                       {options.inspect, options.watching()}};
    std::string error;
    if (!session.open(setup, error)) {
        messages << file << ":0: cannot run: " << error << "\n";
        return ScriptCheckFailed;
    }
    if (auto e = unknownScene(script, session)) {
        messages << file << ":" << e->line << ": " << e->reason << "\n";
        return ScriptUnreadable;
    }
    bool sceneFirst = !script.commands.empty() && script.commands[0].kind == CommandKind::Scene;
    if (!sceneFirst) {
        int start = options.scene ? session.sceneIndex(*options.scene) : 0;
        if (start < 0 || !session.startScene(start, error)) {
            messages << file << ":0: cannot start: "
                     << (start < 0 ? "no scene " + *options.scene + " in the scene list" : error)
                     << "\n";
            return ScriptCheckFailed;
        }
    }
    ScriptRun run(session, options, log);
    int exit = ScriptPassed;
    try {
        run.run(script);
    } catch (const RunFailure& f) {
        messages << file << ":" << run.line() << ": " << f.message << "\n";
        exit = ScriptCheckFailed;
    }
    if (!options.frameTimes.empty() && !writeFrameTimes(options.frameTimes, run.frameMs())) {
        messages << file << ":0: cannot write the frame times to \"" << options.frameTimes.string()
                 << "\"\n";
        exit = ScriptCheckFailed;
    }
    return exit;
}

}  // namespace app
