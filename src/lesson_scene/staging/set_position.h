#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "lesson_scene/staging/staging_table.h"

namespace rilobix {

class Prefab;

// Stages the lesson by its row of the staging table: loads its environments and puts this object, the set,
// in its place among them.
class SetPosition : public Component {
 public:
  using Context = StagingRow;
  static constexpr const char* kDefaultEnvironment = "New_ville";

  static void describe(Type<SetPosition>& type);
  // The instance that last ran Init.
  static Ref<SetPosition> self();
  // The row that the stage was set by; none without a stage, or for a lesson that has no row.
  static std::optional<Context> current_row();

  std::shared_ptr<const TextAsset> pathToCsvFile;
  Ref<Object> envsContainer;

  std::vector<Context> AvatarsPosition;
  // The row of the current lesson, when it has one.
  std::optional<Context> PositionInfo;

  void Init();
  // Replaces the environments by those of a ";"-separated list.
  void ActiveEnv(const std::string& environments);

  void on_create() override;
  void on_enable() override { Init(); }

 private:
  void LoadCSV();
  void FindPosition(const std::string& module, const std::string& lesson);
  void replace_environments(const std::string& environments);
  // Missing when there is no such environment.
  Ref<Object> add_environment(const std::string& environment);

  Ref<Object> fallback_;
};

// A list of scenery, as an asset.
struct Environments : Asset {
  static void describe(Type<Environments>& type);

  std::vector<std::shared_ptr<Prefab>> environments;
};

}  // namespace rilobix
