#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "nexari/BaseManager.h"

namespace nexari {

// Puts every install into one A/B sample, once, at random with equal chances: the
// control group or one of the settings asset's sample names, each prefixed with the
// asset's A/B version ("1-gadsme").
class ABTestingManager : public BaseManager {
public:
    static void Describe(engine::TypeInfo<ABTestingManager>& type) {
        type.Name("ABTestingManager").Base<BaseManager>().WakeOrder(-15);
    }
    void Awake() override;
    void Start() override;

    // The run's sample (drawn and stored on first use).
    std::string GetPlayerSample();
    bool IsPlayerSample(const std::string& sampleName);
    bool IsPlayerSampleContains(const std::string& part);
    // Version + "-" + the trimmed name; with allVersion the trimmed name alone.
    std::string ConvertSample(const std::string& sample, bool allVersion = false) const;
    // The candidate a draw r in [0, 1] picks: candidate i owns [i/n, (i+1)/n) in single
    // precision, and r = 1 goes to the last. Empty for no candidates.
    static std::string ChooseSample(const std::vector<std::string>& candidates, float r);

private:
    void GenerateSample();
    std::vector<std::string> GetABSamples() const;
    std::string GetSample() const;
    void SetSample(const std::string& sample);
    bool IsSample() const;
    uint32_t Version() const;

    std::map<std::string, bool> _results;
    std::optional<std::string> _sample;
};

}  // namespace nexari
