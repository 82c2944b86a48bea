#include "engine/content/scene_loader.hpp"

#include <algorithm>

#include "engine/content/object_path.hpp"
#include "engine/core/assets.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/scene_tree.hpp"

namespace eng {

namespace {

// A step as field readers give it (".name", "[3]") as a JSON pointer token.
std::string pointerToken(const std::string& step) {
    // An index loses its brackets: "[3]" has size 3, so one character is taken from position 1,
    // giving "/3".
    if (step.size() >= 2 && step.front() == '[' && step.back() == ']')
        return "/" + step.substr(1, step.size() - 2);
    // A leading dot is dropped and the two characters special to JSON pointers are escaped:
    // ".a/b~c" becomes "/a~1b~0c". Going character by character keeps the "~" of an escape from
    // being escaped again.
    std::string out = "/";
    for (char c : step.front() == '.' ? step.substr(1) : step) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// Resolves references among the scene's own objects and records faults at the
// current place, as a JSON pointer.
class BuildContext : public FieldContext {
  public:
    BuildContext(std::string file, std::vector<ContentFault>& faults)
        : file_(std::move(file)), faults_(faults) {}

    // The search starts from the roots of this build, so a path cannot reach objects that were in
    // the tree before it.
    SceneObject* resolveObject(std::string_view path) override { return findByPath(roots, path); }
    void fail(const std::string& message) override { faults_.push_back({file_, place(), message}); }
    void push(const std::string& step) override { steps_.push_back(pointerToken(step)); }
    void pop() override { steps_.pop_back(); }

    // An empty stack gives "", the JSON pointer for the whole document.
    std::string place() const { return joined(steps_); }
    static std::string joined(const std::vector<std::string>& steps) {
        std::string out;
        for (const std::string& s : steps) out += s;
        return out;
    }
    // mark copies the stack and restore replaces it whole, which lets the second pass report at a
    // place the first pass has long left.
    std::vector<std::string> mark() const { return steps_; }
    void restore(std::vector<std::string> steps) { steps_ = std::move(steps); }

    std::vector<SceneObject*> roots;

  private:
    std::string file_;
    // A reference to the caller's list, which must outlive this context.
    std::vector<ContentFault>& faults_;
    std::vector<std::string> steps_;
};

std::string index(std::size_t i) { return "[" + std::to_string(i) + "]"; }

// Records a fault one step below the current place.
void failAt(FieldContext& ctx, const std::string& step, const std::string& message) {
    FieldStep guard(ctx, step);
    ctx.fail(message);
}

// A new object member has to be added here as well as read in createObject, or files using it are
// refused.
constexpr std::initializer_list<const char*> objectMembers = {
    "name",     "tag",   "active",    "position", "rotation", "scale", "keepAcrossLoads",
    "children", "parts", "behaviours"};

// Reads 1 to 3 numbers into the leading components of v; the others keep their values.
void readComponents(const Json& j, FieldContext& ctx, Vec3& v, std::size_t minCount,
                    const char* expected) {
    if (!j.is_array() || j.size() < minCount || j.size() > 3 ||
        !std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); })) {
        ctx.fail(std::string("expected ") + expected);
        return;
    }
    // Works on a copy so that a number that fails to read leaves v untouched. With v = (0, 0, 7),
    // [4, 5] gives (4, 5, 7).
    Vec3 read = v;
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!readFloat(j[i], ctx, read[static_cast<int>(i)])) return;
    v = read;
}

// Reads the "enabled" flag every entry may carry.
void readEnabled(const Json& entry, FieldContext& ctx, Part& part) {
    auto it = entry.find("enabled");
    // Without the flag the part keeps the state it was created with.
    if (it == entry.end()) return;
    FieldStep step(ctx, ".enabled");
    if (it->is_boolean())
        part.setEnabled(it->get<bool>());
    else
        ctx.fail("expected true or false");
}

class SceneBuilder {
  public:
    SceneBuilder(SceneTree& tree, BuildContext& ctx) : tree_(tree), ctx_(ctx) {}

    // Pass 1: objects, their transforms, parts and behaviours (at their defaults).
    void createObjects(const Json& list, SceneObject* parent) {
        if (!list.is_array()) {
            ctx_.fail("expected an array of objects");
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            FieldStep step(ctx_, index(i));
            createObject(list[i], parent);
        }
    }

    // Pass 2: the parts' and then the behaviours' fields, now that every
    // object a reference may name exists.
    void readValues() {
        for (const std::vector<PendingEntry>* list : {&parts_, &behaviours_})
            for (const PendingEntry& e : *list) {
                ctx_.restore(e.place);
                guardedRead([&] { readPartMembers(*e.type, *e.part, e.members, ctx_); });
            }
        ctx_.restore({});
    }

    void listParts(std::vector<BuiltPart>& out) const {
        for (const std::vector<PendingEntry>* list : {&parts_, &behaviours_})
            for (const PendingEntry& e : *list)
                out.push_back({e.part, e.type, BuildContext::joined(e.place)});
    }

  private:
    struct PendingEntry {
        Part* part;
        const TypeInfo* type;
        Json members;  // the entry without "kind" and "enabled"
        std::vector<std::string> place;
    };

    // A reader that throws (a check gone wrong) is one more fault, never a crash.
    template <class F>
    void guardedRead(F&& read) {
        try {
            read();
        } catch (const std::exception& e) {
            ctx_.fail(e.what());
        }
    }

    void createObject(const Json& j, SceneObject* parent) {
        if (!j.is_object()) {
            ctx_.fail("expected an object");
            return;
        }
        rejectUnknownMembers(j, objectMembers, ctx_);
        auto name = j.find("name");
        if (name == j.end() || !name->is_string()) {
            if (name == j.end())
                ctx_.fail("an object needs a \"name\"");
            else
                failAt(ctx_, ".name", "expected a text");
            return;
        }
        SceneObject& o = tree_.create(name->get<std::string>(), parent);
        if (!parent) ctx_.roots.push_back(&o);
        readTagAndFlags(j, o);
        readTransform(j, o);
        if (auto it = j.find("parts"); it != j.end()) addEntries(*it, o, false);
        if (auto it = j.find("behaviours"); it != j.end()) addEntries(*it, o, true);
        if (auto it = j.find("children"); it != j.end()) {
            FieldStep step(ctx_, ".children");
            createObjects(*it, &o);
        }
    }

    void readTagAndFlags(const Json& j, SceneObject& o) {
        readMember(j, "tag", ctx_, o.tag);
        // Read into locals because the object takes these through calls; an absent member then
        // leads to no call.
        bool active = true, keep = false;
        readMember(j, "active", ctx_, active);
        readMember(j, "keepAcrossLoads", ctx_, keep);
        if (!active) o.setActive(false);
        if (keep) {
            // Needs the parent link, so this must run after create has placed the object.
            if (o.parent())
                failAt(ctx_, ".keepAcrossLoads", "only a root object can be kept across loads");
            else
                o.keepAcrossLoads();
        }
    }

    void readTransform(const Json& j, SceneObject& o) {
        if (auto it = j.find("position"); it != j.end()) {
            FieldStep step(ctx_, ".position");
            readComponents(*it, ctx_, o.localPosition, 2, "[x, y] or [x, y, z]");
        }
        if (auto it = j.find("rotation"); it != j.end()) {
            FieldStep step(ctx_, ".rotation");
            // A single number is a turn about z: 90 reads as (0, 0, 90). An array must give three
            // numbers here, unlike position and scale, where z may be left out.
            Vec3 degrees{0, 0, 0};
            if (it->is_number())
                readFloat(*it, ctx_, degrees.z);
            else
                readComponents(*it, ctx_, degrees, 3, "degrees about z, or [x, y, z] in degrees");
            o.setLocalEulerAngles(degrees);
        }
        if (auto it = j.find("scale"); it != j.end()) {
            FieldStep step(ctx_, ".scale");
            readComponents(*it, ctx_, o.localScale, 2, "[x, y] or [x, y, z]");
        }
    }

    // Each entry of "parts" and of "behaviours" has one shape,
    // {"kind": K, "enabled": flag, ...fields of K}; the list says which the kind must be.
    void addEntries(const Json& list, SceneObject& o, bool behaviours) {
        const char* member = behaviours ? "behaviours" : "parts";
        FieldStep step(ctx_, std::string(".") + member);
        if (!list.is_array()) {
            ctx_.fail(std::string("expected an array of ") + member);
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            FieldStep entryStep(ctx_, index(i));
            const Json& entry = list[i];
            auto kind = entry.is_object() ? entry.find("kind") : entry.end();
            if (!entry.is_object() || kind == entry.end() || !kind->is_string()) {
                ctx_.fail(std::string(behaviours ? "a behaviour" : "a part") +
                          " needs a \"kind\" (a text)");
                continue;
            }
            const std::string name = kind->get<std::string>();
            const TypeInfo* type = registry().find(name);
            if (!type || type->isBehaviour != behaviours) {
                failAt(ctx_, ".kind", misplacedKind(name, type, behaviours));
                continue;
            }
            Part& part = o.attach(type->create());
            readEnabled(entry, ctx_, part);
            Json members = entry;
            members.erase("kind");
            members.erase("enabled");
            (behaviours ? behaviours_ : parts_)
                .push_back({&part, type, std::move(members), ctx_.mark()});
        }
    }

    // Why a kind cannot stand in the list it is in.
    static std::string misplacedKind(const std::string& name, const TypeInfo* type,
                                     bool behaviours) {
        if (!type)
            return (behaviours ? "unknown behaviour kind \"" : "unknown part kind \"") + name +
                   "\"";
        return "\"" + name +
               (type->isBehaviour ? "\" is a behaviour: it belongs in \"behaviours\""
                                  : "\" is a part kind: it belongs in \"parts\"");
    }

    SceneTree& tree_;
    BuildContext& ctx_;
    std::vector<PendingEntry> parts_;
    std::vector<PendingEntry> behaviours_;
};

// The asset paths that the entries of objects (and of their children) name
// through asset fields, added to out once each. Entries of unknown kinds and
// members of the wrong type are passed over: the build reports them.
void collectAssets(const Json& objects, std::vector<std::string>& out) {
    if (!objects.is_array()) return;
    for (const Json& object : objects) {
        if (!object.is_object()) continue;
        for (const char* list : {"parts", "behaviours"}) {
            auto entries = object.find(list);
            if (entries == object.end() || !entries->is_array()) continue;
            for (const Json& entry : *entries) {
                auto kind = entry.is_object() ? entry.find("kind") : entry.end();
                if (kind == entry.end() || !kind->is_string()) continue;
                const TypeInfo* type = registry().find(kind->get<std::string>());
                if (!type) continue;
                for (const FieldInfo& field : type->fields.fields) {
                    auto value = field.asset ? entry.find(field.name) : entry.end();
                    if (value == entry.end() || !value->is_string()) continue;
                    const std::string& asset = value->get_ref<const std::string&>();
                    if (!asset.empty() && std::find(out.begin(), out.end(), asset) == out.end())
                        out.push_back(asset);
                }
            }
        }
        if (auto children = object.find("children"); children != object.end())
            collectAssets(*children, out);
    }
}

}  // namespace

const ParsedFile* SceneLoader::parse(const std::string& file, std::vector<ContentFault>& faults) {
    if (auto it = cache_.find(file); it != cache_.end()) return &it->second;
    std::optional<ContentFile> read = readContentJson(file, faults);
    if (!read) return nullptr;
    ++filesRead_;
    ParsedFile parsed{std::move(*read), {}};
    if (parsed.content.doc.is_object())
        if (auto objects = parsed.content.doc.find("objects"); objects != parsed.content.doc.end())
            collectAssets(*objects, parsed.assets);
    return &cache_.emplace(file, std::move(parsed)).first->second;
}

void SceneLoader::forget(const std::string& file) { cache_.erase(file); }

std::vector<ContentFault> SceneLoader::build(SceneTree& tree, const std::string& file,
                                             std::vector<BuiltPart>* built) {
    std::vector<ContentFault> faults;
    const ParsedFile* parsed = parse(file, faults);
    if (!parsed) return faults;
    const Json* doc = &parsed->content.doc;
    BuildContext ctx(parsed->content.path, faults);
    if (!doc->is_object() || !doc->contains("objects")) {
        ctx.fail("a scene file is an object with an \"objects\" array");
        return faults;
    }
    rejectUnknownMembers(*doc, {"objects"}, ctx);
    SceneBuilder builder(tree, ctx);
    {
        FieldStep step(ctx, ".objects");
        builder.createObjects((*doc)["objects"], nullptr);
    }
    builder.readValues();
    if (built) builder.listParts(*built);
    placeFaults(faults, parsed->content.path, parsed->content.text);
    return faults;
}

std::vector<SceneListEntry> SceneLoader::readList(std::vector<ContentFault>& faults) {
    std::vector<SceneListEntry> list;
    const ParsedFile* parsed = parse(listFile, faults);
    if (!parsed) return list;
    const Json* doc = &parsed->content.doc;
    std::string error;
    BuildContext ctx(parsed->content.path, faults);
    if (!doc->is_object() || !doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
        ctx.fail("the scene list is an object with a \"scenes\" array");
        return list;
    }
    rejectUnknownMembers(*doc, {"scenes"}, ctx);
    FieldStep scenesStep(ctx, ".scenes");
    const Json& scenes = (*doc)["scenes"];
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        FieldStep step(ctx, index(i));
        const Json& entry = scenes[i];
        SceneListEntry scene;
        if (!entry.is_object() || !entry.contains("name") || !entry.contains("file")) {
            ctx.fail("a scene entry is {\"name\": ..., \"file\": ...}");
            continue;
        }
        rejectUnknownMembers(entry, {"name", "file"}, ctx);
        readMember(entry, "name", ctx, scene.name);
        readMember(entry, "file", ctx, scene.file);
        if (scene.name.empty() || scene.file.empty()) {
            failAt(ctx, scene.name.empty() ? ".name" : ".file", "must not be empty");
            continue;
        }
        bool duplicate =
            std::any_of(list.begin(), list.end(), [&](auto& s) { return s.name == scene.name; });
        FieldStep fileStep(ctx, ".file");
        scene.file = "scenes/" + scene.file;
        auto path = assets::resolve(scene.file, error);
        if (duplicate)
            ctx.fail("a second scene named \"" + scene.name + "\"");
        else if (!path)
            ctx.fail(error);
        else if (!assets::exists(*path))
            ctx.fail("no file \"" + path->string() + "\"");
        else
            list.push_back(std::move(scene));
    }
    if (scenes.empty()) ctx.fail("no scene at build index 0, where the game starts");
    placeFaults(faults, parsed->content.path, parsed->content.text);
    return list;
}

std::vector<SceneEntry> SceneLoader::sceneEntries(const std::vector<SceneListEntry>& list) {
    std::vector<SceneEntry> entries;
    for (const SceneListEntry& scene : list) {
        std::string file = scene.file;
        entries.push_back(SceneEntry{scene.name,
                                     [this, file](SceneTree& tree, std::string& error) {
                                         std::vector<ContentFault> faults = build(tree, file);
                                         error = faultsText(faults);
                                         return faults.empty();
                                     },
                                     [this, file] {
                                         std::vector<ContentFault> faults;
                                         const ParsedFile* parsed = parse(file, faults);
                                         return parsed ? parsed->assets
                                                       : std::vector<std::string>{};
                                     }});
    }
    return entries;
}

}  // namespace eng
