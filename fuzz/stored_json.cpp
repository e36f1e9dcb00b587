// Stored JSON values: one stored text read back as each shape the framework stores.
#include <memory>

#include "engine/data/MemoryKeyValueStore.h"
#include "engine/data/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"
#include "nexari/abstracts/ADataManager.h"

// Installs the in-memory store once per process, then overwrites the same key with each input and
// reads it back through every getter below. At most some of these shapes can fit a given text, so
// the mismatch paths run too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    static const bool store = [] {
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryKeyValueStore>());
        return true;
    }();
    (void)store;
    using D = nexari::ADataManager;
    D::SetString("V", fuzz::Text(data, size));
    D::GetArray<int>("V");
    D::GetArray<float>("V");
    D::GetArray<std::string>("V");
    D::GetDictionary<std::string, double>("V");
    D::GetDictionary<std::string, int>("V");
    D::GetObject<nexari::Dictionary<std::string, double>>("V");
    return 0;
}
