/*
 * Registers the navigation components with TypeRegistry, each under its class name, which is the
 * name that later creates it.
 */
#include "engine/navigation/NavigationRegistration.h"

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"

namespace engine {

void RegisterNavigationTypes() {
    TypeRegistry::Register<NavMeshAgent>("NavMeshAgent");
    TypeRegistry::Register<NavMeshSource>("NavMeshSource");
    TypeRegistry::Register<NavMeshSurface>("NavMeshSurface");
}

}  // namespace engine
