#pragma once
// The one place that gives the world its settings store and binds Preferences
// to the same store, so that both doors to stored progress, Preferences and
// the world's settings, lead to one store and each sees what the other wrote.
// For the app and for tests only: game code reaches stored progress through
// Preferences::Instance() (docs/game.md says which door is for what).
//
// The app binds its store as soon as it has opened it and binds none before it
// closes it; a test binds a store of its own to start from an empty one (with
// no world when it tests Preferences alone). Binding re-reads the instance, if
// it exists, from the bound store (defaults when none is bound). Nothing is
// lost by re-reading, since every change made through Preferences is already
// persisted.
namespace eng {
class SettingsStore;
class World;
}  // namespace eng

namespace game {

void useSettingsStore(eng::World* world, eng::SettingsStore* store);

}  // namespace game
