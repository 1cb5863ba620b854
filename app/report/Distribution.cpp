/*
 * Files whole numbers into numbered buckets and answers quantiles from them. BucketOf picks the
 * bucket and BucketLow turns it back into its lowest value. Add and Merge keep buckets, count, sum
 * and extremes in step, and Raw and FromRaw carry that state through JSON.
 */
#include "report/Distribution.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace ringside {

namespace {
constexpr std::int64_t kExact = 1024;  // 2^10
constexpr int kSubBuckets = 64;        // 2^6 per doubling
}  // namespace

// For 5000 the octave is 12 (4096 to 8191); 5000 >> 6 is 78, whose low six bits are 14, so the
// bucket is 1024 + 2 * 64 + 14 = 1166.
int Distribution::BucketOf(std::int64_t value) {
  if (value < kExact) return static_cast<int>(std::max<std::int64_t>(value, -1));
  const auto v = static_cast<std::uint64_t>(value);
  const int octave = 63 - std::countl_zero(v);  // 10 .. 62
  const auto sub = static_cast<int>((v >> (octave - 6)) & (kSubBuckets - 1));
  return static_cast<int>(kExact) + (octave - 10) * kSubBuckets + sub;
}

// Puts back the leading bit that BucketOf masked off: bucket 1166 gives (64 + 14) << 6 = 4992.
std::int64_t Distribution::BucketLow(int bucket) {
  if (bucket < kExact) return bucket;
  const int octave = 10 + (bucket - static_cast<int>(kExact)) / kSubBuckets;
  const int sub = (bucket - static_cast<int>(kExact)) % kSubBuckets;
  return (std::int64_t{kSubBuckets + sub}) << (octave - 6);
}

void Distribution::Add(std::int64_t value, std::int64_t times) {
  if (times <= 0) return;
  // Negative values (a balance that wrapped) all share bucket -1.
  buckets_[BucketOf(value)] += times;
  // The zeros in min_ and max_ mean nothing while empty, so the first value replaces them; this
  // test must come before count_ grows.
  if (count_ == 0) {
    min_ = max_ = value;
  } else {
    min_ = std::min(min_, value);
    max_ = std::max(max_, value);
  }
  count_ += times;
  sum_ += value * times;
}

void Distribution::Merge(const Distribution& other) {
  if (other.count_ == 0) return;
  for (const auto& [bucket, n] : other.buckets_) buckets_[bucket] += n;
  if (count_ == 0) {
    min_ = other.min_;
    max_ = other.max_;
  } else {
    min_ = std::min(min_, other.min_);
    max_ = std::max(max_, other.max_);
  }
  count_ += other.count_;
  sum_ += other.sum_;
}

std::int64_t Distribution::Quantile(double q) const {
  if (count_ == 0) return 0;
  // The rank counts from 1, so q = 0 gives the first value's bucket; four values at q = 0.5 give
  // rank 2.
  const auto rank = std::max<std::int64_t>(
      1, static_cast<std::int64_t>(std::ceil(q * static_cast<double>(count_))));
  std::int64_t seen = 0;
  for (const auto& [bucket, n] : buckets_) {
    seen += n;
    // A bucket's lower end can lie below every value added: a lone 5000 would give 4992, and the
    // clamp returns 5000.
    if (seen >= rank) return std::clamp(bucket < 0 ? min_ : BucketLow(bucket), min_, max_);
  }
  return max_;
}

nlohmann::json Distribution::Json() const {
  return {{"count", count_},         {"sum", sum_},         {"min", min()}, {"max", max()},
          {"median", Quantile(0.5)}, {"p90", Quantile(0.9)}};
}

nlohmann::json Distribution::Raw() const {
  nlohmann::json buckets = nlohmann::json::array();
  // Sends bucket numbers, not values, so both processes must use the same kExact and kSubBuckets.
  for (const auto& [bucket, n] : buckets_) buckets.push_back({bucket, n});
  return {{"buckets", buckets}, {"count", count_}, {"sum", sum_}, {"min", min_}, {"max", max_}};
}

Distribution Distribution::FromRaw(const nlohmann::json& raw) {
  Distribution d;
  for (const auto& pair : raw.at("buckets"))
    d.buckets_[pair.at(0).get<int>()] = pair.at(1).get<std::int64_t>();
  d.count_ = raw.at("count").get<std::int64_t>();
  d.sum_ = raw.at("sum").get<std::int64_t>();
  d.min_ = raw.at("min").get<std::int64_t>();
  d.max_ = raw.at("max").get<std::int64_t>();
  return d;
}

}  // namespace ringside
