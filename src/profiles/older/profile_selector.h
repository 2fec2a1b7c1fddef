#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "profiles/opening/profile_rules.h"

namespace rilobix {

class Dropdown;
class Highlight;
class InputField;
class Label;
class Texture;

// The older profile page: a grid whose first child is the template and the first profile's tile, and whose
// last is the add tile. Selecting a profile's tile loads it at once.
class UserSelectionMenu : public Component {
 public:
  void Init();
  static Users FindUsers();
  // By session stamp alone. Throws when the first profile's cannot be read.
  std::shared_ptr<ListedProfile> DetermineTheLastUser() const;
  void SpawnUsers();
  void SelectUser(Ref<Object> tile);
  void UnselectPreviousUser(Ref<Object> tile);

  void OnClickLogin();
  void OnClickEditButton();
  void OnDeleteUserButtonClick(Ref<Object> tile);
  // Flips the popup either way; false also gives the delete button its normal look.
  void ToggleConfirmationPopup(bool active);
  void DeleteUser();
  void ToggleObject(Ref<Object> target) { target->set_active(!target->active()); }
  void remplireListeDeroulante(Ref<Dropdown> list);
  void dropDownItemSelected(Ref<Dropdown> list);
  // Shows the picture at a web address or in a file on the tile itself.
  Task LoadImages(Ref<Object> tile, std::string fileName);

  Ref<Object> selectedUser;
  Users users;
  std::vector<Color> profilesColors;
  std::shared_ptr<ListedProfile> selectedUserData;  // null for the add tile
  Ref<Object> usersContainer;
  Ref<Object> usernameField;
  Ref<Object> confirmationPopup;
  Ref<Label> selectedUserNameText;
  // Its first child shows the photo, and the first child of that is the marker of a new learner.
  Ref<Object> currentUserButton;
  std::shared_ptr<Highlight> selectionMaterial;
  std::shared_ptr<Texture> selectedButton;
  std::shared_ptr<Texture> normalButton;
  std::shared_ptr<Texture> profileDefaultImage;

  static void describe(Type<UserSelectionMenu>& type);

 private:
  void fill_tile(Object& tile, const ListedProfile& user);
  void select_add_tile();
  void select_profile(const Object& tile);
  InputField& name_field() const;
};

// Fills and shows the older profile page when the scene starts.
class OpeningSceneManger : public Component {
 public:
  Ref<UserSelectionMenu> usersSelector;  // by default the first one below

  static void describe(Type<OpeningSceneManger>& type);

 private:
  void on_start() override;
};

}  // namespace rilobix
