/*
 * Turns the command line into an AppOptions and works out how many frames a headless run may take.
 * ParseOptions walks argv once, passes numeric text to helpers that must consume all of it, and
 * gives up at the first bad argument with a message in `error`. HeadlessFrameLimit later merges
 * the frame and time limits stored there, relying on 0 meaning no limit for both.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace app {
namespace {

// Succeeds only when from_chars consumes the whole text, so "12x", an empty text and an
// out-of-range value all fail. On failure `out` may already hold a partial result: "12x" leaves 12
// there.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseDouble(std::string_view text, double& out) {
    // strtod needs a terminated string, which a string_view does not promise. It also accepts
    // "inf" and "nan", so the caller has to test for a finite value.
    std::string s(text);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size();
}

// A seed is any whole number; a negative one stands for its two's-complement bits.
bool ParseSeed(std::string_view text, unsigned long long& out) {
    // from_chars refuses a minus sign for an unsigned type, so negatives go through a signed
    // parse: "-1" becomes 18446744073709551615.
    if (!text.empty() && text[0] == '-') {
        long long negative = 0;
        if (!ParseNumber(text, negative)) return false;
        out = static_cast<unsigned long long>(negative);
        return true;
    }
    return ParseNumber(text, out);
}

}  // namespace

const char* Usage() {
    return "usage: tvremote [--headless] [--frames N] [--seconds S] [--seed N] [--data-dir DIR]\n"
           "                [--resources DIR] [--script FILE] [--screenshot FILE] [--size WxH]\n"
           "                [--set FIELD=VALUE]... [--dev] [--open-urls] [--test-scene NAME] [--autoplay N]\n"
           "                [--help]\n";
}

std::optional<AppOptions> ParseOptions(int argc, const char* const* argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Moves `i` on to the following argument, so the loop does not read it as a flag. The
        // argument is taken even when it starts with a dash, which lets "--seed -5" work.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--dev") {
            o.dev = true;
        } else if (arg == "--open-urls") {
            o.openUrls = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.frames) || o.frames < 1) {
                error = "--frames takes a whole number of at least 1";
                return std::nullopt;
            }
        } else if (arg == "--seconds") {
            if (!value(v)) return std::nullopt;
            if (!ParseDouble(v, o.seconds) || !std::isfinite(o.seconds) || !(o.seconds > 0)) {
                error = "--seconds takes a finite number greater than 0";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            unsigned long long seed = 0;
            if (!ParseSeed(v, seed)) {
                error = "--seed takes a whole number";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (arg == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (arg == "--resources") {
            if (!value(v)) return std::nullopt;
            o.resourcesDir = v;
        } else if (arg == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = v;
        } else if (arg == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = v;
        } else if (arg == "--autoplay") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.autoplay) || o.autoplay < 1) {
                error = "--autoplay takes a whole number of levels, at least 1";
                return std::nullopt;
            }
        } else if (arg == "--test-scene") {
            if (!value(v)) return std::nullopt;
            o.testScene = v;
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            // Splits at the first x: "624x1344" gives 624 and 1344, while "624x1344x2" fails
            // because the height text "1344x2" is not a whole number.
            size_t x = v.find('x');
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), o.width) ||
                !ParseNumber(v.substr(x + 1), o.height) || o.width <= 0 || o.height <= 0) {
                error = "--size takes WIDTHxHEIGHT, e.g. 624x1344";
                return std::nullopt;
            }
        } else if (arg == "--set") {
            if (!value(v)) return std::nullopt;
            // Splits at the first equals sign, so "A=b=c" sets A to "b=c" and "A=" gives an empty
            // value; only an empty field name is refused.
            size_t eq = v.find('=');
            if (eq == std::string_view::npos || eq == 0) {
                error = "--set takes FIELD=VALUE";
                return std::nullopt;
            }
            o.settings.emplace_back(std::string(v.substr(0, eq)), std::string(v.substr(eq + 1)));
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    return o;
}

long HeadlessFrameLimit(const AppOptions& options, double frameSeconds) {
    if (options.seconds <= 0) return options.frames;
    const double exact = options.seconds / frameSeconds;
    long bySeconds = std::numeric_limits<long>::max();
    // Converting a double beyond long's range is undefined, so a huge time limit keeps the
    // saturated maximum.
    if (exact < static_cast<double>(std::numeric_limits<long>::max() / 2)) {
        // a whole number of frames up to rounding error counts as that many (0.1 s is 6 frames, not 7)
        const double nearest = std::round(exact);
        bySeconds = static_cast<long>(std::abs(exact - nearest) < 1e-6 ? nearest : std::ceil(exact));
        // A tiny limit such as 1e-9 s rounds to 0 frames, which callers would read as no limit, so
        // it becomes 1.
        bySeconds = std::max(bySeconds, 1L);
    }
    return options.frames > 0 ? std::min(options.frames, bySeconds) : bySeconds;
}

}  // namespace app
