// The examples of docs/scene-files.md are loaded as the game loads its files,
// so that what the page shows a scene author keeps working.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/assets.hpp"
#include "game/register_game.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;

// The text of every ```json block of a Markdown page.
std::vector<std::string> jsonBlocks(const fs::path& page) {
    std::ifstream in(page);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    static const std::regex block("```json\n([\\s\\S]*?)```");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(all.begin(), all.end(), block);
         it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1].str());
    return out;
}

TEST(SceneFilesDoc, EveryExampleLoadsWithoutAFault) {
    testing_support::registerAll();
    game::registerGame();
    const fs::path root = testing_support::scratchFolder("doc-examples");
    fs::create_directories(root / "scenes");
    eng::assets::setRoot(root);
    const std::vector<std::string> examples =
        jsonBlocks(fs::path(LM_SOURCE_DIR) / "docs/scene-files.md");
    ASSERT_GE(examples.size(), 3u) << "the scene list, a scene file and its bindings";
    for (const std::string& example : examples) {
        SCOPED_TRACE(example);
        const eng::Json doc = eng::Json::parse(example, nullptr, true, true);
        eng::SceneLoader loader;
        if (doc.contains("scenes")) {
            // A list names files that must be there: each is an empty scene here.
            std::ofstream(root / "scenes/scenes.json") << example;
            for (const eng::Json& scene : doc["scenes"])
                std::ofstream(root / "scenes" / scene["file"].get<std::string>())
                    << R"({"objects": []})";
            std::vector<eng::ContentFault> faults;
            EXPECT_EQ(loader.readList(faults).size(), doc["scenes"].size());
            EXPECT_TRUE(faults.empty()) << eng::faultsText(faults);
        } else {
            eng::World world;
            auto faults = testing_support::buildCase(world, loader, root, example);
            EXPECT_TRUE(faults.empty()) << eng::faultsText(faults);
            EXPECT_FALSE(world.roots().empty());
        }
    }
    eng::assets::setRoot("content");
}

}  // namespace
