#include "app/app.hpp"

#include <ctime>

#include "app/game_loop.hpp"
#include "app/game_session.hpp"
#include "app/monkey.hpp"
#include "app/options.hpp"
#include "app/scene_checks.hpp"
#include "app/script_runner.hpp"
#include "app/stop_signals.hpp"
#include "engine/core/log.hpp"

namespace app {

namespace {

int play(const Options& o, std::ostream& err) {
    GameSession session;
    // A played game varies from run to run; headless runs repeat exactly.
    std::uint32_t seed =
        o.seed.value_or(o.headless ? 1 : static_cast<std::uint32_t>(std::time(nullptr)));
    SessionSetup setup{o.headless, o.width, o.height, o.dataDir, o.contentDir, seed};
    setup.tools = {o.inspect, o.watching()};
    std::string error;
    int start = 0;
    if (session.open(setup, error)) {
        start = o.scene ? session.sceneIndex(*o.scene) : 0;
        if (start < 0)
            error = "no scene " + *o.scene + " in the scene list";
        else if (session.startScene(start, error))
            return playGame(session);
    }
    err << "cannot start the game: " << error << "\n";
    return 1;
}

}  // namespace

int runApp(const std::string& program, const std::vector<std::string>& args, std::ostream& out,
           std::ostream& err) {
    ParsedOptions parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        err << parsed.error << "\n" << usage(program);
        return 2;
    }
    const Options& o = parsed.options;
    eng::log::setVerbose(o.verbose);
    if (o.help) {
        out << usage(program);
        return 0;
    }
    if (o.checkScenes) return checkContent(o.contentDir, out);
    try {
        if (!o.script.empty()) return runPlayScript(o, err);
        if (o.monkeyEvents > 0) return runMonkey(o, out);
        return play(o, err);
    } catch (const StopSignalled& stop) {
        // The run has unwound: its settings store is closed.
        err << program << ": " << stop.what() << "\n";
        return 128 + stop.signal;
    }
}

}  // namespace app
