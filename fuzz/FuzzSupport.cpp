/*
 * Prepares the process once, through the initialiser of a static, so repeated calls cost nothing.
 * The log level is raised first, which keeps the type registration quiet as well.
 */
#include "fuzz/FuzzSupport.h"

#include "app/TypeRegistrations.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace fuzz {

void Setup() {
    static const bool done = [] {
        // above every level: no line reaches a sink
        engine::Log::SetMinimumLevel(
            static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
        for (const TypeRegistration& registration : TypeRegistrations()) registration.run();
        engine::Resources::SetRoot(TVR_FUZZ_RESOURCES);
        return true;
    }();
    (void)done;
}

}  // namespace fuzz
