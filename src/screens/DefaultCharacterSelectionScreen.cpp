/*
 * Lets the players choose fighters on a grid with one cursor each and on a carousel that shows one
 * picture, both indexed by the position in the selectable list. A cursor move changes the hover
 * index, and displayIndex follows it; Next and Previous work the other way, changing displayIndex
 * and showing the screen again so that player 1's cursor follows. displayIndex decides what is
 * drawn and what is put up for sale. A pick arriving at OnCharacterSelectionAllowed is checked
 * against the stored unlocks before the base class sees it. Once closing is set, cursor and
 * carousel stay as they are.
 */
#include "screens/DefaultCharacterSelectionScreen.h"

#include <algorithm>
#include <string>

#include "platform/engine/EngineAll.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/FighterRecord.h"
#include "platform/framework/InputSource.h"
#include "platform/prefs/PrefStore.h"
#include "progress/Economy.h"
#include "progress/FighterUnlocks.h"
#include "progress/StoredKeys.h"

namespace ringside {

void DefaultCharacterSelectionScreen::Bind(TypeBuilder<DefaultCharacterSelectionScreen>& b) {
  using Self = DefaultCharacterSelectionScreen;
  using Move0 = void (Self::*)();
  using Move1 = void (Self::*)(int);
  using MoveTo = void (Self::*)(int, int);
  b.Base<CharacterSelectionScreen>();
  b.Field("moveCursorSound", &Self::moveCursorSound)
      .Field("onLoadSound", &Self::onLoadSound)
      .Field("music", &Self::music)
      .Field("stopPreviousSoundEffectsOnLoad", &Self::stopPreviousSoundEffectsOnLoad)
      .Field("delayBeforePlayingMusic", &Self::delayBeforePlayingMusic)
      .Field("charactersPerRow", &Self::charactersPerRow)
      .Field("namePlayer1", &Self::namePlayer1)
      .Field("namePlayer2", &Self::namePlayer2)
      .Field("portraitPlayer1", &Self::portraitPlayer1)
      .Field("portraitPlayer2", &Self::portraitPlayer2)
      .Field("characters", &Self::characters)
      .Field("hudPlayer1", &Self::hudPlayer1)
      .Field("hudPlayer2", &Self::hudPlayer2)
      .Field("hudBothPlayers", &Self::hudBothPlayers)
      .Field("noCharacterSprite", &Self::noCharacterSprite)
      .Field("noCharacterCaption", &Self::noCharacterCaption)
      .Field("DialogTrigger", &Self::DialogTrigger)
      .Field("Dialog", &Self::Dialog)
      .Field("displayIndex", &Self::displayIndex)
      .Field("ArrowImage", &Self::ArrowImage)
      .Field("twoPlayersHint", &Self::twoPlayersHint)
      .Field("readyPlayer1", &Self::readyPlayer1)
      .Field("readyPlayer2", &Self::readyPlayer2)
      .Field("pricePerPosition", &Self::pricePerPosition);
  // Each move is bound twice under one name: without an argument it serves the local player, with
  // one it serves the player given. The casts are needed because the address of an overloaded
  // method is ambiguous here.
  b.Operation("MoveCursorDown", static_cast<Move0>(&Self::MoveCursorDown))
      .Operation("MoveCursorDown", static_cast<Move1>(&Self::MoveCursorDown))
      .Operation("MoveCursorLeft", static_cast<Move0>(&Self::MoveCursorLeft))
      .Operation("MoveCursorLeft", static_cast<Move1>(&Self::MoveCursorLeft))
      .Operation("MoveCursorRight", static_cast<Move0>(&Self::MoveCursorRight))
      .Operation("MoveCursorRight", static_cast<Move1>(&Self::MoveCursorRight))
      .Operation("MoveCursorUp", static_cast<Move0>(&Self::MoveCursorUp))
      .Operation("MoveCursorUp", static_cast<Move1>(&Self::MoveCursorUp))
      .Operation("UpdateHud", &Self::UpdateHud)
      .Operation("MoveCursor", static_cast<MoveTo>(&Self::MoveCursor))
      .Operation("TrySelectCharacter1", &Self::TrySelectCharacter1)
      .Operation("TryDeselectLastCharacter", &Self::TryDeselectLastCharacter)
      .Operation("NextCharacter", &Self::NextCharacter)
      .Operation("PreviousCharacter", &Self::PreviousCharacter)
      .Operation("ShowPopUP", &Self::ShowPopUP)
      .Operation("SetplayerPref", &Self::SetplayerPref);
}

// ---- cursor ----

void DefaultCharacterSelectionScreen::DoFixedUpdate() {
  // The framework's own default input is not run: this screen reads both players itself.
  FrameworkScreen::DoFixedUpdate();
  FightFramework* fw = framework();
  if (!fw) return;
  const InputSource& p1 = fw->GetPlayer1Controller();
  const InputSource& p2 = fw->GetPlayer2Controller();
  // Either axis is enough; MoveCursor then reads both raw values to find the directions.
  const bool p1Moved = p1.HorizontalAxisPressed() || p1.VerticalAxisPressed();
  const bool p2Moved = p2.HorizontalAxisPressed() || p2.VerticalAxisPressed();

  // One person chooses here, so only player 1's controller is read. No player number is passed on:
  // the cursor moved is that of the local player.
  if (fw->GetCurrentGameMode() == GameMode::StoryMode || fw->IsCPU(2)) {
    if (p1Moved) MoveCursor(p1);
    // Confirm is tested first, so pressing both buttons in one step counts as a confirm.
    if (p1.ConfirmPressed()) {
      TrySelectCharacter();
    } else if (p1.CancelPressed()) {
      TryDeselectCharacter();
    }
    return;
  }

  // Each controller moves its own cursor. The move comes before the confirm, whose hover index is
  // read afterwards, so a step with both picks the fighter just moved onto.
  if (p1Moved) MoveCursor(p1, 1);
  if (p1.ConfirmPressed())
    TrySelectCharacter(GetHoverIndex(1), 1);
  else if (p1.CancelPressed())
    TryDeselectCharacter(1);
  if (p2Moved) MoveCursor(p2, 2);
  if (p2.ConfirmPressed())
    TrySelectCharacter(GetHoverIndex(2), 2);
  else if (p2.CancelPressed())
    TryDeselectCharacter(2);
}

void DefaultCharacterSelectionScreen::MoveCursor(const InputSource& controller) {
  FightFramework* fw = framework();
  if (!fw) return;
  // A local player who already has a fighter moves nothing until it is deselected.
  if (fw->GetLocalPlayer() == 2 && !fw->GetPlayer2Character())
    MoveCursor(controller, 2);
  else if (fw->GetLocalPlayer() == 1 && !fw->GetPlayer1Character())
    MoveCursor(controller, 1);
}

void DefaultCharacterSelectionScreen::MoveCursor(const InputSource& controller, int player) {
  const float h = controller.HorizontalAxisRaw();
  const float v = controller.VerticalAxisRaw();
  // The axes are handled one after the other, so a diagonal makes two moves, the second starting
  // where the first ended. With 4 per row and 8 fighters, right and down from 0 goes to 1 and then
  // to 5.
  if (h > 0)
    MoveCursorRight(player);
  else if (h < 0)
    MoveCursorLeft(player);
  if (v > 0)
    MoveCursorUp(player);
  else if (v < 0)
    MoveCursorDown(player);
}

namespace {

// The player whose cursor an on-screen button moves: the local one while it has no
// fighter, else none (0).
int LocalMovingPlayer(const FightFramework* fw) {
  if (!fw) return 0;
  if (fw->GetLocalPlayer() == 2 && !fw->GetPlayer2Character()) return 2;
  if (fw->GetLocalPlayer() == 1 && !fw->GetPlayer1Character()) return 1;
  return 0;
}

}  // namespace

void DefaultCharacterSelectionScreen::MoveCursorDown() {
  // A player of 0 is false in this test, so a press with no cursor to move ends here; the other
  // three directions do the same.
  if (int player = LocalMovingPlayer(framework())) MoveCursorDown(player);
}
void DefaultCharacterSelectionScreen::MoveCursorLeft() {
  if (int player = LocalMovingPlayer(framework())) MoveCursorLeft(player);
}
void DefaultCharacterSelectionScreen::MoveCursorRight() {
  if (int player = LocalMovingPlayer(framework())) MoveCursorRight(player);
}
void DefaultCharacterSelectionScreen::MoveCursorUp() {
  if (int player = LocalMovingPlayer(framework())) MoveCursorUp(player);
}

int DefaultCharacterSelectionScreen::RowCount() const {
  if (charactersPerRow <= 0) return 0;
  const int count = static_cast<int>(GetSelectableCharacters().size());
  // Rounded up, so a partly filled last row counts: 10 fighters at 4 per row give 2 full rows and
  // 1 more, 3 in all.
  return count / charactersPerRow + (count % charactersPerRow != 0 ? 1 : 0);
}

bool DefaultCharacterSelectionScreen::CanMove(int player, bool needsRows) const {
  const FightFramework* fw = framework();
  // A chosen fighter holds its player's cursor in place.
  if (!fw || (player != 1 && player != 2) || fw->GetPlayerCharacter(player)) return false;
  // The moves divide by the row width, and up and down also by the row count, so neither may be
  // zero. Left and right pass needsRows as false because they use the width only.
  if (charactersPerRow <= 0) return false;
  return !needsRows || RowCount() > 0;
}

// Row and column use C++'s division: the remainder takes the sign of the hover index.
void DefaultCharacterSelectionScreen::MoveCursorRight(int player) {
  if (!CanMove(player, false)) return;
  const int w = charactersPerRow;
  const int h = GetHoverIndex(player);
  const int column = h % w;
  // Wraps within the row: at 4 per row, index 7 is column 3, the next column is 4 % 4 = 0, and 7 +
  // 0 - 3 gives 4, the start of the same row.
  MoveCursor(player, h + ((column + 1) % w) - column);
}

void DefaultCharacterSelectionScreen::MoveCursorLeft(int player) {
  if (!CanMove(player, false)) return;
  const int w = charactersPerRow;
  const int h = GetHoverIndex(player);
  const int column = h % w;
  // Adding the width keeps the dividend from going below zero in column 0: at 4 per row, index 4
  // gives (4 + 0 - 1) % 4 = 3, and 4 + 3 - 0 is 7, the end of the same row.
  MoveCursor(player, h + ((w + column - 1) % w) - column);
}

void DefaultCharacterSelectionScreen::MoveCursorDown(int player) {
  if (!CanMove(player, true)) return;
  const int w = charactersPerRow;
  const int n = RowCount();
  const int h = GetHoverIndex(player);
  const int row = h / w;
  const int column = h % w;
  // Keeps the column and wraps from the last row to the first: with 4 per row and 3 rows, index 9
  // is row 2, column 1; the next row is 3 % 3 = 0, so the cursor goes to 1.
  MoveCursor(player, column + ((row + 1) % n) * w);
}

void DefaultCharacterSelectionScreen::MoveCursorUp(int player) {
  if (!CanMove(player, true)) return;
  const int w = charactersPerRow;
  const int n = RowCount();
  const int h = GetHoverIndex(player);
  const int row = h / w;
  const int column = h % w;
  // The row count is added so that row 0 does not go negative: with 4 per row and 3 rows, index 1
  // goes to row (0 + 3 - 1) % 3 = 2, which is index 9.
  MoveCursor(player, column + ((row + n - 1) % n) * w);
}

void DefaultCharacterSelectionScreen::MoveCursor(int player, int characterIndex) {
  // The index is read back after the call, not taken from the argument, because SetHoverIndex may
  // leave it unchanged, as it does while closing. Without a real change there is no sound and no
  // redraw.
  const int before = GetHoverIndex(player);
  SetHoverIndex(player, characterIndex);
  const int after = GetHoverIndex(player);
  if (after == before) return;
  if (!moveCursorSound.empty())
    if (FightFramework* fw = framework()) fw->PlaySound(moveCursorSound);
  // The carousel shows the fighter the cursor moved onto, lock and price included, so the
  // fighter a confirm picks is the one on screen (with two players, the last one moved).
  if (after < CarouselLength()) {
    // Set first, since publishing and drawing both read it.
    displayIndex = after;
    PublishCarouselPosition();
    DrawCarousel();
  }
}

// ---- hover display ----

Image* DefaultCharacterSelectionScreen::Slot(int index) const {
  // Null stands both for an index outside the list and for a slot whose reference is empty, so
  // callers need a single test.
  if (index < 0 || index >= static_cast<int>(characters.size())) return nullptr;
  return characters[static_cast<std::size_t>(index)].Get();
}

void DefaultCharacterSelectionScreen::PlaceMarker(Animator* marker, int characterIndex) const {
  Image* slot = Slot(characterIndex);
  // A hover index without a slot leaves the marker where it is.
  if (!marker || !slot) return;
  auto* markerRect = marker->GetComponent<RectTransform>();
  auto* slotRect = slot->GetComponent<RectTransform>();
  // Layout objects are matched by their anchored position; if either one has no RectTransform, the
  // plain object positions are used.
  if (markerRect && slotRect)
    markerRect->anchoredPosition = slotRect->anchoredPosition;
  else
    marker->gameObject().position = slot->gameObject().position;
}

void DefaultCharacterSelectionScreen::SetHoverIndex(int player, int characterIndex) {
  if (closing) return;
  // The base class goes first: the markers and UpdateHud below read the hover indices it holds.
  CharacterSelectionScreen::SetHoverIndex(player, characterIndex);

  const std::vector<const FighterRecord*> selectable = GetSelectableCharacters();
  // The fighter list and the slot list may differ in length, so both are checked. An index outside
  // either leaves name, portrait and markers as they were, and only the HUD flags are refreshed.
  if (characterIndex >= 0 && characterIndex < static_cast<int>(selectable.size()) &&
      characterIndex < static_cast<int>(characters.size())) {
    const FighterRecord& fighter = *selectable[static_cast<std::size_t>(characterIndex)];
    Text* name = player == 2 ? namePlayer2.Get() : player == 1 ? namePlayer1.Get() : nullptr;
    Image* portrait = player == 2   ? portraitPlayer2.Get()
                      : player == 1 ? portraitPlayer1.Get()
                                    : nullptr;
    if (name) name->SetText(fighter.name);
    if (portrait) {
      portrait->picture = fighter.bigPortrait;
      portrait->caption = fighter.name;
    }

    // All the markers are placed from the stored indices, whichever player moved. The shared
    // marker can follow player 2 because UpdateHud shows it only while both indices are equal.
    PlaceMarker(hudPlayer1.Get(), hoverIndexPlayer1);
    PlaceMarker(hudPlayer2.Get(), hoverIndexPlayer2);
    PlaceMarker(hudBothPlayers.Get(), hoverIndexPlayer2);
  }
  UpdateHud();
}

void DefaultCharacterSelectionScreen::UpdateHud() {
  const FightFramework* fw = framework();
  if (!fw) return;
  const bool story = fw->GetCurrentGameMode() == GameMode::StoryMode;
  // Outside story mode, two cursors on one slot are replaced by the shared marker, and two cursors
  // apart show their own. Story mode shows player 1's marker alone.
  const bool sameSlot = hoverIndexPlayer1 == hoverIndexPlayer2;
  const bool p1Chosen = fw->GetPlayer1Character() != nullptr;
  const bool p2Chosen = fw->GetPlayer2Character() != nullptr;
  if (Animator* hud = hudPlayer1.Get()) {
    hud->SetBool("IsHidden", story ? false : sameSlot);
    hud->SetBool("IsSelected", p1Chosen);
  }
  if (Animator* hud = hudPlayer2.Get()) {
    hud->SetBool("IsHidden", story ? true : sameSlot);
    hud->SetBool("IsSelected", p2Chosen);
  }
  if (Animator* hud = hudBothPlayers.Get()) {
    hud->SetBool("IsHidden", story ? true : !sameSlot);
    hud->SetBool("IsSelected", p1Chosen && p2Chosen);
  }
  if (GameObject* hint = twoPlayersHint.Get()) hint->SetActive(TwoLocalPlayers());
  if (GameObject* ready = readyPlayer1.Get()) ready->SetActive(p1Chosen);
  if (GameObject* ready = readyPlayer2.Get()) ready->SetActive(p2Chosen);
}

bool DefaultCharacterSelectionScreen::TwoLocalPlayers() const {
  const FightFramework* fw = framework();
  if (!fw) return false;
  const GameMode mode = fw->GetCurrentGameMode();
  // A network game has two people but only one at this machine, so it does not count.
  return mode != GameMode::StoryMode && mode != GameMode::NetworkGame && !fw->IsCPU(1) &&
         !fw->IsCPU(2);
}

// ---- selection ----

void DefaultCharacterSelectionScreen::OnCharacterSelectionAllowed(int characterIndex, int player) {
  // The lock is what the coins buy: no input picks a locked fighter, and a refused pick
  // says why with the locked picture's pop-up.
  if (!closing && characterIndex >= 0 &&
      characterIndex < static_cast<int>(GetSelectableCharacters().size()) &&
      !FighterUnlocks::IsUnlocked(PrefStore::Current(), characterIndex)) {
    // Returning here keeps a locked pick from the base class, so the player's fighter does not
    // change.
    ShowPopUP(characterIndex);
    return;
  }
  const FightFramework* fw = framework();
  // Noted before the base class acts, so that lastPicked_ changes only when this call gives a
  // fighter to a player who had none. An index outside the list skipped the lock test above and is
  // left to the base class.
  const bool had = fw && fw->GetPlayerCharacter(player) != nullptr;
  CharacterSelectionScreen::OnCharacterSelectionAllowed(characterIndex, player);
  if (fw && !had && fw->GetPlayerCharacter(player)) lastPicked_ = player;
  // The computer's pick shows at once: the fighter on screen is the one fought.
  if (fw && fw->GetPlayer2Character())
    if (Image* portrait = portraitPlayer2.Get()) portrait->gameObject().SetActive(true);
  UpdateHud();
}

void DefaultCharacterSelectionScreen::TryDeselectLastCharacter() {
  const FightFramework* fw = framework();
  if (!fw) return;
  int player = lastPicked_;
  // The remembered player may have lost the fighter since. Then the first player who has one is
  // taken, player 1 before player 2, and the local player if neither has.
  if (player == 0 || !fw->GetPlayerCharacter(player))
    player = fw->GetPlayer1Character() ? 1 : fw->GetPlayer2Character() ? 2 : fw->GetLocalPlayer();
  TryDeselectCharacter(player);
}

void DefaultCharacterSelectionScreen::TrySelectCharacter1() {
  // The pick comes from the stored index, not from a cursor.
  const int i = keys::characterIndex.Get();
  engine().log().Info("ok selceleting " + std::to_string(i));
  FightFramework* fw = framework();
  if (!fw) return;
  // The same button serves both: the first press fills player 1, a later one player 2. Story mode
  // stops after player 1. The calls go straight to the lock check in OnCharacterSelectionAllowed.
  if (!fw->GetPlayer1Character())
    OnCharacterSelectionAllowed(i, 1);
  else if (!fw->GetPlayer2Character() && fw->GetCurrentGameMode() != GameMode::StoryMode)
    OnCharacterSelectionAllowed(i, 2);
}

// ---- showing ----

void DefaultCharacterSelectionScreen::OnShow() {
  // Next and Previous call OnShow as well; going back to the stored choice each time would undo
  // their step.
  if (!shownOnce_) {
    shownOnce_ = true;
    OpenAtShowroomChoice();
  }
  LayOutCarousel();

  CharacterSelectionScreen::OnShow();
  // Player 1's cursor is on the fighter the carousel shows, so a confirm picks what is seen.
  if (displayIndex > 0 && displayIndex < static_cast<int>(GetSelectableCharacters().size()))
    SetHoverIndex(1, displayIndex);

  FightFramework* fw = framework();
  if (!fw) return;
  ScheduleShowSounds(music, stopPreviousSoundEffectsOnLoad, onLoadSound, delayBeforePlayingMusic);

  // Story mode's opponent is unknown, and a computer player 2 picks only once player 1
  // has: until then the screen promises no fighter for it.
  if (fw->GetCurrentGameMode() == GameMode::StoryMode || fw->IsCPU(2)) {
    if (Text* name = namePlayer2.Get()) name->SetText("???");
    // OnCharacterSelectionAllowed shows the portrait again once player 2 has a fighter.
    if (Image* portrait = portraitPlayer2.Get()) portrait->gameObject().SetActive(false);
    UpdateHud();
  } else if (fw->GetCurrentGameMode() == GameMode::NetworkGame && fw->GetLocalPlayer() == 2) {
    // The guest of a network game plays player 2: its cursor is on what the carousel shows.
    SetHoverIndex(2, displayIndex);
    if (Image* portrait = portraitPlayer2.Get()) portrait->gameObject().SetActive(true);
  } else {
    // Brings player 2's cursor back into the first row: at 4 per row, a hover index of 6 becomes
    // 3, while 2 stays 2.
    SetHoverIndex(2, std::min(GetHoverIndex(2), charactersPerRow - 1));
    if (Image* portrait = portraitPlayer2.Get()) portrait->gameObject().SetActive(true);
  }
}

void DefaultCharacterSelectionScreen::Start() {
  // SetplayerPref stores the 1, so an arrow dismissed once stays hidden on later visits.
  if (keys::Arrow.Get() == 1)
    if (GameObject* arrow = ArrowImage.Get()) arrow->SetActive(false);
}

// ---- carousel ----

void DefaultCharacterSelectionScreen::OpenAtShowroomChoice() {
  const PrefStore& prefs = PrefStore::Current();
  const int chosen = keys::characterIndex.Get(prefs);
  // Position 0 needs no move, as the test for greater than 0 shows. A stored choice that is past
  // the carousel's end or still locked is ignored, and displayIndex keeps its value.
  if (chosen > 0 && chosen < CarouselLength() && FighterUnlocks::IsUnlocked(prefs, chosen))
    displayIndex = chosen;
}

void DefaultCharacterSelectionScreen::LayOutCarousel() {
  // Stored back, so the key exists from the first showing on.
  const int u = keys::CharactersUnlock.Get();
  keys::CharactersUnlock.Set(u);
  Log& log = engine().log();
  log.Info("Characters Unlock:->" + std::to_string(u));

  if (characters.empty()) return;
  log.Info("here 2::Characters Unlock:->" + std::to_string(u));
  DrawCarousel();
}

void DefaultCharacterSelectionScreen::DrawCarousel() {
  // Works in passes whose order matters: hide every slot except the current one, mark the locks,
  // show the current picture with its lock state, then bring back the slots past the fighter list,
  // which the first pass had hidden.
  const PrefStore& prefs = PrefStore::Current();
  const std::vector<const FighterRecord*> selectable = GetSelectableCharacters();
  const int fighterCount = static_cast<int>(selectable.size());
  const int slotCount = static_cast<int>(characters.size());
  for (int i = 0; i < slotCount; ++i)
    if (Image* slot = Slot(i); slot && i != displayIndex) slot->gameObject().SetActive(false);

  // A locked fighter's picture stays pressable and is marked locked: the press is refused
  // with the pop-up (OnCharacterSelectionAllowed), so the player learns why.
  for (int i = 0; i < std::min(slotCount, fighterCount); ++i)
    if (Image* slot = Slot(i))
      if (auto* button = slot->GetComponent<Button>())
        button->locked = !FighterUnlocks::IsUnlocked(prefs, i);

  Image* shown = Slot(displayIndex);
  // The slot's first child is its lock picture; it is null when there is no slot to show.
  GameObject* lockOverlay = shown ? shown->gameObject().Child(0) : nullptr;
  auto* trigger = DialogTrigger.Get();
  // The picture is shown in both cases; only the lock overlay and the dialog trigger tell a locked
  // fighter from an unlocked one.
  if (FighterUnlocks::IsUnlocked(prefs, displayIndex)) {
    if (shown) shown->gameObject().SetActive(true);
    // The first slot's overlay is never touched: it stays as the scene has it.
    if (displayIndex != 0 && lockOverlay) lockOverlay->SetActive(false);
    if (trigger) trigger->gameObject().SetActive(false);
  } else {
    if (trigger) trigger->gameObject().SetActive(true);
    if (shown) shown->gameObject().SetActive(true);
    if (displayIndex != 0 && lockOverlay) lockOverlay->SetActive(true);
  }

  // Checked again because there may be no fighter at this position, for instance with an empty
  // list.
  if (shown && displayIndex >= 0 && displayIndex < fighterCount) {
    const FighterRecord& fighter = *selectable[static_cast<std::size_t>(displayIndex)];
    shown->picture = fighter.smallPortrait;
    shown->caption = fighter.name;
  }

  // Slots past the fighter list: the placeholder picture, never pressable; hidden without one.
  for (int i = std::max(fighterCount, 0); i < slotCount; ++i) {
    Image* slot = Slot(i);
    if (!slot) continue;
    if (!noCharacterSprite.empty()) {
      slot->gameObject().SetActive(true);
      slot->picture = noCharacterSprite;
      slot->caption = noCharacterCaption;
      // Unlike the locked flag above, which still lets a press through to be refused with the
      // pop-up, this makes the button take no press.
      if (auto* button = slot->GetComponent<Button>()) button->interactable = false;
    } else {
      slot->gameObject().SetActive(false);
    }
  }
}

int DefaultCharacterSelectionScreen::CarouselLength() const {
  // A position needs both a slot to draw in and a fighter to show, so the shorter list sets the
  // end.
  return std::min(static_cast<int>(characters.size()),
                  static_cast<int>(GetSelectableCharacters().size()));
}

void DefaultCharacterSelectionScreen::PublishCarouselPosition() {
  // The price grows with the position: at 500 per position, position 3 is offered at 1500 and
  // position 0 at 0.
  Economy::ShowForSale(displayIndex, displayIndex * pricePerPosition);
}

void DefaultCharacterSelectionScreen::NextCharacter() {
  // Once leaving, the screen stays as it is: showing again would clear the chosen fighters.
  if (closing) return;
  // The carousel ends at the last fighter: the slots past the fighter list are the
  // "coming soon" pictures beside it, never a position of their own.
  if (displayIndex + 1 >= CarouselLength()) return;
  engine().log().Info("Next");
  // The position is published before the screen is shown again, and OnShow then redraws from the
  // new displayIndex.
  ++displayIndex;
  PublishCarouselPosition();
  OnShow();
}

void DefaultCharacterSelectionScreen::PreviousCharacter() {
  if (closing) return;
  // The carousel does not wrap: at the first fighter the press does nothing, just as Next does
  // nothing at the last.
  if (displayIndex <= 0) return;
  --displayIndex;
  PublishCarouselPosition();
  OnShow();
}

void DefaultCharacterSelectionScreen::ShowPopUP(int /*index*/) {
  engine().log().Info("sdfadfafaadfadsf locked plz buy to play");
  // The same dialog serves every fighter, which is why the index is not used. The routine hides it
  // again after kPopUpSeconds.
  if (Text* dialog = Dialog.Get()) dialog->gameObject().SetActive(true);
  StartRoutine(DialogTime());
}

Routine DefaultCharacterSelectionScreen::DialogTime() {
  WaitForSeconds wait{kPopUpSeconds};
  co_await wait;
  // The reference is looked up again after the wait, since the dialog may have gone in the
  // meantime.
  if (Text* dialog = Dialog.Get()) dialog->gameObject().SetActive(false);
}

void DefaultCharacterSelectionScreen::SetplayerPref() {
  if (GameObject* arrow = ArrowImage.Get()) arrow->SetActive(false);
  // Start reads this value on the next visit and hides the arrow from the beginning.
  keys::Arrow.Set(1);
}

RINGSIDE_REGISTER_COMPONENT(DefaultCharacterSelectionScreen)

}  // namespace ringside
