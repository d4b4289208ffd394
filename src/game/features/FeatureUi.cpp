/*
 * Moves a widget to a canvas point by adding, in its parent's layout space, the distance from
 * where its pivot is now.
 */
#include "game/features/FeatureUi.h"

#include "game/rewards/UIUtil.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiTree.h"

engine::Vec3 FeatureUi::LocalPositionFor(const engine::GameObject& object, engine::Vec2 canvasPoint) {
    const engine::Vec3 local = object.transform().localPosition;
    const engine::GameObject* parent = object.parent();
    const auto node = parent ? engine::ui::UiTree::NodeOf(*parent) : std::nullopt;
    if (!node) return local;
    // Both points in the parent's layout space, where the local position is an offset.
    const engine::Vec3 now = UIUtil::CanvasPosition(object);
    // For example, from (10, 20) to (25, 20) adds 15 to the local x, whatever the anchors are; z
    // is kept.
    const auto from = node->frame.toCanvas.Inverse({now.x, now.y});
    const auto to = node->frame.toCanvas.Inverse(canvasPoint);
    if (!from || !to) return local;
    return {local.x + to->x - from->x, local.y + to->y - from->y, local.z};
}
