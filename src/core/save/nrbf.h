/*
 * Names the tag bytes that a stream uses for its records, member types and primitive types. The
 * parser casts bytes straight to these enums, so a value may match no enumerator and has to be
 * checked.
 */
#pragma once

#include <cstdint>
#include <string_view>

// The vocabulary of the published MS-NRBF format, which save files use.
namespace rilobix::nrbf {

// Numbers without a name here, such as 2 and 3, end as an unknown record type in the parser.
enum class Record : std::uint8_t {
  header = 0,
  class_with_id = 1,
  system_class = 4,
  library_class = 5,
  string = 6,
  array = 7,
  typed_primitive = 8,
  reference = 9,
  null = 10,
  end = 11,
  library = 12,
  short_null_run = 13,
  null_run = 14,
  primitive_array = 15,
  object_array = 16,
  string_array = 17,
};

// The position gives the value, from 0 for primitive to 7 for primitive_array. The parser takes
// primitive_array as the upper limit, so it must stay last.
enum class MemberType : std::uint8_t {
  primitive,
  string,
  object,
  system_class,
  library_class,
  object_array,
  string_array,
  primitive_array
};

enum class Primitive : std::uint8_t {
  // Refused when read from a stream; the parser uses it to say that a full record follows instead
  // of a bare primitive.
  none = 0,
  boolean = 1,
  byte = 2,
  float64 = 6,
  int16 = 7,
  int32 = 8,
  int64 = 9,
  signed_byte = 10,
  float32 = 11,
  time_span = 12,
  date_time = 13,
  uint16 = 14,
  uint32 = 15,
  uint64 = 16,
};

// The start of these class names; the type arguments follow.
inline constexpr std::string_view kListClass = "System.Collections.Generic.List`1";
inline constexpr std::string_view kDictionaryClass = "System.Collections.Generic.Dictionary`2";
inline constexpr std::string_view kPairClass = "System.Collections.Generic.KeyValuePair`2";
inline constexpr std::string_view kComparerClass = "System.Collections.Generic.GenericEqualityComparer`1";

}  // namespace rilobix::nrbf
