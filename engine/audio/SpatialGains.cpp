/*
 * Computes a voice's two ear gains from distance and direction: roll-off sets the level, the
 * cosine between the offset and the right axis sets the pan, and the blend fades the result in
 * from plain 2D.
 */
#include "engine/audio/SpatialGains.h"

#include <algorithm>
#include <cmath>

namespace engine {

StereoGains SpatialGains(const Vector3& listenerPosition, const Vector3& listenerRight,
                         const Vector3& sourcePosition, float spatialBlend, const AudioRolloff& rolloff) {
    const float blend = std::isfinite(spatialBlend) ? std::clamp(spatialBlend, 0.f, 1.f) : 0.f;
    if (blend == 0.f) return {};
    const Vector3 offset = sourcePosition - listenerPosition;
    const float distance = glm::length(offset);
    const float attenuation = rolloff.Evaluate(distance);
    // A source at the listener, or a listener without a right axis, is heard centred.
    float pan = 0.f;
    const float rightLength = glm::length(listenerRight);
    if (distance > 1e-6f && rightLength > 1e-6f)
        pan = std::clamp(glm::dot(offset, listenerRight) / (distance * rightLength), -1.f, 1.f);
    // With attenuation 0.5 and pan 1, left is 0.5 * 0.3 = 0.15 and right stays 0.5; a blend of 0.5
    // then returns 0.575 and 0.75.
    const float left3d = attenuation * (1.f - kSpatialPanDepth * std::max(pan, 0.f));
    const float right3d = attenuation * (1.f - kSpatialPanDepth * std::max(-pan, 0.f));
    return {mathf::Lerp(1.f, left3d, blend), mathf::Lerp(1.f, right3d, blend)};
}

}  // namespace engine
