#pragma once
// Points the content folder at a test's own for as long as the guard lives,
// then back to the folder it was.
#include <filesystem>
#include <optional>

#include "engine/core/assets.hpp"

namespace test_support {

class ContentFolder {
  public:
    ContentFolder() = default;
    explicit ContentFolder(const std::filesystem::path& folder) { use(folder); }
    ~ContentFolder() {
        if (before_) eng::assets::setRoot(*before_);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    void use(const std::filesystem::path& folder) {
        if (!before_) before_ = eng::assets::root();
        eng::assets::setRoot(folder);
    }

  private:
    std::optional<std::filesystem::path> before_;
};

}  // namespace test_support
