#pragma once
// Makes Animator and SkeletonAnimator known to prefabs by type name. The app calls it at boot.
namespace engine {
void RegisterAnimComponents();
}
