/*
 * Turns calendar fields into a count of ticks since 1 January of year 1, and back. Days go through
 * std::chrono, and the time of day is plain arithmetic. parse() and format() walk the same kind of
 * pattern and find its fields with field_at_start().
 */
#include "engine/base/date_time.h"

#include <fmt/core.h>

#include <array>
#include <chrono>
#include <cmath>

#include "engine/base/text.h"

namespace rilobix {
namespace {

constexpr std::array<std::string_view, 6> kFields = {"yyyy", "MM", "dd", "HH", "mm", "ss"};
constexpr std::chrono::sys_days kFirstDay = std::chrono::year(1) / 1 / 1;
constexpr std::int64_t kSecondsPerDay = 86'400;

// The index found here also picks the entry in the value arrays of parse() and format(), so their
// order must stay that of kFields. Case matters: MM is the month, mm the minute.
std::optional<std::size_t> field_at_start(std::string_view pattern) {
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    if (pattern.starts_with(kFields[i])) return i;
  }
  return std::nullopt;
}

}  // namespace

DateTime DateTime::from_civil(int year, int month, int day, int hour, int minute, int second) {
  const std::int64_t days =
      (std::chrono::sys_days(std::chrono::year(year) / month / day) - kFirstDay).count();
  return {(days * kSecondsPerDay + hour * 3600 + minute * 60 + second) * kTicksPerSecond};
}

std::optional<DateTime> DateTime::parse(std::string_view text, std::string_view pattern) {
  std::array<int, 6> values = {1, 1, 1, 0, 0, 0};
  std::array<bool, 6> seen{};
  // A field is as wide as its name, so the lengths must agree. This also keeps the indexing of
  // `text` below in range.
  if (text.size() != pattern.size()) return std::nullopt;
  for (std::size_t at = 0; at < pattern.size();) {
    const auto field = field_at_start(pattern.substr(at));
    if (!field) {
      if (text[at] != pattern[at]) return std::nullopt;
      ++at;
      continue;
    }
    const std::string_view digits = text.substr(at, kFields[*field].size());
    // Refuses signs and spaces too, so that parse_int gets two or four plain digits.
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    const int value = *text::parse_int(digits);
    if (seen[*field] && values[*field] != value) return std::nullopt;
    values[*field] = value;
    seen[*field] = true;
    at += digits.size();
  }
  const auto [year, month, day, hour, minute, second] = values;
  // ok() knows the length of each month: 29 February passes in 2024 but not in 2023.
  if (year < 1 || !(std::chrono::year(year) / month / day).ok() || hour > 23 || minute > 59 || second > 59) {
    return std::nullopt;
  }
  return from_civil(year, month, day, hour, minute, second);
}

std::string DateTime::format(std::string_view pattern) const {
  // Whole seconds only, cut rather than rounded: 59.9 s shows as 59.
  const std::int64_t seconds = ticks / kTicksPerSecond;
  const std::int64_t time = seconds % kSecondsPerDay;
  const std::chrono::year_month_day date(kFirstDay + std::chrono::days(seconds / kSecondsPerDay));
  const std::array<std::int64_t, 6> values = {static_cast<int>(date.year()),
                                              static_cast<unsigned>(date.month()),
                                              static_cast<unsigned>(date.day()),
                                              time / 3600,
                                              time / 60 % 60,
                                              time % 60};
  std::string result;
  while (!pattern.empty()) {
    const auto field = field_at_start(pattern);
    const std::size_t width = field ? kFields[*field].size() : 1;
    if (field) {
      // Zeros fill the field's width, so year 33 under yyyy gives 0033, which parse() can read
      // back.
      result += fmt::format("{:0{}}", values[*field], width);
    } else {
      result += pattern.front();
    }
    pattern.remove_prefix(width);
  }
  return result;
}

DateTime DateTime::plus_seconds(double seconds) const {
  return {ticks + std::llround(seconds * kTicksPerSecond)};
}

// Subtracts as integers first, because the ticks of a present-day date are too many for a double
// to hold exactly.
double DateTime::seconds_since(DateTime earlier) const {
  return static_cast<double>(ticks - earlier.ticks) / kTicksPerSecond;
}

}  // namespace rilobix
