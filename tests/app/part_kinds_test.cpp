// A part kind of the test's own, described like a behaviour: one class with a
// describe, one registration line. Scene files read it, its faults name their
// place, and the scene check finds the file its asset field names.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/field_codec.hpp"
#include "engine/content/scene_check.hpp"
#include "engine/core/assets.hpp"
#include "engine/scene/registry.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;

// Its fields cover an asset path, a number with a rule, a choice and a list of references.
// describe ties each to its name in the scene file, and reading, writing and the scene check all
// work from that.
class Banner : public eng::Part {
  public:
    enum class Side { Top, Bottom };
    std::string picture;
    float height = 1;
    Side side = Side::Top;
    std::vector<eng::Ref<eng::SceneObject>> poles;
    int shown = 0;  // set from height by the check

    std::string_view kindName() const override { return "Banner"; }
    static void describe(eng::TypeBuilder<Banner>& t) {
        t.field<&Banner::picture>("picture").asset();
        // The rule's text becomes the fault's message: a height of 0 fails h > 0 and is reported
        // as "must be above 0".
        t.field<&Banner::height>("height").rule([](const float& h) { return h > 0; },
                                                "must be above 0");
        t.field<&Banner::side>("side").choices({{"top", Side::Top}, {"bottom", Side::Bottom}});
        t.field<&Banner::poles>("poles");
        // given tells whether the file named a member, which the value cannot: without height,
        // b.height is still its default 1, yet shown becomes -1. The cast drops the fraction, so
        // 2.5 gives 2.
        t.check([](Banner& b, eng::FieldContext&, const eng::GivenMembers& given) {
            b.shown = given("height") ? static_cast<int>(b.height) : -1;
        });
    }
};

class PartKinds : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::registerAll();
        eng::registry().add<Banner>("Banner");
        root = testing_support::scratchFolder("part-kinds");
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "sprites");
        std::ofstream(root / "sprites/flag.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";
        eng::assets::setRoot(root);
    }
    void TearDown() override { eng::assets::setRoot("content"); }

    // Builds a scene of a pole and a flag with the given parts.
    std::vector<eng::ContentFault> build(const std::string& parts) {
        // Pole comes first, so Flag is object 1 and its first part is at /objects/1/parts/0, the
        // start of the places the fault test expects.
        return testing_support::buildCase(
            world, loader, root,
            R"({"objects": [{"name": "Pole"}, {"name": "Flag", "parts": [)" + parts + "]}]}");
    }

    fs::path root;
    eng::World world;
    eng::SceneLoader loader;
};

TEST_F(PartKinds, AKindOfItsOwnIsReadFromSceneFiles) {
    auto faults =
        build(R"({"kind": "Banner", "picture": "sprites/flag.svg", "height": 2.5, "side": "bottom",
                            "poles": ["Pole", null]})");
    ASSERT_TRUE(faults.empty()) << eng::faultsText(faults);
    Banner* b = world.find("Flag")->get<Banner>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->picture, "sprites/flag.svg");
    EXPECT_FLOAT_EQ(b->height, 2.5f);
    EXPECT_EQ(b->side, Banner::Side::Bottom);
    ASSERT_EQ(b->poles.size(), 2u);
    EXPECT_EQ(b->poles[0].get(), world.find("Pole"));
    // A null keeps its slot in the list, as an empty reference.
    EXPECT_TRUE(b->poles[1].empty());
    EXPECT_EQ(b->shown, 2) << "the kind's check runs once its fields are read";

    const eng::TypeInfo* type = eng::registry().find("Banner");
    // Writing turns the values back into the file's form: the choice into its word, the references
    // into a path and null, as they were read.
    EXPECT_EQ(eng::writeField(*type, *type->field("side"), *b), "bottom");
    EXPECT_EQ(eng::writeField(*type, *type->field("poles"), *b),
              eng::Json::parse(R"(["Pole", null])"));
}

// One part holds five faults and all are reported in one go. The member that describe does not
// name comes first; the fault of height's rule comes last, though height is described second,
// after those of the other fields.
TEST_F(PartKinds, FaultsOfItsFieldsNameTheirPlace) {
    auto faults = build(
        R"({"kind": "Banner", "colour": 1, "picture": "../flag.svg", "height": 0, "side": "left",
                            "poles": ["Nobody"]})");
    std::vector<std::string> texts;
    for (const auto& f : faults) texts.push_back(f.place + ": " + f.message);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "/objects/1/parts/0: unknown member \"colour\"",
                         "/objects/1/parts/0/picture: asset path must not contain \"..\"",
                         "/objects/1/parts/0/side: expected \"top\" or \"bottom\"",
                         "/objects/1/parts/0/poles/0: no object at path \"Nobody\"",
                         "/objects/1/parts/0/height: must be above 0",
                     }));
}

TEST_F(PartKinds, TheSceneCheckFindsTheAssetsItsFieldsName) {
    std::ofstream(root / "scenes/scenes.json")
        << R"({"scenes": [{"name": "Case", "file": "case.json"}]})";
    std::ofstream(root / "scenes/case.json") << R"({"objects": [
        {"name": "Here", "parts": [{"kind": "Banner", "picture": "sprites/flag.svg"}]},
        {"name": "Gone", "parts": [{"kind": "Banner", "picture": "sprites/none.svg"}]}]})";
    // No name requirements are passed, so the faults come from the scene files and their assets
    // alone. The path to none.svg is well formed; it takes a look in the content folder to find it
    // missing.
    std::vector<eng::ContentFault> faults = eng::checkScenes(loader, {});
    ASSERT_EQ(faults.size(), 1u) << eng::faultsText(faults);
    EXPECT_EQ(faults[0].place, "/objects/1/parts/0/picture");
    EXPECT_NE(faults[0].message.find("no file"), std::string::npos) << faults[0].text();
}

}  // namespace
