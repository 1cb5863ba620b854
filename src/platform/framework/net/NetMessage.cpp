/*
 * Turns a NetMessage into wire bytes and back. Encode writes the type byte and then the fields of
 * that type through Writer; Decode reads the same fields in the same order through Reader and
 * checks their values. Neither helper reports an error at the call that fails: both remember it,
 * and the last line of Encode or Decode turns it into 0 or false. The two switches have to change
 * together, since nothing in the bytes names a field.
 */
#include "platform/framework/net/NetMessage.h"

namespace ringside {

namespace {

// Appends to the caller's buffer and never past its end. Once a value does not fit, ok_ stays
// false, later writes are refused too, even shorter ones, and size() gives 0, so a cut-off message
// cannot pass for a whole one.
class Writer {
 public:
  explicit Writer(std::span<std::uint8_t> out) : out_(out) {}
  void U8(std::uint8_t v) { Put(v, 1); }
  void U16(std::uint16_t v) { Put(v, 2); }
  void U32(std::uint32_t v) { Put(v, 4); }
  void U64(std::uint64_t v) { Put(v, 8); }
  void Bytes(std::span<const std::uint8_t> bytes) {
    if (!Room(bytes.size())) return;
    for (std::uint8_t b : bytes) out_[size_++] = b;
  }
  std::size_t size() const { return ok_ ? size_ : 0; }

 private:
  bool Room(std::size_t n) {
    if (size_ + n > out_.size()) ok_ = false;
    return ok_;
  }
  // Lowest byte first, whatever the machine's own order: 0x1234 as two bytes goes out as 0x34,
  // 0x12.
  void Put(std::uint64_t v, int bytes) {
    if (!Room(static_cast<std::size_t>(bytes))) return;
    for (int i = 0; i < bytes; ++i) out_[size_++] = static_cast<std::uint8_t>(v >> (8 * i));
  }
  std::span<std::uint8_t> out_;
  std::size_t size_ = 0;
  bool ok_ = true;
};

// Takes values off the front. A read beyond the end gives 0 and moves at_ to the end, so later
// reads of a value fail as well; the caller can read all its fields and ask Done() once.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
  std::uint8_t U8() { return static_cast<std::uint8_t>(Get(1)); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Get(2)); }
  std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Get(4)); }
  std::uint64_t U64() { return Get(8); }
  std::span<const std::uint8_t> Rest() {
    auto rest = in_.subspan(at_);
    at_ = in_.size();
    return rest;
  }
  // Everything read, nothing short.
  bool Done() const { return ok_ && at_ == in_.size(); }
  std::size_t left() const { return in_.size() - at_; }

 private:
  std::uint64_t Get(int bytes) {
    if (at_ + static_cast<std::size_t>(bytes) > in_.size()) {
      ok_ = false;
      at_ = in_.size();
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(in_[at_++]) << (8 * i);
    return v;
  }
  std::span<const std::uint8_t> in_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// -1 is a player without a fighter. The upper end stays open here, because the length of the
// fighter list is not known to a message.
bool ValidFighter(std::int16_t f) { return f >= -1; }

}  // namespace

std::size_t NetMessage::Encode(std::span<std::uint8_t> out) const {
  Writer w(out);
  w.U8(static_cast<std::uint8_t>(type));
  switch (type) {
    case Type::Hello:
    case Type::Welcome:
      w.U32(kMagic);
      w.U16(protocol);
      w.U64(contentHash);
      break;
    case Type::Refuse:
      w.U8(static_cast<std::uint8_t>(reason));
      w.U16(protocol);
      w.U64(contentHash);
      break;
    case Type::Select:
      w.U8(player);
      w.U16(static_cast<std::uint16_t>(hover));
      w.U16(static_cast<std::uint16_t>(fighter));
      break;
    case Type::Selected:
      w.U16(static_cast<std::uint16_t>(fighter1));
      w.U16(static_cast<std::uint16_t>(fighter2));
      break;
    case Type::StageHover:
      w.U16(static_cast<std::uint16_t>(stage));
      break;
    case Type::BattleStart:
      w.U8(battle);
      w.U16(static_cast<std::uint16_t>(stage));
      w.U32(seed);
      break;
    case Type::Rematch:
    case Type::Ready:
      w.U8(battle);
      break;
    case Type::Alive:
      break;
    case Type::Input:
      // inputs holds kMaxInputs entries, so a larger count would read past the array below.
      if (count > kMaxInputs) return 0;
      w.U8(battle);
      w.U32(ack);
      w.U32(frame);
      w.U8(static_cast<std::uint8_t>(advantage));
      w.U32(first);
      w.U8(count);
      for (std::size_t i = 0; i < count; ++i) w.U16(inputs[i]);
      break;
    case Type::Checksum:
      w.U8(battle);
      w.U32(frame);
      w.U64(checksum);
      break;
    case Type::Desync:
      if (state.size() > kMaxState) return 0;
      w.U8(battle);
      w.U32(frame);
      w.U64(checksum);
      w.Bytes(state);
      break;
    case Type::None:
      return 0;
  }
  return w.size();
}

bool NetMessage::Decode(std::span<const std::uint8_t> in, NetMessage& out) {
  out = NetMessage{};
  Reader r(in);
  const std::uint8_t type = r.U8();
  // Alive has to stay the last enumerator, since this accepts 1 up to its value, 13. Empty input
  // reads as type 0 and ends here too.
  if (type == 0 || type > static_cast<std::uint8_t>(Type::Alive)) return false;
  out.type = static_cast<Type>(type);
  switch (out.type) {
    case Type::Hello:
    case Type::Welcome:
      if (r.U32() != kMagic) return false;
      out.protocol = r.U16();
      out.contentHash = r.U64();
      break;
    case Type::Refuse: {
      const std::uint8_t reason = r.U8();
      if (reason < 1 || reason > 3) return false;
      out.reason = static_cast<RefuseReason>(reason);
      out.protocol = r.U16();
      out.contentHash = r.U64();
      break;
    }
    case Type::Select:
      out.player = r.U8();
      out.hover = r.I16();
      out.fighter = r.I16();
      if ((out.player != 1 && out.player != 2) || out.hover < 0 || !ValidFighter(out.fighter))
        return false;
      break;
    case Type::Selected:
      out.fighter1 = r.I16();
      out.fighter2 = r.I16();
      if (out.fighter1 < 0 || out.fighter2 < 0) return false;
      break;
    case Type::StageHover:
      out.stage = r.I16();
      if (out.stage < 0) return false;
      break;
    case Type::BattleStart:
      out.battle = r.U8();
      out.stage = r.I16();
      out.seed = r.U32();
      if (out.stage < 0) return false;
      break;
    case Type::Rematch:
    case Type::Ready:
      out.battle = r.U8();
      break;
    case Type::Alive:
      break;
    case Type::Input:
      out.battle = r.U8();
      out.ack = r.U32();
      out.frame = r.U32();
      out.advantage = static_cast<std::int8_t>(r.U8());
      out.first = r.U32();
      out.count = r.U8();
      // Tested before the loop: count 3 needs exactly 6 bytes left, and a count above kMaxInputs
      // would write past the array.
      if (out.count > kMaxInputs || r.left() != 2u * out.count) return false;
      for (std::size_t i = 0; i < out.count; ++i) out.inputs[i] = r.U16();
      break;
    case Type::Checksum:
      out.battle = r.U8();
      out.frame = r.U32();
      out.checksum = r.U64();
      break;
    case Type::Desync:
      out.battle = r.U8();
      out.frame = r.U32();
      out.checksum = r.U64();
      if (r.left() > kMaxState) return false;
      out.state = r.Rest();
      break;
    case Type::None:
      return false;
  }
  // Catches bytes left over after the last field, and short fields whose zeros passed the range
  // checks above.
  return r.Done();
}

}  // namespace ringside
