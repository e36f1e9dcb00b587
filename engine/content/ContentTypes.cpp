/*
 * Registers graphics, animation and UI content, in that order, through a static whose initialiser
 * runs only once.
 */
#include "engine/content/ContentTypes.h"

#include "engine/content/ContentRegistrations.h"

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
