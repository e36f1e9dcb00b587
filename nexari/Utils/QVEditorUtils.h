#pragma once

#include <map>
#include <string>

namespace nexari {

// Editor-side store for the debug window's custom data; the running game never reads it.
class QVEditorUtils {
public:
    static std::map<std::string, std::string>& debugWindowCustomDatas() {
        static std::map<std::string, std::string> datas;
        return datas;
    }
};

}  // namespace nexari
