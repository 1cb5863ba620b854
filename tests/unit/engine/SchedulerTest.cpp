// The scheduler against a plain model of what it promises: on each clock, the timers due
// fire by due time, those due together in the order they were set (also those that firing
// timers set), a cancelled one or one whose owner ended never fires, and a stale id
// cancels nothing.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <vector>

#include "platform/engine/Entity.h"
#include "platform/engine/Scheduler.h"

namespace ringside {
namespace {

struct Owner : Entity {
  void End() { EndLife(); }  // gone without telling the scheduler
};

struct ModelTimer {
  TimerId id;
  int clock;
  double due;
  std::uint64_t order;
  int owner;  // -1 for none
  int tag;
};

// Takes out of the model what is due on that clock, and gives the tags that fire, in order.
std::vector<int> FireModel(std::vector<ModelTimer>& model, int clock, double now,
                           const std::array<bool, 4>& ownerLive) {
  std::vector<int> tags;
  while (true) {
    auto next = model.end();
    for (auto it = model.begin(); it != model.end(); ++it)
      if (it->clock == clock && it->due <= now &&
          (next == model.end() || it->due < next->due ||
           (it->due == next->due && it->order < next->order)))
        next = it;
    if (next == model.end()) return tags;
    const ModelTimer t = *next;
    model.erase(next);
    if (t.owner < 0 || ownerLive[static_cast<std::size_t>(t.owner)]) tags.push_back(t.tag);
  }
}

TEST(SchedulerTest, FiresWhatIsDueInDueThenSetOrderAndNothingElse) {
  std::mt19937 rng(20240611);
  Scheduler scheduler;
  std::array<Owner, 4> owners;
  std::array<bool, 4> ownerLive{true, true, true, true};
  std::array<double, 3> now{0, 0, 0};
  std::vector<ModelTimer> model;
  std::vector<TimerId> everyId;  // cancelling a spent one must cancel nothing
  std::vector<int> fired;
  std::uint64_t order = 0;
  int nextTag = 0;

  // A timer whose tag is a multiple of 5 sets another one, due at its own time: it fires
  // in the same run, after those set before it that are due then.
  std::function<void(int, double, int)> add = [&](int clock, double due, int owner) {
    const int tag = nextTag++;
    const Entity* entity = owner < 0 ? nullptr : &owners[static_cast<std::size_t>(owner)];
    const TimerId id =
        scheduler.At(entity, static_cast<Clock>(clock), due, [&, tag, clock, due, owner] {
          fired.push_back(tag);
          if (tag % 5 == 0) add(clock, due, owner);
        });
    if (owner >= 0 && !ownerLive[static_cast<std::size_t>(owner)]) {
      EXPECT_EQ(id, 0u) << "no timer for an owner that is gone";
      return;
    }
    everyId.push_back(id);
    model.push_back({id, clock, due, order++, owner, tag});
  };

  for (int step = 0; step < 4000; ++step) {
    const int op = static_cast<int>(rng() % 10);
    const int clock = static_cast<int>(rng() % 3);
    const auto c = static_cast<std::size_t>(clock);
    if (op < 5) {
      add(clock, now[c] + 0.25 * static_cast<double>(rng() % 12), static_cast<int>(rng() % 5) - 1);
    } else if (op == 5 && !everyId.empty()) {
      const TimerId id = everyId[rng() % everyId.size()];
      scheduler.Cancel(id);
      std::erase_if(model, [id](const ModelTimer& t) { return t.id == id; });
    } else if (op == 6) {
      const int owner = static_cast<int>(rng() % 4);
      scheduler.CancelOwner(&owners[static_cast<std::size_t>(owner)]);
      std::erase_if(model, [owner](const ModelTimer& t) { return t.owner == owner; });
    } else if (op == 7 && step % 500 == 0) {
      const std::size_t owner = rng() % 4;
      owners[owner].End();
      ownerLive[owner] = false;
    } else {
      now[c] += 0.25 * static_cast<double>(rng() % 3);
      const std::size_t before = fired.size();
      scheduler.RunDue(static_cast<Clock>(clock), now[c]);
      // The model now holds the timers set while firing too.
      const std::vector<int> firedNow(fired.begin() + static_cast<std::ptrdiff_t>(before),
                                      fired.end());
      ASSERT_EQ(firedNow, FireModel(model, clock, now[c], ownerLive)) << "step " << step;
    }
    ASSERT_EQ(scheduler.Pending(), model.size()) << "step " << step;
  }
  EXPECT_GT(fired.size(), 1000u);
  for (std::size_t o = 0; o < owners.size(); ++o) {
    std::size_t live = 0;
    for (const ModelTimer& t : model) live += t.owner == static_cast<int>(o) && ownerLive[o];
    EXPECT_EQ(scheduler.PendingFor(&owners[o]), live);
  }
}

}  // namespace
}  // namespace ringside
