#include "game/flow/rating_dialog.hpp"

#include "engine/runtime/world.hpp"
#include "engine/storage/settings_store.hpp"
#include "game/flow/game_manager.hpp"
#include "game/scene_access.hpp"

namespace game {

namespace {

// The start at which the panel shows after each stored answer.
struct Showing {
    int count;
    int response;
};
constexpr Showing showings[] = {
    {10, RatingDialog::RATING_RESPONSE_RATEUS},
    {3, RatingDialog::RATING_RESPONSE_LATER},
    {6, RatingDialog::RATING_RESPONSE_NO},
};

struct Answer {
    const char* tag;
    int response;
};
constexpr Answer answers[] = {
    {"no", RatingDialog::RATING_RESPONSE_NO},
    {"yes", RatingDialog::RATING_RESPONSE_RATEUS},
    {"later", RatingDialog::RATING_RESPONSE_LATER},
};

}  // namespace

void RatingDialog::describe(eng::TypeBuilder<RatingDialog>& t) {
    t.field<&RatingDialog::RateUsDilog>("RateUsDilog");
    t.method<&RatingDialog::eventHandler>("eventHandler");
    t.method<&RatingDialog::SendMail>("SendMail");
}

void RatingDialog::onStart() {
    HideDilaog();
    eng::SettingsStore& store = requireSettings(world());
    GameManager& game = GameManager::Instance();
    // Only the starts of this run count.
    if (!game.IsGameStart) {
        game.IsGameStart = true;
        store.setInt(PREF_NO_OF_TIMES_PLAYED, 0);
    }
    const int count = store.getInt(PREF_NO_OF_TIMES_PLAYED, 0) + 1;
    store.setInt(PREF_NO_OF_TIMES_PLAYED, count);
    const int response = store.getInt(PREF_RATING_RESPONSE, RATING_RESPONSE_LATER);
    for (const Showing& s : showings) {
        if (s.count != count || s.response != response) continue;
        showDilaog();
        store.setInt(PREF_NO_OF_TIMES_PLAYED, 0);
        break;
    }
    store.persist();
}

void RatingDialog::eventHandler(std::string btnTag) {
    for (const Answer& a : answers) {
        if (btnTag != a.tag) continue;
        eng::SettingsStore& store = requireSettings(world());
        store.setInt(PREF_RATING_RESPONSE, a.response);
        store.persist();
        HideDilaog();
        return;
    }
}

void RatingDialog::showDilaog() { RateUsDilog->setActive(true); }

void RatingDialog::HideDilaog() { RateUsDilog->setActive(false); }

}  // namespace game
