#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>

namespace ringside {

// A mergeable distribution of whole numbers in bounded memory: exact counts for values
// below 1024, and 64 buckets for each doubling above (a quantile is then the bucket's lower
// end, within 1/64 of the value). Count, sum, minimum and maximum are exact, and merging
// two gives exactly what adding every value to one would have given, in any order.
class Distribution {
 public:
  void Add(std::int64_t value, std::int64_t times = 1);
  void Merge(const Distribution& other);

  std::int64_t count() const { return count_; }
  std::int64_t sum() const { return sum_; }
  std::int64_t min() const { return count_ ? min_ : 0; }
  std::int64_t max() const { return count_ ? max_ : 0; }
  double Mean() const {
    return count_ ? static_cast<double>(sum_) / static_cast<double>(count_) : 0.0;
  }
  // The smallest value with at least q of the values at or below it (0 when empty).
  std::int64_t Quantile(double q) const;
  // (lower end, count) of each bucket in use, in order.
  const std::map<int, std::int64_t>& buckets() const { return buckets_; }
  static std::int64_t BucketLow(int bucket);

  nlohmann::json Json() const;  // count, sum, min, max, median, p90
  // Every bucket, to send to another process and merge there exactly.
  nlohmann::json Raw() const;
  static Distribution FromRaw(const nlohmann::json& raw);
  bool operator==(const Distribution& other) const = default;

 private:
  static int BucketOf(std::int64_t value);

  std::map<int, std::int64_t> buckets_;
  std::int64_t count_ = 0;
  std::int64_t sum_ = 0;
  std::int64_t min_ = 0;
  std::int64_t max_ = 0;
};

}  // namespace ringside
