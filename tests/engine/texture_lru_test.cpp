// Textures kept within a budget: the least recently used go first, never one
// used in the current frame, and a new scene lets the old one's go.
#include "engine/render/texture_lru.hpp"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

class TextureLruTest : public ::testing::Test {
  protected:
    SdlPtr<SDL_Texture> texture() {
        return SdlPtr<SDL_Texture>(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                                     SDL_TEXTUREACCESS_STATIC, 4, 4));
    }
    SdlPtr<SDL_Surface> surface{
        SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888)};
    SdlPtr<SDL_Renderer> renderer{SDL_CreateSoftwareRenderer(surface.get())};
    TextureLru lru{300};  // three textures of 100 bytes
};

// Over budget, the texture used least recently goes first.
TEST_F(TextureLruTest, OverBudgetTheLeastRecentlyUsedGoesFirst) {
    for (const char* key : {"a", "b", "c"}) {
        lru.beginFrame();
        lru.insert(key, texture(), 100);
    }
    lru.beginFrame();
    ASSERT_NE(lru.find("a"), nullptr);  // now the most recent
    lru.beginFrame();
    lru.insert("d", texture(), 100);
    EXPECT_EQ(lru.find("b"), nullptr) << "the least recently used";
    EXPECT_NE(lru.find("a"), nullptr);
    EXPECT_NE(lru.find("c"), nullptr);
    EXPECT_NE(lru.find("d"), nullptr);
    EXPECT_EQ(lru.size(), 3u);
}

// A frame that needs more than the budget still keeps all it draws, and the
// excess goes once those textures are no longer in use.
TEST_F(TextureLruTest, WhatTheCurrentFrameUsesIsNeverDropped) {
    lru.beginFrame();
    for (const char* key : {"a", "b", "c", "d", "e"}) lru.insert(key, texture(), 100);
    EXPECT_EQ(lru.size(), 5u);
    for (const char* key : {"a", "b", "c", "d", "e"}) EXPECT_NE(lru.find(key), nullptr) << key;
    lru.beginFrame();
    lru.find("e");
    lru.insert("f", texture(), 100);
    EXPECT_EQ(lru.size(), 3u) << "back within budget";
    EXPECT_NE(lru.find("e"), nullptr);
    EXPECT_NE(lru.find("f"), nullptr);
    EXPECT_NE(lru.find("d"), nullptr) << "the most recent of the rest";
}

// The old scene's textures go; what the new scene asked for stays.
TEST_F(TextureLruTest, DropsWhatWasNotUsedSinceAFrame) {
    lru.beginFrame();
    lru.insert("old", texture(), 10);
    lru.insert("shared", texture(), 10);
    lru.beginFrame();
    std::uint64_t sceneStart = lru.frame();
    lru.find("shared");
    lru.insert("new", texture(), 10);
    lru.dropUnusedSince(sceneStart);
    EXPECT_EQ(lru.find("old"), nullptr);
    EXPECT_NE(lru.find("shared"), nullptr);
    EXPECT_NE(lru.find("new"), nullptr);
}

// Every way a texture goes is counted: a window that compares this frame's
// draw commands with the last one's redraws in full once a texture it named
// may be gone (a new one can take its address).
TEST_F(TextureLruTest, EveryTextureLetGoIsCounted) {
    lru.beginFrame();
    lru.insert("a", texture(), 100);
    lru.insert("b", texture(), 100);
    lru.insert("c", texture(), 100);
    lru.insert("a", texture(), 100);
    EXPECT_EQ(lru.dropped(), 1u) << "replaced";
    lru.dropWhere([](const std::string& key) { return key == "b"; });
    EXPECT_EQ(lru.dropped(), 2u) << "picked by key (an asset changed on disk)";
    lru.beginFrame();
    std::uint64_t now = lru.frame();
    lru.find("a");
    lru.dropUnusedSince(now);
    EXPECT_EQ(lru.dropped(), 3u) << "not used since";
    lru.insert("d", texture(), 250);
    EXPECT_EQ(lru.dropped(), 3u) << "over budget, but both are used in this frame";
    lru.beginFrame();
    lru.insert("e", texture(), 100);
    EXPECT_EQ(lru.dropped(), 5u) << "over budget";
    lru.clear();
    EXPECT_EQ(lru.dropped(), 6u);
    EXPECT_EQ(lru.bytes(), 0u);
}

}  // namespace
}  // namespace eng
