// Reads play scripts: words, TARGETs, commands and checks.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

#include "app/game_loop.hpp"
#include "app/script.hpp"

namespace app {

namespace {

// A fault of the line being read; caught once per line.
struct LineError {
    std::string reason;
};

// Unwinds from any depth of parsing to the catch in parseScript, which adds the line number. As it
// never returns, flag can end with it and needs no value to give back.
[[noreturn]] void fail(std::string reason) { throw LineError{std::move(reason)}; }

// Splits at blanks and stops at a '#' outside quotes, even inside a bare word: `tap Door#x` gives
// tap and Door. A quote mark opens a quoted word only at the start of a word; in @A.B("x") the
// marks stay part of the text, where callArg uses them. A carriage return counts as a blank, so
// Windows line endings read the same.
std::vector<Word> splitWords(std::string_view line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Word w{"", true};
            for (++i;; ++i) {
                if (i >= line.size()) fail("a quoted word is not closed");
                if (line[i] == '"') break;
                // A backslash is dropped only before a quote mark or another backslash; before
                // anything else it stays, so \n in a script is two characters.
                if (line[i] == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '"' || line[i + 1] == '\\'))
                    ++i;
                w.text += line[i];
            }
            ++i;
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                line[i] != '#')
                fail("a quoted word must be followed by a blank");
            words.push_back(std::move(w));
        } else {
            std::size_t end = line.find_first_of(" \t\r#", i);
            if (end == std::string_view::npos) end = line.size();
            words.push_back({std::string(line.substr(i, end - i)), false});
            i = end;
        }
    }
    return words;
}

template <class T>
bool parseNumber(std::string_view text, T& out) {
    // from_chars ignores the locale, takes no leading blank or plus sign, and reports values out
    // of the type's range. Comparing end with the end of the text refuses leftovers: as an int,
    // 2.5 stops at the point and fails.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also reads inf and nan for floating types; they are refused here, so later range
    // checks and the conversion to frames meet finite numbers only.
    if constexpr (std::is_floating_point_v<T>)
        if (ec == std::errc() && !std::isfinite(out)) return false;
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool isNumber(const Word& w) {
    float f;
    return !w.quoted && parseNumber(w.text, f);
}

float number(const Word& w, const char* what) {
    float f;
    if (w.quoted || !parseNumber(w.text, f))
        fail(std::string(what) + " must be a number, not \"" + w.text + "\"");
    return f;
}

int integer(const Word& w, const char* what) {
    int i;
    if (w.quoted || !parseNumber(w.text, i))
        fail(std::string(what) + " must be a whole number, not \"" + w.text + "\"");
    return i;
}

// A number that may be "_" (unchecked).
std::optional<float> checkedNumber(const Word& w) {
    if (!w.quoted && w.text == "_") return std::nullopt;
    return number(w, "a checked value");
}

bool flag(const Word& w) {
    if (!w.quoted && w.text == "true") return true;
    if (!w.quoted && w.text == "false") return false;
    fail("expected true or false, not \"" + w.text + "\"");
}

// Frames that last `seconds` at the fixed frame time.
int framesFor(float seconds) {
    constexpr double longest = 24 * 3600;
    if (seconds < 0) fail("a duration cannot be negative");
    if (seconds > longest) fail("a duration of more than a day");
    // Rounds to the nearest frame, so a very short duration can become 0 frames. The limit above
    // bounds what is converted to int.
    return static_cast<int>(std::lround(seconds / fixedFrameSeconds));
}

SceneRef sceneRef(const Word& w) {
    SceneRef s;
    int index;
    if (!w.quoted && parseNumber(w.text, index)) {
        if (index < 0) fail("a build index cannot be negative");
        s.index = index;
    } else {
        s.name = w.text;
    }
    return s;
}

// Counts include the command or `expect` itself, so `frames 10` has two words. This has to run
// before a caller indexes its words.
void expectCount(const std::vector<Word>& words, std::size_t min, std::size_t max,
                 const char* form) {
    if (words.size() < min || words.size() > max) fail(std::string("expected ") + form);
}

// --- TARGET -------------------------------------------------------------------

eng::CallArg callArg(std::string_view text) {
    int i;
    float f;
    // Int is tried before float, and text comes last: 3 becomes an int, 3.0 a float, and a whole
    // number too large for an int also a float. Quote marks around the text force a string and are
    // taken off, so "3" is the text 3.
    if (parseNumber(text, i)) return i;
    if (parseNumber(text, f)) return f;
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return std::string(text.substr(1, text.size() - 2));
    return std::string(text);
}

void checkPath(std::string_view path, const std::string& whole) {
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        std::string_view step =
            path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        // Catches a slash at the start, at the end or doubled, and an empty path too: A//B has an
        // empty step between its slashes.
        if (step.empty()) fail("an empty step in the path \"" + whole + "\"");
        if (slash == std::string_view::npos) return;
        start = slash + 1;
    }
}

// "Class.member" into its two names.
std::pair<std::string, std::string> classAndMember(std::string_view text,
                                                   const std::string& whole) {
    std::size_t dot = text.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size())
        fail("expected Class.member in \"" + whole + "\"");
    return {std::string(text.substr(0, dot)), std::string(text.substr(dot + 1))};
}

// "Class.member", then ".name" and "[I]" steps into records and arrays.
MemberPath memberPath(std::string_view text, const std::string& whole) {
    MemberPath m;
    m.text = std::string(text);
    std::size_t dot = text.find('.');
    if (dot == std::string_view::npos || dot == 0)
        fail("expected Class.member in \"" + whole + "\"");
    m.className = std::string(text.substr(0, dot));
    // Starts on the dot itself, so the loop reads the member's name as its first step, by the same
    // rule as later names. Slot.items[2].name gives the steps items, 2 and name.
    std::size_t i = dot;
    while (i < text.size()) {
        if (text[i] == '.') {
            std::size_t end = text.find_first_of(".[]", i + 1);
            if (end == std::string_view::npos) end = text.size();
            if (end == i + 1) fail("an empty member name in \"" + whole + "\"");
            m.steps.emplace_back(std::string(text.substr(i + 1, end - i - 1)));
            i = end;
        } else if (text[i] == '[' && !m.steps.empty()) {
            std::size_t close = text.find(']', i);
            int entry;
            // npos is tested first, as the length below is reckoned from close. from_chars accepts
            // a minus sign, so a negative entry needs a test of its own; [] fails because an empty
            // text is no number.
            if (close == std::string_view::npos ||
                !parseNumber(text.substr(i + 1, close - i - 1), entry) || entry < 0)
                fail("expected [I] with a whole number I in \"" + whole + "\"");
            m.steps.emplace_back(entry);
            i = close + 1;
        } else {
            fail("expected .member or [I] at \"" + std::string(text.substr(i)) + "\" in \"" +
                 whole + "\"");
        }
    }
    return m;
}

// The first character picks the head. A plain path returns early, while the other three heads set
// headEnd and share the code at the end that takes the path below them. Whether the word was
// quoted makes no difference here.
Target target(const Word& w) {
    Target t;
    t.text = w.text;
    const std::string& s = w.text;
    if (s.empty()) fail("an empty target");
    std::size_t headEnd;  // where the path below the head starts ('/'), or npos
    if (s[0] == '@') {
        t.head = Target::Head::Control;
        std::size_t open = s.find('(');
        std::size_t slash = s.find('/');
        // A '(' starts an argument only before the first slash. In @A.B/C(1) it belongs to the
        // name C(1) below the head, and the argument stays unset.
        if (open != std::string::npos && (slash == std::string::npos || open < slash)) {
            std::size_t close = s.find(')', open);
            // The argument ends at the first ')' that closes the word or stands before a slash, so
            // it may hold others: in @A.B(x)y)/C the search passes the one after x and gives the
            // argument x)y and the path C.
            while (close != std::string::npos && close + 1 < s.size() && s[close + 1] != '/')
                close = s.find(')', close + 1);
            if (close == std::string::npos)
                fail("an argument in \"" + s + "\" is not closed with ')'");
            std::tie(t.className, t.member) =
                classAndMember(std::string_view(s).substr(1, open - 1), s);
            t.arg = callArg(std::string_view(s).substr(open + 1, close - open - 1));
            headEnd = close + 1 < s.size() ? close + 1 : std::string::npos;
        } else {
            headEnd = slash;
            // slash may be npos; npos - 1 is still a length far past the end, and substr cuts it
            // to the rest of the word.
            std::tie(t.className, t.member) =
                classAndMember(std::string_view(s).substr(1, slash - 1), s);
        }
    } else if (s[0] == '%') {
        t.head = Target::Head::Carrier;
        headEnd = s.find('/');
        t.className = s.substr(1, headEnd == std::string::npos ? headEnd : headEnd - 1);
        if (t.className.empty()) fail("expected %Class in \"" + s + "\"");
    } else if (s[0] == '$') {
        t.head = Target::Head::Field;
        headEnd = s.find('/');
        t.field = memberPath(
            std::string_view(s).substr(1, headEnd == std::string::npos ? headEnd : headEnd - 1), s);
    } else {
        checkPath(s, s);
        t.path = s;
        return t;
    }
    if (headEnd != std::string::npos) {
        if (s[headEnd] != '/') fail("expected '/' after the head of \"" + s + "\"");
        t.path = s.substr(headEnd + 1);
        checkPath(t.path, s);
    }
    return t;
}

// Two bare numbers in a row are read as a point before a target is tried, so `drag A 3 0.5` means
// the point (3, 0.5) and no duration. An object named 3 must be quoted: `drag A "3" 0.5` takes it
// as the target and leaves 0.5 as the seconds. The caller must make sure that words[at] exists.
Destination destination(const std::vector<Word>& words, std::size_t at) {
    Destination d;
    if (at + 1 < words.size() && isNumber(words[at]) && isNumber(words[at + 1]))
        d.point = {number(words[at], "x"), number(words[at + 1], "y")};
    else
        d.target = target(words[at]);
    return d;
}

// --- Checks -------------------------------------------------------------------

const std::map<std::string, CheckKind> keywordChecks = {
    {"scene", CheckKind::Scene},
    {"field", CheckKind::Field},
    {"log", CheckKind::Log},
    {"nolog", CheckKind::NoLog},
    {"setting", CheckKind::Setting},
    {"timescale", CheckKind::TimeScale},
    {"audiopause", CheckKind::AudioPause},
    {"link", CheckKind::Link},
    {"ads", CheckKind::AdsBanner},
    {"gate", CheckKind::GateOpen},
    {"quit", CheckKind::Quit},
};

// Looked up by the third word of an `expect`. None of the keys is empty, which targetCheck relies
// on to refuse a quoted check word. A kind added here also needs its arguments read there, or it
// falls to the default case and takes a true or false.
const std::map<std::string, CheckKind> targetChecks = {
    {"active", CheckKind::Active},
    {"inactive", CheckKind::Inactive},
    {"gone", CheckKind::Gone},
    {"position", CheckKind::Position},
    {"local", CheckKind::Local},
    {"aim", CheckKind::Aim},
    {"angle", CheckKind::Angle},
    {"scale", CheckKind::Scale},
    {"alpha", CheckKind::Alpha},
    {"color", CheckKind::Color},
    {"order", CheckKind::Order},
    {"text", CheckKind::Text},
    {"interactable", CheckKind::Interactable},
    {"value", CheckKind::Value},
    {"playing", CheckKind::Playing},
    {"collider", CheckKind::Collider},
    {"count", CheckKind::Count},
};

// A check of the form `expect KEYWORD ...`; words[0] is "expect".
Check keywordCheck(CheckKind kind, const std::vector<Word>& w) {
    Check c;
    c.kind = kind;
    switch (kind) {
        case CheckKind::Scene:
            expectCount(w, 3, 3, "expect scene INDEX|NAME");
            c.scene = sceneRef(w[2]);
            break;
        case CheckKind::Field:
            expectCount(w, 4, 4, "expect field Class.member VALUE");
            c.field = memberPath(w[2].text, w[2].text);
            c.value = w[3];
            break;
        case CheckKind::Log:
        case CheckKind::NoLog:
        case CheckKind::Link:
            expectCount(w, 3, 3,
                        kind == CheckKind::Link ? "expect link \"URL\"" : "expect log \"TEXT\"");
            c.text = w[2].text;
            break;
        case CheckKind::Setting:
            expectCount(w, 4, 4, "expect setting KEY VALUE");
            c.text = w[2].text;
            // A bare missing leaves integer unset, which checkGame then compares with an absent
            // key. In quotes it goes to integer and is refused.
            if (w[3].quoted || w[3].text != "missing")
                c.integer = integer(w[3], "a setting's value");
            break;
        case CheckKind::TimeScale:
            expectCount(w, 3, 3, "expect timescale V");
            c.numbers = {checkedNumber(w[2])};
            break;
        case CheckKind::AudioPause:
            expectCount(w, 3, 3, "expect audiopause true|false");
            c.flag = flag(w[2]);
            break;
        case CheckKind::AdsBanner:
            expectCount(w, 4, 4, "expect ads banner|interstitial N");
            if (w[2].text == "interstitial")
                c.kind = CheckKind::AdsInterstitial;
            else if (w[2].text != "banner")
                fail("expected ads banner or ads interstitial");
            c.integer = integer(w[3], "a count of requests");
            break;
        case CheckKind::GateOpen:
            expectCount(w, 3, 3, "expect gate open|closed");
            if (w[2].text != "open" && w[2].text != "closed")
                fail("expected gate open or gate closed");
            c.flag = w[2].text == "open";
            break;
        case CheckKind::Quit:
            expectCount(w, 2, 2, "expect quit");
            break;
        default:
            break;
    }
    return c;
}

// A check of the form `expect TARGET WHAT ...`.
Check targetCheck(const std::vector<Word>& w) {
    if (w.size() < 3) fail("expected expect TARGET CHECK ...");
    // A quoted check word is looked up as the empty text, which is not in the table, so `expect
    // Door "active"` is an unknown check.
    auto it = targetChecks.find(w[2].quoted ? "" : w[2].text);
    if (it == targetChecks.end()) fail("unknown check \"" + w[2].text + "\"");
    Check c;
    c.kind = it->second;
    c.target = target(w[1]);
    std::size_t args = w.size() - 3;
    auto wantArgs = [&](std::size_t min, std::size_t max, const char* form) {
        if (args < min || args > max) fail(std::string("expected expect TARGET ") + form);
    };
    switch (c.kind) {
        case CheckKind::Active:
        case CheckKind::Inactive:
        case CheckKind::Gone:
            wantArgs(0, 0, w[2].text.c_str());
            break;
        case CheckKind::Position:
        case CheckKind::Local:
        case CheckKind::Aim:
        case CheckKind::Scale:
            wantArgs(2, 3, (w[2].text + " X Y [Z]").c_str());
            // Without Z two numbers are stored and near leaves that axis out, just as _ does for a
            // single one.
            for (std::size_t i = 3; i < w.size(); ++i) c.numbers.push_back(checkedNumber(w[i]));
            break;
        case CheckKind::Color:
            wantArgs(4, 4, "color R G B A");
            for (std::size_t i = 3; i < w.size(); ++i) c.numbers.push_back(checkedNumber(w[i]));
            break;
        case CheckKind::Angle:
        case CheckKind::Alpha:
        case CheckKind::Value:
            wantArgs(1, 1, (w[2].text + " V").c_str());
            c.numbers = {checkedNumber(w[3])};
            break;
        case CheckKind::Order:
            wantArgs(1, 1, "order N");
            c.integer = integer(w[3], "a sorting order");
            break;
        case CheckKind::Count:
            wantArgs(1, 1, "count N");
            // checkCount compares a bare object name or a class name and follows no path, so
            // Doors/Left, %Door/Lamp and the @ and $ heads are refused here.
            if (!(c.target.head == Target::Head::Path &&
                  c.target.path.find('/') == std::string::npos) &&
                !(c.target.head == Target::Head::Carrier && c.target.path.empty()))
                fail("count takes an object name or %Class, not \"" + c.target.text + "\"");
            c.integer = integer(w[3], "a count of objects");
            break;
        case CheckKind::Text:
            wantArgs(1, 1, "text \"T\"");
            c.text = w[3].text;
            break;
        default:
            wantArgs(1, 1, (w[2].text + " true|false").c_str());
            c.flag = flag(w[3]);
            break;
    }
    return c;
}

Check check(const std::vector<Word>& w) {
    if (w.size() < 2) fail("expected expect followed by a check");
    // Keywords win over targets. An object called log or scene is reached by quoting it: `expect
    // "log" active` skips the table and goes to targetCheck.
    if (!w[1].quoted)
        if (auto it = keywordChecks.find(w[1].text); it != keywordChecks.end())
            return keywordCheck(it->second, w);
    return targetCheck(w);
}

// --- Commands -----------------------------------------------------------------

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The cast keeps characters above 127 from reaching isalnum as negative values, which it does
    // not allow. Path separators are outside the permitted set, so the name stays a single path
    // part.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'))
            return false;
    return true;
}

// `build KEY VALUE`: true and false are flags, numbers are numbers, anything else a text.
void buildSetting(const std::vector<Word>& w, eng::Json& settings) {
    expectCount(w, 3, 3, "build KEY VALUE");
    const Word& v = w[2];
    // In quotes, true and 5 stay text. A key given twice keeps its later value.
    if (!v.quoted && (v.text == "true" || v.text == "false"))
        settings[w[1].text] = v.text == "true";
    else if (!v.quoted && isNumber(v))
        settings[w[1].text] = number(v, "a value");
    else
        settings[w[1].text] = v.text;
}

// Fills only the members that the verb uses and leaves the rest at their defaults; parseScript
// adds the line number afterwards. w[0] alone is sure to exist, so the word count is tested before
// later words are read.
Command command(const std::vector<Word>& w) {
    Command c;
    const std::string& verb = w[0].text;
    if (w[0].quoted) fail("a command cannot be quoted");
    if (verb == "scene") {
        expectCount(w, 2, 2, "scene INDEX|NAME");
        c.kind = CommandKind::Scene;
        c.scene = sceneRef(w[1]);
    } else if (verb == "platform") {
        expectCount(w, 2, 2, "platform android|desktop");
        c.kind = CommandKind::Platform;
        if (w[1].text == "android")
            c.platform = eng::PlatformId::Android;
        else if (w[1].text == "desktop")
            c.platform = eng::PlatformId::Desktop;
        else
            fail("expected platform android or platform desktop");
    } else if (verb == "setting") {
        expectCount(w, 3, 3, "setting KEY VALUE");
        c.kind = CommandKind::Setting;
        c.key = w[1].text;
        c.value = integer(w[2], "a setting's value");
    } else if (verb == "frames") {
        expectCount(w, 2, 2, "frames N");
        c.kind = CommandKind::Frames;
        c.frames = integer(w[1], "a count of frames");
        if (c.frames < 0) fail("a count of frames cannot be negative");
    } else if (verb == "wait") {
        expectCount(w, 2, 2, "wait SECONDS");
        c.kind = CommandKind::Frames;
        c.frames = framesFor(number(w[1], "a duration"));
    } else if (verb == "tap" || verb == "press") {
        expectCount(w, 2, 2, (verb + " TARGET").c_str());
        c.kind = verb == "tap" ? CommandKind::Tap : CommandKind::Press;
        c.target = target(w[1]);
    } else if (verb == "move") {
        expectCount(w, 2, 3, "move TARGET or move X Y");
        // Without this, `move A 5` would be read as the target A and the 5 dropped, since
        // destination uses the second word only when both are numbers.
        if (w.size() == 3 && !(isNumber(w[1]) && isNumber(w[2])))
            fail("move X Y takes two numbers");
        c.kind = CommandKind::Move;
        c.destination = destination(w, 1);
    } else if (verb == "release") {
        expectCount(w, 1, 1, "release");
        c.kind = CommandKind::Release;
    } else if (verb == "drag") {
        expectCount(w, 3, 5, "drag TARGET DEST [SECONDS], where DEST is a TARGET or X Y");
        c.kind = CommandKind::Drag;
        c.target = target(w[1]);
        c.destination = destination(w, 2);
        // The duration stands after one word of a target or two of a point: `drag A B 0.5` has it
        // at index 3 and `drag A 1 2 0.5` at index 4. The five words allowed above fit the longer
        // form alone, hence the second count.
        std::size_t next = c.destination.target ? 3 : 4;
        if (w.size() > next + 1)
            fail("expected drag TARGET DEST [SECONDS], where DEST is a TARGET or X Y");
        c.frames = framesFor(w.size() > next ? number(w[next], "a duration") : 0.1f);
    } else if (verb == "key") {
        expectCount(w, 2, 3, "key back [SECONDS]");
        if (w[1].text != "back") fail("the only key is back");
        c.kind = CommandKind::KeyBack;
        // At least one frame, since a duration of 0 would give no frames and the key would not be
        // held at all.
        c.frames = w.size() == 3 ? std::max(1, framesFor(number(w[2], "a duration"))) : 1;
    } else if (verb == "screenshot") {
        expectCount(w, 2, 2, "screenshot NAME");
        c.kind = CommandKind::Screenshot;
        c.name = w[1].text;
        if (!isPlainFileName(c.name))
            fail("a screenshot name is a plain file name (letters, digits, '-', '_', '.'), not \"" +
                 c.name + "\"");
    } else if (verb == "ads") {
        expectCount(w, 2, 2, "ads close");
        if (w[1].text != "close") fail("expected ads close");
        c.kind = CommandKind::AdsClose;
    } else if (verb == "gate") {
        expectCount(w, 2, 3, "gate answer, gate close or gate type DIGITS");
        if (w[1].text == "type" && w.size() == 3) {
            c.kind = CommandKind::GateType;
            c.name = w[2].text;
            // An empty quoted word holds no wrong character, so it needs its own test. The digits
            // stay text, which keeps leading zeros.
            if (c.name.empty() || c.name.find_first_not_of("0123456789") != std::string::npos)
                fail("gate type takes digits, not \"" + c.name + "\"");
        } else if (w[1].text == "answer" && w.size() == 2) {
            c.kind = CommandKind::GateAnswer;
        } else if (w[1].text == "close" && w.size() == 2) {
            c.kind = CommandKind::GateClose;
        } else {
            fail("expected gate answer, gate close or gate type DIGITS");
        }
    } else if (verb == "expect") {
        c.kind = CommandKind::Expect;
        c.check = check(w);
    } else {
        fail("unknown command \"" + verb + "\"");
    }
    return c;
}

}  // namespace

std::variant<Script, ScriptError> parseScript(std::string_view text) {
    Script script;
    int lineNumber = 0;
    std::size_t start = 0;
    // `<=` lets whatever follows the last newline be read as a line, even when it is empty. For a
    // text of one letter and a newline, size is 2 and start goes from 0 to 2 and then to 3, which
    // ends the loop; the empty second line yields no words.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        try {
            std::vector<Word> words = splitWords(line);
            if (words.empty()) continue;
            if (!words[0].quoted && words[0].text == "build") {
                // Build lines add no command, so an empty list means that nothing else has been
                // read yet.
                if (!script.commands.empty())
                    fail("build settings come before every other command");
                buildSetting(words, script.buildSettings);
                continue;
            }
            Command c = command(words);
            c.line = lineNumber;
            script.commands.push_back(std::move(c));
        } catch (const LineError& e) {
            // Returning here drops the commands gathered so far, so the caller gets either a full
            // script or one error.
            return ScriptError{lineNumber, e.reason};
        }
    }
    return script;
}

}  // namespace app
