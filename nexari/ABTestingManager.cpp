#include "nexari/ABTestingManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "nexari/QVDataManager.h"
#include "nexari/QVManager.h"

namespace nexari {
namespace {
std::string Trim(const std::string& s) {
    const char* ws = " \t\n\r\f\v";
    size_t a = s.find_first_not_of(ws);
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(ws);
    return s.substr(a, b - a + 1);
}
}  // namespace

void ABTestingManager::Awake() {
    if (QVManager* hub = qvManager()) hub->SetManager(this);
}

void ABTestingManager::Start() {
    QVManager* hub = qvManager();
    if (hub && hub->qvConfig && hub->qvConfig->ABDebugLog) engine::Log::Info("[AB Testing] : " + GetPlayerSample());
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
    const float percent = 1.f / static_cast<float>(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i)
        if (r < percent * static_cast<float>(i + 1)) return candidates[i];
    // A draw of exactly 1 lies in no half-open interval; it belongs to the last
    // candidate rather than leaving the install outside every test for good.
    return candidates.back();
}

void ABTestingManager::GenerateSample() {
    if (IsSample()) return;
    SetSample(ChooseSample(GetABSamples(), engine::Random::value()));
}

std::string ABTestingManager::GetPlayerSample() {
    if (_sample) return *_sample;
    GenerateSample();
    _sample = GetSample();
    QVManager* hub = qvManager();
    if ((engine::Application::isDebugBuild() || engine::Application::isEditor()) && hub && hub->qvConfig &&
        !hub->qvConfig->ABForcedSample.empty()) {
        _sample = ConvertSample(hub->qvConfig->ABForcedSample);
    }
    return *_sample;
}

bool ABTestingManager::IsPlayerSample(const std::string& name) {
    auto it = _results.find(name);
    if (it != _results.end()) return it->second;
    const bool answer = GetPlayerSample() == ConvertSample(name);
    _results[name] = answer;
    return answer;
}

bool ABTestingManager::IsPlayerSampleContains(const std::string& name) {
    const std::string sample = GetPlayerSample();
    const std::string prefix = std::to_string(Version()) + "-";
    if (sample.rfind(prefix, 0) != 0) return false;
    return sample.find(name) != std::string::npos;
}

}  // namespace nexari
