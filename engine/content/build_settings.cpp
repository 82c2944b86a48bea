#include "engine/content/build_settings.hpp"

#include <algorithm>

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
    // Drops the step's leading character and puts a slash in its place, so ".ads" becomes "/ads".
    // Each push needs its pop, which cuts from the last slash.
    void push(const std::string& step) override { place_ += "/" + step.substr(1); }
    void pop() override { place_.erase(place_.rfind('/')); }

  private:
    std::string file_, place_;
    std::vector<ContentFault>& faults_;
};

// Longest organisation or application name: each becomes one folder's name in
// the preference folder's path, well within every file system's 255 bytes.
constexpr std::size_t maxFolderName = 100;

// Why a name cannot be one folder's name inside the platform's preference
// folder ("" when it can): a separator or ".." would put the settings store
// outside it, a name too long for a folder would leave no preference folder.
std::string folderNameFault(const std::string& name) {
    if (name.find_first_of("/\\") != std::string::npos)
        return "holds a folder separator ('/' or '\\')";
    if (name.find("..") != std::string::npos || name == ".") return "holds \"..\" or is \".\"";
    if (std::any_of(name.begin(), name.end(),
                    [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
        return "holds a control character";
    if (name.size() > maxFolderName)
        return "is " + std::to_string(name.size()) + " bytes long; at most " +
               std::to_string(maxFolderName);
    return "";
}

}  // namespace

std::optional<BuildSettings> readBuildSettings(std::vector<ContentFault>& faults,
                                               const Json& overrides) {
    std::optional<ContentFile> read = readContentJson(BuildSettings::file, faults);
    if (!read) return std::nullopt;
    if (read->doc.is_object())
        for (const auto& [name, value] : overrides.items()) read->doc[name] = value;
    std::size_t before = faults.size();
    SettingsContext ctx(read->path, faults);
    rejectUnknownMembers(read->doc,
                         {"applicationId", "storePage", "webPage", "privacyPage", "organisation",
                          "applicationName", "ads", "parentalGate"},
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
    const std::pair<const char*, const std::string*> folders[] = {
        {"organisation", &s.organisation}, {"applicationName", &s.applicationName}};
    for (auto [name, value] : folders) {
        if (std::string why = folderNameFault(*value); !why.empty()) {
            FieldStep step(ctx, std::string(".") + name);
            // Quoted as JSON, so that a control character stays on the message's one line.
            ctx.fail(Json(*value).dump(-1, ' ', false, Json::error_handler_t::replace) + " " + why +
                     ": it names a folder of the settings store, inside the preference folder");
        }
    }
    std::string ads = "test";
    readMember(read->doc, "ads", ctx, ads);
    if (ads == "none")
        s.ads = BuildSettings::Ads::None;
    else if (ads != "test") {
        FieldStep step(ctx, ".ads");
        ctx.fail("is \"" + ads + "\"; expected \"test\" or \"none\"");
    }
    readMember(read->doc, "parentalGate", ctx, s.parentalGate);
    if (faults.size() == before && s.storePage.find("id=" + s.applicationId) == std::string::npos) {
        ctx.push(".storePage");
        ctx.fail("the store page does not name the application identifier \"" + s.applicationId +
                 "\"");
        ctx.pop();
    }
    if (faults.size() > before) return std::nullopt;
    return s;
}

namespace {
// Shared by the two functions below; empty until settings are first given or read.
std::optional<BuildSettings>& inUse() {
    static std::optional<BuildSettings> settings;
    return settings;
}
}  // namespace

const BuildSettings& buildSettings() {
    std::optional<BuildSettings>& settings = inUse();
    if (!settings) {
        std::vector<ContentFault> faults;
        settings = readBuildSettings(faults);
        if (!settings) {
            log::error("build settings unusable: " + faultsText(faults));
            // Storing the defaults means a failed read is tried and logged once, not at each call.
            settings = BuildSettings{};
        }
    }
    return *settings;
}

// Called before the first buildSettings, it keeps the file from being read there; called later, it
// changes what references already handed out show.
void useBuildSettings(const BuildSettings& settings) { inUse() = settings; }

}  // namespace eng
