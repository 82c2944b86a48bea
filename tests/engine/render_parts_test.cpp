// Materials and the render part kinds read from scene files.
#include <gtest/gtest.h>

#include "engine/content/field_codec.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/render_part_types.hpp"
#include "engine/runtime/world.hpp"

namespace eng {
namespace {

TEST(RenderPartsMaterial, OffsetsStartAtZeroAndAreKeptPerProperty) {
    World world;
    auto& m = world.create("Background").add<Material>();
    EXPECT_EQ(m.textureOffset("_MainTex"), Vec2(0, 0));
    m.setTextureOffset("_MainTex", {0.3f, 0.2f});
    m.setTextureOffset("_Other", {1, 1});
    EXPECT_EQ(m.textureOffset("_MainTex"), Vec2(0.3f, 0.2f));
}

TEST(RenderPartsMaterial, MaterialsOfOneNameShareTheirOffsets) {
    World world;
    auto& a = world.create("Sky").add<Material>();
    auto& b = world.create("Hills").add<Material>();
    auto& own = world.create("Ground").add<Material>();
    a.name = b.name = "scrolling";
    a.setTextureOffset("_MainTex", {0.5f, 0});
    EXPECT_EQ(b.textureOffset("_MainTex"), Vec2(0.5f, 0));
    b.setTextureOffset("_MainTex", {0.75f, 0});
    EXPECT_EQ(a.textureOffset("_MainTex"), Vec2(0.75f, 0));
    EXPECT_EQ(own.textureOffset("_MainTex"), Vec2(0, 0));

    auto& later = world.create("Clouds").add<Material>();
    later.name = "scrolling";
    EXPECT_EQ(later.textureOffset("_MainTex"), Vec2(0.75f, 0)) << "a material made later joins";
}

// Records faults with their place, as the scene loader reports them.
class Faults : public FieldContext {
  public:
    // Finds nothing, which is enough here because no JSON in these tests refers to an object.
    SceneObject* resolveObject(std::string_view) override { return nullptr; }
    // Joins the steps now on the stack, so a fault within a member reads ".burst: ..." and one
    // about the part itself, with no step pushed, begins with the bare colon.
    void fail(const std::string& message) override {
        std::string place;
        for (const auto& s : places_) place += s;
        messages.push_back(place + ": " + message);
    }
    // Each push needs its pop, or later faults would carry a stale step in their place.
    void push(const std::string& step) override { places_.push_back(step); }
    void pop() override { places_.pop_back(); }
    std::vector<std::string> messages;

  private:
    std::vector<std::string> places_;
};

class RenderParts : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { registerRenderPartTypes(); }
    template <class T>
    T& read(const char* kind, const char* json) {
        const TypeInfo* info = registry().find(kind);
        EXPECT_NE(info, nullptr);
        Part& p = world.create(kind).attach(info->create());
        readPartMembers(*info, p, Json::parse(json), faults);
        // A cast to a reference throws if the kind made some other type, so a wrong registration
        // fails at the read and not in later checks.
        return dynamic_cast<T&>(p);
    }
    World world;
    Faults faults;
};

TEST_F(RenderParts, ParticleEmitterReadsItsMembers) {
    auto& e = read<ParticleEmitter>("ParticleEmitter", R"({
        "playAtStart": false, "looping": false, "duration": 2, "rate": 5, "burst": 8,
        "lifetime": 0.5, "speed": 4, "direction": 45, "spread": 10, "gravity": 9.8,
        "startSize": 0.3, "endSize": 0, "startColor": [1, 0.5, 0, 1], "endColor": [1, 1, 1, 0],
        "sprite": "sprites/spark.svg", "sortingOrder": 50 })");
    EXPECT_TRUE(faults.messages.empty());
    EXPECT_FALSE(e.playAtStart);
    EXPECT_FALSE(e.looping);
    EXPECT_EQ(e.burst, 8);
    EXPECT_FLOAT_EQ(e.gravity, 9.8f);
    EXPECT_EQ(e.startColor, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(e.sprite, "sprites/spark.svg");
    EXPECT_EQ(e.sortingOrder, 50);
}

TEST_F(RenderParts, ParticleEmitterFaultsNameTheMember) {
    read<ParticleEmitter>(
        "ParticleEmitter",
        R"({ "rate": -1, "lifetime": 0, "burst": 1.5, "colour": [1, 1, 1, 1], "spread": -3,
             "duration": 1e-10 })");
    EXPECT_EQ(faults.messages,
              (std::vector<std::string>{
                  ": unknown member \"colour\"", ".burst: expected an integer",
                  ".duration: must be from 0.01 to 3600 seconds",
                  ".lifetime: must be from 0.01 to 3600 seconds",
                  ".rate: must be from 0 to 1000 per second", ".spread: must not be negative"}));
}

TEST_F(RenderParts, MaterialReadsItsNameAndOffset) {
    auto& m = read<Material>("Material", R"({ "name": "bg", "textureOffset": [0.3, 0.2] })");
    EXPECT_TRUE(faults.messages.empty());
    EXPECT_EQ(m.name, "bg");
    EXPECT_EQ(m.textureOffset("_MainTex"), Vec2(0.3f, 0.2f));
    read<Material>("Material", R"({ "offset": [0, 0] })");
    EXPECT_EQ(faults.messages, std::vector<std::string>{": unknown member \"offset\""});
}

}  // namespace
}  // namespace eng
