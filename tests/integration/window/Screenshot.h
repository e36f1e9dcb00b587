#pragma once

// What the window tests read back from a run of tvremote: its screenshots, its log, and whether
// this machine can give it a virtual display at all.
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace tvr::window_testing {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A decoded PNG; pixel (x, y) with y counted from the top row, clamped to the picture.
struct Screenshot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    bool Load(const std::filesystem::path& file) {
        int n = 0;
        unsigned char* data = stbi_load(file.c_str(), &width, &height, &n, 4);
        if (!data) return false;
        rgba.assign(data, data + static_cast<size_t>(width) * height * 4);
        stbi_image_free(data);
        return true;
    }
    Rgb At(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // The pixel at canvas point (x from the centre, y up from the bottom) in units of the
    // 1248 x 2688 reference, matched on the width.
    Rgb AtCanvas(float x, float yFromBottom) const {
        const float scale = width / 1248.f;
        return At(static_cast<int>(width / 2.f + x * scale),
                  static_cast<int>(height - 1 - yFromBottom * scale));
    }
    // The same, measured from the top edge.
    Rgb AtCanvasFromTop(float x, float yFromTop) const {
        const float scale = width / 1248.f;
        return At(static_cast<int>(width / 2.f + x * scale), static_cast<int>(yFromTop * scale));
    }
    // How many pixels of a canvas rectangle (centre, size; y from the bottom) match.
    int CountInCanvas(float cx, float cy, float w, float h,
                      const std::function<bool(const Rgb&)>& match) const {
        const float scale = width / 1248.f;
        int count = 0;
        for (int y = static_cast<int>(height - (cy + h / 2) * scale); y < height - (cy - h / 2) * scale; ++y)
            for (int x = static_cast<int>(width / 2.f + (cx - w / 2) * scale);
                 x < width / 2.f + (cx + w / 2) * scale; ++x)
                if (match(At(x, y))) ++count;
        return count;
    }
};

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool HaveXvfb() {
    return std::system(
               "command -v Xvfb >/dev/null 2>&1 && command -v xauth >/dev/null 2>&1 && "
               "command -v mcookie >/dev/null 2>&1") == 0;
}

}  // namespace tvr::window_testing
