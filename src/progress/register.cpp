/*
 * Adds the component types for session data, statistics and recording to the registry it is given.
 */
#include "progress/register.h"

#include "engine/scene/registry.h"
#include "progress/recorders/camera_movie.h"
#include "progress/recorders/frame_recorders.h"
#include "progress/recorders/screen_video.h"
#include "progress/recorders/voice_recorder.h"
#include "progress/sessions/data_collector.h"
#include "progress/statistics/bar_graph.h"
#include "progress/statistics/session_history.h"
#include "progress/statistics/statistics_buttons.h"
#include "progress/statistics/statistics_list.h"
#include "progress/upload/data_uploader.h"

namespace rilobix {

void register_progress(Registry& registry) {
  registry.add<dataCollector>();
  registry.add<dataUploader>();

  registry.add<graphUiLinker>();
  registry.add<graph>();
  registry.add<graphHistory>();
  registry.add<graphElementsConnector>();
  registry.add<generalStatsGraphCaller>();
  registry.add<moduleStatsGraphCaller>();
  registry.add<lessonStatsGraphCaller>();
  registry.add<StatisticsVisit>();
  registry.add<StatsHandler>();
  registry.add<CurveSystem>();

  registry.add<AudioRecord>();
  registry.add<ScreenRecorder>();
  registry.add<CamRecorder>();
  registry.add<WebCameraRecorder>();
  registry.add<Recorder::RecordManager>();
  // Two classes are called ScreenRecorder. The one added further up is the frame recorder from the
  // enclosing namespace; this one, from the namespace Recorder, goes in under
  // "Recorder::ScreenRecorder", because under its short name the two could not be told apart.
  registry.add(Recorder::ScreenRecorder::type_under_full_name());
}

}  // namespace rilobix
