#pragma once
// Binds the settings store that Preferences mirrors. For the app and for tests
// only: game code reaches stored progress through Preferences::Instance().
//
// The app binds its store as soon as it has opened it and binds none before it
// closes it. Binding re-reads the instance, if it exists, from the bound store
// (defaults when none is bound), so the next use sees what that store holds:
// a play script's `setting` rebinds after writing, and a test binds a fresh
// store to start from an empty one. Nothing is lost by re-reading, since every
// change made through Preferences is already persisted.
namespace eng {
class SettingsStore;
}

namespace game {

void bindPreferencesStore(eng::SettingsStore* store);

}  // namespace game
