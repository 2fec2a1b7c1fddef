#pragma once

#include <memory>
#include <vector>

#include "core/save/stored_profiles.h"
#include "engine/scene/component.h"
#include "profiles/opening/profile_rules.h"

namespace rilobix {

class Button;
class Image;
class Label;
class LanguageMenuScript;
class Prefab;
class RawImage;
class Texture;

// The first page of the opening scene: one tile for each stored profile, to select or delete, and the way to
// the second page. The tile at place i shows users[i], which holds only what the tile shows.
class newUserSelectionMenu : public Component {
 public:
  static std::shared_ptr<ListedProfile>& selectedUserData() { return StoredProfiles::selectedUserData(); }

  // Lists the profiles and builds their tiles.
  void Init();
  std::shared_ptr<ListedProfile> GetTheLastUserData() const { return last_user(users); }
  void selectThisUser(Ref<Object> tile);

  void MainPage_nextButtonFunction();
  void OnClickEditButton();
  void OnDeleteUserButtonClick(Ref<Object> tile);
  void onclick_NoButton();
  void onclick_YesButton();
  Task DeleteUser();

  std::shared_ptr<Texture> DefaultUserProfilePic;
  Ref<Button> addNewUserButton;
  Ref<Object> MainPage;
  Ref<Button> MainPage_nextButton;
  Ref<Button> MainPage_EditButton;
  Ref<Label> SelectedUserName;
  Ref<Object> usersdisplayArea;
  Ref<Object> usersContainer;
  std::shared_ptr<Prefab> tile_template;
  Ref<Object> secondPage;
  std::vector<Ref<Object>> secondPage_launchingUserUIs;
  std::vector<Ref<Object>> secondPage_RegisterNewUserUIs;
  Ref<RawImage> secondPage_UserProfilePic;
  Ref<Label> secondPage_SelectedUserName;
  Ref<LanguageMenuScript> language_chooser;  // optional; opens at the selected profile's language
  Color selectedMinusButtonColor;
  Color notSelectedMinusButtonColor;
  Ref<Object> confirmationPopup;
  Ref<Button> confirmationPopup_yesButton;
  Ref<Button> confirmationPopup_noButton;
  Ref<Image> doneAnimation;  // outside this object, which is inactive while it fills
  std::vector<Color> profilesColors;
  float unselectedUserAlpha = 0;  // both from 0 to 255
  int selectedUserAlpha = 255;

  Users users;
  Ref<Object> selectedUser;

  static void describe(Type<newUserSelectionMenu>& type);

 private:
  void on_enable() override { Init(); }
  void on_start() override;

  void fill_tile(const Ref<Object>& tile, ListedProfile& user);
  Color color_for(ListedProfile& user) const;
  void select_last_user();
  void browse_in_language_of(const ListedProfile& user);
  void open_second_page(bool registering);
};

// Marks the opening scene.
class newOpeningSceneManager : public Component {};

}  // namespace rilobix
