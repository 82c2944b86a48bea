#pragma once
// CoinLabel: shows the stored coin balance in its object's text label, and
// shows the new balance from the frame in which it changes (coins earned or
// spent while the label is up).
#include "engine/render/text_label.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class CoinLabel : public eng::Behaviour {
  public:
    void onEnable() override;
    void onFrame() override;

    static void describe(eng::TypeBuilder<CoinLabel>& t);

  private:
    void show();
};

}  // namespace game
