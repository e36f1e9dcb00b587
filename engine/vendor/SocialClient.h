#pragma once

#include <functional>

namespace engine {

// The social-network client: initialisation and the app-activation report.
// Main-thread calls; callbacks arrive on later frames.
class SocialClient {
public:
    virtual ~SocialClient() = default;

    using InitCallback = std::function<void()>;
    // Called with false when the client covers the game, true when it shows it again.
    using HideCallback = std::function<void(bool isGameShown)>;

    virtual bool IsInitialized() const = 0;
    // Starts the client; `onInitComplete` runs once on a later frame (check IsInitialized
    // there: a client that could not start still calls it). `onHide` is kept for the run.
    virtual void Init(InitCallback onInitComplete, HideCallback onHide) = 0;
    // Reports that the application was opened.
    virtual void ActivateApp() = 0;
};

}  // namespace engine
