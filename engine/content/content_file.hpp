#pragma once
// Reading the JSON files of the content folder (comments allowed), and the
// faults found in them: each names the file, the place in it and what is wrong.
#include <optional>
#include <string>
#include <vector>

#include "engine/content/field_codec.hpp"

namespace eng {

struct ContentFault {
    std::string file;   // the file as resolved, e.g. "content/scenes/stage1.json"
    std::string place;  // a JSON pointer into it, e.g. "/objects/3/behaviours/0/fields/car"; empty:
                        // the whole file
    std::string message;  // what is wrong
    // "file: place: message"
    std::string text() const;
};

// Joins faults into one message, a line each.
std::string faultsText(const std::vector<ContentFault>& faults);

struct ContentFile {
    std::string path;  // as resolved, for messages
    Json doc;
};

// Reads and parses a JSON file named by its asset path; nullopt (and a fault)
// when it is outside the folder, missing or not well-formed.
std::optional<ContentFile> readContentJson(const std::string& assetPath,
                                           std::vector<ContentFault>& faults);

}  // namespace eng
