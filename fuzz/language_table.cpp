// A language table's text.
#include "fuzz/FuzzSupport.h"
#include "nexari/I18n/I18nResourcesManager.h"

// Each input gets a fresh table, so no entries carry over; a parse error is an accepted outcome.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    nexari::I18nResourcesManager::Table table;
    std::string error;
    nexari::I18nResourcesManager::ParseTable(fuzz::Text(data, size), table, error);
    return 0;
}
