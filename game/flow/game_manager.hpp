#pragma once
// GameManager: the process-wide game state of the level framework. One exists,
// created on first use of Instance() and kept until the process ends; scene
// loads do not touch it.
#include <optional>
#include <string>

namespace game {

class GameManager {
  public:
    // The single GameManager, created on the first call.
    static GameManager& Instance();

    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    int CurrentLevel = 1;                   // level-framework level to play, from 1
    std::optional<std::string> GameStatus;  // empty while a level runs; "Loose" once time ran out
    int SessionStatus = 0;                  // 1 once a level was chosen or advanced in this process
    bool IsGameStart = false;               // set by the rating dialog the first time it starts

  private:
    GameManager() = default;
};

}  // namespace game
