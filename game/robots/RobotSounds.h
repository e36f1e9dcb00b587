#pragma once

#include <string>

namespace game {

class QVBehaviour;

// The robots' sounds and haptics through the hub, with the game's usual settings (a pitch
// drawn from 0.8 to 1.2, the empty key, 0.03 s between repeats). Nothing happens without
// a hub or its manager (a template instantiated alone).
struct RobotSounds {
    static void Play(const QVBehaviour& from, const std::string& name, float volume = 1.f);
    static void PlayLoop(const QVBehaviour& from, const std::string& name, float volume, float pitch);
    static void Pause(const QVBehaviour& from, const std::string& name);
    static void HeavyImpact(const QVBehaviour& from);
    static void SoftImpact(const QVBehaviour& from);
    // A whole number from a to b, both included.
    static int Draw(int a, int b);
};

}  // namespace game
