#pragma once
// The scene inspector: what its windows show and change, kept apart from
// how they are drawn (inspector_panels.cpp) so that tests drive the same
// actions the windows do. It shows the scene tree with the objects kept
// across loads, the selected object's transform, parts and behaviours with
// every described field (read and changed through the scene loader's field
// codecs), the time (pause, one frame, the time scale), the log's last lines
// and the hooks' faults; it copies the selected object as scene-file JSON and
// picks objects under the pointer in the order input would hit them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/field_codec.hpp"
#include "engine/inspect/log_tail.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/scene_tree.hpp"

namespace eng {

class World;
class SceneObject;
class Part;

class Inspector {
  public:
    explicit Inspector(World& world);

    World& world() { return world_; }
    // The inspector's own layer of the pointer's routing, drawn over every
    // other: it holds nothing, and takes the presses the inspector owns.
    SceneTree& layer() { return layer_; }

    // --- Selection ---
    SceneObject* selected() const { return selected_.get(); }
    void select(SceneObject* object) { selected_ = object; }
    // Selects what a press at the screen point would go to below the
    // inspector (nothing: the selection is cleared); returns it.
    SceneObject* pick(Vec2 screen);
    // What lies under the screen point in the layers below the inspector's,
    // in the order a press would try them.
    std::vector<SceneObject*> hitOrder(Vec2 screen) const;

    // --- Changes ---
    // Sets a described field of a part or behaviour of the selected object's
    // kind, given as a scene file gives it; "" when done, else the fault.
    std::string setField(Part& part, std::string_view field, const Json& value);
    // An object's own members, as its transform widgets change them.
    void setPosition(SceneObject& object, Vec3 local);
    void setActive(SceneObject& object, bool active);
    // The last fault of a change, shown beside the fields until the next change.
    const std::string& editFault() const { return editFault_; }
    void setEditFault(std::string fault) { editFault_ = std::move(fault); }

    // --- Time ---
    bool paused() const { return paused_; }
    void setPaused(bool on) { paused_ = on; }
    // While paused, lets the next frame run.
    void stepOneFrame() { stepOnce_ = true; }
    // Whether the world runs this frame (called once a frame).
    bool takeFrame();

    // --- Copy ---
    // The selected object's entry as a scene file gives it (with its children
    // and the values as they are now); "" with nothing selected. It also goes
    // to the clipboard through the clipboard function, when set.
    std::string copySelected();
    void setClipboard(std::function<void(const std::string&)> put) { clipboard_ = std::move(put); }

    // --- What the windows show besides ---
    LogTail& logTail() { return logTail_; }
    bool showColliders = false;  // colliders' outlines and the hit order under the pointer
    bool pickTaps = true;        // a tap on the game selects instead of playing
    std::string filter;          // names shown in the tree contain it (any case)
    // The live reload's last fault (file, line, column and what), "" when sound.
    std::string reloadFault;

  private:
    World& world_;
    SceneTree layer_;
    Ref<SceneObject> selected_;
    std::string editFault_;
    bool paused_ = false, stepOnce_ = false;
    std::function<void(const std::string&)> clipboard_;
    LogTail logTail_;
};

}  // namespace eng
