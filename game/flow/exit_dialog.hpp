#pragma once
// ExitDialog: the cross-promotion entry of the exit dialog. Each time the
// dialog is shown (by the back key or by a control) it draws one of its entries
// at random and shows its picture; the advert button opens the link of the
// entry on screen. With no entries the dialog shows no picture and the advert
// button does nothing. Leaving and staying are the dialog's own controls.
#include <string>
#include <vector>

#include "engine/render/sprite.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

// One promoted app.
struct Ads {
    std::string _image;    // its picture, an asset path ("sprites/promo-baker.svg")
    std::string _url;      // the link the advert button opens
    std::string BundleId;  // the promoted app's identifier; nothing reads it

    static void describe(eng::RecordBuilder<Ads>& r);
};

class ExitDialog : public eng::Behaviour {
  public:
    static constexpr int noEntry = -1;  // `random` while there is nothing to show

    eng::Ref<eng::Image> _adsImage;  // shows the chosen entry's picture
    std::vector<Ads> adsArray;       // the cross-promotion entries
    int random = noEntry;            // index in adsArray of the entry shown

    // Draws an entry and shows its picture.
    void onEnable() override;
    // Bound to the advert button: opens the shown entry's link.
    void OnAdsButtonClick();

    static void describe(eng::TypeBuilder<ExitDialog>& t);
};

}  // namespace game
