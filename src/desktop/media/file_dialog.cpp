/*
 * Lists a folder, shows its entries as pages of tiles and answers with what the user chose. Every
 * change of folder or filter goes through open, which collects and sorts the entries and ends in
 * turn_page, which makes the tiles anew. Thumbnails are loaded on a worker and collected in
 * on_frame, so large pictures do not hold up the interface. The presence of `confirm` decides
 * between marking several files and answering at the first tap.
 */
#include "desktop/media/file_dialog.h"

#include <algorithm>

#include "desktop/desktop_state.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/base/text.h"
#include "engine/render/reduce.h"
#include "engine/scene/prefab.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/graphics/image.h"

namespace rilobix {
namespace {

namespace fs = std::filesystem;

bool is_folder(const fs::path& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

// An absolute path lets go_up climb to the root, while a relative one would soon run out of
// parents.
fs::path home_folder() { return is_folder(setting("HOME")) ? fs::absolute(setting("HOME")) : folders().home; }

fs::path first_folder() {
  // The first one that exists is taken. Until a dialog has been answered the remembered folder is
  // empty and is passed over.
  for (const fs::path& folder : {desktop_state().last_picture_folder, fs::path(setting("XDG_PICTURES_DIR")),
                                 home_folder() / "Pictures", home_folder() / "Images"}) {
    if (is_folder(folder)) return folder;
  }
  return home_folder();
}

// Empty when the file cannot be read, which is reported only if it is chosen.
Bitmap thumbnail_of(const fs::path& file) {
  constexpr int kSide = 256;
  try {
    return reduced_to(load_bitmap(file), kSide);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

void FileDialog::describe(Type<FileDialog>& type) {
  type.field("title", &FileDialog::title)
      .field("folder_name", &FileDialog::folder_name)
      .field("tiles", &FileDialog::tiles)
      .field("tile_prefab", &FileDialog::tile_prefab)
      .field("tiles_per_page", &FileDialog::tiles_per_page)
      .field("folder_icon", &FileDialog::folder_icon)
      .field("file_icon", &FileDialog::file_icon)
      .field("marked_color", &FileDialog::marked_color)
      .field("empty_note", &FileDialog::empty_note)
      .field("previous_page", &FileDialog::previous_page)
      .field("next_page", &FileDialog::next_page)
      .field("confirm", &FileDialog::confirm)
      .field("filter", &FileDialog::filter)
      .field("quick_links", &FileDialog::quick_links)
      .field("link_prefab", &FileDialog::link_prefab)
      .operation("cancel", &FileDialog::cancel)
      .operation("go_up", &FileDialog::go_up)
      .operation("go_home", &FileDialog::go_home)
      .operation("turn_page", &FileDialog::turn_page);
}

void FileDialog::begin(FileRequest request, Answer on_answer) {
  request_ = std::move(request);
  on_answer_ = std::move(on_answer);
  // The filters are set up before the first folder opens, because offers reads the chosen one.
  if (confirm) set_up_browser();
  open(first_folder());
}

void FileDialog::set_up_browser() {
  title->set_text(request_.title);
  confirm->object().in_children<Label>()->set_text(request_.button);
  // With nothing marked the answer is the open folder itself, so the same button also serves to
  // choose a folder.
  confirm->clicked.add(*this, [this] { answer(marked_.empty() ? std::vector{folder_} : marked_); });

  for (const FileFilter& each : request_.filters) {
    filter->add_option(each.name);
    // Points at the option just added. When several filters have the default extension, the last
    // of them stays chosen.
    if (std::ranges::count(each.extensions, request_.default_extension))
      filter->set_value_silently(static_cast<int>(filter->options().size()) - 1);
  }
  filter->changed.add(*this, [this](int) { open(folder_); });

  for (const FileRequest::Link& link : request_.quick_links) {
    if (!is_folder(link.folder)) continue;
    const Object& button = link_prefab->instantiate(quick_links);
    button.in_children<Label>()->set_text(link.name);
    button.get<Button>()->clicked.add(*this, [this, folder = link.folder] { open(folder); });
  }
}

void FileDialog::go_home() { open(home_folder()); }

// The path comes by value, because a caller may pass folder_ itself, or a path held by a tile that
// turn_page is about to destroy.
void FileDialog::open(Path folder) {
  folder_ = std::move(folder);
  folder_name->set_text(folder_.string());
  entries_.clear();
  marked_.clear();
  std::error_code failure, ignored;
  // On an error the iterator becomes the end, so a folder that cannot be read shows as empty, or
  // with what was found so far, and leaves a warning.
  for (fs::directory_iterator each(folder_, failure), end; each != end; each.increment(failure)) {
    const Entry entry{each->path(), each->is_directory(ignored)};
    // What is neither a folder nor a regular file, such as a socket, is left out.
    if ((entry.is_folder || each->is_regular_file(ignored)) && offers(entry)) entries_.push_back(entry);
  }
  if (failure) log::warning("cannot list {}: {}", folder_.string(), failure.message());
  std::ranges::sort(entries_, [](const Entry& a, const Entry& b) {
    if (a.is_folder != b.is_folder) return a.is_folder;
    return text::collate(a.path.native(), b.path.native()) < 0;
  });
  empty_note->set_active(entries_.empty());
  // Goes back to the first page whatever the old one was, as page_ - page_ is 0, and builds its
  // tiles.
  turn_page(-page_);
}

// Hidden entries are dropped first, and folders then pass whatever the filter, so that one can
// still walk through them. Excluded extensions win over the filters, and a filter without
// extensions lets the remaining files through.
bool FileDialog::offers(const Entry& entry) const {
  if (entry.path.filename().native().starts_with('.')) return false;
  if (entry.is_folder) return true;
  if (has_extension(entry.path, request_.excluded_extensions)) return false;
  if (request_.filters.empty()) return true;
  const auto& wanted = request_.filters.at(filter ? filter->value() : 0).extensions;
  return wanted.empty() || has_extension(entry.path, wanted);
}

void FileDialog::turn_page(int by) {
  const int count = static_cast<int>(entries_.size());
  // With 10 tiles on a page, 20 entries give 19 / 10 = 1 and 21 give 20 / 10 = 2, counted from 0.
  // No entries give page 0.
  const int last_page = std::max(0, count - 1) / tiles_per_page;
  page_ = std::clamp(page_ + by, 0, last_page);
  previous_page->object().set_active(page_ > 0);
  next_page->object().set_active(page_ < last_page);

  // The pending thumbnails and their worker go before the tiles, so that no late picture is meant
  // for a tile that is gone.
  thumbnails_.clear();
  thumbnail_worker_.emplace();
  for (const Ref<Object>& tile : tiles->children()) tile->destroy_now();
  const int first = page_ * tiles_per_page;
  for (int place = first; place < std::min(count, first + tiles_per_page); ++place) add_tile(entries_[place]);
}

void FileDialog::add_tile(const Entry& entry) {
  Object& tile = tile_prefab->instantiate(tiles);
  tile.set_name(entry.path.filename());
  tile.in_children<Label>()->set_text(tile.name());
  const Ref<Image> face = tile.get<Image>();
  // Marks are kept as paths, not on the tiles, so they outlast a turn of the page and are painted
  // again here.
  if (std::ranges::count(marked_, entry.path)) face->color = marked_color;
  // The entry is copied, since entries_ is refilled when another folder opens.
  tile.get<Button>()->clicked.add(*this, [this, entry, face] { choose(entry, *face); });

  const Ref<Image> picture = tile.find("Picture")->get<Image>();
  picture->sprite = entry.is_folder ? folder_icon : file_icon;
  if (entry.is_folder || !has_extension(entry.path, picture_files().extensions)) return;
  thumbnails_.push_back(
      {picture, thumbnail_worker_->submit([file = entry.path] { return thumbnail_of(file); })});
}

void FileDialog::choose(const Entry& entry, Image& tile) {
  if (entry.is_folder) return open(entry.path);
  if (!confirm) return answer({entry.path});
  // A tap on a marked file takes the mark away: erase tells whether there was one.
  const bool was_marked = std::erase(marked_, entry.path) > 0;
  if (!was_marked) marked_.push_back(entry.path);
  tile.color = was_marked ? kWhite : marked_color;
}

void FileDialog::on_frame() {
  for (Thumbnail& thumbnail : thumbnails_) {
    // Only finished loads are fetched, so a frame does not wait for a file.
    if (!is_ready(thumbnail.picture)) continue;
    Bitmap picture = thumbnail.picture.get();
    // An empty bitmap stands for a file that could not be read, and its tile keeps the file icon.
    if (!picture.empty()) thumbnail.image->sprite = std::make_shared<Texture>(std::move(picture));
  }
}

void FileDialog::answer(std::vector<Path> chosen) {
  // Cancelling comes through here as well, so the folder is remembered either way.
  desktop_state().last_picture_folder = folder_;
  object().destroy_now();
  on_answer_(std::move(chosen));
}

}  // namespace rilobix
