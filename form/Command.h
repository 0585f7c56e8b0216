#pragma once

namespace san8::form {

// What a control or menu item does when the player works it.
enum class Command {
  None,
  Open,
  Save,
  // Going back to a backup of the game's file.
  Restore,
  Exit,
  About,
  Previous,
  Next,
  // Chooses or drops skill number `index` + 1.
  ToggleSkill,
  FillSkills,
  FillTactics,
  FillAbilities,
  // Hides the About box.
  CloseAbout,
  // Switches between simplified and traditional Chinese.
  SwitchLanguage,
};

}  // namespace san8::form
