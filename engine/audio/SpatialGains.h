#pragma once

#include "engine/audio/AudioRolloff.h"
#include "engine/core/Math.h"

namespace engine {

// Left and right output gains of one voice, each linear in [0, 1].
struct StereoGains {
    float left = 1.f;
    float right = 1.f;
};

// How much a sound fully to one side is turned down in the far ear (0 keeps both ears equal).
inline constexpr float kSpatialPanDepth = 0.7f;

// Gains for a source heard by a listener. `listenerRight` is the listener's right axis
// (need not be normalised). The 3D gains are the roll-off volume at the source's distance,
// panned by how far the source lies to the listener's side: the far ear loses up to
// kSpatialPanDepth, the near ear keeps the full volume. `spatialBlend` mixes between the 2D
// gains (1, 1) at 0 and the 3D gains at 1.
StereoGains SpatialGains(const Vector3& listenerPosition, const Vector3& listenerRight,
                         const Vector3& sourcePosition, float spatialBlend, const AudioRolloff& rolloff);

}  // namespace engine
