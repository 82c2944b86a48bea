#include "engine/core/log.hpp"

#include <cctype>
#include <cstdio>
#include <map>
#include <string>

namespace eng::log {
namespace {

// Lines echoed to stderr, with a run of same-shaped lines held back.
class Echo {
  public:
    ~Echo() { flush(); }

    void write(const std::string& line) {
        std::string lineShape = shapeOf(line);
        if (lineShape == shape_) {
            last_ = line;
            ++folded_;
            return;
        }
        flush();
        std::fprintf(stderr, "%s\n", line.c_str());
        shape_ = std::move(lineShape);
    }

    void flush() {
        if (folded_ == 1) std::fprintf(stderr, "%s ... repeated once\n", last_.c_str());
        if (folded_ > 1) std::fprintf(stderr, "%s ... repeated %d times\n", last_.c_str(), folded_);
        folded_ = 0;
        shape_.clear();
    }

  private:
    static bool digitAt(const std::string& text, std::size_t i) {
        return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
    }

    // The line with each number in it ("-0.5", "5e-04") as '#': lines of one
    // shape differ only in their numbers.
    static std::string shapeOf(const std::string& line) {
        std::string out;
        for (std::size_t i = 0; i < line.size();) {
            if (line[i] == '-' && digitAt(line, i + 1)) ++i;
            if (!digitAt(line, i)) {
                out += line[i++];
                continue;
            }
            while (digitAt(line, i) || (line[i] == '.' && digitAt(line, i + 1))) ++i;
            if (i < line.size() && (line[i] == 'e' || line[i] == 'E')) {
                std::size_t exponent = i + 1;
                if (exponent < line.size() && (line[exponent] == '-' || line[exponent] == '+'))
                    ++exponent;
                if (digitAt(line, exponent))
                    for (i = exponent; digitAt(line, i);) ++i;
            }
            out += '#';
        }
        return out;
    }

    std::string shape_, last_;
    int folded_ = 0;
};

struct State {
    std::map<int, Sink> sinks;
    int nextId = 1;
    bool echo = true;
    bool verbose = false;
    Echo echoed;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void write(Level level, std::string_view line) {
    State& s = state();
    if (s.echo && (level != Level::Debug || s.verbose)) {
        const char* prefix = level == Level::Error     ? "error: "
                             : level == Level::Warning ? "warning: "
                                                       : "";
        s.echoed.write(prefix + std::string(line));
    }
    // Copy first: a sink may add or remove sinks.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(level, line);
}

int addSink(Sink sink) {
    State& s = state();
    s.sinks[s.nextId] = std::move(sink);
    // Ids only count up, so removing a sink does not free its id.
    return s.nextId++;
}

void removeSink(int id) { state().sinks.erase(id); }

void setEcho(bool on) {
    state().echoed.flush();
    state().echo = on;
}

void setVerbose(bool on) { state().verbose = on; }

void flush() { state().echoed.flush(); }

}  // namespace eng::log
