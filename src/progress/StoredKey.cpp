/*
 * Turns typed keys into PrefStore calls: a single key passes its name as it stands, a family first
 * builds the name from prefix and number. Overloads without a store forward to the current one.
 * Writes are not checked against the key's range.
 */
#include "progress/StoredKey.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/prefs/PrefStore.h"

namespace ringside {

int StoredKey::Get() const { return Get(PrefStore::Current()); }
int StoredKey::Get(const PrefStore& prefs) const { return prefs.GetInt(name_, absent_); }
bool StoredKey::Has() const { return Has(PrefStore::Current()); }
bool StoredKey::Has(const PrefStore& prefs) const { return prefs.HasKey(name_); }
void StoredKey::Set(int value) const { Set(PrefStore::Current(), value); }
void StoredKey::Set(PrefStore& prefs, int value) const { prefs.SetInt(name_, value); }
void StoredKey::Delete() const { Delete(PrefStore::Current()); }
void StoredKey::Delete(PrefStore& prefs) const { prefs.DeleteKey(name_); }

// Parses the number, then rebuilds the name to compare: "character07" parses as 7, but NameOf
// gives "character7", so it is refused.
bool StoredKeyFamily::Matches(std::string_view key) const {
  if (!key.starts_with(prefix_)) return false;
  const std::string_view digits = key.substr(prefix_.size());
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Overflow or missing digits give an error; trailing text such as "7x" parses but leaves end
  // short.
  if (error != std::errc() || end != digits.data() + digits.size()) return false;
  // Only the form NameOf writes: no leading zeros, no "-0".
  return NameOf(number).view() == key;
}

StoredKeyFamily::Name StoredKeyFamily::NameOf(int number) const {
  Name name;
  char* out = name.text_.data();
  char* const end = out + name.text_.size();
  // Twelve characters stay free for the number, enough for the 11 of -2147483648; a prefix longer
  // than 28 would be cut.
  const std::size_t prefix = std::min(prefix_.size(), name.text_.size() - 12);
  std::memcpy(out, prefix_.data(), prefix);
  const auto result = std::to_chars(out + prefix, end, number);
  name.size_ = static_cast<std::size_t>(result.ptr - out);
  return name;
}

int StoredKeyFamily::Get(int number) const { return Get(PrefStore::Current(), number); }
int StoredKeyFamily::Get(const PrefStore& prefs, int number) const {
  return prefs.GetInt(NameOf(number), absent_);
}
void StoredKeyFamily::Set(int number, int value) const { Set(PrefStore::Current(), number, value); }
void StoredKeyFamily::Set(PrefStore& prefs, int number, int value) const {
  prefs.SetInt(NameOf(number), value);
}

}  // namespace ringside
