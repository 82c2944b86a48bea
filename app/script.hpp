#pragma once
// A play script read into commands (the language: docs/play-scripts.md).
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/content/field_codec.hpp"
#include "engine/core/math.hpp"
#include "engine/platform/platform.hpp"
#include "engine/scene/call_arg.hpp"

namespace app {

// A word of a line; quoted words may hold blanks and '#'.
struct Word {
    std::string text;
    bool quoted = false;
};

// A member of a behaviour class as a script names it: a field or a static
// member, then steps into records (".name") and entries of arrays ("[I]").
struct MemberPath {
    std::string className;
    std::vector<std::variant<std::string, int>> steps;  // the first is the member's name
    std::string text;                                   // "Class.member[0].name" as written
};

// A TARGET as written.
struct Target {
    enum class Head {
        Path,     // an object name, or a path of names from a root
        Control,  // @Class.Method or @Class.Method(ARG): a control bound to that method
        Carrier,  // %Class: an object carrying a behaviour of that class
        Field,    // $Class.field[I].member...: what that field (or a step into it) refers to
    };
    Head head = Head::Path;
    std::string text;       // as written, for messages
    std::string path;       // Path: the whole path; otherwise the path below the head, or ""
    std::string className;  // Control, Carrier
    std::string member;     // Control: the method
    std::optional<eng::CallArg> arg;  // Control: the argument, when given
    MemberPath field;                 // Field
};

// Where the pointer goes: a target, or else a world point.
struct Destination {
    std::optional<Target> target;
    eng::Vec2 point{0, 0};
};

// A scene by build index or by name.
struct SceneRef {
    int index = -1;  // -1: by name
    std::string name;
};

enum class CheckKind {
    Scene,
    Active,
    Inactive,
    Gone,
    Position,
    Aim,
    Local,
    Angle,
    Scale,
    Alpha,
    Color,
    Order,
    Text,
    Interactable,
    Value,
    Playing,
    Collider,
    Count,
    Field,
    Log,
    NoLog,
    Setting,
    TimeScale,
    AudioPause,
    Link,
    AdsBanner,
    AdsInterstitial,
    GateOpen,
    Quit
};

// An `expect`; which members count depends on the kind.
struct Check {
    CheckKind kind = CheckKind::Quit;
    Target target;                              // checks on a target
    SceneRef scene;                             // scene
    std::vector<std::optional<float>> numbers;  // none: "_", left unchecked
    bool flag = false;           // interactable, playing, collider, audiopause, gate open
    std::string text;            // text, log, nolog, link; setting: the key
    MemberPath field;            // field
    Word value;                  // field: the value as written
    std::optional<int> integer;  // order, ads counts, count; setting: none for "missing"
};

enum class CommandKind {
    Scene,
    Platform,
    Setting,
    Frames,
    Tap,
    Press,
    Move,
    Release,
    Drag,
    KeyBack,
    Screenshot,
    AdsClose,
    GateType,
    GateAnswer,
    GateClose,
    Expect
};

struct Command {
    int line = 0;
    CommandKind kind = CommandKind::Frames;
    SceneRef scene;  // scene
    eng::PlatformId platform = eng::PlatformId::Desktop;
    std::string key;          // setting
    int value = 0;            // setting
    int frames = 0;           // frames, wait; key back: frames held; drag: frames held at the end
    Target target;            // tap, press, drag
    Destination destination;  // move, drag
    std::string name;         // screenshot: the file name without ".png"; gate type: the digits
    Check check;              // expect
};

struct Script {
    std::vector<Command> commands;
    // The build settings the run uses in place of the file's (`build KEY VALUE`).
    eng::Json buildSettings = eng::Json::object();
};

struct ScriptError {
    int line = 0;
    std::string reason;
};

// Reads a whole script; the first line that cannot be read gives the error.
std::variant<Script, ScriptError> parseScript(std::string_view text);

}  // namespace app
