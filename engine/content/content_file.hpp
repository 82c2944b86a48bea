#pragma once
// Reading the JSON files of the content folder (comments allowed), and the
// faults found in them: each names the file, the place in it and what is wrong.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/field_codec.hpp"

namespace eng {

struct ContentFault {
    std::string file;   // the file as resolved, e.g. "content/scenes/stage1.json"
    std::string place;  // a JSON pointer into it, e.g. "/objects/3/behaviours/0/fields/car"; empty:
                        // the whole file
    std::string message;       // what is wrong
    int line = 0, column = 0;  // where the place is in the file's text; 0: not known
    // "file: place: message", then "(line L, column C)" when known
    std::string text() const;
};

// Sets the line and column of each fault of the file whose text is given.
void placeFaults(std::vector<ContentFault>& faults, const std::string& file, std::string_view text);

// Joins faults into one message, a line each.
std::string faultsText(const std::vector<ContentFault>& faults);

struct ContentFile {
    std::string path;  // as resolved, for messages
    Json doc;
    std::string text;  // as read, to place faults in (placeFaults)
};

// Reads and parses a JSON file named by its asset path; nullopt (and a fault)
// when it is outside the folder, missing or not well-formed.
std::optional<ContentFile> readContentJson(const std::string& assetPath,
                                           std::vector<ContentFault>& faults);

}  // namespace eng
