/*
 * Builds an empty world and runs it for one frame.
 */
#include <gtest/gtest.h>
#include "engine/scene/world.hpp"
TEST(Smoke, Builds) { eng::World w; w.frame(1.f / 60); }
