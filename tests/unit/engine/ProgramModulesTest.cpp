// Modules of the program: a face provided by linked-in code needs no module opened, and a
// module that is not there is a clear error naming where it was looked for.
#include <gtest/gtest.h>

#include "platform/engine/ProgramModules.h"

namespace ringside {
namespace {

TEST(ProgramModules, AModuleThatIsNotThereIsNamedWithWhereItWasLookedFor) {
  ModuleSlot<int> slot("no-such-part");
  std::string error;
  EXPECT_EQ(slot.Get(error), nullptr);
  EXPECT_NE(error.find("no ringside-no-such-part.so (looked for "), std::string::npos) << error;
  // Asked again, it answers the same without looking again.
  std::string again;
  EXPECT_FALSE(ProgramModules::Open("no-such-part", again));
  EXPECT_EQ(again, error);
}

TEST(ProgramModules, AProvidedFaceIsHadWithoutOpeningAnything) {
  ModuleSlot<int> slot("no-such-part-either");
  slot.Provide(7);
  std::string error;
  const int* face = slot.Get(error);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(*face, 7);
  EXPECT_EQ(error, "");
}

}  // namespace
}  // namespace ringside
