#pragma once

#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/framework/CharacterSelectionScreen.h"

namespace ringside {

class Animator;
class GameObject;
class Image;
class InputSource;
class Text;

// The game's fighter-selection screen. A grid of picture slots (row by row,
// `charactersPerRow` wide) with one cursor per player that wraps around the full grid
// rectangle, the hovered fighter's name, portrait and marker per player, and the way to
// the level selection (story mode) or the stage selection.
//
// On top of the grid the screen is a carousel over the fighters: only the slot at
// `displayIndex` shows (and the placeholder slots past the fighter list, beside it), and
// each carousel step publishes "DisIndex" and "Price" for the shop. Fighters are locked or
// unlocked by FighterUnlocks (in display order up to "CharactersUnlock", or bought in the
// showroom). A locked one shows its lock overlay (the slot's first child), its slot button
// is marked locked, and no input picks it: a refused pick shows the pop-up. Player 1's
// cursor follows the carousel's arrows, and the carousel follows every cursor move (with
// two players, the last one moved), so what a confirm picks is what is shown. A copy
// first opens on the showroom's fighter ("characterIndex") when that one is unlocked.
class DefaultCharacterSelectionScreen : public CharacterSelectionScreen {
 public:
  std::string moveCursorSound;
  std::string onLoadSound;
  std::string music;
  bool stopPreviousSoundEffectsOnLoad = false;
  float delayBeforePlayingMusic = 0.1f;
  int charactersPerRow = 4;
  Ref<Text> namePlayer1;
  Ref<Text> namePlayer2;
  Ref<Image> portraitPlayer1;
  Ref<Image> portraitPlayer2;
  std::vector<Ref<Image>> characters;
  Ref<Animator> hudPlayer1;
  Ref<Animator> hudPlayer2;
  Ref<Animator> hudBothPlayers;
  std::string noCharacterSprite;
  std::string noCharacterCaption;  // what the placeholder picture says
  Ref<Image> DialogTrigger;
  Ref<Text> Dialog;
  int displayIndex = 0;
  Ref<GameObject> ArrowImage;
  // Two people choosing on this device: how each one picks (shown only then), and each
  // player's mark once that player has a fighter. May be empty.
  Ref<GameObject> twoPlayersHint;
  Ref<GameObject> readyPlayer1;
  Ref<GameObject> readyPlayer2;
  int pricePerPosition = 300;  // "Price" = position x this (the economy's carousel price)

  static constexpr double kPopUpSeconds = 2.0;

  static void Bind(TypeBuilder<DefaultCharacterSelectionScreen>& b);

  // Virtual operations, in slot order. The parameterless moves are for on-screen
  // buttons: they move the local player's cursor while that player has no fighter.
  virtual void MoveCursorDown();
  virtual void MoveCursorDown(int player);
  virtual void MoveCursorLeft();
  virtual void MoveCursorLeft(int player);
  virtual void MoveCursorRight();
  virtual void MoveCursorRight(int player);
  virtual void MoveCursorUp();
  virtual void MoveCursorUp(int player);
  virtual void UpdateHud();
  virtual void MoveCursor(int player, int characterIndex);
  virtual void MoveCursor(const InputSource& controller);
  virtual void MoveCursor(const InputSource& controller, int player);

  void DoFixedUpdate() override;
  void SetHoverIndex(int player, int characterIndex) override;
  void OnCharacterSelectionAllowed(int characterIndex, int player) override;
  void OnShow() override;
  void Start() override;

  // Selects the fighter chosen in the showroom ("characterIndex").
  void TrySelectCharacter1();
  // The screen's Back: undoes the latest pick that still stands (with two players, that
  // player's); with no pick it goes back as a cancel does.
  void TryDeselectLastCharacter();

  void NextCharacter();
  void PreviousCharacter();
  // The index argument has no effect; the control passes one.
  void ShowPopUP(int index);
  Routine DialogTime();
  void SetplayerPref();

  // Grid rows for the selectable fighters: count / per-row, rounded up; 0 without a width.
  int RowCount() const;

 private:
  void OpenAtShowroomChoice();
  // Carousel positions: the fighters that have a slot.
  int CarouselLength() const;
  // Stores "DisIndex" and "Price" for the position shown, for the shop.
  void PublishCarouselPosition();
  // The carousel's steps 1 to 6: the unlock count ensured and logged, then DrawCarousel.
  void LayOutCarousel();
  // Only the slot at displayIndex (and the placeholders), its lock state and picture.
  void DrawCarousel();
  // A player moves only while it is player 1 or 2 without a fighter, on a grid with a width
  // (and, for up and down, at least one row).
  bool CanMove(int player, bool needsRows) const;
  void PlaceMarker(Animator* marker, int characterIndex) const;
  Image* Slot(int index) const;

  // Both players choose here (not the computer, not over the network).
  bool TwoLocalPlayers() const;

  bool shownOnce_ = false;  // a carousel step shows the screen again
  int lastPicked_ = 0;      // the player whose pick came last
};

}  // namespace ringside
