#pragma once
// Scene files: the scene list (content/scenes/scenes.json) and one JSON file per
// scene, holding its object tree (docs/scene-files.md). A scene is built in two
// passes inside a scene build (SceneTree::beginBuild): first every object with its
// parts and behaviours, then the parts' members and the behaviours' fields, so
// references may point anywhere in the file. A file with any fault is refused
// whole; each fault names the file, the place in it and what is wrong.
#include <map>
#include <string>
#include <vector>

#include "engine/content/content_file.hpp"
#include "engine/scene/scene_manager.hpp"

namespace eng {

class Part;
class SceneTree;
struct TypeInfo;

// A part or behaviour the loader built, its type and its place in the file,
// for checks after the build.
struct BuiltPart {
    const Part* part;
    const TypeInfo* type;
    std::string
        place;  // JSON pointer of its entry, e.g. "/objects/2/parts/0", "/objects/2/behaviours/0"
};

// A file read and parsed, with the asset paths its entries name through fields
// that hold one (a sprite's picture, a source's clip), each once, in the order
// the file gives them: what can be read ahead before the scene is built.
struct ParsedFile {
    ContentFile content;
    std::vector<std::string> assets;
};

struct SceneListEntry {
    std::string name;
    std::string file;  // asset path inside the content folder, "scenes/stage1.json"
};

class SceneLoader {
  public:
    static constexpr const char* listFile = "scenes/scenes.json";

    // The scene list by build index; faults of the list file go to faults.
    std::vector<SceneListEntry> readList(std::vector<ContentFault>& faults);

    // Builds the scene in a file into the tree, which must be building. Returns
    // the faults; with any, the caller drops what was built (SceneTree::endBuild(false)).
    // The parts and behaviours built (those given fields) are listed in `built` when given.
    std::vector<ContentFault> build(SceneTree& tree, const std::string& file,
                                    std::vector<BuiltPart>* built = nullptr);

    // Reads and parses a file ahead of building it; a parsed file is kept, so a
    // later load does not read it again. nullptr (and faults) when it cannot.
    const ParsedFile* parse(const std::string& file, std::vector<ContentFault>& faults);

    // Lets the parsed file go, so that the next build reads it again (it changed on disk).
    void forget(const std::string& file);

    // Entries for the scene manager, building through this loader (which must
    // outlive them).
    std::vector<SceneEntry> sceneEntries(const std::vector<SceneListEntry>& list);

    // How many files were read and parsed so far (cached ones count once).
    int filesRead() const { return filesRead_; }

  private:
    std::map<std::string, ParsedFile> cache_;
    int filesRead_ = 0;
};

}  // namespace eng
