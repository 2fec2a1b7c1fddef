/*
 * Fills and switches the dictionary's three lists: the themes, the words of one theme, and search
 * results. Init shows the themes, a click on a theme leads to OnClickTheme, and a click on a word
 * or a result opens its pop-up. Theme tiles are all made at once, whereas theme_tiles_ and
 * search_tiles_ make theirs bit by bit, driven by the scroll handlers that on_create adds. That
 * work goes on after the call that started it, so its functions must keep alive the record they
 * point into.
 */
#include "lesson_scene/dictionary/dictionary_screen.h"

#include "core/helpers/children.h"
#include "core/lesson/pause_menu.h"
#include "engine/base/text.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/scrolling/scroll_view.h"

namespace rilobix {

using namespace Pictionary;

namespace {

// The children of a word's tile.
enum TilePart { kPicture, kFrench, kTranslation, kLanguageLogo };

// The object must have a T among its children, since the result is dereferenced at once. Inactive
// children count too.
template <class T>
T& first_in(const Object& object) {
  return *object.in_children<T>(Inactive::include);
}

// A container's first child is its template, unless another is given.
Object& with_template(const Ref<Object>& container, const Ref<Object>& model) {
  // The clone is made only in an empty container, so that opening a second theme does not add a
  // second template.
  if (model && container->child_count() == 0) model->clone(*container);
  return *container;
}

}  // namespace

void DicoMenuScript::describe(Type<DicoMenuScript>& type) {
  using Self = DicoMenuScript;
  type.field("dictionaryTextFiles", &Self::dictionaryTextFiles)
      .field("verbsList", &Self::verbsList)
      .field("media", &Self::media)
      .field("currentLangIndex", &Self::currentLangIndex)
      .field("silentLetterColor", &Self::silentLetterColor)
      .field("laisonLettersColor", &Self::laisonLettersColor)
      .field("SilentLetterProportion", &Self::SilentLetterProportion)
      .field("pauseMenuScript", &Self::pauseMenuScript)
      .field("searchText", &Self::searchText)
      .field("ThemesContainer", &Self::ThemesContainer)
      .field("ThemeItemsContainer", &Self::ThemeItemsContainer)
      .field("SearchScrollContainer", &Self::SearchScrollContainer)
      .field("ThemeItemPrefab", &Self::ThemeItemPrefab)
      .field("SearchItemPrefab", &Self::SearchItemPrefab)
      .field("themeHeaderIcon", &Self::themeHeaderIcon)
      .field("ImageNotFound", &Self::ImageNotFound)
      .field("WordPopup", &Self::WordPopup)
      .field("wordFrText", &Self::wordFrText)
      .field("wordEnText", &Self::wordEnText)
      .field("exampleText", &Self::exampleText)
      .field("genderImage", &Self::genderImage)
      .field("langImage", &Self::langImage)
      .field("wordImage", &Self::wordImage)
      .field("maleSymbol", &Self::maleSymbol)
      .field("femaleSymbol", &Self::femaleSymbol)
      .field("pluralSymbol", &Self::pluralSymbol)
      .field("wordPopupMaleButton", &Self::wordPopupMaleButton)
      .field("wordPopUpFemaleButton", &Self::wordPopUpFemaleButton)
      .field("wordPopupPluralButton", &Self::wordPopupPluralButton)
      .operation("ReadDataFromCsv", &Self::ReadDataFromCsv)
      .operation("Init", &Self::Init)
      .operation("OnSearchFieldChanged", &Self::OnSearchFieldChanged)
      .operation("OnClickPictionaryWordInPopup", &Self::OnClickPictionaryWordInPopup)
      .operation("OnPopUpCloseClick", &Self::OnPopUpCloseClick);
}

void DicoMenuScript::Init() {
  // on_create has hidden the object, so a direct call of Init has to show it first.
  object().set_active(true);
  FillData();
  const std::vector<Theme>& themes = record().themes;
  for (std::size_t i = 0;
       const Ref<Object>& tile : fill_from_template(*ThemesContainer, static_cast<int>(themes.size()))) {
    const Theme& theme = themes[i];
    tile->set_name(theme.themeEn);
    first_in<RawImage>(*tile).texture = picture(theme.logo);
    // The first label takes the French name and the second the translated one; a tile with fewer
    // than two labels gets neither.
    if (const auto names = tile->all_in_children<Label>(); names.size() >= 2) {
      names[0]->set_text(theme.themeFr);
      show_in(*names[1], theme.themeEn, record().language);
    }
    // The handler keeps the position and not the theme, because the record may have been replaced
    // by the time of the click. It copies i before the step below raises it.
    first_in<Button>(*tile).clicked.set(*this, [this, i] { OnClickTheme(record().themes.at(i)); });
    ++i;
  }
  if (searchText) searchText->set_text_silently("");
  show_view(ThemesContainer);
}

void DicoMenuScript::on_create() {
  object().set_active(false);
  FillData();
  // The pointers lead to members of this component, so the handlers, which are tied to it, can
  // hold them by value. A container that is not set is passed over.
  for (auto [container, tiles] :
       {std::pair(ThemeItemsContainer, &theme_tiles_), {SearchScrollContainer, &search_tiles_}}) {
    if (const auto view = container ? container->in_parents<ScrollView>(Inactive::include) : nullptr)
      view->changed.add(*this, [tiles](Vec2) { tiles->grow(); });
  }
}

void DicoMenuScript::OnClickTheme(const Theme& theme) {
  themeHeaderIcon->texture = picture(theme.logo);
  show_view(ThemeItemsContainer);
  // The theme is one of the record's, which the tiles keep until they are all made.
  const auto words = std::shared_ptr<const std::vector<Word>>(record_at(current()), &theme.words);
  // words owns the whole record while pointing at one theme's list, so replacing the record in
  // dictionaryTextFiles leaves the tiles still to be made with valid words.
  theme_tiles_.start(with_template(ThemeItemsContainer, ThemeItemPrefab), words->size(),
                     [this, words](Object& tile, std::size_t i) {
                       const Word& word = (*words)[i];
                       tile.set_name(word.id);
                       // A word is shown by its first variant; at(0) throws for a word that has
                       // none.
                       fill_tile(tile, word.variants.at(0), word.variants.at(0).textEn);
                       // The word is copied into the handler, since a click can come after the
                       // record has been let go.
                       first_in<Button>(tile).clicked.set(*this,
                                                          [this, word] { ShowWordPopUp(&word, nullptr); });
                     });
}

void DicoMenuScript::OnSearchFieldChanged() {
  // A blank field leaves the view that is open as it is.
  if (!searchText || text::trim(searchText->text()).empty()) return;
  Variants results = SearchWordVariantsInAllThemes(searchText->text(), record().language);
  // Variants without French text would make tiles with nothing to learn from, and they go before
  // the tests below so that they cannot count as results.
  std::erase_if(results, [](const wordVariant* variant) { return text::trim(variant->textFr).empty(); });
  if (results.empty()) return;
  // When the first and last results carry the same id, the first one's pop-up opens and no list is
  // shown. A single result is the plainest case, being both first and last.
  if (results.front()->id == results.back()->id) return open_entry(*results.front());

  show_view(SearchScrollContainer);
  // kept is not used in the body. It holds the record for as long as this function lives, because
  // results are bare pointers into it.
  search_tiles_.start(with_template(SearchScrollContainer, SearchItemPrefab), results.size(),
                      [this, results, kept = record_at(current())](Object& tile, std::size_t i) {
                        const wordVariant& variant = *results[i];
                        fill_tile(tile, variant, text::trim(variant.articleEN + ' ' + variant.textEn));
                        // The variant is copied for the click, and open_entry then looks its word
                        // up by id in the record of that moment.
                        first_in<Button>(tile).clicked.set(*this, [this, variant] { open_entry(variant); });
                      });
}

void DicoMenuScript::show_view(const Ref<Object>& container) const {
  // What is switched is the scroll view around each container, so its surroundings go with it. The
  // given container must be one of the three, or all would be hidden.
  for (const Ref<Object>& each : {ThemesContainer, ThemeItemsContainer, SearchScrollContainer})
    each->in_parents<ScrollView>(Inactive::include)->object().set_active(each == container);
  // Undoes earlier scrolling, so that a new list does not open at the place where the last one was
  // left.
  container->rect().set_anchored_position({});
}

// The tile's children must stand in the order of TilePart, as they are found by position.
void DicoMenuScript::fill_tile(Object& tile, const wordVariant& variant, const std::string& translation) {
  first_in<RawImage>(tile.child(kPicture)).texture = picture(variant.image);
  show_french(first_in<Label>(tile.child(kFrench)), variant);
  show_in(first_in<Label>(tile.child(kTranslation)), translation, record().language);
  first_in<Image>(tile.child(kLanguageLogo)).sprite = language_logo();
}

void DicoMenuScript::show_french(Label& label, const wordVariant& variant) const {
  // Joins article and word without a space after an apostrophe: "l'" and "hôtel" make "l' hôtel"
  // and then "l'hôtel". With no article the text starts with a space, which trim removes.
  const std::string french = text::trim(text::replace(variant.articleFr + ' ' + variant.textFr, "' ", "'"));
  label.set_text(ApplyFontStyleModifications(french, label, showFontStyleModifications));
}

// An empty id and a picture that cannot be loaded both end in ImageNotFound.
std::shared_ptr<Texture> DicoMenuScript::picture(const std::string& id) const {
  const auto texture = id.empty() ? nullptr : assets().load<Texture>(id);
  return texture ? texture : ImageNotFound;
}

// Null when the record has no language, as the empty record may.
std::shared_ptr<Texture> DicoMenuScript::language_logo() const {
  return record().language ? record().language->logo : nullptr;
}

}  // namespace rilobix
