/*
 * Draws one fighter as a jointed figure of outlined capsules and circles. A pose and its progress
 * become joint angles, the angles are chained from the hip outwards into points in figure space,
 * and Placement turns those points into pixels. Depth comes purely from paint order: shadow, far
 * limbs, torso and head, near limbs, then the effect burst. Nothing is kept between calls, so the
 * same arguments give the same picture.
 */
#include "window/FighterFigure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "window/SpanCanvas.h"

namespace ringside {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;

// Serves both spaces: figure units with y up before Placement, screen pixels with y down after it.
struct Point {
  float x, y;
};

// Joint angles in degrees: a limb's angle is measured from straight down, forward
// (towards the opponent) positive; the second joint bends relative to the first.
struct Limb {
  float upper = 0;
  float bend = 0;
};
struct Pose {
  float lean = 0;    // the torso from upright, forward positive
  float crouch = 0;  // the hip lowered, in figure heights
  Limb frontArm, backArm, frontLeg, backLeg;
  float fall = 0;  // the whole figure tipped backwards, degrees
};

// How far an attack is extended: up at the hit, back down through the recovery.
float Extension(float progress, float peak) {
  // Rises linearly to 1 at the peak, then falls linearly to 0 at progress 1. With a peak of 0.44,
  // progress 0.22 gives 0.5 and progress 0.72 gives 0.5 again on the way back. The peak must lie
  // strictly between 0 and 1, since both it and 1 - peak are divisors.
  if (progress < peak) return progress / peak;
  return std::max(0.0f, 1 - (progress - peak) / (1 - peak));
}

// Fills in a guard stance first, and each case then overrides just what differs, so a joint a case
// leaves alone stays in guard. Stride matters to the walk alone; the clock drives a slow bob of
// the hip that lasts in the poses that don't set crouch themselves.
Pose PoseFor(const HudBlock::Figure& figure, float stride, double seconds) {
  Pose pose;
  pose.lean = 6;
  pose.frontArm = {55, 95};
  pose.backArm = {35, 110};
  pose.frontLeg = {22, -18};
  pose.backLeg = {-22, -8};
  // The sine is taken in double and narrowed afterwards, so the bob stays smooth when the clock
  // has grown large.
  pose.crouch = 0.015f * static_cast<float>(std::sin(seconds * 3.5));
  const float t = figure.progress;
  // Overwrites the hip drop and both legs, so a case that wants its own leg on top, such as Sweep,
  // has to set it after this call. Depth 0 gives back the guard's legs exactly; depth 0.2 gives a
  // bend of 104, so the front thigh swings up to about 79 degrees and its knee folds to -122.
  auto crouched = [&pose](float depth) {
    pose.crouch = depth;
    // Knees out in front, shins back under the hip: the feet stay on the floor.
    const float bend = depth * 520;
    pose.frontLeg = {22 + bend * 0.55f, -18 - bend};
    pose.backLeg = {-22 + bend * 0.3f, -8 - bend * 0.9f};
  };
  // Sets both legs, so it too must come before a case's own leg angles. Amount 0 leaves the thighs
  // at 40 and 0 degrees; amount 1 pulls them to 80 and 30 with both knees folded by 120.
  auto tucked = [&pose](float amount) {
    pose.frontLeg = {40 + 40 * amount, -40 - 80 * amount};
    pose.backLeg = {0 + 30 * amount, -50 - 70 * amount};
  };
  switch (figure.pose) {
    case FighterPose::Idle:
      break;
    case FighterPose::Walk: {
      // The legs swing in opposition, and the one moving behind its guard angle folds its knee by
      // up to 14 degrees more. The hip sinks as the legs leave the guard angles, on either half of
      // the swing.
      const float swing = std::sin(stride * 5.0f);
      pose.frontLeg = {22 + 24 * swing, -18 - 14 * std::max(0.0f, -swing)};
      pose.backLeg = {-22 - 24 * swing, -8 - 14 * std::max(0.0f, swing)};
      pose.crouch = 0.02f * std::fabs(swing);
      break;
    }
    case FighterPose::Dash:
      pose.lean = 22;
      pose.frontLeg = {48, -35};
      pose.backLeg = {-42, -12};
      pose.frontArm = {20, 60};
      pose.backArm = {-20, 50};
      pose.crouch = 0.05f;
      break;
    case FighterPose::Crouch:
      crouched(0.2f);
      pose.lean = 14;
      break;
    case FighterPose::Jump: {
      // Tucked at the top of the jump, stretched as it leaves and lands.
      const float top = 1 - std::fabs(2 * t - 1);
      tucked(top);
      pose.frontArm = {70 + 40 * top, 60};
      pose.backArm = {50 + 40 * top, 70};
      pose.crouch = -0.02f;
      break;
    }
    case FighterPose::Punch: {
      // At full extension the arm's angle is 90 with no bend left, a straight horizontal punch,
      // and the lean has grown from 6 to 18.
      const float e = Extension(t, 0.44f);
      pose.frontArm = {55 + 35 * e, 95 * (1 - e)};
      pose.lean = 6 + 12 * e;
      break;
    }
    case FighterPose::Kick: {
      // The leg ends straight at 100 degrees, just above horizontal, while the torso tips back to
      // -16 as a counterweight.
      const float e = Extension(t, 0.45f);
      pose.frontLeg = {22 + 78 * e, -18 * (1 - e)};
      pose.backLeg = {-22 + 12 * e, -8};
      pose.lean = 6 - 22 * e;
      pose.frontArm = {55 - 25 * e, 95};
      pose.backArm = {35 - 60 * e, 90};
      break;
    }
    case FighterPose::LowPunch: {
      const float e = Extension(t, 0.4f);
      crouched(0.2f);
      pose.lean = 18 + 8 * e;
      pose.frontArm = {70 + 25 * e, 90 * (1 - e)};
      break;
    }
    case FighterPose::Sweep: {
      const float e = Extension(t, 0.4f);
      crouched(0.24f);
      pose.frontLeg = {40 + 50 * e, -30 * (1 - e)};
      pose.lean = 10 - 14 * e;
      pose.frontArm = {20, 60};
      pose.backArm = {-30, 40};
      break;
    }
    case FighterPose::Uppercut: {
      const float e = Extension(t, 0.35f);
      // The hip starts 0.12 low and ends 0.06 above standing height, so the body rises with the
      // fist, which finishes at 175 degrees, almost straight up.
      pose.crouch = 0.12f * (1 - e) - 0.06f * e;
      pose.frontArm = {80 + 95 * e, 60 * (1 - e)};
      pose.backArm = {30, 100};
      pose.lean = 12 - 16 * e;
      pose.frontLeg = {30 - 20 * e, -30 * (1 - e)};
      break;
    }
    case FighterPose::Lunge: {
      const float e = Extension(t, 0.5f);
      pose.lean = 10 + 20 * e;
      pose.frontArm = {60 + 32 * e, 80 * (1 - e)};
      pose.backArm = {-10 - 30 * e, 60};
      pose.frontLeg = {30 + 25 * e, -30};
      pose.backLeg = {-30 - 20 * e, -8};
      break;
    }
    case FighterPose::AirPunch: {
      const float e = Extension(t, 0.4f);
      tucked(0.6f);
      pose.frontArm = {80 + 20 * e, 80 * (1 - e)};
      pose.lean = 10 + 10 * e;
      break;
    }
    case FighterPose::AirKick: {
      const float e = Extension(t, 0.35f);
      // The tuck opens as the kick extends. The front leg is set again below, so the tuck's amount
      // shows in the back leg.
      tucked(0.5f * (1 - e));
      pose.frontLeg = {40 + 45 * e, -40 * (1 - e)};
      pose.lean = 4 - 16 * e;
      pose.frontArm = {100, 40};
      pose.backArm = {80, 50};
      break;
    }
    case FighterPose::Block:
      pose.frontArm = {70, 105};
      pose.backArm = {62, 108};
      pose.lean = -2;
      pose.crouch = 0.04f;
      break;
    case FighterPose::CrouchBlock:
      crouched(0.22f);
      pose.frontArm = {75, 100};
      pose.backArm = {65, 105};
      pose.lean = 4;
      break;
    case FighterPose::Hit: {
      // Starts at 0.4 rather than 0, so the recoil is visible from the first frame: the lean goes
      // from -10.4 to -26 as progress runs from 0 to 1.
      const float e = 0.4f + 0.6f * t;
      pose.lean = -26 * e;
      pose.frontArm = {-25 * e, 25};
      pose.backArm = {-55 * e, 15};
      pose.frontLeg = {28, -10};
      pose.backLeg = {-30, -5};
      break;
    }
    case FighterPose::Fall:
      pose.fall = 50;
      pose.frontArm = {140, 20};
      pose.backArm = {110, 30};
      tucked(0.3f);
      break;
    case FighterPose::KnockedDown:
    case FighterPose::KnockedOut:
      pose.lean = 0;
      pose.frontArm = {150, 10};
      pose.backArm = {120, 20};
      pose.frontLeg = {6, -4};
      pose.backLeg = {-4, -2};
      // Zero cancels the bob set above, so a body on the floor lies still.
      pose.crouch = 0;
      pose.fall = 90;
      break;
    case FighterPose::WakeUp:
      // From lying back up to the feet.
      pose.fall = 90 * (1 - t);
      // At progress 1 the fall, the legs and the arm below all reach their guard values, so
      // getting up runs into the idle stance without a jump in the limbs.
      crouched(0.2f * (1 - t));
      pose.frontArm = {100 - 45 * t, 40 + 55 * t};
      break;
    case FighterPose::Throw:
      pose.lean = 14;
      pose.frontArm = {95, 15};
      pose.backArm = {85, 25};
      pose.frontLeg = {30, -20};
      break;
    case FighterPose::Thrown:
      pose.fall = 30;
      pose.lean = -10;
      pose.frontArm = {150, 30};
      pose.backArm = {130, 40};
      pose.frontLeg = {40, -20};
      break;
    case FighterPose::Parry:
      pose.lean = -6;
      pose.frontArm = {120 - 30 * t, 50};
      pose.backArm = {40, 100};
      pose.crouch = 0.03f;
      break;
  }
  return pose;
}

Color Shade(Color color, float factor) {
  auto part = [factor](std::uint8_t value) {
    // Clamped before the cast, because converting a float outside the range of the byte is
    // undefined. Alpha passes through unshaded.
    return static_cast<std::uint8_t>(std::clamp(value * factor, 0.0f, 255.0f));
  };
  return {part(color.r), part(color.g), part(color.b), color.a};
}

// Figure space (x forward, y up, heights of the figure) to the screen.
struct Placement {
  float footX, floorY, height, facing, fallSin, fallCos, lift;
  Point operator()(float x, float y) const {
    // Tipped backwards about the feet, then lifted to lie on the floor.
    const float tx = x * fallCos - y * fallSin;
    // A lying figure turns about floor level, so without the lift its axis would run along the
    // floor line and half its thickness below it. Upright, the neck is at (0, 0.81); at a fall of
    // 90 it lands at (-0.81, 0.07), which for a height of 200 is 162 pixels behind the feet and 14
    // above the floor. Facing scales x alone, so -1 mirrors the figure.
    const float ty = x * fallSin + y * fallCos + lift;
    return {footX + tx * facing * height, floorY - ty * height};
  }
};

// Angle 0 points straight down, 90 forward and 180 straight up, which is why the torso is built
// with 180 minus the lean.
Point Along(Point from, float angleDegrees, float length) {
  const float a = angleDegrees * kDegrees;
  return {from.x + std::sin(a) * length, from.y - std::cos(a) * length};
}

// A burst in front of the chest, growing and fading as it goes.
void DrawEffect(SpanCanvas& shapes, const HudBlock::Figure& figure, Point at, float px) {
  if (figure.effect == FighterEffect::None) return;
  // The clamp keeps the alpha below within 0 to 230, so the cast can't go out of range.
  const float t = std::clamp(figure.effectProgress, 0.0f, 1.0f);
  const auto alpha = static_cast<std::uint8_t>(230 * (1 - t));
  Color core{255, 240, 120, alpha}, rim{255, 170, 40, alpha};
  float size = 0.12f;
  int rays = 6;
  switch (figure.effect) {
    case FighterEffect::Block:
      core = {170, 220, 255, alpha}, rim = {60, 140, 255, alpha};
      size = 0.09f;
      break;
    case FighterEffect::Parry:
      core = {250, 255, 255, alpha}, rim = {80, 220, 255, alpha};
      size = 0.16f;
      rays = 10;
      break;
    case FighterEffect::CounterHit:
      core = {255, 220, 200, alpha}, rim = {240, 40, 40, alpha};
      size = 0.16f;
      rays = 8;
      break;
    default:
      break;
  }
  // Grows from 0.6 to 1.4 times the base size: for the default 0.12 and a height of 200, from 14.4
  // to 33.6 pixels.
  const float radius = size * px * (0.6f + 0.8f * t);
  for (int i = 0; i < rays; ++i) {
    // Adding t turns the rays by up to one radian over the life of the burst.
    const float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / rays + t;
    shapes.Capsule(at.x, at.y, at.x + std::cos(a) * radius * 1.6f,
                   at.y + std::sin(a) * radius * 1.6f, radius * 0.16f, rim);
  }
  shapes.Circle(at.x, at.y, radius * 0.7f, rim);
  shapes.Circle(at.x, at.y, radius * 0.45f, core);
  if (figure.effect == FighterEffect::Parry)
    for (float ring = 1.0f; ring <= 1.3f; ring += 0.3f)
      for (int i = 0; i < 16; ++i) {
        // Sixteen dots 22.5 degrees apart close the circle. They sit at 1.9 radii or more, clear
        // of the rays, which end at 1.6.
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 8;
        shapes.Circle(at.x + std::cos(a) * radius * 1.9f * ring,
                      at.y + std::sin(a) * radius * 1.9f * ring, radius * 0.09f, core);
      }
}

}  // namespace

void FighterFigure::Draw(SpanCanvas& shapes, const HudBlock::Figure& figure, float footX,
                         float floorY, float height, float stride, double seconds) {
  const Pose pose = PoseFor(figure, stride, seconds);
  const float fall = pose.fall * kDegrees;
  const Placement at{footX,
                     floorY,
                     height,
                     static_cast<float>(figure.facing),
                     std::sin(fall),
                     std::cos(fall),
                     pose.fall > 0 ? 0.07f : 0.0f};

  // The skeleton in figure space.
  const Point hip{0, 0.5f - pose.crouch};
  // With no lean the neck is at 0.81 and the head's centre at 0.92; its radius of 0.082 brings the
  // top to about 1, so the height passed in is the standing figure's full height.
  const Point neck = Along(hip, 180 - pose.lean, 0.31f);
  const Point head = Along(neck, 180 - pose.lean * 1.2f, 0.11f);
  // Returns the limb's far end and hands back the middle joint through the last parameter. The
  // bend is added to the upper angle, so the guard's front arm of 55 and 95 has its forearm at
  // 150, pointing up and forward. The torso's lean moves the shoulder but doesn't turn the arm.
  auto limb = [](Point root, const Limb& l, float upper, float lower, Point& joint) {
    joint = Along(root, l.upper, upper);
    return Along(joint, l.upper + l.bend, lower);
  };
  Point frontElbow, backElbow, frontKnee, backKnee;
  const Point frontHand = limb(neck, pose.frontArm, 0.16f, 0.15f, frontElbow);
  const Point backHand = limb(neck, pose.backArm, 0.16f, 0.15f, backElbow);
  // Thigh and shin add up to 0.5, the hip's standing height, so a straight leg just reaches the
  // floor. Change one and the other has to follow.
  const Point frontFoot = limb(hip, pose.frontLeg, 0.25f, 0.25f, frontKnee);
  const Point backFoot = limb(hip, pose.backLeg, 0.25f, 0.25f, backKnee);

  const Color body = figure.color;
  const Color far = Shade(body, 0.7f);
  const Color outline{20, 16, 24, 255};
  const Color skin{236, 196, 160, 255};
  const Color glove{240, 240, 236, 255};
  const Color shorts = Shade(body, 0.45f);
  const float px = height;  // figure units to pixels
  // The outline is at least 1.5 pixels, so it stays visible on small figures; above a height of
  // 187.5 it grows with them.
  const float edge = std::max(1.5f, height * 0.008f);

  // The shadow on the floor.
  shapes.Ellipse(footX, floorY + edge, height * (pose.fall > 0 ? 0.42f : 0.2f), height * 0.03f,
                 Color{0, 0, 0, 90});

  // The wider dark capsule goes down first and the colour over it, leaving a rim. Each later
  // part's rim also cuts across what is already painted, which separates limbs of the same colour.
  auto bone = [&](Point a, Point b, float radius, Color color) {
    const Point sa = at(a.x, a.y), sb = at(b.x, b.y);
    shapes.Capsule(sa.x, sa.y, sb.x, sb.y, radius * px + edge, outline);
    shapes.Capsule(sa.x, sa.y, sb.x, sb.y, radius * px, color);
  };
  auto ball = [&](Point c, float radius, Color color) {
    const Point s = at(c.x, c.y);
    shapes.Circle(s.x, s.y, radius * px + edge, outline);
    shapes.Circle(s.x, s.y, radius * px, color);
  };

  // Far limbs first, in a shade of the colour; then the body; the near limbs over it.
  bone(hip, backKnee, 0.052f, far);
  bone(backKnee, backFoot, 0.046f, far);
  bone(neck, backElbow, 0.04f, far);
  bone(backElbow, backHand, 0.036f, Shade(skin, 0.8f));
  ball(backHand, 0.052f, Shade(glove, 0.8f));
  bone(hip, neck, 0.085f, body);
  // Trunks and belt round the hip.
  bone(hip, Along(hip, 180 - pose.lean, 0.06f), 0.088f, shorts);
  ball(head, 0.082f, skin);
  // A headband in the fighter's colour, its ends flying behind.
  {
    // The band's offsets are added in figure space, so it follows facing and a fall through
    // Placement, but it doesn't tilt with the lean.
    const Point front = at(head.x + 0.07f, head.y + 0.03f);
    const Point back = at(head.x - 0.07f, head.y + 0.03f);
    const Point tail = at(head.x - 0.16f, head.y - 0.01f);
    shapes.Capsule(front.x, front.y, back.x, back.y, 0.022f * px, body);
    shapes.Capsule(back.x, back.y, tail.x, tail.y, 0.014f * px, body);
  }
  bone(hip, frontKnee, 0.054f, body);
  bone(frontKnee, frontFoot, 0.048f, body);
  bone(neck, frontElbow, 0.042f, body);
  bone(frontElbow, frontHand, 0.038f, skin);
  ball(frontHand, 0.056f, glove);
  // The burst's centre sinks with a crouch and tips with a fall; it is painted last so that no
  // limb hides it.
  DrawEffect(shapes, figure, at(0.22f, 0.72f - pose.crouch), px);
}

}  // namespace ringside
