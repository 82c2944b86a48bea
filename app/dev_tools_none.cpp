// A build without the inspector and live reload: the session gets no tools.
#include "app/dev_tools.hpp"

namespace app {

std::unique_ptr<DevTools> DevTools::open(const DevToolsSetup&, eng::World&, eng::SceneLoader&,
                                         std::vector<eng::SceneListEntry>, eng::Renderer*) {
    return nullptr;
}

}  // namespace app
