/*
 * Drives the fighter-selection screen inside a running framework and checks what a player would
 * notice: where cursors and markers stand, which names and portraits show, which clips play and
 * which fighter the framework ends up holding. The tests open the screen through Show, which fills
 * the framework with numbered fighters and empties the audio log, so later sound counts cover the
 * test's own actions. Unlock state comes from the preference store, so tests that depend on it
 * write there before calling Show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/FrameworkFixture.h"
#include "progress/StoredKeys.h"
#include "screens/DefaultCharacterSelectionScreen.h"

namespace ringside::testing {
namespace {

// The shipped fighter-selection template shown by the game scene's framework, with the
// fighter list and the players set up per test.
class SelectionScreenTest : public FrameworkFixture {
 protected:
  // Sets the fighter list, mode and CPU flag before the screen is shown, so it opens on the data
  // the test asked for. Names and pictures carry the index ("F4", "big4"), which lets a test tell
  // from a label or portrait which fighter it got. It can be called again within one test, as the
  // table of moves does.
  DefaultCharacterSelectionScreen& Show(int fighters, GameMode mode, bool player2Cpu) {
    framework->characters.resize(static_cast<std::size_t>(fighters));
    for (int i = 0; i < fighters; ++i) {
      FighterRecord& f = framework->characters[static_cast<std::size_t>(i)];
      f.name = "F" + std::to_string(i);
      f.bigPortrait = "big" + std::to_string(i);
      f.smallPortrait = "small" + std::to_string(i);
    }
    framework->SetGameMode(mode);
    framework->SetCPU(2, player2Cpu);
    // On a repeated call the screen from the previous round is still up, so it is hidden first and
    // ShowScreen opens it anew.
    if (FrameworkScreen* current = framework->GetCurrentScreen()) framework->HideScreen(current);
    // The pointer form of dynamic_cast yields null on a different type, and the throw below then
    // ends the test before a null reference can be returned.
    auto* shown = dynamic_cast<DefaultCharacterSelectionScreen*>(
        framework->ShowScreen(framework->screens.characterSelectionScreen));
    if (!shown) throw std::runtime_error("the fighter-selection template is not this screen");
    // Drops clips logged while the screen was being opened, so Played starts from zero.
    engine->audio().Clear();
    return *shown;
  }

  // Counts log entries whose clip name matches exactly, from the last Clear of the audio log
  // onwards.
  int Played(const std::string& clip) const {
    const auto& entries = engine->audio().Entries();
    return static_cast<int>(std::count_if(
        entries.begin(), entries.end(), [&](const AudioLog::Entry& e) { return e.clip == clip; }));
  }
};

TEST_F(SelectionScreenTest, MovesWrapOnTheFullGridRectangle) {
  // One move on the grid: start index, direction and the index expected afterwards. Going up from
  // 1 with 4 per row leaves row 0 for row 2, so the target is 2 * 4 + 1 = 9. Going left from 8
  // wraps to column 3 of the same row, 2 * 4 + 3 = 11, where there is no fighter, so the cursor
  // stays on 8.
  struct Case {
    int perRow;
    int from;
    char move;  // Right, Left, Up, Down
    int to;
  };
  // 10 fighters, 4 per row: rows 0-3, 4-7 and 8-9 (10 and 11 are the empty part).
  const Case cases[] = {
      {4, 9, 'R', 9},  // targets 10: no fighter, nothing changes
      {4, 3, 'R', 0}, {4, 0, 'L', 3}, {4, 1, 'U', 9}, {4, 9, 'D', 1}, {4, 8, 'D', 0},
      {4, 5, 'U', 1}, {4, 0, 'U', 8}, {4, 4, 'R', 5}, {4, 8, 'L', 8},  // targets 11
      {4, 2, 'U', 2},                                                  // targets 10
      {4, 6, 'D', 6},                                                  // targets 10
      {0, 3, 'R', 3}, {0, 3, 'L', 3}, {0, 3, 'U', 3}, {0, 3, 'D', 3},
  };
  for (const Case& c : cases) {
    DefaultCharacterSelectionScreen& screen = Show(10, GameMode::VersusMode, false);
    // A row length of 0 is covered as well: no move may change the index, and RowCount must give 0
    // instead of dividing by it.
    screen.charactersPerRow = c.perRow;
    screen.SetHoverIndex(1, c.from);
    // Placing the cursor is part of the setup, so a sound it may have made is dropped before the
    // move under test.
    engine->audio().Clear();
    switch (c.move) {
      case 'R':
        screen.MoveCursorRight(1);
        break;
      case 'L':
        screen.MoveCursorLeft(1);
        break;
      case 'U':
        screen.MoveCursorUp(1);
        break;
      case 'D':
        screen.MoveCursorDown(1);
        break;
    }
    const std::string what = std::string(1, c.move) + " from " + std::to_string(c.from) + ", " +
                             std::to_string(c.perRow) + " per row";
    EXPECT_EQ(screen.GetHoverIndex(1), c.to) << what;
    // The move sound is tied to a change of index: a move onto an empty cell must be silent.
    EXPECT_EQ(Played("ui_move"), c.to != c.from ? 1 : 0) << what;
    // Ten fighters at 4 per row need a third, partly filled row, so the count is rounded up.
    EXPECT_EQ(screen.RowCount(), c.perRow == 4 ? 3 : 0) << what;
  }
}

TEST_F(SelectionScreenTest, DiagonalInputMovesHorizontallyFirst) {
  DefaultCharacterSelectionScreen& screen = Show(10, GameMode::VersusMode, false);
  InputSource input;
  // Both keys are queued before the single Latch, so one MoveCursor call has to handle the two
  // directions together.
  input.Queue(InputKey::Right);
  input.Queue(InputKey::Up);
  input.Latch();
  screen.MoveCursor(input, 1);
  // 0 -> 1 (right), then column 1 of the last row.
  EXPECT_EQ(screen.GetHoverIndex(1), 9);
  // The two steps count as separate moves, each with its own sound.
  EXPECT_EQ(Played("ui_move"), 2);
  EXPECT_EQ(engine->Find("/Canvas/DefaultCharacterSelectionScreen/NamePlayer1")
                ->GetComponent<Text>()
                ->text,
            "F9");
}

TEST_F(SelectionScreenTest, MarkersFollowSlotsByAnchoredOrWorldPosition) {
  DefaultCharacterSelectionScreen& screen = Show(10, GameMode::VersusMode, false);
  // Player 2's marker without a rectangle: placed by world position.
  GameObject* plain = engine->CreateObject("PlainMarker");
  auto* plainMarker = plain->AddComponent<Animator>();
  // Replaces the template's marker with one whose object was given no RectTransform, which forces
  // the world-position path for player 2 while player 1 keeps the anchored one.
  screen.hudPlayer2 = Ref<Animator>(plainMarker);
  // Gives slot 6 a recognisable position, so the match below cannot come from a default value.
  screen.characters[6]->gameObject().position = Vector3{3.0f, 4.0f, 0.0f};

  screen.SetHoverIndex(1, 5);
  screen.SetHoverIndex(2, 6);
  const Vector2 slot5 = screen.characters[5]->GetComponent<RectTransform>()->anchoredPosition;
  const Vector2 marker1 = screen.hudPlayer1->GetComponent<RectTransform>()->anchoredPosition;
  EXPECT_EQ(marker1.x, slot5.x);
  EXPECT_EQ(marker1.y, slot5.y);
  EXPECT_EQ(plain->position.x, 3.0f);
  EXPECT_EQ(plain->position.y, 4.0f);
  EXPECT_EQ(screen.portraitPlayer2->picture, "big6");
}

TEST_F(SelectionScreenTest, MarkerWhoseHoverIndexHasNoSlotStaysWhereItIs) {
  DefaultCharacterSelectionScreen& screen = Show(10, GameMode::VersusMode, false);
  screen.characters.resize(4);  // fewer slots than fighters
  screen.SetHoverIndex(2, 2);
  const Vector2 before = screen.hudPlayer2->GetComponent<RectTransform>()->anchoredPosition;
  // Index 7 is a valid fighter but lies past the 4 slots. The index is kept, while the name stays
  // at "F2" and the marker does not move.
  screen.SetHoverIndex(2, 7);  // stored, but nothing to draw on
  EXPECT_EQ(screen.GetHoverIndex(2), 7);
  EXPECT_EQ(screen.namePlayer2->text, "F2");
  screen.SetHoverIndex(1, 3);  // places every marker: player 2's has no slot
  const Vector2 after = screen.hudPlayer2->GetComponent<RectTransform>()->anchoredPosition;
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  // Player 1's marker must still reach slot 3, so the missing slot of one player does not stop the
  // placing of the other.
  EXPECT_EQ(screen.hudPlayer1->GetComponent<RectTransform>()->anchoredPosition.x,
            screen.characters[3]->GetComponent<RectTransform>()->anchoredPosition.x);
}

TEST_F(SelectionScreenTest, CancelClearsOnlyThatPlayersFighterWithTheCancelSound) {
  // Unlocks ten fighters, so index 4 can be picked; a locked one would be refused.
  PrefStore::Current().SetInt(keys::CharactersUnlock.name(), 10);
  DefaultCharacterSelectionScreen& screen = Show(10, GameMode::VersusMode, false);
  screen.TrySelectCharacter(4, 1);
  EXPECT_EQ(Played("ui_select"), 1);
  // An ASSERT, because the next line dereferences the pointer.
  ASSERT_NE(framework->GetPlayer1Character(), nullptr);
  EXPECT_EQ(framework->GetPlayer1Character()->name, "F4");
  screen.TryDeselectCharacter(1);
  EXPECT_EQ(framework->GetPlayer1Character(), nullptr);
  EXPECT_EQ(Played("ui_cancel"), 1);
  // With a human second player the pick and its cancellation leave the screen open. In story mode
  // against the CPU, a single pick closes it.
  EXPECT_FALSE(screen.IsClosing());
  EXPECT_FALSE(screen.hudPlayer1->GetBool("IsSelected"));
}

TEST_F(SelectionScreenTest, NoInputPicksALockedFighterAndEachRefusalShowsThePopUp) {
  engine->RunFrames(2);  // past the framework's intro, which would replace the screen
  PrefStore& prefs = PrefStore::Current();
  // A count of 2 opens indexes 0 and 1. Fighter 5 is opened separately by its own key, so the
  // unlocked set has a gap: 0, 1 and 5.
  prefs.SetInt(keys::CharactersUnlock.name(), 2);
  prefs.SetInt(keys::Character.NameOf(5), 1);  // bought in the showroom
  DefaultCharacterSelectionScreen& screen = Show(8, GameMode::StoryMode, true);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(screen.characters[static_cast<std::size_t>(i)]->GetComponent<Button>()->locked,
              i != 0 && i != 1 && i != 5)
        << "slot " << i;
  Text& dialog = *screen.Dialog;
  // The cursor on a locked fighter, then confirm; the pick by index; the showroom's choice.
  screen.MoveCursorRight(1);
  // The second step takes the cursor from 1 to 2, the first locked fighter; locked slots can be
  // hovered but not picked.
  screen.MoveCursorRight(1);
  ASSERT_EQ(screen.GetHoverIndex(1), 2);
  framework->QueueInput(1, InputKey::Confirm);
  engine->RunFrames(2);
  EXPECT_TRUE(dialog.gameObject().activeSelf());
  screen.TrySelectCharacter(3, 1);
  // The third way in: the index is taken from the preferences instead of an argument, and fighter
  // 4 is locked too.
  prefs.SetInt(keys::characterIndex.name(), 4);
  screen.TrySelectCharacter1();
  EXPECT_EQ(framework->GetPlayer1Character(), nullptr);
  EXPECT_FALSE(screen.IsClosing());
  // Runs just past the 2 seconds, counted from the last refusal above.
  engine->Advance(2.1);
  EXPECT_FALSE(dialog.gameObject().activeSelf()) << "the pop-up goes after 2 seconds";
  // A fighter bought in the showroom can be picked.
  screen.TrySelectCharacter(5, 1);
  ASSERT_NE(framework->GetPlayer1Character(), nullptr);
  EXPECT_EQ(framework->GetPlayer1Character()->name, "F5");
  EXPECT_FALSE(dialog.gameObject().activeSelf());
}

TEST_F(SelectionScreenTest, OnceLeavingCursorsAndCarouselStay) {
  DefaultCharacterSelectionScreen& screen = Show(8, GameMode::StoryMode, true);
  // One pick is enough to start closing here, as the opponent is the CPU.
  screen.TrySelectCharacter(0, 1);
  ASSERT_TRUE(screen.IsClosing());
  // Removes the sounds of the pick itself, so the zero below speaks for the moves alone.
  engine->audio().Clear();
  screen.MoveCursorRight(1);
  screen.MoveCursorRight();
  screen.NextCharacter();
  EXPECT_EQ(screen.GetHoverIndex(1), 0);
  EXPECT_EQ(Played("ui_move"), 0);
  EXPECT_EQ(screen.displayIndex, 0);
  // The choice survives until the level selection takes over.
  EXPECT_NE(framework->GetPlayer1Character(), nullptr);
}

TEST_F(SelectionScreenTest, PositionsPastTheFightersAreNeverSelectable) {
  DefaultCharacterSelectionScreen& screen = Show(8, GameMode::StoryMode, true);
  // Without a placeholder picture, a position with no fighter has nothing to draw, so its slot is
  // expected to be hidden.
  screen.noCharacterSprite.clear();
  screen.displayIndex = 9;
  // Run again by hand so that the slots are rebuilt for the position and placeholder changed
  // above.
  screen.OnShow();  // a carousel position with no fighter and no placeholder
  EXPECT_FALSE(screen.characters[8]->gameObject().activeSelf());
  EXPECT_FALSE(screen.characters[9]->gameObject().activeSelf());
  EXPECT_FALSE(screen.characters[7]->gameObject().activeSelf());
  screen.TrySelectCharacter(9, 1);
  EXPECT_EQ(framework->GetPlayer1Character(), nullptr);
  EXPECT_FALSE(screen.IsClosing());
  // Steps from 9 to 8, which is still past the last fighter (7), so the slot there must stay
  // hidden as well.
  screen.PreviousCharacter();
  EXPECT_EQ(screen.displayIndex, 8);
  EXPECT_FALSE(screen.characters[8]->gameObject().activeSelf());
}

}  // namespace
}  // namespace ringside::testing
