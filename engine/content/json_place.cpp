#include "engine/content/json_place.hpp"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace eng {

namespace {

// Walks well-formed JSON with comments, without building anything.
class Scanner {
  public:
    explicit Scanner(std::string_view text) : text_(text) {}

    std::size_t at() const { return at_; }
    bool done() const { return at_ >= text_.size(); }
    char peek() const { return done() ? '\0' : text_[at_]; }
    void advance() { ++at_; }

    void skipSpace() {
        while (!done()) {
            char c = text_[at_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++at_;
            } else if (text_.compare(at_, 2, "//") == 0) {
                std::size_t end = text_.find('\n', at_);
                at_ = end == std::string_view::npos ? text_.size() : end;
            } else if (text_.compare(at_, 2, "/*") == 0) {
                std::size_t end = text_.find("*/", at_ + 2);
                at_ = end == std::string_view::npos ? text_.size() : end + 2;
            } else {
                return;
            }
        }
    }

    // A string at the current place, unescaped as far as names need ("\"" and "\\").
    std::string readString() {
        std::string out;
        advance();  // the opening quote
        while (!done() && peek() != '"') {
            if (peek() == '\\') advance();
            out += peek();
            advance();
        }
        advance();
        return out;
    }

    // Skips one value of any kind; nesting is counted, not recursed into.
    void skipValue() {
        int depth = 0;
        do {
            skipSpace();
            char c = peek();
            if (c == '"') {
                readString();
            } else if (c == '{' || c == '[') {
                ++depth;
                advance();
            } else if (c == '}' || c == ']') {
                --depth;
                advance();
            } else if (c == ',' || c == ':') {
                advance();
            } else {
                while (!done() &&
                       std::string_view(",]} \t\r\n/").find(peek()) == std::string_view::npos)
                    advance();
            }
        } while (depth > 0 && !done());
    }

    // Enters the member `name` of the object at the current place; false (left
    // at the object) when there is none.
    bool enterMember(const std::string& name) {
        std::size_t start = at_;
        advance();  // '{'
        for (;;) {
            skipSpace();
            if (peek() != '"') break;
            std::string key = readString();
            skipSpace();
            advance();  // ':'
            skipSpace();
            if (key == name) return true;
            skipValue();
            skipSpace();
            if (peek() != ',') break;
            advance();
        }
        at_ = start;
        return false;
    }

    // Enters the element at index of the array at the current place.
    bool enterElement(std::size_t index) {
        std::size_t start = at_;
        advance();  // '['
        for (std::size_t i = 0;; ++i) {
            skipSpace();
            if (peek() == ']' || done()) break;
            if (i == index) return true;
            skipValue();
            skipSpace();
            if (peek() != ',') break;
            advance();
        }
        at_ = start;
        return false;
    }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// The pointer's tokens, "~1" and "~0" read back as "/" and "~".
std::vector<std::string> tokensOf(std::string_view pointer) {
    std::vector<std::string> tokens;
    std::size_t at = 0;
    while (at < pointer.size() && pointer[at] == '/') {
        std::size_t end = std::min(pointer.find('/', at + 1), pointer.size());
        std::string token;
        for (std::size_t i = at + 1; i < end; ++i) {
            if (pointer[i] == '~' && i + 1 < end) {
                token += pointer[i + 1] == '1' ? '/' : '~';
                ++i;
            } else {
                token += pointer[i];
            }
        }
        tokens.push_back(std::move(token));
        at = end;
    }
    return tokens;
}

// The array index a token names, or nullopt when it names none.
std::optional<std::size_t> indexOf(const std::string& token) {
    std::size_t index = 0;
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), index);
    if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return index;
}

TextPlace placeOf(std::string_view text, std::size_t offset) {
    TextPlace place{1, 1};
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    return place;
}

}  // namespace

std::optional<TextPlace> placeOfPointer(std::string_view text, std::string_view pointer) {
    Scanner scan(text);
    scan.skipSpace();
    if (scan.done()) return std::nullopt;
    for (const std::string& token : tokensOf(pointer)) {
        bool entered = false;
        if (scan.peek() == '{')
            entered = scan.enterMember(token);
        else if (auto index = indexOf(token); scan.peek() == '[' && index)
            entered = scan.enterElement(*index);
        if (!entered) break;
    }
    return placeOf(text, scan.at());
}

}  // namespace eng
