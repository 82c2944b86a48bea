/*
 * Draws one index on enabling, and that index ties the picture shown to the link the button opens.
 * Both methods look the entry up in the list through it, so reordering the list while the dialog
 * is up would part the two.
 */
#include "game/flow/exit_dialog.hpp"

#include "engine/core/random.hpp"
#include "engine/runtime/world.hpp"

namespace game {

void Ads::describe(eng::RecordBuilder<Ads>& r) {
    r.field<&Ads::_image>("_image");
    r.field<&Ads::_url>("_url");
    r.field<&Ads::BundleId>("BundleId");
}

void ExitDialog::describe(eng::TypeBuilder<ExitDialog>& t) {
    t.field<&ExitDialog::_adsImage>("_adsImage");
    t.field<&ExitDialog::adsArray>("adsArray");
    t.field<&ExitDialog::random>("random");
    t.method<&ExitDialog::OnAdsButtonClick>("OnAdsButtonClick");
}

void ExitDialog::onEnable() {
    const int count = static_cast<int>(adsArray.size());
    random = count > 0 ? eng::random::range(0, count) : noEntry;
    // An empty list draws nothing: the picture is switched off rather than
    // left showing whatever it held.
    _adsImage->setEnabled(random != noEntry);
    if (random != noEntry) _adsImage->sprite = adsArray[random]._image;
}

void ExitDialog::OnAdsButtonClick() {
    // Covers a click before the first draw, an empty list (-1) and a list that has become shorter
    // since the draw.
    if (random < 0 || random >= static_cast<int>(adsArray.size())) return;
    world().platform.openLink(adsArray[random]._url);
}

}  // namespace game
