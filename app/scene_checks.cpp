#include "app/scene_checks.hpp"

#include "app/game_session.hpp"
#include "engine/content/build_settings.hpp"
#include "engine/content/scene_check.hpp"
#include "engine/content/scene_loader.hpp"
#include "engine/core/assets.hpp"
#include "engine/runtime/engine_part_types.hpp"
#include "game/register_game.hpp"

namespace app {

int checkContent(const std::filesystem::path& contentDir, std::ostream& out) {
    eng::assets::setRoot(contentDir.empty() ? findContentFolder() : contentDir);
    eng::assets::setFontFolder(findFontFolder(eng::assets::root()));
    eng::registerEnginePartTypes();
    game::registerGame();
    eng::SceneLoader loader;
    std::vector<eng::ContentFault> faults = eng::checkScenes(loader, eng::nameRequirements());
    eng::readBuildSettings(faults);
    for (const eng::ContentFault& f : faults) out << f.text() << "\n";
    if (faults.empty()) out << "every scene is sound\n";
    return faults.empty() ? 0 : 1;
}

}  // namespace app
