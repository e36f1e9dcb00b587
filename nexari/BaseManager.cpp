/*
 * Holds the one hub reference that all managers share.
 */
#include "nexari/BaseManager.h"

#include "nexari/QVManager.h"

namespace nexari {

engine::Ref<QVManager> BaseManager::QVMANAGER;

void BaseManager::SetQvManager(QVManager* hub) {
    QVMANAGER = engine::Ref<QVManager>(hub);
}

}  // namespace nexari
