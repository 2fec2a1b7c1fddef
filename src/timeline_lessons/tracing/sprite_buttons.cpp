/*
 * Turns the pointer and the escape key into messages for a scene built of sprites. InputsHandler
 * looks for a collider under the pointer, presses and lets go of the AlphabetButton on it, and on
 * release sends that button's message to eventOb. Events receives such messages and passes them to
 * the WritingHandler on "Letters" or loads a scene. Responsive works apart from these and fits its
 * object to the main camera's view.
 */
#include "timeline_lessons/tracing/sprite_buttons.h"

#include "engine/audio/mixer.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/input/input_state.h"
#include "engine/physics/colliders.h"
#include "engine/render/texture.h"
#include "engine/render/world/camera.h"
#include "engine/render/world/flat_shapes.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "timeline_lessons/tracing/writing_handler.h"

namespace rilobix {

Vec2 pointer_in_world() {
  return Vec2(Camera::main()->screen_to_world({input_state().input.pointer_position(), 0}));
}

void play_once(const std::shared_ptr<AudioClip>& clip) {
  if (clip) mixer().play(clip, {});
}

void AlphabetButton::describe(Type<AlphabetButton>& type) {
  using Self = AlphabetButton;
  type.field("normalIcon", &Self::normalIcon)
      .field("hoverIcon", &Self::hoverIcon)
      .field("clickReleaseSFx", &Self::clickReleaseSFx)
      .field("resetIconOnRelease", &Self::resetIconOnRelease)
      .field("message", &Self::message)
      .field("messageObject", &Self::messageObject);
}

void AlphabetButton::on_create() {
  object().set_tag("UIButton");
  if (!messageObject) messageObject = object();
}

void AlphabetButton::show(const std::shared_ptr<Texture>& icon) const {
  // Without an icon the present sprite stays, so a button that lacks a hover icon keeps its look
  // when pressed.
  if (icon) object().get<SpriteRenderer>()->sprite = icon;
}

void AlphabetButton::press() {
  show(hoverIcon);
  play_once(clickReleaseSFx);
}

void AlphabetButton::let_go(bool show_normal_icon) {
  if (show_normal_icon) show(normalIcon);
}

void InputsHandler::describe(Type<InputsHandler>& type) {
  type.field("eventOb", &InputsHandler::eventOb).field("escapeEventName", &InputsHandler::escapeEventName);
}

void InputsHandler::on_start() {
  if (!eventOb) eventOb = object();
  // When eventOb falls back to this object, the buttons' messages need an Events component here to
  // receive them.
  object().get_or_add<Events>();
}

void InputsHandler::on_frame() {
  const Input& input = input_state().input;
  if (input.key_pressed(Key::kEscape) && !escapeEventName.empty())
    eventOb->send_message(escapeEventName, Ref(object()));
  // Beyond this line the pointer has just gone down, or a press that began on a collider is still
  // going on. A press that began on empty space is ignored to its end, even if the pointer slides
  // onto a button.
  if (!input.pointer_pressed() && !mouseClickStarted) return;

  const Ref<Collider> hit = collider_at(pointer_in_world());
  if (input.pointer_pressed()) mouseClickStarted = static_cast<bool>(hit);
  const Ref<AlphabetButton> button = hit ? hit->object().get<AlphabetButton>() : nullptr;
  // Sliding from one button to another lets the first go and presses the second. Sliding off
  // leaves lastClickedBtn null, so a release there sends nothing.
  if (button != lastClickedBtn) {
    if (lastClickedBtn) lastClickedBtn->let_go(true);
    if (button) button->press();
    lastClickedBtn = button;
  }
  // Comes last, so that a release counts for the button under the pointer in this same frame, even
  // when press and release fall together.
  if (input.pointer_released()) release();
}

void InputsHandler::release() {
  mouseClickStarted = false;
  // Cleared so that the next press on the same button counts as a change and shows it pressed
  // again.
  const Ref<AlphabetButton> button = std::exchange(lastClickedBtn, nullptr);
  if (!button) return;
  // With resetIconOnRelease off the hover icon stays after a release, while sliding off the button
  // asks for the normal one regardless.
  button->let_go(button->resetIconOnRelease);
  if (button->message.empty()) return log::warning("empty message on <i>{}</i>click", button->name());
  eventOb->send_message(button->message, button->messageObject);
}

void Events::describe(Type<Events>& type) {
  type.field("AlphabetMenu", &Events::AlphabetMenu)
      .operation("LoadTheNextLetter", &Events::LoadTheNextLetter)
      .operation("LoadThePreviousLetter", &Events::LoadThePreviousLetter)
      .operation("EraseLetter", &Events::EraseLetter)
      .operation("CloseWinDialog", &Events::CloseWinDialog)
      .operation("LoadLetter", &Events::LoadLetter)
      .operation("LoadAlphabetMenu", &Events::LoadAlphabetMenu);
}

void Events::on_start() {
  // In a scene without "Letters" the handler stays null, and the four operations that need it do
  // nothing.
  if (const Ref<Object> letters = find_object("Letters")) writingHandler = letters->get<WritingHandler>();
}

void Events::LoadTheNextLetter() {
  if (writingHandler) writingHandler->LoadNextLetter();
}

void Events::LoadThePreviousLetter() {
  if (writingHandler) writingHandler->LoadPreviousLetter();
}

void Events::EraseLetter() {
  if (writingHandler) writingHandler->RefreshProcess();
}

void Events::CloseWinDialog() {
  if (writingHandler) writingHandler->show_win_dialog(false);
}

void Events::LoadLetter(Ref<Object> ob) {
  // "C-2" splits into "C" and "2", which gives index 2. A name without "-", or without a number
  // after it, changes nothing and loads nothing.
  const std::vector<std::string> pieces = text::split(ob->name(), "-");
  const auto index = pieces.size() > 1 ? text::parse_int(pieces[1]) : std::nullopt;
  if (!index) return;
  WritingHandler::currentLetterIndex() = *index;
  LoadAlphabetMenu();
}

void Events::LoadAlphabetMenu() {
  // A second tap while a scene is loading must not start another load.
  if (!scenes().is_loading()) scenes().load(AlphabetMenu);
}

void Responsive::describe(Type<Responsive>& type) {
  using Self = Responsive;
  type.field("scaleType", &Self::scaleType)
      .field("responsiveMode", &Self::responsiveMode)
      .field("xposfrac", &Self::xposfrac)
      .field("yposfrac", &Self::yposfrac)
      .field("xscalefrac", &Self::xscalefrac)
      .field("yscalefrac", &Self::yscalefrac)
      .field("aspectfrac", &Self::aspectfrac)
      .field("doScale", &Self::doScale)
      .field("doTranslate", &Self::doTranslate)
      .field("isEnabled", &Self::isEnabled);
}

void Responsive::on_frame() {
  if (responsiveMode == ResponsiveMode::UPDATE) apply();
}

void Responsive::apply() const {
  if (!isEnabled) return;
  const Camera& cam = *Camera::main();
  const auto world_point = [&](Vec2 fractions) {
    // Fractions become pixels first: on a view of 800 by 600, {0.5, 0.5} is pixel (400, 300),
    // which is then taken to world space.
    return Vec2(cam.screen_to_world({cam.pixel_size() * fractions, 0}));
  };
  if (doTranslate) object().set_position({world_point({xposfrac, yposfrac}), object().position().z});
  if (!doScale) return;
  // ASPECT_RATIO gives all three axes one scale: an aspect of 1.5 with aspectfrac 2 makes 3.
  // PERCENTAGE multiplies the world position of the screen's far corner by the fractions and keeps
  // z: a corner at (8, 5) with 0.1 and 0.1 makes 0.8 by 0.5.
  object().set_local_scale(
      scaleType == ScaleType::ASPECT_RATIO
          ? Vec3(cam.aspect() * aspectfrac)
          : Vec3(world_point({1, 1}) * Vec2(xscalefrac, yscalefrac), object().local_scale().z));
}

}  // namespace rilobix
