#pragma once

#include <array>
#include <climits>
#include <string_view>

namespace ringside {

class PrefStore;

// One stored integer of the game: its name exactly as stored (case-sensitive), what kind of
// value it holds, the value a reader sees while it is absent, and the range the game's own
// writes keep to. Values outside the range (an old folder, a hand edit) are read unchanged.
// Every read and write of a game key goes through one of these; the plain overloads use the
// store of this thread's engine.
class StoredKey {
 public:
  enum class Kind { Balance, Count, Position, Price, Level, Flag };
  struct Range {
    int min = 0;
    int max = INT_MAX;
  };
  static constexpr Range kFlag{0, 1};
  static constexpr Range kNonNegative{0, INT_MAX};

  constexpr StoredKey(std::string_view name, Kind kind, int absent, Range range)
      : name_(name), kind_(kind), absent_(absent), range_(range) {}

  // The same key as another reader sees it: the same name, another default.
  constexpr StoredKey ReadWith(int absent) const { return {name_, kind_, absent, range_}; }

  constexpr std::string_view name() const { return name_; }
  constexpr Kind kind() const { return kind_; }
  constexpr int absent() const { return absent_; }
  constexpr Range range() const { return range_; }
  constexpr bool InRange(int value) const { return value >= range_.min && value <= range_.max; }

  int Get() const;
  int Get(const PrefStore& prefs) const;
  bool Has() const;
  bool Has(const PrefStore& prefs) const;
  void Set(int value) const;
  void Set(PrefStore& prefs, int value) const;
  void Delete() const;
  void Delete(PrefStore& prefs) const;

 private:
  std::string_view name_;
  Kind kind_;
  int absent_;
  Range range_;
};

// Keys made of a fixed prefix followed by a number in decimal (no leading zeros, a minus
// sign for a negative number): "character" 1..7, "GetWatchVideo" and a tier. Building a
// name allocates nothing, so a per-frame read stays a hash lookup.
class StoredKeyFamily {
 public:
  // A built name: the prefix and the number, held in place.
  class Name {
   public:
    std::string_view view() const { return {text_.data(), size_}; }
    operator std::string_view() const { return view(); }

   private:
    friend class StoredKeyFamily;
    std::array<char, 40> text_{};
    std::size_t size_ = 0;
  };

  constexpr StoredKeyFamily(std::string_view prefix, StoredKey::Kind kind, int absent,
                            StoredKey::Range range, StoredKey::Range numbers)
      : prefix_(prefix), kind_(kind), absent_(absent), range_(range), numbers_(numbers) {}

  constexpr std::string_view prefix() const { return prefix_; }
  constexpr StoredKey::Kind kind() const { return kind_; }
  constexpr int absent() const { return absent_; }
  constexpr StoredKey::Range range() const { return range_; }
  // The numbers the game itself uses after the prefix.
  constexpr StoredKey::Range numbers() const { return numbers_; }
  // Whether `key` is the prefix followed by a number in the family's form.
  bool Matches(std::string_view key) const;

  Name NameOf(int number) const;
  int Get(int number) const;
  int Get(const PrefStore& prefs, int number) const;
  void Set(int number, int value) const;
  void Set(PrefStore& prefs, int number, int value) const;

 private:
  std::string_view prefix_;
  StoredKey::Kind kind_;
  int absent_;
  StoredKey::Range range_;
  StoredKey::Range numbers_;
};

}  // namespace ringside
