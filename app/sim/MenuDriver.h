#pragma once

namespace ringside {

class Engine;

// The main menu is the current screen and no fade runs.
bool MainMenuShown(Engine& engine);

// Runs whole frames until the main menu shows, confirming the intro screen as a player
// does; false when it does not show within that much game time.
bool RunToMainMenu(Engine& engine, double maxSeconds);

}  // namespace ringside
