/*
 * Folds and unfolds a section, with the area's active flag as the only record of its state.
 * Clicks, Collapse and UnCollapse all end in `show`, which sets the area, the tint and the arrow
 * and then raises the matching callback.
 */
#include "core/helpers/collapse_handler.h"

#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"

namespace rilobix {

void CollapseHandler::describe(Type<CollapseHandler>& type) {
  type.field("collapseArea", &CollapseHandler::collapseArea)
      .field("collapseButton", &CollapseHandler::collapseButton)
      .field("collapsedSprite", &CollapseHandler::collapsedSprite)
      .field("unCollapsedSprite", &CollapseHandler::unCollapsedSprite)
      .field("collapseCallback", &CollapseHandler::collapseCallback)
      .field("uncollapseCallback", &CollapseHandler::uncollapseCallback)
      .field("collapsedColor", &CollapseHandler::collapsedColor)
      .field("unCollapsedColor", &CollapseHandler::unCollapsedColor)
      .operation("OnClickCollapseButton", &CollapseHandler::OnClickCollapseButton);
}

void CollapseHandler::on_enable() {
  UnCollapse();
  if (!collapseButton) return;
  // Removed before it is added, so that enabling again leaves one listener; with two, a click
  // would unfold and fold at once.
  collapseButton->clicked.remove(*this);
  collapseButton->clicked.add(*this, [this] { OnClickCollapseButton(); });
}

void CollapseHandler::OnClickCollapseButton() { collapseArea->active() ? UnCollapse() : Collapse(); }

void CollapseHandler::Collapse() { show(true); }

void CollapseHandler::UnCollapse() {
  for (const Ref<CollapseHandler>& inner : object().all_in_children<CollapseHandler>(Inactive::include)) {
    // The search reaches every depth, inactive sections too, so each inner one needs only `show`,
    // not an UnCollapse of its own.
    if (inner && inner != this) inner->show(false);
  }
  show(false);
}

void CollapseHandler::show(bool unfolded) {
  if (collapseArea) collapseArea->set_active(unfolded);
  if (collapseButton) {
    const Object& button = collapseButton->object();
    const Ref<Image> tinted = button.in_children<Image>(Inactive::include);
    const Ref<Image> arrow = button.child_count() > 0 ? button.child(0).get<Image>() : nullptr;
    // The names cross here: an unfolded section takes collapsedColor but unCollapsedSprite.
    if (tinted) tinted->color = unfolded ? collapsedColor : unCollapsedColor;
    if (arrow) arrow->sprite = unfolded ? unCollapsedSprite : collapsedSprite;
  }
  (unfolded ? collapseCallback : uncollapseCallback).raise();
}

}  // namespace rilobix
