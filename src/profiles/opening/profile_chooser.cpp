/*
 * Shows the stored profiles as tiles, keeps one of them selected, and leads on to the second page
 * or to a deletion. Tile n stands for users[n], so the sibling index is the link between scene and
 * data, and the order of the tiles must not be changed on its own. Init fills the list and the
 * tiles; selectThisUser then sets the tile and the shared profile data together, and the other
 * methods act on that pair. Deleting runs as a task that outlasts the tap.
 */
#include "profiles/opening/profile_chooser.h"

#include <algorithm>

#include "core/helpers/children.h"
#include "core/helpers/delays.h"
#include "core/languages/label_translator.h"
#include "core/languages/language_chooser.h"
#include "core/languages/language_registry.h"
#include "core/languages/translated_label.h"
#include "core/save/save_system.h"
#include "engine/base/log.h"
#include "engine/device/android.h"
#include "engine/scene/prefab.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/scrolling/scroll_view.h"
#include "profiles/opening/remote_deletion.h"
#include "profiles/photo/photo_files.h"
#include "progress/upload/data_uploader.h"
#include "progress/upload/profile_turn.h"

namespace rilobix {
namespace {

constexpr int kFillSteps = 10;
constexpr double kFillStepSeconds = 0.1;

// A template that lacks a part costs only what that part does: the error is logged, and callers
// test for null and go on.
template <class T>
Ref<T> missing_part(const Object& tile, std::string_view tag) {
  log::error("the tile {} has no part tagged \"{}\"", tile.name(), tag);
  return nullptr;
}

// The first, depth first.
template <class T>
Ref<T> tagged_part(const Object& tile, std::string_view tag) {
  // Inactive parts are searched too, so one that is hidden at the moment is still found.
  for (const Ref<T>& part : tile.all_in_children<T>(Inactive::include)) {
    if (part->object().tag() == tag) return part;
  }
  return missing_part<T>(tile, tag);
}

// The button of the last of the tile's own children that bears the tag.
Ref<Button> delete_button(const Object& tile) {
  // The search runs from the last child and stops at the first one with the tag, even if that one
  // has no button. With two tagged children, the earlier is not tried as a substitute.
  constexpr std::string_view kTag = "deleteButton";
  for (int index = tile.child_count(); index-- > 0;) {
    if (tile.child(index).tag() != kTag) continue;
    if (const auto button = tile.child(index).get<Button>()) return button;
    break;
  }
  return missing_part<Button>(tile, kTag);
}

void paint_delete_button(const Object& tile, Color color) {
  if (const auto button = delete_button(tile)) button->object().get<Image>()->color = color;
}

void scroll_into_sight(Object& tile) {
  if (const auto view = tile.in_parents<ScrollView>(); view && view->active_and_enabled()) {
    // Tiles may just have been added or shown, so the layout is brought up to date first; reveal
    // would otherwise work with stale positions.
    update_layout(view->object());
    view->reveal(tile);
  }
}

}  // namespace

void newUserSelectionMenu::describe(Type<newUserSelectionMenu>& type) {
  using Self = newUserSelectionMenu;
  type.field("DefaultUserProfilePic", &Self::DefaultUserProfilePic)
      .field("addNewUserButton", &Self::addNewUserButton)
      .field("MainPage", &Self::MainPage)
      .field("MainPage_nextButton", &Self::MainPage_nextButton)
      .field("MainPage_EditButton", &Self::MainPage_EditButton)
      .field("SelectedUserName", &Self::SelectedUserName)
      .field("usersdisplayArea", &Self::usersdisplayArea)
      .field("usersContainer", &Self::usersContainer)
      .field("tile_template", &Self::tile_template)
      .field("secondPage", &Self::secondPage)
      .field("secondPage_launchingUserUIs", &Self::secondPage_launchingUserUIs)
      .field("secondPage_RegisterNewUserUIs", &Self::secondPage_RegisterNewUserUIs)
      .field("secondPage_UserProfilePic", &Self::secondPage_UserProfilePic)
      .field("secondPage_SelectedUserName", &Self::secondPage_SelectedUserName)
      .field("language_chooser", &Self::language_chooser)
      .field("selectedMinusButtonColor", &Self::selectedMinusButtonColor)
      .field("notSelectedMinusButtonColor", &Self::notSelectedMinusButtonColor)
      .field("confirmationPopup", &Self::confirmationPopup)
      .field("confirmationPopup_yesButton", &Self::confirmationPopup_yesButton)
      .field("confirmationPopup_noButton", &Self::confirmationPopup_noButton)
      .field("doneAnimation", &Self::doneAnimation)
      .field("profilesColors", &Self::profilesColors)
      .field("unselectedUserAlpha", &Self::unselectedUserAlpha)
      .field("selectedUserAlpha", &Self::selectedUserAlpha)
      .operation("Init", &Self::Init);
}

void newUserSelectionMenu::on_start() {
  // Finds someone only if Init has filled `users` by now; with an empty list, nothing is selected.
  select_last_user();
  MainPage_nextButton->clicked.add(*this, [this] { MainPage_nextButtonFunction(); });
  MainPage_EditButton->clicked.add(*this, [this] { OnClickEditButton(); });
  addNewUserButton->clicked.add(*this, [this] {
    secondPage_UserProfilePic->texture = DefaultUserProfilePic;
    open_second_page(true);
  });
  confirmationPopup_noButton->clicked.add(*this, [this] { onclick_NoButton(); });
  confirmationPopup_yesButton->clicked.add(*this, [this] { onclick_YesButton(); });
  dataUploader::tryUpload(users);
}

// Tiles are reused and their number never shrinks here: with five tiles and three profiles, the
// tiles at 0 to 2 are filled and those at 3 and 4 are hidden.
void newUserSelectionMenu::Init() {
  users = StoredProfiles::FindUsers();
  Extensions::SetActive(addNewUserButton, true);
  usersdisplayArea->set_active(!users.empty());
  while (usersContainer->child_count() < std::ssize(users)) tile_template->instantiate(usersContainer);

  // The selection is followed by name, because a profile may have another place in the new list.
  // The name is copied before the loop, since fill_tile renames the tiles.
  const std::string selected_name = selectedUser ? selectedUser->name() : "";
  for (const Ref<Object>& tile : usersContainer->children()) {
    const int place = tile->sibling_index();
    tile->set_active(place < std::ssize(users));
    // A hidden tile has no entry in `users`, so going on would read past the end of the list.
    if (!tile->active()) continue;
    fill_tile(tile, *users[place]);
    if (tile->name() == selected_name) selectThisUser(tile);
  }
  // This scene runs only in the run that holds the home, so it may write the listing.
  StoredProfiles::keep_listing();
}

void newUserSelectionMenu::fill_tile(const Ref<Object>& tile, ListedProfile& user) {
  // Init recognises the selected tile by this name at the next refill.
  tile->set_name(user.playerName);
  tile->in_children<Label>(Inactive::include)->set_text(user.playerName);
  if (const auto frame = tagged_part<RawImage>(*tile, "userProfilePhoto")) {
    if (auto photo = load_photo(user.photo_de_Profil.c_str())) frame->texture = std::move(photo);
  }
  const Color color = color_for(user);
  for (const char* tag : {"userProfilePhotoContour", "userProfilePhotoBackground"}) {
    if (const auto image = tagged_part<Image>(*tile, tag)) image->color = color;
  }
  // Handlers are set, not added, because the same tile is filled again at each Init; added ones
  // would pile up and run several times for one tap.
  tile->get<Button>()->clicked.set(*this, [this, tile] { selectThisUser(tile); });
  if (const auto button = delete_button(*tile))
    button->clicked.set(*this, [this, tile] { OnDeleteUserButtonClick(tile); });
}

// A colour is chosen once and then kept with the profile. It goes into the listed entry at once,
// so that free_tile_color, which is given the whole list, can take it into account for the next
// tile.
Color newUserSelectionMenu::color_for(ListedProfile& user) const {
  if (const auto stored = tile_color(user)) return *stored;
  const Color color = free_tile_color(profilesColors, users);
  user.color.assign({color.r, color.g, color.b});
  // The full profile is loaded for the save, as the listed entry is not what gets written. The
  // listing is renewed only if the save succeeded; if the load or save fails, the tile still gets
  // its colour.
  if (const auto stored = SaveSystem::LoadDataByName(user.playerName)) {
    stored->color = user.color;
    if (SaveSystem::save_or_forget(*stored)) StoredProfiles::relist(*stored);
  }
  return color;
}

// Everything is cleared first, so if the last user is not in the list, no tile or name of an
// earlier selection lingers.
void newUserSelectionMenu::select_last_user() {
  selectedUser = nullptr;
  selectedUserData() = nullptr;
  SelectedUserName->set_text("");
  const auto last = std::ranges::find(users, GetTheLastUserData());
  // The position in the list is also the index of the tile.
  if (last != users.end()) selectThisUser(usersContainer->child(static_cast<int>(last - users.begin())));
}

void newUserSelectionMenu::selectThisUser(Ref<Object> tile) {
  // Tiles beyond the list are hidden spares without a profile, and selecting one would read past
  // the end of `users`.
  if (!tile || tile->sibling_index() >= std::ssize(users)) return;
  selectedUser = tile;
  selectedUserData() = users[tile->sibling_index()];
  // Every tile is repainted, which also takes the highlight off the former one. The settings run
  // from 0 to 255 and the colour from 0 to 1, so 51 becomes 0.2.
  for (const Ref<Object>& each : usersContainer->children())
    each->get<Image>()->color.a =
        (each == tile ? static_cast<float>(selectedUserAlpha) : unselectedUserAlpha) / 255;
  SelectedUserName->set_text(selectedUserData()->playerName);
  scroll_into_sight(*tile);
  browse_in_language_of(*selectedUserData());
}

// Changes the language that is shown, without writing to the profile. If there is no chooser, or
// the profile's language is not registered, the labels stay as they are.
void newUserSelectionMenu::browse_in_language_of(const ListedProfile& user) {
  const Language language = LanguageRegistry::named(user.languageApp);
  if (!language_chooser || !language) return;
  language_chooser->browsed_language = language->name;
  TranslatedLabel::show_all_in(language);
}

void newUserSelectionMenu::MainPage_nextButtonFunction() {
  // The tile and the profile data are set and cleared together, so this test also covers the
  // dereference below.
  if (!selectedUser) return;
  const ListedProfile& user = *selectedUserData();
  secondPage_SelectedUserName->set_text(user.playerName);
  const auto photo = load_photo(user.photo_de_Profil.c_str());
  secondPage_UserProfilePic->texture = photo ? photo : DefaultUserProfilePic;
  browse_in_language_of(user);
  open_second_page(false);
}

// Launching and registering share one page, and the flag shows one set of controls and hides the
// other. Dropping the temporary photo here keeps one from an earlier visit from being adopted by
// the next learner.
void newUserSelectionMenu::open_second_page(bool registering) {
  MainPage->set_active(false);
  secondPage->set_active(true);
  for (const Ref<Object>& control : secondPage_launchingUserUIs) control->set_active(!registering);
  for (const Ref<Object>& control : secondPage_RegisterNewUserUIs) control->set_active(registering);
  is_registering_new_user() = registering;
  SaveSystem::deleteTheTemporaryImage();
}

// A toggle with no state of its own: each delete button flips by whether it is active, so a second
// call undoes the first. It passes over hidden tiles as well, and takes back the highlight of a
// button tapped before.
void newUserSelectionMenu::OnClickEditButton() {
  for (const Ref<Object>& tile : usersContainer->children()) {
    const Ref<Button> button = delete_button(*tile);
    if (!button) continue;
    button->object().set_active(!button->object().active());
    paint_delete_button(*tile, notSelectedMinusButtonColor);
  }
}

void newUserSelectionMenu::OnDeleteUserButtonClick(Ref<Object> tile) {
  // The selection comes first because DeleteUser takes no tile: it deletes whoever is selected.
  selectThisUser(tile);
  paint_delete_button(*tile, selectedMinusButtonColor);
  confirmationPopup->set_active(true);
}

// The popup is opened from a delete button, so those buttons are showing, and the toggle puts them
// away.
void newUserSelectionMenu::onclick_NoButton() {
  confirmationPopup->set_active(false);
  OnClickEditButton();
}

void newUserSelectionMenu::onclick_YesButton() {
  confirmationPopup->set_active(false);
  start_task(DeleteUser());
  OnClickEditButton();
}

namespace {

// The key of the message in the dictionary of the interface.
constexpr std::string_view kCannotDelete = "profile_cannot_be_deleted";

// Holds the learner's turn until the server has answered, so that no run of a learner who takes the name
// meanwhile goes before the deletion.
Task delete_on_the_server(std::string name, [[maybe_unused]] std::shared_ptr<ProfileTurn> turn) {
  // `name` and `turn` are taken by value and so live in the coroutine's frame. That keeps the turn
  // held across the wait, although nothing reads it, and after DeleteUser has ended. The answer is
  // only logged; a refusal is not tried again here.
  const remoteDeletion::data result = co_await remoteDeletion::Get_Deletion_WebRequestResult(name);
  log::info("{}", result.reason);
}

}  // namespace

// The learner's runs end with the request on their way, and none starts after: the deletion waits for them,
// so that no record of the learner reaches the server after it. The server is asked only once the device has
// deleted the profile; a device that refuses keeps it whole, and the parent is told in the learner's
// language.
Task newUserSelectionMenu::DeleteUser() {
  if (!selectedUser) co_return;
  // The entry and the name are held locally, since the task is suspended below and the shared
  // selection can change meanwhile.
  const std::shared_ptr<StoredProfiles::ListedProfile> listed = selectedUserData();
  const std::string name = listed->playerName;
  ProfileTurn::close(name);
  const std::shared_ptr<ProfileTurn> turn = co_await ProfileTurn::take(name);
  // What could not be deleted besides the file is in the log; without the file the profile is gone.
  guarded(this, [&] { StoredProfiles::Delete(*listed); });
  // Success is judged by whether the name is still taken, not by how Delete ended. On a refusal
  // the tile and the selection stay as they were.
  if (SaveSystem::is_taken(name)) {
    android::show_toast(with_direction_marks(in_language(kCannotDelete, listed->languageApp)));
    co_return;
  }
  // Detached, so that the tile disappears and the animation plays without waiting for the network.
  detach(delete_on_the_server(name, turn));
  selectedUser->destroy();
  object().set_active(false);

  Extensions::SetActive(doneAnimation, true);
  // Ten steps of 0.1 seconds take about a second. Step 3 sets the fill to 0.3, and the last one,
  // step 9, to 0.9, after which the animation is hidden.
  for (int step = 0; step < kFillSteps; ++step) {
    doneAnimation->fill_amount = static_cast<float>(step) / kFillSteps;
    co_await Extensions::Delay(kFillStepSeconds);
  }
  Extensions::SetActive(doneAnimation, false);
  object().set_active(true);
  // Replaces the data of the deleted learner, which was still selected, with the last user, or
  // with nothing if that one is not listed.
  select_last_user();
}

}  // namespace rilobix
