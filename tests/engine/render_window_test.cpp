#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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

// A driver the user chose is taken as it is; otherwise the GPU only when the
// machine has one, so no GL context is opened just to learn it draws in software.
TEST(WindowOpening, ChoosesTheDrawingFromTheMachine) {
    using eng::WindowDrawing;
    struct Case {
        bool driverChosen, gpuDevice;
        WindowDrawing drawing;
    };
    for (const Case& c :
         {Case{true, true, WindowDrawing::AsChosen}, Case{true, false, WindowDrawing::AsChosen},
          Case{false, true, WindowDrawing::Gpu}, Case{false, false, WindowDrawing::Software}})
        EXPECT_EQ(eng::chooseWindowDrawing(c.driverChosen, c.gpuDevice), c.drawing)
            << "driver chosen " << c.driverChosen << ", GPU " << c.gpuDevice;
}

#ifdef __linux__
// A GPU shows as a render node; a display-only card node or no folder at all is no GPU.
TEST(WindowOpening, FindsAGpuByItsRenderNode) {
    namespace fs = std::filesystem;
    fs::path dri = fs::temp_directory_path() / ("lm-dri-" + std::to_string(getpid()));
    fs::remove_all(dri);
    EXPECT_FALSE(eng::hasGpuDevice(dri)) << "no folder";
    fs::create_directories(dri);
    EXPECT_FALSE(eng::hasGpuDevice(dri)) << "an empty folder";
    std::ofstream(dri / "card0").put('\n');
    EXPECT_FALSE(eng::hasGpuDevice(dri)) << "a card node alone drives a display, not a GPU";
    std::ofstream(dri / "renderD128").put('\n');
    EXPECT_TRUE(eng::hasGpuDevice(dri));
    fs::remove_all(dri);
}
#endif

}  // namespace
