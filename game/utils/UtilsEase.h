/*
 * Computes polynomial easing curves of degree two to five, running from 0 at t = 0 to 1 at t = 1.
 * The InOut forms change formula at 0.5, where both halves give 0.5. Nothing clamps t, so the
 * caller keeps it in range.
 */
#pragma once

namespace game {

// Easing curves of t over 0..1.
class UtilsEase {
public:
    static float InQuad(float t) { return t * t; }
    static float OutQuad(float t) { return t * (2 - t); }
    static float InOutQuad(float t) { return t < .5f ? 2 * t * t : -1 + (4 - 2 * t) * t; }
    static float InCubic(float t) { return t * t * t; }
    static float OutCubic(float t) { return (t - 1) * (t - 1) * (t - 1) + 1; }
    static float InOutCubic(float t) {
        return t < .5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    }
    static float InQuart(float t) { return t * t * t * t; }
    // The even power is positive, so it is subtracted; the cubic and quintic forms add a negative
    // odd power.
    static float OutQuart(float t) { return 1 - (t - 1) * (t - 1) * (t - 1) * (t - 1); }
    static float InOutQuart(float t) {
        return t < .5f ? 8 * t * t * t * t : 1 - 8 * (t - 1) * (t - 1) * (t - 1) * (t - 1);
    }
    static float InQuint(float t) { return t * t * t * t * t; }
    static float OutQuint(float t) { return 1 + (t - 1) * (t - 1) * (t - 1) * (t - 1) * (t - 1); }
    static float InOutQuint(float t) {
        return t < .5f ? 16 * t * t * t * t * t : 1 + 16 * (t - 1) * (t - 1) * (t - 1) * (t - 1) * (t - 1);
    }
};

}  // namespace game
