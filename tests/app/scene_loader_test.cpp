// The scene loader: what a sound file builds, and a table of broken files,
// each refused with a message naming the file and the place in it.
#include "engine/content/scene_loader.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/assets.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/controls.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;

// Googletest makes a new fixture for each test, so world and loader start unused, while the asset
// root is shared by the whole process and has to be set and put back around each test.
class SceneLoaderTest : public ::testing::Test {
  protected:
    // The folders come before the files, because an ofstream does not create a missing folder. The
    // asset root is set last, once the content below it is in place.
    void SetUp() override {
        testing_support::registerAll();
        root = testing_support::scratchFolder("loader");
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "sprites");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a scene names it. The drawing is empty because the tests need only a file that exists at
        // sprites/box.svg.
        std::ofstream(root / "sprites/box.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
        eng::assets::setRoot(root);
    }
    // Googletest calls this even after an ASSERT has ended the test body, so a failing test does
    // not leave its scratch folder as the root for the tests after it.
    void TearDown() override { eng::assets::setRoot("content"); }

    // The name is relative to the scenes folder, so "warm.json" here is the file a scene entry
    // calls "scenes/warm.json". An existing file of that name is replaced.
    void write(const std::string& file, const std::string& text) {
        std::ofstream(root / "scenes" / file) << text;
    }

    // An empty result means the scene was built into world. Otherwise the faults name
    // scenes/case.json under root, which is the file name the table test expects.
    std::vector<eng::ContentFault> build(const std::string& text) {
        return testing_support::buildCase(world, loader, root, text);
    }

    // The same path is given to the asset root, and the file names in faults start with it.
    fs::path root;
    eng::World world;
    // One loader serves a whole test, so its count of files read runs on over several loads. Being
    // declared after world, it is destroyed before it.
    eng::SceneLoader loader;
};

TEST_F(SceneLoaderTest, BuildsObjectsPartsAndFieldValues) {
    auto faults = build(R"({
      // comments are allowed
      "objects": [
        {"name": "Controller", "tag": "GameController",
         "behaviours": [{"kind": "Probe", "count": 3, "speed": 1.5, "label": "hi", "flag": true, "offset": [1, 2, 3],
           "car": "Truck/Cab", "sprite": "Truck", "numbers": [4, 5], "items": ["Truck", null],
           "record": {"count": 7, "label": "inner"}}]},
        {"name": "Truck", "position": [2, 1], "rotation": 90, "scale": [2, 3], "keepAcrossLoads": true,
         "parts": [{"kind": "Sprite", "sprite": "sprites/box.svg", "sortingOrder": 4},
                   {"kind": "Collider2D", "isTrigger": true, "enabled": false, "size": [1, 2]}],
         "children": [{"name": "Cab", "active": false, "position": [0, 1, 5]}]},
        {"name": "Go", "parts": [{"kind": "Button", "onClick": [
          {"target": "Controller", "behaviour": "Probe", "method": "Add", "arg": 2},
          {"target": "Controller", "method": "Scale", "arg": 2},
          {"action": "hide", "target": "Truck"}]}]}
      ]})");
    ASSERT_TRUE(faults.empty()) << eng::faultsText(faults);

    eng::SceneObject* controller = world.findWithTag("GameController");
    ASSERT_NE(controller, nullptr);
    auto* p = controller->get<probe::Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->countAtCreation, 3) << "the creation hook runs after every field is set";
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_EQ(p->label, "hi");
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->offset, eng::Vec3(1, 2, 3));
    EXPECT_EQ(p->numbers, (std::vector<int>{4, 5}));
    EXPECT_EQ(p->record.count, 7);
    EXPECT_EQ(p->record.label, "inner");

    eng::SceneObject* truck = world.find("Truck");
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(p->car.get(), &truck->child(0)) << "a reference to an object later in the file";
    EXPECT_EQ(p->sprite.get(), truck->get<eng::Sprite>());
    ASSERT_EQ(p->items.size(), 2u);
    EXPECT_EQ(p->items[0].get(), truck);
    EXPECT_TRUE(p->items[1].empty());
    EXPECT_EQ(truck->localPosition, eng::Vec3(2, 1, 0));
    EXPECT_NEAR(truck->localEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(truck->localScale, eng::Vec3(2, 3, 1));
    EXPECT_TRUE(truck->keptAcrossLoads());
    EXPECT_FALSE(truck->child(0).activeSelf());
    EXPECT_EQ(truck->child(0).localPosition, eng::Vec3(0, 1, 5));
    auto* collider = truck->get<eng::Collider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(collider->isTrigger);
    EXPECT_EQ(truck->get<eng::Sprite>()->sortingOrder, 4);

    // The bindings call through the registry with their arguments.
    world.find("Go")->get<eng::Button>()->click();
    EXPECT_EQ(p->count, 5);
    EXPECT_FLOAT_EQ(p->speed, 3.f);
    EXPECT_FALSE(truck->activeSelf());
}

// Two loads of one scene must give one read of the file, while the objects are still built anew
// from what was parsed.
TEST_F(SceneLoaderTest, AParsedFileIsNotReadAgain) {
    write("warm.json", R"({"objects": [{"name": "A"}]})");
    // An entry pairs a scene name with a path from the content root, unlike write, which starts in
    // the scenes folder. The position in this list is the index that loadNow takes.
    world.scenes.setList(loader.sceneEntries({{"Warm", "scenes/warm.json"}}));
    ASSERT_TRUE(world.scenes.loadNow(0));
    ASSERT_TRUE(world.scenes.loadNow(0));
    // The count would be 2 if the second load had gone back to the disk.
    EXPECT_EQ(loader.filesRead(), 1);
    EXPECT_NE(world.find("A"), nullptr);
}

// What a file names through asset fields comes with its parse, so a scene's
// pictures and sounds can be started on before it is built: each once, in the
// order of the file, children included; other texts and kinds it cannot know
// are left out, and an entry the build refuses does not stop the list.
TEST_F(SceneLoaderTest, AParseGivesTheAssetsTheFileNamesEachOnce) {
    write("named.json", R"({"objects": [
      {"name": "Truck", "parts": [{"kind": "Sprite", "sprite": "sprites/truck.svg"},
                                  {"kind": "AudioSource", "clip": "sounds/horn.ogg"}],
       "behaviours": [{"kind": "Probe", "label": "sprites/not-an-asset.svg"}],
       "children": [{"name": "Wheel", "parts": [{"kind": "Sprite", "sprite": "sprites/wheel.png"},
                                                {"kind": "Sprite", "sprite": "sprites/truck.svg"},
                                                {"kind": "Sprite", "sprite": ""}]}]},
      {"name": "Sign", "parts": [{"kind": "Nowhere", "sprite": "sprites/unknown.svg"},
                                 {"kind": "Sprite", "sprite": 7},
                                 {"kind": "ParticleEmitter", "sprite": "sprites/dust.svg"}]}
    ]})");
    std::vector<eng::ContentFault> faults;
    const eng::ParsedFile* parsed = loader.parse("scenes/named.json", faults);
    ASSERT_NE(parsed, nullptr) << eng::faultsText(faults);
    EXPECT_EQ(parsed->assets, (std::vector<std::string>{"sprites/truck.svg", "sounds/horn.ogg",
                                                        "sprites/wheel.png", "sprites/dust.svg"}));
    std::vector<eng::SceneEntry> entries = loader.sceneEntries({{"Named", "scenes/named.json"}});
    EXPECT_EQ(entries[0].prepare(), parsed->assets) << "what a load's preparation is given";
    EXPECT_EQ(loader.filesRead(), 1);
}
TEST_F(SceneLoaderTest, ARefusedSceneLeavesTheLoadedOneInPlace) {
    write("good.json", R"({"objects": [{"name": "Kept"}]})");
    write("bad.json", R"({"objects": [{"name": "New", "parts": [{"kind": "Nope"}]}]})");
    world.scenes.setList(
        loader.sceneEntries({{"Good", "scenes/good.json"}, {"Bad", "scenes/bad.json"}}));
    ASSERT_TRUE(world.scenes.loadNow(0));
    EXPECT_FALSE(world.scenes.loadNow(1));
    EXPECT_NE(world.find("Kept"), nullptr);
    EXPECT_EQ(world.findAny("New"), nullptr);
    EXPECT_EQ(world.scenes.activeIndex(), 0);
}

// The members are plain pointers, so texts built at run time need an owner that outlives the
// table. An empty place is the JSON pointer of the whole document, used when a fault belongs to no
// single member.
struct BrokenCase {
    // Also the source of the test's name, so two cases must still differ after their spaces have
    // become underscores.
    const char* what;
    // The complete text of a scene file, not just the broken piece, because places are counted
    // from its root.
    const char* text;
    const char* place;    // JSON pointer of the first fault
    const char* message;  // a part of its message
};

class SceneLoaderBrokenFiles : public SceneLoaderTest,
                               public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(SceneLoaderBrokenFiles, AreRefusedNamingFileAndPlace) {
    const BrokenCase& c = GetParam();
    auto faults = build(c.text);
    ASSERT_FALSE(faults.empty()) << c.what;
    EXPECT_EQ(faults[0].file, (root / "scenes/case.json").string());
    EXPECT_EQ(faults[0].place, c.place) << faults[0].text();
    EXPECT_NE(faults[0].message.find(c.message), std::string::npos) << faults[0].text();
    EXPECT_TRUE(world.roots().empty()) << "nothing of a refused scene stays";
}

const char* const binding = R"({"objects": [
  {"name": "Controller", "behaviours": [{"kind": "Probe"}]},
  {"name": "Go", "parts": [{"kind": "Button", "onClick": [%s]}]}]})";

// The result is copied out of the local buffer into a string. snprintf stops at 1023 characters,
// so a binding has to be short enough to leave the closing brackets in, or the case would become a
// syntax fault.
std::string withBinding(const char* b) {
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, binding, b);
    return buffer;
}

// Kept alive for the parameter table, which holds plain pointers.
const std::string missingMethod =
    withBinding(R"({"target": "Controller", "behaviour": "Probe", "method": "Nope"})");
// Add takes an integer and gets text. A wrong kind of argument is reported at the binding itself,
// not at its "arg".
const std::string wrongArg =
    withBinding(R"({"target": "Controller", "behaviour": "Probe", "method": "Add", "arg": "x"})");
// The behaviour is left out too, so the method must first be found on the target before its
// missing argument can be noticed.
const std::string missingArg = withBinding(R"({"target": "Controller", "method": "Say"})");
// Ping takes nothing, and a surplus argument is refused, not ignored.
const std::string argForNone =
    withBinding(R"({"target": "Controller", "method": "Ping", "arg": 1})");
// A fraction is not rounded to fit an integer parameter; it counts as the wrong kind of argument.
const std::string floatForInt =
    withBinding(R"({"target": "Controller", "method": "Add", "arg": 1.5})");
// This is a whole number, so the kind is right, but it is above 2147483647, the largest 32-bit
// integer. The fault is therefore about range and is placed at "arg".
const std::string hugeArg =
    withBinding(R"({"target": "Controller", "method": "Add", "arg": 3000000000})");
const std::string noSuchTarget = withBinding(R"({"target": "Nobody", "method": "Ping"})");
// The type is known and the object exists, but Go carries only a Button. That separates this case
// from an unknown type and from a missing target.
const std::string noBehaviourThere =
    withBinding(R"({"target": "Go", "behaviour": "Probe", "method": "Ping"})");
const std::string unknownType =
    withBinding(R"({"target": "Controller", "behaviour": "Ghost", "method": "Ping"})");
// The sound scenes use "hide", and the next case uses "show". Another word is refused at the
// "action" member.
const std::string badAction = withBinding(R"({"action": "toggle", "target": "Controller"})");
// A binding is either an action or a method call. With "action" present, "method" is an unknown
// member.
const std::string extraMember =
    withBinding(R"({"action": "show", "target": "Controller", "method": "Ping"})");

INSTANTIATE_TEST_SUITE_P(
    Table, SceneLoaderBrokenFiles,
    ::testing::Values(
        BrokenCase{"syntax", R"({"objects": [)", "", "parse error at line 1"},
        BrokenCase{"not an object", "[]", "", "an object with an \"objects\" array"},
        BrokenCase{"unknown top member", R"({"objects": [], "extra": 1})", "",
                   "unknown member \"extra\""},
        BrokenCase{"object member", R"({"objects": [{"name": "A", "colour": 1}]})", "/objects/0",
                   "unknown member \"colour\""},
        BrokenCase{"no name", R"({"objects": [{"tag": "x"}]})", "/objects/0", "needs a \"name\""},
        BrokenCase{"position", R"({"objects": [{"name": "A", "position": [1]}]})",
                   "/objects/0/position", "expected [x, y]"},
        BrokenCase{"rotation", R"({"objects": [{"name": "A", "rotation": [1, 2]}]})",
                   "/objects/0/rotation", "degrees"},
        BrokenCase{"active", R"({"objects": [{"name": "A", "active": 1}]})", "/objects/0/active",
                   "true or false"},
        BrokenCase{
            "kept child",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "keepAcrossLoads": true}]}]})",
            "/objects/0/children/0/keepAcrossLoads", "only a root"},
        BrokenCase{"part kind", R"({"objects": [{"name": "A", "parts": [{"kind": "Laser"}]}]})",
                   "/objects/0/parts/0/kind", "unknown part kind \"Laser\""},
        BrokenCase{
            "part member type",
            R"({"objects": [{"name": "A", "parts": [{"kind": "Sprite", "sortingOrder": "x"}]}]})",
            "/objects/0/parts/0/sortingOrder", "expected an integer"},
        BrokenCase{"part member",
                   R"({"objects": [{"name": "A", "parts": [{"kind": "Camera", "fov": 60}]}]})",
                   "/objects/0/parts/0", "unknown member \"fov\""},
        BrokenCase{
            "enabled",
            R"({"objects": [{"name": "A", "parts": [{"kind": "Collider", "enabled": "yes"}]}]})",
            "/objects/0/parts/0/enabled", "true or false"},
        BrokenCase{
            "nested",
            R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "C", "parts": [{"kind": "CircleCollider2D", "radius": "big"}]}]}]})",
            "/objects/0/children/1/parts/0/radius", "expected a number"},
        BrokenCase{"behaviour type",
                   R"({"objects": [{"name": "A", "behaviours": [{"kind": "Ghost"}]}]})",
                   "/objects/0/behaviours/0/kind", "unknown behaviour kind \"Ghost\""},
        BrokenCase{"part kind among behaviours",
                   R"({"objects": [{"name": "A", "behaviours": [{"kind": "Sprite"}]}]})",
                   "/objects/0/behaviours/0/kind",
                   "\"Sprite\" is a part kind: it belongs in \"parts\""},
        BrokenCase{"behaviour among parts",
                   R"({"objects": [{"name": "A", "parts": [{"kind": "Probe"}]}]})",
                   "/objects/0/parts/0/kind",
                   "\"Probe\" is a behaviour: it belongs in \"behaviours\""},
        BrokenCase{"behaviour without kind",
                   R"({"objects": [{"name": "A", "behaviours": [{"fields": {"count": 1}}]}]})",
                   "/objects/0/behaviours/0", "a behaviour needs a \"kind\""},
        // A misspelled member of a behaviour's entry is refused as a part's is, with the same
        // words.
        BrokenCase{"field name",
                   R"({"objects": [{"name": "A", "behaviours": [{"kind": "Probe", "cuont": 1}]}]})",
                   "/objects/0/behaviours/0", "unknown member \"cuont\""},
        BrokenCase{
            "enabled misspelled",
            R"({"objects": [{"name": "A", "behaviours": [{"kind": "Probe", "enable": false}]}]})",
            "/objects/0/behaviours/0", "unknown member \"enable\""},
        BrokenCase{
            "reference",
            R"({"objects": [{"name": "A", "behaviours": [{"kind": "Probe", "car": "Truck"}]}]})",
            "/objects/0/behaviours/0/car", "no object at path \"Truck\""},
        BrokenCase{
            "part reference",
            R"({"objects": [{"name": "A", "behaviours": [{"kind": "Probe", "sprite": "A"}]}]})",
            "/objects/0/behaviours/0/sprite", "no part of the required kind"},
        BrokenCase{
            "array entry",
            R"({"objects": [{"name": "A", "behaviours": [{"kind": "Probe", "numbers": [1, "x"]}]}]})",
            "/objects/0/behaviours/0/numbers/1", "expected an integer"},
        BrokenCase{
            "integer too big",
            R"({"objects": [{"name": "A", "behaviours": [{"kind": "Probe", "numbers": [1, 4294967297]}]}]})",
            "/objects/0/behaviours/0/numbers/1", "expected an integer from"},
        BrokenCase{
            "integer too small",
            R"({"objects": [{"name": "A", "behaviours": [{"kind": "Probe", "numbers": [-2147483649]}]}]})",
            "/objects/0/behaviours/0/numbers/0", "expected an integer from"},
        BrokenCase{
            "record member",
            R"({"objects": [{"name": "A", "behaviours": [{"kind": "Probe", "record": {"count": "x"}}]}]})",
            "/objects/0/behaviours/0/record/count", "expected an integer"},
        BrokenCase{"missing method", missingMethod.c_str(), "/objects/1/parts/0/onClick/0",
                   "Probe has no method \"Nope\""},
        BrokenCase{"argument kind", wrongArg.c_str(), "/objects/1/parts/0/onClick/0",
                   "takes an integer argument"},
        BrokenCase{"missing argument", missingArg.c_str(), "/objects/1/parts/0/onClick/0",
                   "takes a text argument"},
        BrokenCase{"argument for none", argForNone.c_str(), "/objects/1/parts/0/onClick/0",
                   "takes no argument"},
        BrokenCase{"number for integer", floatForInt.c_str(), "/objects/1/parts/0/onClick/0",
                   "takes an integer argument"},
        BrokenCase{"argument range", hugeArg.c_str(), "/objects/1/parts/0/onClick/0/arg",
                   "out of range"},
        BrokenCase{"binding target", noSuchTarget.c_str(), "/objects/1/parts/0/onClick/0/target",
                   "no object at path \"Nobody\""},
        BrokenCase{"behaviour on target", noBehaviourThere.c_str(), "/objects/1/parts/0/onClick/0",
                   "has no behaviour Probe"},
        BrokenCase{"binding type", unknownType.c_str(), "/objects/1/parts/0/onClick/0",
                   "unknown behaviour kind \"Ghost\""},
        BrokenCase{"action", badAction.c_str(), "/objects/1/parts/0/onClick/0/action",
                   "unknown action"},
        BrokenCase{"show with method", extraMember.c_str(), "/objects/1/parts/0/onClick/0",
                   "unknown member \"method\""},
        BrokenCase{
            "sprite leaves",
            R"({"objects": [{"name": "A", "parts": [{"kind": "Image", "sprite": "../outside.svg"}]}]})",
            "/objects/0/parts/0/sprite", "must not contain \"..\""},
        BrokenCase{
            "absolute sprite",
            R"({"objects": [{"name": "A", "parts": [{"kind": "Sprite", "sprite": "/etc/passwd"}]}]})",
            "/objects/0/parts/0/sprite", "must be relative"},
        BrokenCase{
            "camera size",
            R"({"objects": [{"name": "A", "parts": [{"kind": "Camera", "orthographicSize": 0}]}]})",
            "/objects/0/parts/0/orthographicSize", "must be above 0"},
        BrokenCase{"escaped key",
                   R"({"objects": [{"name": "A", "behaviours": [{"kind": "Probe", "a/b~c": 1}]}]})",
                   "/objects/0/behaviours/0", "unknown member \"a/b~c\""}),
    [](const auto& info) {
        std::string name;
        for (char ch : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST_F(SceneLoaderTest, AssetLinksOutOfTheFolderAreRefused) {
    fs::path outside = testing_support::scratchFolder("loader-outside");
    std::ofstream(outside / "secret.svg") << "<svg/>";
    fs::create_symlink(outside, root / "sprites/linked");
    auto faults = build(
        R"({"objects": [{"name": "A", "parts": [{"kind": "Sprite", "sprite": "sprites/linked/secret.svg"}]}]})");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].place, "/objects/0/parts/0/sprite");
    EXPECT_NE(faults[0].message.find("through a link"), std::string::npos) << faults[0].text();
}

TEST_F(SceneLoaderTest, AFileNestedTooDeepIsRefusedWithoutWalkingIt) {
    std::string deep = R"({"objects": [{"name": "A", "behaviours": [{"kind": "Probe", "numbers": )";
    deep += std::string(100000, '[') + std::string(100000, ']') + "}]}]}";
    auto faults = build(deep);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].place, "");
    EXPECT_NE(faults[0].message.find("nested more than"), std::string::npos) << faults[0].text();
}

TEST_F(SceneLoaderTest, EveryFaultOfAFileIsReported) {
    auto faults = build(R"({"objects": [
        {"name": "A", "parts": [{"kind": "Laser"}]},
        {"name": "B", "behaviours": [{"kind": "Probe", "car": "Nobody", "count": "x"}]}]})");
    ASSERT_EQ(faults.size(), 3u) << eng::faultsText(faults);
    // A behaviour's fields are read as a part's are, in the order its kind describes them.
    EXPECT_EQ(faults[1].place, "/objects/1/behaviours/0/count");
    EXPECT_EQ(faults[2].place, "/objects/1/behaviours/0/car");
}

// Of the four entries only the first is sound. The others repeat a name, name a file that is not
// there, and climb out of the folder, which gives one scene and three faults.
TEST_F(SceneLoaderTest, SceneListFaultsNameTheEntry) {
    write("a.json", R"({"objects": []})");
    // readList is given no path, so the list has to be under this name in the scenes folder. The
    // files in it are named from that folder as well.
    write("scenes.json",
          R"({"scenes": [{"name": "A", "file": "a.json"}, {"name": "A", "file": "a.json"},
                                        {"name": "B", "file": "missing.json"}, {"name": "C", "file": "../../x.json"}]})");
    std::vector<eng::ContentFault> faults;
    auto list = loader.readList(faults);
    // Refused entries are left out, but the sound one is still returned, so a caller has to look
    // at the faults and not only at the list.
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(faults.size(), 3u) << eng::faultsText(faults);
    // Places count from 0, so this is the second entry. The first use of a name is kept and the
    // repeat is the one refused.
    EXPECT_EQ(faults[0].place, "/scenes/1/file");
    EXPECT_NE(faults[0].message.find("a second scene named \"A\""), std::string::npos);
    EXPECT_NE(faults[1].message.find("no file"), std::string::npos);
    EXPECT_NE(faults[2].message.find("must not contain \"..\""), std::string::npos);
}

}  // namespace
