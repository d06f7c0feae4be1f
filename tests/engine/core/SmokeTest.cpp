/*
 * Registers a scene without a builder, loads it, runs one frame and checks the active name.
 */
#include <gtest/gtest.h>
#include "engine/core/Runtime.h"
TEST(Smoke, Builds) { eng::Runtime rt; rt.RegisterScene("A", nullptr); rt.LoadScene("A"); rt.Frame(1/60.f); EXPECT_EQ(rt.ActiveSceneName(), "A"); }
