#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rilobix {

// A local calendar time without a zone. The default is the earliest one, 1 January of year 1.
struct DateTime {
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;

  std::int64_t ticks = 0;

  static DateTime from_civil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  // A pattern is made of yyyy, MM, dd, HH, mm and ss; anything else stands for itself. When a field comes
  // twice, both readings must agree.
  static std::optional<DateTime> parse(std::string_view text, std::string_view pattern);
  std::string format(std::string_view pattern) const;

  DateTime plus_seconds(double seconds) const;
  double seconds_since(DateTime earlier) const;
  auto operator<=>(const DateTime&) const = default;
};

}  // namespace rilobix
