/*
 * Picks the install's A/B sample and answers questions about it. The first GetPlayerSample call
 * draws a candidate if the data manager holds none, stores it there, reads it back and keeps it in
 * _sample for the rest of the run. Samples are compared in converted form, version prefix plus
 * trimmed name, so a plain name has to pass through ConvertSample first. Settings and stored value
 * are reached through the hub, with a fallback for a missing one.
 */
#include "nexari/ABTestingManager.h"

#include <string_view>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "nexari/QVDataManager.h"
#include "nexari/QVManager.h"

namespace nexari {
namespace {
// Unicode's white space (the ASCII controls and blank, next line, the no-break and typographic
// spaces, the line and paragraph separators), as UTF-8.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The code point starting at `at` and its length in bytes (0 for a malformed sequence).
std::pair<char32_t, size_t> DecodeAt(std::string_view s, size_t at) {
    const auto b = static_cast<unsigned char>(s[at]);
    // The lead byte's high bits give the length: 0xxxxxxx is 1, 110xxxxx 2, 1110xxxx 3 and
    // 11110xxx 4. A continuation byte in this place gives 0.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || at + n > s.size()) return {0, 0};
    // Keeps the payload bits of the lead byte. For C2 A0, n is 2, the mask is 0x1F and c starts as
    // 2; the loop then makes (2 << 6) | 0x20 = 0xA0, the no-break space.
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    for (size_t i = 1; i < n; ++i) {
        const auto next = static_cast<unsigned char>(s[at + i]);
        if ((next & 0xC0) != 0x80) return {0, 0};
        c = (c << 6) | (next & 0x3F);
    }
    return {c, n};
}

std::string Trim(const std::string& s) {
    size_t a = 0;
    while (a < s.size()) {
        auto [c, n] = DecodeAt(s, a);
        if (n == 0 || !IsWhiteSpace(c)) break;
        a += n;
    }
    size_t b = s.size();
    while (b > a) {
        // step back to the start of the last code point
        size_t start = b - 1;
        while (start > a && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
        auto [c, n] = DecodeAt(s, start);
        // The bytes stepped over must form exactly one code point; stray continuation bytes at the
        // end fail this test and are kept.
        if (n != b - start || !IsWhiteSpace(c)) break;
        b = start;
    }
    return s.substr(a, b - a);
}
}  // namespace

void ABTestingManager::Awake() {
    if (QVManager* hub = qvManager()) hub->SetManager(this);
}

void ABTestingManager::Start() {
    QVManager* hub = qvManager();
    if (hub && hub->qvConfig && hub->qvConfig->ABDebugLog)
        engine::Log::Info("[AB Testing] : " + GetPlayerSample());
}

uint32_t ABTestingManager::Version() const {
    QVManager* hub = qvManager();
    return hub && hub->qvConfig ? hub->qvConfig->ABVersion : 1u;
}

std::string ABTestingManager::ConvertSample(const std::string& sample, bool allVersion) const {
    if (allVersion) return Trim(sample);
    return std::to_string(Version()) + "-" + Trim(sample);
}

std::vector<std::string> ABTestingManager::GetABSamples() const {
    std::vector<std::string> candidates;
    QVManager* hub = qvManager();
    // Without configured names there is no test, so the control group is not offered alone.
    if (!hub || !hub->qvConfig || hub->qvConfig->ABSamples.empty()) return candidates;
    candidates.push_back(ConvertSample("control"));
    for (const auto& s : hub->qvConfig->ABSamples) candidates.push_back(ConvertSample(s));
    return candidates;
}

std::string ABTestingManager::GetSample() const {
    QVManager* hub = qvManager();
    return hub && hub->dataManager() ? hub->dataManager()->GetPlayerSample() : std::string();
}
void ABTestingManager::SetSample(const std::string& sample) {
    if (QVManager* hub = qvManager(); hub && hub->dataManager()) hub->dataManager()->SetPlayerSample(sample);
}
bool ABTestingManager::IsSample() const {
    QVManager* hub = qvManager();
    return hub && hub->dataManager() && hub->dataManager()->HasPlayerSample();
}

std::string ABTestingManager::ChooseSample(const std::vector<std::string>& candidates, float r) {
    if (candidates.empty()) return {};
    // With three candidates and r = 0.5, the bound 0.333 fails and 0.667 holds, so the second is
    // picked.
    const float percent = 1.f / static_cast<float>(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i)
        if (r < percent * static_cast<float>(i + 1)) return candidates[i];
    // A draw of exactly 1 lies in no half-open interval; it belongs to the last
    // candidate rather than leaving the install outside every test for good.
    return candidates.back();
}

void ABTestingManager::GenerateSample() {
    // A stored sample stays, even when the version or the list of names has changed since the
    // draw.
    if (IsSample()) return;
    SetSample(ChooseSample(GetABSamples(), engine::Random::value()));
}

std::string ABTestingManager::GetPlayerSample() {
    if (_sample) return *_sample;
    GenerateSample();
    // Read back from the store, so without a data manager the sample is empty.
    _sample = GetSample();
    QVManager* hub = qvManager();
    if ((engine::Application::isDebugBuild() || engine::Application::isEditor()) && hub && hub->qvConfig &&
        !hub->qvConfig->ABForcedSample.empty()) {
        // The forced name replaces just the cached copy; the stored draw stays as it was.
        _sample = ConvertSample(hub->qvConfig->ABForcedSample);
    }
    return *_sample;
}

bool ABTestingManager::IsPlayerSample(const std::string& sampleName) {
    auto it = _results.find(sampleName);
    if (it != _results.end()) return it->second;
    const bool answer = GetPlayerSample() == ConvertSample(sampleName);
    _results[sampleName] = answer;
    return answer;
}

bool ABTestingManager::IsPlayerSampleContains(const std::string& part) {
    const std::string sample = GetPlayerSample();
    const std::string prefix = std::to_string(Version()) + "-";
    // A sample drawn under another version matches nothing: with version 2, "1-control" ends here.
    if (sample.rfind(prefix, 0) != 0) return false;
    return sample.find(part) != std::string::npos;
}

}  // namespace nexari
