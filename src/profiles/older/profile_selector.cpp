/*
 * Fills a grid with one tile for each stored profile and keeps the selected tile, its profile data
 * and the live learner in step. OpeningSceneManger reads the profiles and calls Init, which spawns
 * the tiles and selects the profile last used. A tile is tied to its profile by place alone: child
 * n of the grid shows users[n], and the add tile stands after them all. Whatever changes users
 * must therefore call SpawnUsers before a tile is selected again. Logging in, signing up and
 * deleting all start from what SelectUser has set.
 */
#include "profiles/older/profile_selector.h"

#include <algorithm>

#include "core/learner/player.h"
#include "core/save/photo_loading.h"
#include "core/save/save_system.h"
#include "core/save/stored_profiles.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/net/http.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/grid_layout.h"
#include "engine/ui/layout/linear_layout.h"
#include "profiles/older/recovery_questions.h"
#include "profiles/older/sign_up_buttons.h"
#include "profiles/older/sign_up_rules.h"

namespace rilobix {
namespace {

// The first button below the tile's first child, which shows the photo.
Ref<Button> delete_button_under_photo(const Object& tile) {
  // OnClickEditButton switches these buttons on and off, so hidden ones have to be found too.
  return tile.child(0).in_children<Button>(Inactive::include);
}

void show_on_delete_button(const Object& tile, std::shared_ptr<Texture> sprite) {
  if (const auto button = delete_button_under_photo(tile))
    button->object().get<Image>()->sprite = std::move(sprite);
}

// Goes by place, not by name: with three profiles the grid has four children and the add tile has
// index 3. SpawnUsers keeps it last.
bool is_add_tile(const Object& tile) { return tile.sibling_index() == tile.parent()->child_count() - 1; }

// The argument of LoadImages in a binding, which can pass only one.
struct TilePicture {
  Ref<Object> tile;
  std::string fileName;

  static void describe(Type<TilePicture>& type) {
    type.field("tile", &TilePicture::tile).field("fileName", &TilePicture::fileName);
  }
};

}  // namespace

void UserSelectionMenu::describe(Type<UserSelectionMenu>& type) {
  using Self = UserSelectionMenu;
  type.field("profilesColors", &Self::profilesColors)
      .field("usersContainer", &Self::usersContainer)
      .field("usernameField", &Self::usernameField)
      .field("confirmationPopup", &Self::confirmationPopup)
      .field("selectedUserNameText", &Self::selectedUserNameText)
      .field("currentUserButton", &Self::currentUserButton)
      .field("selectionMaterial", &Self::selectionMaterial)
      .field("selectedButton", &Self::selectedButton)
      .field("normalButton", &Self::normalButton)
      .field("profileDefaultImage", &Self::profileDefaultImage)
      .operation("SelectUser", &Self::SelectUser)
      .operation("OnClickLogin", &Self::OnClickLogin)
      .operation("OnClickEditButton", &Self::OnClickEditButton)
      .operation("OnDeleteUserButtonClick", &Self::OnDeleteUserButtonClick)
      .operation("ToggleConfirmationPopup", &Self::ToggleConfirmationPopup)
      .operation("DeleteUser", &Self::DeleteUser)
      .operation("ToggleObject", &Self::ToggleObject)
      .operation("LoadImages",
                 [](Self& self, TilePicture picture) {
                   self.start_task(self.LoadImages(picture.tile, picture.fileName));
                 })
      .operation("remplireListeDeroulante", &Self::remplireListeDeroulante);
}

Users UserSelectionMenu::FindUsers() { return StoredProfiles::FindUsers(); }

std::shared_ptr<ListedProfile> UserSelectionMenu::DetermineTheLastUser() const {
  // No profiles gives null. Of several with the same latest stamp, the first in the list wins.
  if (users.empty()) return nullptr;
  if (!stamp_time(*users.front()))
    throw Error("the session stamp of {} cannot be read", users.front()->playerName);
  return *std::ranges::max_element(users, {}, [](const auto& user) { return stamp_time(*user); });
}

void UserSelectionMenu::Init() {
  // A list that the caller has already filled is used as it is.
  if (users.empty()) users = FindUsers();
  if (!usersContainer) usersContainer = object().in_children<GridLayout>(Inactive::include)->object();
  SpawnUsers();
  try {
    // For an empty list the search for null ends at end(), so nothing is selected. Otherwise the
    // position in users is also the child's index in the grid.
    const auto last = std::ranges::find(users, DetermineTheLastUser());
    if (last != users.end()) SelectUser(usersContainer->child(static_cast<int>(last - users.begin())));
  } catch (const Error& failure) {
    // The tiles are already spawned by now, so an unreadable stamp only costs the automatic
    // selection.
    log::error("Error to DetermineTheLastUser: {}", failure.what());
  }
}

void UserSelectionMenu::SpawnUsers() {
  Object& grid = *usersContainer;
  // Taken before any cloning, since new clones may end up behind it; move_to_last then puts it
  // back at the end.
  Object& add_tile = grid.child(grid.child_count() - 1);
  // Three profiles need 4 children; none still needs 2, the template and the add tile. Surplus
  // tiles go from place 1, which spares the template at 0. The grid then holds at least three, so
  // place 1 is not the add tile either.
  const int children = std::max(static_cast<int>(users.size()), 1) + 1;
  while (grid.child_count() > children) grid.child(1).destroy_now();
  while (grid.child_count() < children) grid.child(0).clone(grid);
  add_tile.move_to_last();
  // With no profiles the template is hidden and not destroyed, because later tiles are cloned from
  // it.
  grid.child(0).set_active(!users.empty());
  if (users.empty()) return;

  log::info("found users #{}", users.size());
  for (int place = 0; place < std::ssize(users); ++place) fill_tile(grid.child(place), *users[place]);
}

void UserSelectionMenu::fill_tile(Object& tile, const ListedProfile& user) {
  tile.set_active(true);
  tile.set_name(user.playerName);
  tile.in_children<Label>(Inactive::include)->set_text(user.playerName);
  // A reused or cloned tile may still carry the selected look, so it is set back here.
  show_on_delete_button(tile, normalButton);

  const auto photo = load_photo(user.photo_de_Profil.c_str());
  if (photo) log::info("loading image for user:{}", user.playerName);
  tile.child(0).get<Image>()->sprite = photo ? photo : profileDefaultImage;
  // White when a photo was loaded or no colours are given, which also keeps the remainder from
  // dividing by zero. Otherwise the colours repeat: with three of them, tile 4 takes colour 1.
  tile.get<Image>()->color =
      photo || profilesColors.empty() ? kWhite : profilesColors[tile.sibling_index() % profilesColors.size()];
}

InputField& UserSelectionMenu::name_field() const { return *usernameField->get<InputField>(); }

// The tile comes by value because callers pass selectedUser itself, which is cleared before the
// tile's material is.
void UserSelectionMenu::UnselectPreviousUser(Ref<Object> tile) {
  selectedUser = nullptr;
  selectedUserData = nullptr;
  if (tile) tile->get<Image>()->material = nullptr;
}

void UserSelectionMenu::SelectUser(Ref<Object> tile) {
  if (!tile) return;
  const bool adding = is_add_tile(*tile);
  // Refuses a tile that has no profile, such as the hidden template when users is empty. The
  // former selection stays, as nothing has been changed yet.
  if (!adding && tile->sibling_index() >= std::ssize(users)) return;
  UnselectPreviousUser(selectedUser);
  selectedUser = tile;
  tile->get<Image>()->material = selectionMaterial;

  currentUserButton->child(0).child(0).set_active(adding);
  selectedUserNameText->object().set_active(!adding);
  usernameField->set_active(adding);
  // The field gets the name even while it is hidden, for OnClickLogin reads it there.
  name_field().set_text(adding ? "" : tile->name());
  // Has to run before the photo is loaded below: for a profile it sets selectedUserData, which
  // UnselectPreviousUser has just made null.
  adding ? select_add_tile() : select_profile(*tile);

  const auto photo = adding ? nullptr : load_photo(selectedUserData->photo_de_Profil.c_str());
  currentUserButton->child(0).get<Image>()->sprite = photo ? photo : profileDefaultImage;
}

void UserSelectionMenu::select_add_tile() {
  Player& player = *Player::self();
  begin_sign_up(player);
  // Searches from the parent where there is one, so that a sign-up button beside this menu is
  // found as well.
  const Object& page = object().parent() ? *object().parent() : object();
  if (const auto button = page.in_children<PlayNextSignUp>(Inactive::include);
      button && !button->AvailableLanguage.empty()) {
    player.languageApp = button->AvailableLanguage.front()->name;
  }
}

void UserSelectionMenu::select_profile(const Object& tile) {
  // The index is in range only because SelectUser has turned away the add tile and tiles beyond
  // the list.
  selectedUserData = users[tile.sibling_index()];
  selectedUserNameText->set_text(tile.name());
  log::info("SelectUser: {}", tile.name());
  Player::self()->LoadPlayerByName(tile.name());
}

void UserSelectionMenu::OnClickLogin() {
  // The name field is shown only for the add tile, so its state tells a sign-up from a login.
  if (usernameField->active()) {
    object().in_children<PlayNextIfFR>(Inactive::include)->ClickedOnSignUp(name_field().text());
  } else {
    Player::self()->LoadPlayerByName(name_field().text());
  }
}

void UserSelectionMenu::OnClickEditButton() {
  for (const Ref<Object>& tile : usersContainer->children()) {
    if (const auto button = delete_button_under_photo(*tile)) ToggleObject(button->object());
  }
}

void UserSelectionMenu::OnDeleteUserButtonClick(Ref<Object> tile) {
  if (is_add_tile(*tile)) return;
  // Makes this tile the selected one, which is what DeleteUser acts on once the popup is
  // confirmed. It loads the profile as well.
  SelectUser(tile);
  show_on_delete_button(*tile, selectedButton);
  confirmationPopup->set_active(true);
}

void UserSelectionMenu::ToggleConfirmationPopup(bool active) {
  ToggleObject(confirmationPopup);
  if (!active && selectedUser) show_on_delete_button(*selectedUser, normalButton);
}

void UserSelectionMenu::DeleteUser() {
  // Null when nothing or the add tile is selected, so neither can be deleted.
  if (!selectedUserData) return;
  // The name must be read before the next line clears selectedUser.
  SaveSystem::DeletePlayerByName(selectedUser->name());
  UnselectPreviousUser(selectedUser);
  users = FindUsers();
  SpawnUsers();
  // With no profiles left the grid holds the hidden template at 0 and the add tile at 1, so a new
  // sign-up begins. Otherwise the first profile is selected.
  SelectUser(usersContainer->child(users.empty() ? 1 : 0));
}

void UserSelectionMenu::remplireListeDeroulante(Ref<Dropdown> list) {
  offer_recovery_questions(*list, *this, [this, list] { dropDownItemSelected(list); });
}

void UserSelectionMenu::dropDownItemSelected(Ref<Dropdown> list) { take_recovery_question(*list); }

// Both parameters come by value, so that they outlive the wait for the network inside the
// coroutine.
Task UserSelectionMenu::LoadImages(Ref<Object> tile, std::string fileName) {
  constexpr std::string_view kFileScheme = "file://";
  Bitmap picture;
  if (fileName.starts_with(kFileScheme)) {
    picture = load_bitmap(fileName.substr(kFileScheme.size()));
  } else {
    const http::Request request{.url = fileName};
    const http::Response response = co_await http::send_async(request);
    // A failed download is logged and the tile keeps the picture it had.
    if (!response.ok()) co_return log::error("{}", response.error);
    picture = decode_bitmap(response.body);
  }
  // The tile may have been destroyed during the download, hence the test.
  if (tile) tile->get<Image>()->sprite = std::make_shared<Texture>(std::move(picture));
}

void OpeningSceneManger::describe(Type<OpeningSceneManger>& type) {
  type.field("usersSelector", &OpeningSceneManger::usersSelector);
}

void OpeningSceneManger::on_start() {
  if (!usersSelector) usersSelector = object().in_children<UserSelectionMenu>(Inactive::include);
  // Read here even though Init could do it, because Init would keep a list that isn't empty.
  usersSelector->users = UserSelectionMenu::FindUsers();
  usersSelector->Init();
  // True when there are no profiles or the last one could not be determined. The part of the page
  // around the current user is then hidden.
  if (!usersSelector->selectedUserData) {
    const auto column = usersSelector->currentUserButton->in_parents<VerticalLayout>(Inactive::include);
    column->object().parent()->set_active(false);
  }
  usersSelector->object().set_active(true);
}

}  // namespace rilobix
