#include "engine/content/build_settings.hpp"

#include "engine/content/field_codec.hpp"
#include "engine/core/log.hpp"

namespace eng {

namespace {

// Collects faults at JSON pointers of the build settings file.
class SettingsContext : public FieldContext {
  public:
    SettingsContext(std::string file, std::vector<ContentFault>& faults)
        : file_(std::move(file)), faults_(faults) {}
    SceneObject* resolveObject(std::string_view) override { return nullptr; }
    void fail(const std::string& message) override { faults_.push_back({file_, place_, message}); }
    void push(const std::string& step) override { place_ += "/" + step.substr(1); }
    void pop() override { place_.erase(place_.rfind('/')); }

  private:
    std::string file_, place_;
    std::vector<ContentFault>& faults_;
};

}  // namespace

std::optional<BuildSettings> readBuildSettings(std::vector<ContentFault>& faults) {
    std::optional<ContentFile> read = readContentJson(BuildSettings::file, faults);
    if (!read) return std::nullopt;
    std::size_t before = faults.size();
    SettingsContext ctx(read->path, faults);
    rejectUnknownMembers(
        read->doc,
        {"applicationId", "storePage", "webPage", "privacyPage", "organisation", "applicationName"},
        ctx);
    if (faults.size() > before) return std::nullopt;
    BuildSettings s;
    const std::pair<const char*, std::string*> members[] = {
        {"applicationId", &s.applicationId},
        {"storePage", &s.storePage},
        {"webPage", &s.webPage},
        {"privacyPage", &s.privacyPage},
        {"organisation", &s.organisation},
        {"applicationName", &s.applicationName}};
    for (auto [name, value] : members) {
        readMember(read->doc, name, ctx, *value);
        if (value->empty()) ctx.fail(std::string("needs a non-empty \"") + name + "\"");
    }
    if (faults.size() == before && s.storePage.find("id=" + s.applicationId) == std::string::npos) {
        ctx.push(".storePage");
        ctx.fail("the store page does not name the application identifier \"" + s.applicationId +
                 "\"");
        ctx.pop();
    }
    if (faults.size() > before) return std::nullopt;
    return s;
}

const BuildSettings& buildSettings() {
    static const BuildSettings settings = [] {
        std::vector<ContentFault> faults;
        std::optional<BuildSettings> s = readBuildSettings(faults);
        if (!s) log::error("build settings unusable: " + faultsText(faults));
        return s.value_or(BuildSettings{});
    }();
    return settings;
}

}  // namespace eng
