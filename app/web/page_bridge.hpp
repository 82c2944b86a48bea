#pragma once
// What the page (web/page/page.js) and the game tell each other while it
// plays in a browser. The page asks the game to wait (the page is hidden, or
// a phone is held upright) and to go on: the game takes it as going to the
// background and coming back, as a phone's app does. The page hears when the
// first picture is shown (its loading picture goes), and a driver can read
// the game's state and where its controls are drawn (window.gameState(),
// window.gameControls()).
namespace app {

class GameSession;

namespace web {

// The session the page talks to from now on; nullptr when it closes.
void attachPage(GameSession* session);
// A picture was drawn on the page's canvas (the page hears of the first).
void pictureShown();

}  // namespace web
}  // namespace app
