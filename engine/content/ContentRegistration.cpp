/*
 * Runs the graphics, animation and UI registrations inside a function-local static's initialiser,
 * so even concurrent first calls register once.
 */
#include "engine/content/ContentRegistration.h"

#include "engine/content/ContentModules.h"

namespace engine {

void RegisterContentTypes() {
    static const bool registered = [] {
        content::RegisterGraphicsContent();
        content::RegisterAnimationContent();
        content::RegisterUiContent();
        return true;
    }();
    (void)registered;
}

}  // namespace engine
