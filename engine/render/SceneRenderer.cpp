/*
 * Builds the frame's lists, then derives the statistics from them, carrying over just the running
 * frame count.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/render/FrameBuilder.h"

namespace engine {

void SceneRenderer::CollectFrame() {
    FrameBuilder::Build(width(), height(), _frame);
    RenderStats s;
    s.frames = _stats.frames + 1;
    s.meshes = static_cast<int>(_frame.meshes.size());
    s.lines = static_cast<int>(_frame.lines.size());
    s.particleSystems = _frame.particleSystems;
    s.particles = static_cast<int>(_frame.particles.size());
    for (const UiDraw& d : _frame.ui) (d.kind == UiDraw::Kind::Image ? s.uiImages : s.uiTexts)++;
    s.adOverlay = _frame.adShowing;
    // Particles count by system: 2 meshes, one system of 50 particles and the ad make 4 draws.
    s.drawCalls = s.meshes + s.lines + s.particleSystems + s.uiImages + s.uiTexts + (s.adOverlay ? 1 : 0);
    _stats = s;
}

}  // namespace engine
