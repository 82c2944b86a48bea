#include "app/monkey.hpp"

#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "app/game_loop.hpp"
#include "app/game_session.hpp"
#include "engine/core/log.hpp"

namespace app {

namespace {

// One line of the log at error level, the times it came, and when first.
struct Finding {
    int count = 0;
    long firstEvent = 0;
    std::string firstScene;
};

class Monkey {
  public:
    static constexpr int drawEvery = 10;  // frames

    Monkey(GameSession& session, std::uint32_t seed) : session_(session), random_(seed) {}

    // Plays `events` events from a fresh load of the scene.
    void play(int sceneIndex, long events) {
        session_.world().scenes.load(sceneIndex);
        frames(1);
        scene_ = session_.world().scenes.activeName();
        for (long i = 0; i < events; ++i, ++event_) act();
        up();
    }

    long eventsDone() const { return event_; }
    // Scene changes the game made itself, led there by the monkey's hand.
    int sceneChanges() const { return sceneChanges_; }
    const std::string& scene() const { return scene_; }

  private:
    void act() {
        switch (pick(0, 9)) {
            case 0:
            case 1:
            case 2:
            case 3:  // a tap, pressed for 1 to 3 frames
                pointer_ = point();
                down_ = true;
                frames(pick(1, 3));
                up();
                break;
            case 4:
            case 5:
            case 6: {  // a drag to another point, then a hold there
                pointer_ = point();
                down_ = true;
                frames(1);
                eng::Vec2 from = pointer_, to = point();
                int steps = pick(2, 20);
                for (int s = 1; s <= steps; ++s) {
                    pointer_ = glm::mix(from, to, float(s) / steps);
                    frames(1);
                }
                frames(pick(0, 30));
                up();
                break;
            }
            case 7:  // the back key, held for 1 to 30 frames
                back_ = true;
                frames(pick(1, 30));
                back_ = false;
                frames(1);
                break;
            default:  // time for what runs on its own: tweens, calls, scene loads
                frames(pick(1, 90));
        }
    }

    void up() {
        down_ = false;
        frames(1);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            session_.world().input.setPointer(pointer_, down_);
            session_.world().input.setBackKey(back_);
            session_.frame(fixedFrameSeconds);
            // A picture now and then, so drawing meets the states the monkey makes too.
            if (++frame_ % drawEvery == 0 && session_.renderer())
                session_.renderer()->draw(session_.world());
            std::string now = session_.world().scenes.activeName();
            if (now != scene_) {
                ++sceneChanges_;
                scene_ = now;
            }
        }
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    eng::Vec2 point() {
        eng::Vec2 size = session_.screenSize();
        return {std::uniform_real_distribution<float>(0, size.x)(random_),
                std::uniform_real_distribution<float>(0, size.y)(random_)};
    }

    GameSession& session_;
    std::mt19937 random_;
    eng::Vec2 pointer_{0, 0};
    bool down_ = false, back_ = false;
    long event_ = 0, frame_ = 0;
    int sceneChanges_ = 0;
    std::string scene_;
};

}  // namespace

int runMonkey(const Options& options, std::ostream& out) {
    const std::uint32_t seed = options.seed.value_or(1);
    Monkey* running = nullptr;
    std::map<std::string, Finding> findings;
    int sink = eng::log::addSink([&](eng::log::Level level, std::string_view line) {
        if (level != eng::log::Level::Error) return;
        Finding& f = findings[std::string(line)];
        if (f.count++ == 0 && running) {
            f.firstEvent = running->eventsDone();
            f.firstScene = running->scene();
        }
    });
    // The game's own lines would bury the report: they are counted, echoed only when verbose.
    eng::log::setEcho(options.verbose);

    int code = MonkeyCannotStart;
    {
        GameSession session;
        SessionSetup setup{true, options.width, options.height, options.dataDir, options.contentDir,
                           seed};
        std::string error;
        if (session.open(setup, error)) {
            Monkey monkey(session, seed);
            running = &monkey;
            int scenes = session.world().scenes.sceneCount();
            for (int i = 0; i < scenes; ++i) {
                // The events are shared out evenly; the first scenes take what does not divide.
                long share =
                    options.monkeyEvents / scenes + (i < options.monkeyEvents % scenes ? 1 : 0);
                monkey.play(i, share);
            }
            running = nullptr;
            out << "monkey: " << monkey.eventsDone() << " events over " << scenes
                << " scenes, seed " << seed << " (the game changed scene " << monkey.sceneChanges()
                << " times): " << findings.size()
                << (findings.size() == 1 ? " finding\n" : " findings\n");
            for (const auto& [line, f] : findings)
                out << "finding: " << line << " (" << f.count << " times; first at event "
                    << f.firstEvent << ", in " << f.firstScene << ")\n";
            code = findings.empty() ? MonkeyClean : MonkeyFound;
        } else {
            out << "monkey: cannot start the game: " << error << "\n";
        }
    }
    eng::log::setEcho(true);
    eng::log::removeSink(sink);
    return code;
}

}  // namespace app
