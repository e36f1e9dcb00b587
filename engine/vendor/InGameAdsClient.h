#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class InGameAdSurface;

// One paid impression of an in-game ad surface. Transient: copy what you keep.
struct InGameImpression {
    std::string surfaceName;  // the surface's object name
    std::string placementId;
    double netRevenue = 0;  // in `currency`
    double grossRevenue = 0;
    std::string countryCode;  // ISO 3166-1 alpha-2
    std::string currency;     // ISO 4217 ("USD")
};

// The ad content a player touched.
struct InGameAdContent {
    std::string surfaceName;
    std::string placementId;
    std::string contentUrl;
};

// The in-game advertising client: ads on surfaces of the 3D scene. Main-thread calls;
// impressions and clicks are raised on later frames, in the delayed-call step.
class InGameAdsClient {
public:
    virtual ~InGameAdsClient() = default;

    Event<const InGameImpression&> onImpression;
    Event<const InGameAdContent&> onAdContentClick;

    // The camera (a camera component) through which the client sees its surfaces.
    virtual void SetCamera(Ref<Component> camera) = 0;
    // The camera last set (null when none or gone): touches on the screen reach the
    // surfaces through it.
    virtual Component* camera() const = 0;
    // Starts the client; a second call does nothing.
    virtual void Init() = 0;
    virtual bool IsInitialized() const = 0;
    // Volume of video ads, 0 (muted) to 1.
    virtual void SetVideoVolume(float volume) = 0;
    // Whether touches reach the ads.
    virtual void SetClicksEnabled(bool enabled) = 0;
    virtual bool clicksEnabled() const = 0;
    // The client's debug mode (outlines and log lines); the game turns it off.
    virtual void SetDebugMode(bool enabled) = 0;
    // A touch on `surface` from the input layer; true when it reached the ad (client
    // started, clicks on, surface visible), and then a click event follows.
    virtual bool Touch(InGameAdSurface& surface) = 0;
};

}  // namespace engine
