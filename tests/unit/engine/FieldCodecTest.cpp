/*
 * Reads JSON integers into an int, a byte and a byte-sized enum through FieldCodec and checks
 * which are accepted. A table gives the expected answer for each type, with values on and just
 * beyond the limits. A value that does not fit must throw FieldError.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/engine/EngineAll.h"

namespace ringside {
namespace {

// Goes by its underlying byte: 255 is accepted although no enumerator has that value.
enum class Small : std::uint8_t { A, B };

// Scene integers that do not fit their field are refused, not wrapped around.
TEST(FieldCodecTest, IntegersOutsideTheFieldsRangeAreRefused) {
  struct Case {
    const char* json;
    bool intFits, byteFits, enumFits;
  };
  const Case cases[] = {
      {"2147483647", true, false, false},  {"-2147483648", true, false, false},
      {"2147483648", false, false, false}, {"-2147483649", false, false, false},
      {"4294967296", false, false, false}, {"18446744073709551615", false, false, false},
      {"255", true, true, true},           {"256", true, false, false},
      {"-1", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const auto value = nlohmann::json::parse(c.json);
    // Differs from every value in the table, so an int still at 7 proves that a refused read left
    // it alone; 4294967296 wrapped to 32 bits would show 0.
    int i = 7;
    std::uint8_t b = 7;
    Small e = Small::B;
    auto readInt = [&] { FieldCodec<int>::Read(i, value, nullptr); };
    auto readByte = [&] { FieldCodec<std::uint8_t>::Read(b, value, nullptr); };
    auto readEnum = [&] { FieldCodec<Small>::Read(e, value, nullptr); };
    if (c.intFits) {
      EXPECT_NO_THROW(readInt());
      EXPECT_EQ(i, value.get<long long>());
    } else {
      EXPECT_THROW(readInt(), FieldError);
      EXPECT_EQ(i, 7);
    }
    if (c.byteFits)
      EXPECT_NO_THROW(readByte());
    else
      EXPECT_THROW(readByte(), FieldError);
    if (c.enumFits)
      EXPECT_NO_THROW(readEnum());
    else
      EXPECT_THROW(readEnum(), FieldError);
  }
}

}  // namespace
}  // namespace ringside
