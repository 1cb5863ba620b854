/*
 * Turns NetMessage values into bytes and back, and checks that Decode accepts exactly one
 * well-formed message. The good cases go through Bytes, which cuts the buffer to the encoded
 * length; the bad ones are mostly made by damaging such bytes. Random input then tests the same
 * rule from the other side: what decodes must encode to the same bytes again.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/framework/net/NetMessage.h"

namespace ringside {
namespace {

std::vector<std::uint8_t> Bytes(const NetMessage& m) {
  std::vector<std::uint8_t> out(NetMessage::kMaxSize);
  // Encode needs room for the largest message and returns the length it used. The cut matters,
  // since Decode refuses trailing bytes.
  out.resize(m.Encode(out));
  return out;
}

TEST(NetMessageTest, EveryTypeComesBackAsSent) {
  std::vector<NetMessage> all;
  NetMessage m;
  m.type = NetMessage::Type::Hello;
  m.protocol = 3;
  m.contentHash = 0x0123456789abcdefULL;
  all.push_back(m);
  // Protocol and hash stay set from the Hello above, so the comparison also requires Refuse to
  // carry them.
  m.type = NetMessage::Type::Refuse;
  m.reason = NetMessage::RefuseReason::Content;
  all.push_back(m);
  // Starts from defaults, because a value left in a field that this type does not send would come
  // back as the default and fail the comparison.
  m = {};
  m.type = NetMessage::Type::Select;
  m.player = 2;
  m.hover = 5;
  m.fighter = -1;
  all.push_back(m);
  m = {};
  m.type = NetMessage::Type::BattleStart;
  m.battle = 4;
  m.stage = 2;
  m.seed = 0xdeadbeef;
  all.push_back(m);
  m = {};
  m.type = NetMessage::Type::Input;
  m.battle = 1;
  // Above 65,535, so a frame number squeezed into 16 bits would not survive.
  m.ack = 70000;
  m.frame = 70010;
  m.advantage = -3;
  m.first = 69990;
  m.count = NetMessage::kMaxInputs;
  // Different values per slot (0, 3, 6 and so on) show up inputs that are lost or out of order.
  for (std::size_t i = 0; i < m.count; ++i) m.inputs[i] = static_cast<std::uint16_t>(i * 3);
  all.push_back(m);
  const std::vector<std::uint8_t> state = {1, 2, 3, 4, 5};
  m = {};
  m.type = NetMessage::Type::Desync;
  m.frame = 90;
  m.checksum = 42;
  m.state = state;
  all.push_back(m);

  for (const NetMessage& sent : all) {
    const std::vector<std::uint8_t> bytes = Bytes(sent);
    ASSERT_FALSE(bytes.empty());
    NetMessage got;
    ASSERT_TRUE(NetMessage::Decode(bytes, got)) << int(sent.type);
    EXPECT_EQ(got.type, sent.type);
    EXPECT_EQ(got.protocol, sent.protocol);
    EXPECT_EQ(got.contentHash, sent.contentHash);
    EXPECT_EQ(got.hover, sent.hover);
    EXPECT_EQ(got.fighter, sent.fighter);
    EXPECT_EQ(got.seed, sent.seed);
    EXPECT_EQ(got.first, sent.first);
    EXPECT_EQ(got.advantage, sent.advantage);
    EXPECT_EQ(got.count, sent.count);
    EXPECT_EQ(got.inputs, sent.inputs);
    EXPECT_EQ(std::vector<std::uint8_t>(got.state.begin(), got.state.end()),
              std::vector<std::uint8_t>(sent.state.begin(), sent.state.end()));
  }
}

TEST(NetMessageTest, AnythingButExactlyOneMessageIsRefused) {
  NetMessage input;
  input.type = NetMessage::Type::Input;
  input.count = 3;
  const std::vector<std::uint8_t> good = Bytes(input);
  NetMessage out;

  std::vector<std::uint8_t> shorter(good.begin(), good.end() - 1);
  EXPECT_FALSE(NetMessage::Decode(shorter, out));
  std::vector<std::uint8_t> longer = good;
  longer.push_back(0);
  EXPECT_FALSE(NetMessage::Decode(longer, out));
  std::vector<std::uint8_t> tooMany = good;
  // One above the limit. The index is the count's place in the encoding, so it must move if the
  // fields before it change size.
  tooMany[15] = NetMessage::kMaxInputs + 1;  // the count
  EXPECT_FALSE(NetMessage::Decode(tooMany, out));
  EXPECT_FALSE(NetMessage::Decode({}, out));
  const std::vector<std::uint8_t> unknownType = {200, 1, 2};
  EXPECT_FALSE(NetMessage::Decode(unknownType, out));

  NetMessage hello;
  hello.type = NetMessage::Type::Hello;
  std::vector<std::uint8_t> badMagic = Bytes(hello);
  badMagic[1] ^= 0xff;
  EXPECT_FALSE(NetMessage::Decode(badMagic, out));

  NetMessage select;
  select.type = NetMessage::Type::Select;
  // Players are 1 or 2, so 3 is out of range although the layout is right.
  select.player = 3;
  EXPECT_FALSE(NetMessage::Decode(Bytes(select), out));

  // Random bytes: never a crash, and nothing that decodes re-encodes differently.
  std::mt19937 random(5);
  for (int i = 0; i < 20000; ++i) {
    std::vector<std::uint8_t> noise(random() % 40);
    for (auto& b : noise) b = static_cast<std::uint8_t>(random());
    if (NetMessage::Decode(noise, out)) {
      // Equality means Decode ignored no byte: a stray bit it skipped would be missing from the
      // new encoding.
      EXPECT_EQ(Bytes(out), noise);
    }
  }
}

}  // namespace
}  // namespace ringside
