#include <gtest/gtest.h>

#include "engine/render/window_opening.hpp"

namespace {

// GL_RENDERER names as drivers report them: the processor-run ones are
// replaced by SDL's own software drawing, the GPU ones kept.
TEST(RenderWindowOpening, TellsSoftwareGlFromGpus) {
    struct Case {
        const char* name;
        bool software;
    };
    for (const Case& c :
         {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
          Case{"Mesa X11 Software Rasterizer", true}, Case{"GDI Generic SWRAST", true},
          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
          Case{"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
          Case{"Adreno (TM) 640", false}, Case{"", false}})
        EXPECT_EQ(eng::isSoftwareGlName(c.name), c.software) << c.name;
}

}  // namespace
