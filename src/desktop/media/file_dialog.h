#pragma once

#include <future>

#include "engine/base/worker.h"
#include "engine/device/media.h"
#include "engine/scene/component.h"

namespace rilobix {

class Button;
class Dropdown;
class Image;
class Label;
class Prefab;

// Shows a folder one page of tiles at a time, on the root of prefabs/device/picture_picker and file_browser.
// With a `confirm` button several files can be marked; without one, the first that is tapped is the answer.
class FileDialog : public Component {
 public:
  using Path = std::filesystem::path;
  using Answer = std::function<void(std::vector<Path>)>;

  static void describe(Type<FileDialog>& type);

  Ref<Label> title;
  Ref<Label> folder_name;
  Ref<Object> tiles;
  std::shared_ptr<Prefab> tile_prefab;  // a button with a label and an image named "Picture"
  int tiles_per_page = 10;
  std::shared_ptr<Texture> folder_icon;
  std::shared_ptr<Texture> file_icon;
  Color marked_color;
  Ref<Object> empty_note;
  Ref<Button> previous_page;
  Ref<Button> next_page;
  // The file browser's.
  Ref<Button> confirm;
  Ref<Dropdown> filter;
  Ref<Object> quick_links;
  std::shared_ptr<Prefab> link_prefab;

  void begin(FileRequest request, Answer on_answer);
  void cancel() { answer({}); }
  void go_up() { open(folder_.parent_path()); }
  void go_home();
  void turn_page(int by);

  void on_frame() override;

 private:
  struct Entry {
    Path path;
    bool is_folder = false;
  };
  struct Thumbnail {
    Ref<Image> image;
    std::future<Bitmap> picture;
  };

  void set_up_browser();
  void open(Path folder);
  bool offers(const Entry& entry) const;
  void add_tile(const Entry& entry);
  void choose(const Entry& entry, Image& tile);
  void answer(std::vector<Path> chosen);

  FileRequest request_;
  Answer on_answer_;
  Path folder_;
  std::vector<Entry> entries_;
  std::vector<Path> marked_;
  int page_ = 0;
  std::vector<Thumbnail> thumbnails_;
  std::optional<Worker> thumbnail_worker_;  // one for each page, so that turning it drops what is left to do
};

}  // namespace rilobix
