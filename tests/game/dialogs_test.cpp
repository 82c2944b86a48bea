// The exit dialog's cross-promotion entry and the rating panel's count of starts.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.hpp"
#include "engine/ui/controls.hpp"
#include "game/flow/exit_dialog.hpp"
#include "game/flow/rating_dialog.hpp"
#include "tests/game/game_fixture.hpp"
#include "tests/game/stored_settings.hpp"

namespace game_test {
namespace {

using game::ExitDialog;
using game::RatingDialog;

class DialogsExit : public GameTest {
  protected:
    // The dialog (inactive) with its advert picture, and the given entries.
    void open(std::vector<game::Ads> entries) {
        // The builder captures the parameter by reference and moves from it. This works because
        // openScene loads the scene before it returns; the builder must not run again later.
        openScene(1, [&] {
            root = &object("ExitDialog");
            // The dialog starts hidden, so its first showing is the one a test asks for.
            root->setActive(false);
            picture = &object("Promo", {}, root).add<eng::Image>();
            // This sprite is in none of the entries, so a later match proves that the dialog
            // replaced it.
            picture->sprite = "sprites/panel.svg";
            dialog = &root->add<ExitDialog>();
            dialog->_adsImage = picture;
            dialog->adsArray = std::move(entries);
        });
    }
    void show() { root->setActive(true), frames(1); }
    void hide() { root->setActive(false), frames(1); }

    eng::SceneObject* root = nullptr;
    eng::Image* picture = nullptr;
    ExitDialog* dialog = nullptr;
};

// Each entry has its own picture and link, so either one identifies the entry drawn. The order
// matters: dialog->random is used as an index into this list.
const std::vector<game::Ads> promos = {
    {"sprites/promo-painter.svg", "https://example.org/painter", "org.example.painter"},
    {"sprites/promo-gardener.svg", "https://example.org/gardener", "org.example.gardener"},
    {"sprites/promo-baker.svg", "https://example.org/baker", "org.example.baker"},
};

TEST_F(DialogsExit, EachShowingDrawsAnEntryAndItsButtonOpensTheLinkOnScreen) {
    open(promos);
    eng::random::seed(7);
    std::set<int> drawn;
    for (int i = 0; i < 30; ++i) {
        show();
        ASSERT_GE(dialog->random, 0);
        ASSERT_LT(dialog->random, 3);
        const game::Ads& shown = promos[dialog->random];
        EXPECT_EQ(picture->sprite, shown._image);
        EXPECT_TRUE(picture->enabled());
        call(*dialog, "OnAdsButtonClick");
        EXPECT_EQ(world.platform.lastLink(), shown._url);
        drawn.insert(dialog->random);
        hide();
    }
    EXPECT_EQ(drawn.size(), 3u) << "every entry comes up";
}

TEST_F(DialogsExit, TheEntryStaysWhileTheDialogIsKeptUp) {
    open(promos);
    show();
    const int first = dialog->random;
    for (int i = 0; i < 20; ++i) {
        root->setActive(true);  // the back key held: activated again every frame
        frames(1);
        EXPECT_EQ(dialog->random, first);
    }
}

TEST_F(DialogsExit, AControlThatShowsTheDialogDrawsAnEntryAsTheBackKeyDoes) {
    open(promos);
    eng::SceneObject& quit = object("QuitButton", {3, 3, 0});
    box(quit, false);
    quit.add<eng::Button>().onClick.push_back({eng::Binding::Action::Show, root, "", "", {}});
    tap({3, 3});
    ASSERT_TRUE(root->activeSelf());
    ASSERT_NE(dialog->random, ExitDialog::noEntry);
    EXPECT_EQ(picture->sprite, promos[dialog->random]._image);
}

TEST_F(DialogsExit, NoEntriesShowNoPictureAndTheAdvertButtonDoesNothing) {
    open({});
    world.platform.openLink("before");
    show();
    EXPECT_EQ(dialog->random, ExitDialog::noEntry);
    EXPECT_FALSE(picture->enabled());
    call(*dialog, "OnAdsButtonClick");
    EXPECT_EQ(world.platform.lastLink(), "before");
    EXPECT_FALSE(loggedFault());
}

class DialogsRating : public GameTest {
  protected:
    // One start of the menu: the scene is loaded afresh and runs its first frame.
    void startMenu() {
        openScene(1, [&] {
            panel = &object("RateUsPanel");
            // The behaviour sits on its own object, so hiding the panel does not switch it off.
            rating = &object("Rating").add<RatingDialog>();
            rating->RateUsDilog = panel;
        });
        frames(1);
    }
    // The starts (1, 2, ...) at which the panel was shown, over `starts` starts;
    // answers the panel with `answer` each time it shows.
    std::vector<int> showings(int starts, const std::string& answer = "") {
        // Starts are numbered from the beginning of this call, not of the run: after showings(2),
        // a panel at the run's third start is reported as 1.
        std::vector<int> shown;
        for (int i = 1; i <= starts; ++i) {
            startMenu();
            if (!panel->activeSelf()) continue;
            shown.push_back(i);
            if (!answer.empty()) call(*rating, "eventHandler", answer);
        }
        return shown;
    }

    // It keeps the address of world, which is a member of the base class and therefore outlives
    // it.
    StoredSettings settings{&world};
    eng::SceneObject* panel = nullptr;
    RatingDialog* rating = nullptr;
};

TEST_F(DialogsRating, ThePanelShowsAtTheStartThatTheLastAnswerSets) {
    struct Case {
        const char* name;
        int storedResponse;  // 0: none stored
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"no answer yet", 0, {3, 6, 9, 12}}, {"yes", 1, {10}},
        {"later", 2, {3, 6, 9, 12}},         {"no", 3, {6, 12}},
        {"an unknown answer", 7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.store().deleteAll();
        if (c.storedResponse)
            settings.store().setInt(RatingDialog::PREF_RATING_RESPONSE, c.storedResponse);
        settings.restart();
        EXPECT_EQ(showings(12), c.expected);
    }
}

TEST_F(DialogsRating, AnAnswerDecidesTheNextShowingsAndIsKeptAcrossRuns) {
    struct Case {
        const char* answer;
        int stored;
        std::vector<int> nextShowings;  // in the same run, answering the same each time
    };
    const Case cases[] = {
        {"later", RatingDialog::RATING_RESPONSE_LATER, {3, 6, 9, 12, 15, 18}},
        {"no", RatingDialog::RATING_RESPONSE_NO, {6, 12, 18}},
        {"yes", RatingDialog::RATING_RESPONSE_RATEUS, {10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        settings.store().deleteAll();
        settings.restart();
        ASSERT_EQ(showings(3), std::vector<int>{3});
        call(*rating, "eventHandler", std::string(c.answer));
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(settings.committed(RatingDialog::PREF_RATING_RESPONSE, 0), c.stored)
            << "persisted";
        EXPECT_EQ(showings(18, c.answer), c.nextShowings);

        settings.restart();
        EXPECT_EQ(settings.store().getInt(RatingDialog::PREF_RATING_RESPONSE, 0), c.stored);
        EXPECT_EQ(showings(18), c.nextShowings) << "the next run";
    }
}

TEST_F(DialogsRating, OnlyTheStartsOfOneRunCount) {
    EXPECT_EQ(showings(2), std::vector<int>{});
    EXPECT_EQ(settings.committed(RatingDialog::PREF_NO_OF_TIMES_PLAYED, -1), 2);
    settings.restart();
    EXPECT_EQ(showings(2), std::vector<int>{}) << "two starts and two more in the next run";
    EXPECT_EQ(showings(1), std::vector<int>{1}) << "the third start of this run";
}

TEST_F(DialogsRating, AnyOtherTextChangesNothingAndLeavesThePanelUp) {
    ASSERT_EQ(showings(3), std::vector<int>{3});
    for (const char* tag : {"Yes", "YES", "no ", "", "maybe"}) {
        call(*rating, "eventHandler", std::string(tag));
        EXPECT_TRUE(panel->activeSelf()) << '"' << tag << '"';
        EXPECT_FALSE(settings.store().hasKey(RatingDialog::PREF_RATING_RESPONSE))
            << '"' << tag << '"';
    }
}

TEST_F(DialogsRating, TheAnswerControlsOfAPanelAnswerThroughTheirBindings) {
    startMenu();
    startMenu();
    startMenu();
    ASSERT_TRUE(panel->activeSelf());
    eng::SceneObject& later =
        control("Later", {2, 0, 0}, rating->object(), "RatingDialog", "eventHandler");
    later.get<eng::Button>()->onClick[0].arg = std::string("later");
    tap({2, 0});
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(settings.store().getInt(RatingDialog::PREF_RATING_RESPONSE, 0),
              RatingDialog::RATING_RESPONSE_LATER);
}

}  // namespace
}  // namespace game_test
