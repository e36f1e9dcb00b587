// Navigation: source shapes and agent avoidance quality by name.
#include "engine/content/ContentRegistrations.h"
#include "engine/navigation/NavAgentParams.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/resources/FieldCodecs.h"

namespace engine::content {

// Gives FieldCodecs a name-to-value table for each of two enums. The names are spelled out by
// hand, so an enumerator added to either enum has no name here until its pair is added.
void RegisterNavigationContent() {
    FieldCodecs::RegisterEnum<NavMeshSourceShape>({{"Box", NavMeshSourceShape::Box},
                                                   {"Quad", NavMeshSourceShape::Quad},
                                                   {"Mesh", NavMeshSourceShape::Mesh}});
    // The template argument picks the enum, so "None" is tied to NavAvoidance alone.
    FieldCodecs::RegisterEnum<NavAvoidance>({{"None", NavAvoidance::None},
                                             {"Low", NavAvoidance::Low},
                                             {"Medium", NavAvoidance::Medium},
                                             {"Good", NavAvoidance::Good},
                                             {"High", NavAvoidance::High}});
}

}  // namespace engine::content
