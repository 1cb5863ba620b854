// The window over SDL's offscreen driver: what is drawn is what a click, a touch or a key
// reaches, and the window's own events reach the application.
#ifdef RINGSIDE_HAS_WINDOW

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/engine/EngineAll.h"
#include "window/SdlWindow.h"
#include "window/TextureCache.h"
#include "window/WindowHost.h"

namespace ringside {
namespace {

std::string PicturesDir() {
  const char* content = std::getenv("RINGSIDE_CONTENT");
  return std::string(content ? content : "content") + "/pictures";
}

WindowOptions Offscreen() {
  WindowOptions options;
  options.headless = true;
  options.software = true;
  return options;
}

// Canvas units are screen pixels here: the default reference is 1920 x 1080, the window
// 1920 x 1080 too.
RectTransform* Place(GameObject* object, float x, float y, float width, float height) {
  auto* rect = object->AddComponent<RectTransform>();
  rect->anchoredPosition = {x, y};
  rect->sizeDelta = {width, height};
  return rect;
}

class WindowHostTest : public ::testing::Test {
 protected:
  WindowHostTest() {
    WindowOptions options = Offscreen();
    options.width = 1920;
    options.height = 1080;
    window = std::make_unique<SdlWindow>(options);
    textures = std::make_unique<TextureCache>(window->renderer(), PicturesDir(), options.font,
                                              options.boldFont);
    host = std::make_unique<WindowHost>(engine, *window, *textures, nullptr);
    menu = engine.CreateObject("Menu");
    menu->AddComponent<Canvas>();
    left = AddButton(menu, "Left", -400, 0);
    right = AddButton(menu, "Right", 400, 0);
  }

  Button* AddButton(GameObject* parent, const char* name, float x, float y) {
    GameObject* object = engine.CreateObject(name, parent);
    Place(object, x, y, 300, 120);
    auto* button = object->AddComponent<Button>();
    engine.CreateObject("Label", object)->AddComponent<Text>()->text = name;
    button->listeners.push_back([this, name] { clicks += name; });
    return button;
  }

  // Screen pixels of a canvas point (origin at the centre, y up).
  static void Push(Uint32 type, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<Sint32>(960 + x);
    event.button.y = static_cast<Sint32>(540 - y);
    event.motion.x = event.button.x;
    event.motion.y = event.button.y;
    SDL_PushEvent(&event);
  }
  void Click(float x, float y) {
    host->Draw();
    Push(SDL_MOUSEBUTTONDOWN, x, y);
    Push(SDL_MOUSEBUTTONUP, x, y);
    host->HandleEvents();
  }

  Device device;
  Engine engine{EngineConfig{}, Settings{}, device};
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<TextureCache> textures;
  std::unique_ptr<WindowHost> host;
  GameObject* menu = nullptr;
  Button* left = nullptr;
  Button* right = nullptr;
  std::string clicks;
};

TEST_F(WindowHostTest, AClickPressesTheButtonDrawnUnderItAndNothingElse) {
  Click(400, 0);
  EXPECT_EQ(clicks, "Right");
  EXPECT_EQ(host->LastPressed(), "/Menu/Right");
  Click(0, 0);  // between the two
  EXPECT_EQ(clicks, "Right");
  EXPECT_FALSE(host->LastPressHitSomething());
  Click(-500, 50);  // inside the left one, off its centre
  EXPECT_EQ(clicks, "RightLeft");
}

TEST_F(WindowHostTest, AResizedWindowScalesTheLayoutWithoutDistortingIt) {
  // Half the size: the same screen at half the scale, the buttons where they were drawn.
  SDL_SetWindowSize(window->window(), 960, 540);
  host->Draw();
  EXPECT_FLOAT_EQ(host->view().Scale(), 0.5f);
  const ScreenRect half = host->view().ItemFor(&right->gameObject())->rect;
  EXPECT_FLOAT_EQ(half.width, 150);
  EXPECT_FLOAT_EQ(half.height, 60);
  SDL_Event event{};
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = static_cast<Sint32>(half.CentreX());
  event.button.y = static_cast<Sint32>(half.CentreY());
  event.type = SDL_MOUSEBUTTONDOWN;
  SDL_PushEvent(&event);
  host->HandleEvents();
  EXPECT_EQ(clicks, "Right");
  // Twice as wide as it is high: one factor on both axes, the width from the height.
  SDL_SetWindowSize(window->window(), 2160, 540);
  host->Draw();
  const ScreenRect wide = host->view().ItemFor(&right->gameObject())->rect;
  EXPECT_FLOAT_EQ(wide.width / wide.height, 2.5f);
  EXPECT_FLOAT_EQ(wide.CentreX(), 1080 + 400 * host->view().Scale());
}

TEST_F(WindowHostTest, AnOverlaysPanelKeepsClicksFromTheScreenUnderIt) {
  GameObject* overlay = engine.CreateObject("Overlay");
  overlay->AddComponent<Canvas>()->sortingOrder = 20;
  GameObject* panel = engine.CreateObject("Panel", overlay);
  Place(panel, 400, 0, 500, 400);
  panel->AddComponent<Image>()->color = Color{20, 20, 40, 230};
  Click(400, 0);  // the right button lies under the panel
  EXPECT_EQ(clicks, "");
  Click(-400, 0);  // the left one does not
  EXPECT_EQ(clicks, "Left");
  overlay->SetActive(false);
  Click(400, 0);
  EXPECT_EQ(clicks, "LeftRight");
}

TEST_F(WindowHostTest, ATouchPressesAndASliderFollowsThePointerDraggingIt) {
  GameObject* volume = engine.CreateObject("Volume", menu);
  Place(volume, 0, -300, 1000, 100);
  auto* slider = volume->AddComponent<Slider>();
  host->Draw();
  // A finger on the right button, in fractions of the window.
  SDL_Event touch{};
  touch.type = SDL_FINGERDOWN;
  touch.tfinger.x = (960 + 400) / 1920.0f;
  touch.tfinger.y = 540 / 1080.0f;
  SDL_PushEvent(&touch);
  touch.type = SDL_FINGERUP;
  SDL_PushEvent(&touch);
  host->HandleEvents();
  EXPECT_EQ(clicks, "Right");
  // Down at the start of the slider's track, dragged to its far end.
  Push(SDL_MOUSEBUTTONDOWN, -480, -300);
  host->HandleEvents();
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  Push(SDL_MOUSEMOTION, 490, -300);
  host->HandleEvents();
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  Push(SDL_MOUSEBUTTONUP, 490, -300);
  Push(SDL_MOUSEMOTION, -490, -300);  // released: no longer dragged
  host->HandleEvents();
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(WindowHostTest, KeysPressTheItemsDrawnWithThemAndFocusAndCloseReachTheApplication) {
  host->Draw();
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.text[0] = '2';  // the second pressable item
  SDL_PushEvent(&text);
  host->HandleEvents();
  EXPECT_EQ(clicks, "Right");

  std::string pauses;
  engine.AddPauseListener([&](bool paused) { pauses += paused ? "P" : "R"; });
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  SDL_PushEvent(&focus);  // once paused, paused
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&focus);
  host->HandleEvents();
  EXPECT_EQ(pauses, "PR");

  EXPECT_FALSE(host->QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  host->HandleEvents();
  EXPECT_TRUE(host->QuitRequested());
}

TEST(TextureCacheTest, PicturesComeFromTheFolderByNameOrAddressAndNeverFromOutsideIt) {
  WindowOptions options = Offscreen();
  SdlWindow window(options);
  TextureCache textures(window.renderer(), PicturesDir(), options.font, options.boldFont);
  EXPECT_NE(textures.Picture("lock").texture, nullptr);
  EXPECT_EQ(textures.Picture("lock").width, 128);
  // A downloaded picture is known by its address; its file is the last path segment.
  EXPECT_NE(textures.Picture("http://127.0.0.1:8765/pictures/game1.png").texture, nullptr);
  EXPECT_EQ(textures.Picture("no_such_picture").texture, nullptr);
  EXPECT_EQ(textures.Picture("../pictures/lock").texture, nullptr);
  EXPECT_EQ(textures.Picture("").texture, nullptr);
  // A label is made once for its text, size, weight, wrap and alignment.
  const auto& first = textures.Label("Story Mode", 40, true, 0, TextAlignment::Center, Color{}, 2);
  const auto& again = textures.Label("Story Mode", 40, true, 0, TextAlignment::Center, Color{}, 2);
  EXPECT_NE(first.texture, nullptr);
  EXPECT_EQ(first.texture, again.texture);
  const auto& bigger = textures.Label("Story Mode", 48, true, 0, TextAlignment::Center, Color{}, 2);
  EXPECT_GT(bigger.width, first.width);
  EXPECT_EQ(textures.LabelCount(), 2u);
}

TEST(TextureCacheTest, AMissingFontIsAClearError) {
  WindowOptions options = Offscreen();
  SdlWindow window(options);
  try {
    TextureCache textures(window.renderer(), PicturesDir(), "/no/such/font.ttf", options.boldFont);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/no/such/font.ttf"), std::string::npos);
  }
}

}  // namespace
}  // namespace ringside

#endif  // RINGSIDE_HAS_WINDOW
