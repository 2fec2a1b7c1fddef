#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace rilobix {

// Where a lesson plays and who takes part.
struct StagingRow {
  std::string module;
  std::string lesson;
  std::string deco;
  std::string env;  // environment names, separated by ";"
  Vec3 position;
  Vec3 rotation;  // Euler angles
  bool QuilmoSarani = false;
  std::string Animation_Tracks;  // see cast_of()
  std::string Activation_Tracks;
};

// The rows below the header. Bad ones are logged with `file` and their line, and left out.
std::vector<StagingRow> read_staging_table(std::string_view table, std::string_view file);

// A character, or the camera, with the id that its animation track carries in its name.
struct CastEntry {
  std::string name;
  int track_id = 0;  // 0 when it is missing or not a number
};

// Reads "Quilmo-3;MainCamera-4".
std::vector<CastEntry> cast_of(const StagingRow& row);

}  // namespace rilobix
