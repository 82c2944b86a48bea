#pragma once
// RatingDialog: the rate-the-game panel of its scene. It counts the starts of
// the scene within one run of the game and shows the panel at a count that
// depends on the player's last answer: the 3rd start before any answer and
// after "later", the 6th after "no", the 10th after "yes", each counted from
// the start of the run or from the last showing. It records the answer given;
// it opens no link (the yes control's own binding does).
#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class RatingDialog : public eng::Behaviour {
  public:
    static constexpr const char* PREF_RATING_RESPONSE = "RATING_RESPONSE";
    static constexpr const char* PREF_NO_OF_TIMES_PLAYED = "NO_OF_TIMES_PLAYED";
    static constexpr int RATING_RESPONSE_RATEUS = 1;
    static constexpr int RATING_RESPONSE_LATER = 2;
    static constexpr int RATING_RESPONSE_NO = 3;

    eng::Ref<eng::SceneObject> RateUsDilog;  // the rating panel

    // Hides the panel, counts this start and shows the panel when its count has come.
    void onStart() override;
    // Bound to the panel's answers, which pass "yes", "later" or "no" (exactly):
    // stores the answer and hides the panel. Any other text changes nothing.
    void eventHandler(std::string btnTag);
    void SendMail() {}

    static void describe(eng::TypeBuilder<RatingDialog>& t);

  private:
    void showDilaog();
    void HideDilaog();
};

}  // namespace game
