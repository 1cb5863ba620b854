/*
 * Checks layout arithmetic on plain values, with no engine running. Each table row fills a fresh
 * RectTransform and compares the rectangle it yields inside one fixed parent. The scale test keeps
 * a single CanvasScalingSettings and changes only its match value between checks, so each
 * expectation there depends on the last value assigned.
 */
#include <gtest/gtest.h>

#include "platform/engine/widgets/RectTransform.h"
#include "platform/framework/ScreenRegistry.h"

namespace ringside {
namespace {

struct LayoutCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;
};

TEST(RectTransformTest, PlacesAnElementByItsAnchorsPivotAndSize) {
  // The parent spans x 100 to 1100 and y 50 to 550, with y growing upwards. For the left half, the
  // anchors span x 100 to 600, sizeDelta takes 20 off that width to give 480, and pivot x 0 with
  // an offset of 10 puts the left edge at 110.
  const Rect parent{100, 50, 1000, 500};
  const LayoutCase cases[] = {
      {"defaults: a point at the parent's centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       {600, 300, 0, 0}},
      {"centred, sized, moved",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {20, -10},
       {200, 100},
       {520, 240, 200, 100}},
      {"top left corner, pivot top left",
       {0, 1},
       {0, 1},
       {0, 1},
       {40, -40},
       {300, 80},
       {140, 430, 300, 80}},
      {"bottom right corner, pivot bottom right",
       {1, 0},
       {1, 0},
       {1, 0},
       {-10, 10},
       {50, 50},
       {1040, 60, 50, 50}},
      {"stretched with an inset",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -20},
       {120, 60, 960, 480}},
      {"a top strip across the parent",
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {0, 0},
       {0, 120},
       {100, 430, 1000, 120}},
      {"the left half", {0, 0}, {0.5f, 1}, {0, 0.5f}, {10, 0}, {-20, 0}, {110, 50, 480, 500}},
  };
  for (const LayoutCase& c : cases) {
    RectTransform rect;
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.anchoredPosition;
    rect.sizeDelta = c.sizeDelta;
    const Rect got = rect.RectIn(parent);
    EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.what;
    EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.what;
    EXPECT_FLOAT_EQ(got.width, c.expected.width) << c.what;
    EXPECT_FLOAT_EQ(got.height, c.expected.height) << c.what;
  }
}

TEST(RectTransformTest, CanvasScaleFollowsWidthHeightOrBetween) {
  CanvasScalingSettings scaling;  // 1920 x 1080
  // At 0 only the width counts (1280 / 1920), at 1 only the height (1080 / 1080).
  scaling.matchWidthOrHeight = 0;
  EXPECT_FLOAT_EQ(scaling.ScaleFor(1280, 1080), 1280.0f / 1920);
  scaling.matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(scaling.ScaleFor(1280, 1080), 1.0f);
  scaling.matchWidthOrHeight = 0.5f;
  EXPECT_FLOAT_EQ(scaling.ScaleFor(1280, 720), 2.0f / 3);  // same shape: both agree
  // Twice as wide: halfway between the two on a logarithmic scale.
  EXPECT_NEAR(scaling.ScaleFor(3840, 1080), 1.41421f, 1e-4f);
  // A screen without width has no usable ratio, so the scale falls back to 1 instead of 0.
  EXPECT_FLOAT_EQ(scaling.ScaleFor(0, 720), 1.0f);
}

}  // namespace
}  // namespace ringside
