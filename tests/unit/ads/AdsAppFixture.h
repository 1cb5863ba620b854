#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "Application.h"
#include "platform/ads/AdBackend.h"
#include "platform/engine/EngineAll.h"

namespace ringside {

// The shipped game started on this thread, with a fresh data folder: the first scene's
// ad components live, the game scene loaded.
class AdsApp : public ::testing::Test {
 protected:
  void StartGame(const std::function<void(Settings&)>& adjust = {}) {
    const char* content = std::getenv("RINGSIDE_CONTENT");
    ASSERT_NE(content, nullptr);
    Settings settings =
        Settings::LoadFile((std::filesystem::path(content) / "settings.json").string());
    if (adjust) adjust(settings);
    scratch_ = std::filesystem::temp_directory_path() /
               ("ringside-ads-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(scratch_);
    log_ = std::make_shared<Log>();
    app_ = std::make_unique<Application>(settings, scratch_.string(), device_, log_);
    app_->Start();
    engine().RunFrames(1);
  }
  void TearDown() override {
    app_.reset();
    std::filesystem::remove_all(scratch_);
  }

  Engine& engine() { return app_->engine(); }
  AdBackend& backend() { return *device_.backends().Get<AdBackend>(); }
  // Frames until `done`, giving SDK threads time between frames; false if it never was.
  bool FramesUntil(const std::function<bool()>& done, int maxFrames = 6000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine().RunFrames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return done();
  }
  int LinesWith(const std::string& text) {
    int n = 0;
    for (const LogEntry& e : log_->EntriesFrom(0))
      if (e.text == text) ++n;
    return n;
  }

  Device device_;
  std::shared_ptr<Log> log_;
  std::unique_ptr<Application> app_;
  std::filesystem::path scratch_;
};

}  // namespace ringside
