/*
 * Reads the device language from the process environment and maps locale names to the enum. Get
 * returns the override when one is set; otherwise it hands the first non-empty locale variable to
 * FromLocale, which works from its argument alone. Nothing read is cached, so a changed variable
 * or override shows in the next Get.
 */
#include "engine/data/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

namespace engine {
namespace {
// The static is built on the first call, so it is ready even for code that runs during static
// initialisation. It is returned by reference because SetOverride must write the same object that
// Get reads.
std::optional<SystemLanguage>& Override() {
    static std::optional<SystemLanguage> language;
    return language;
}

std::string Lower(std::string_view s) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF, which a non-ASCII byte gives where char is signed.
    std::string out;
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

SystemLanguage DeviceLanguage::Get() {
    // Tests whether an override is set, not what it holds, so an override of Unknown still hides
    // the environment.
    if (Override()) return *Override();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset and the search goes on. The first non-empty one
        // decides even if it is not recognised: LC_ALL=C with LANG=fr_FR.UTF-8 gives Unknown, not
        // French.
        if (value && *value) return FromLocale(value);
    }
    return SystemLanguage::Unknown;
}

void DeviceLanguage::SetOverride(std::optional<SystemLanguage> language) {
    Override() = language;
}

SystemLanguage DeviceLanguage::FromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    std::string_view head = locale.substr(0, locale.find_first_of(".@"));
    // Both separators are accepted: "pt_BR.UTF-8" and "pt-BR" each split into "pt" and "br" after
    // lower-casing. With no separator, sep is npos and the whole head is the language.
    const size_t sep = head.find_first_of("_-");
    const std::string language = Lower(head.substr(0, sep));
    // The npos check is needed because npos + 1 wraps to 0, which would make the language its own
    // territory.
    const std::string territory = sep == std::string_view::npos ? "" : Lower(head.substr(sep + 1));
    // Chinese alone looks at the territory, to choose the script; plain "zh" or a territory not
    // listed here gives the general value.
    if (language == "zh") {
        if (territory == "tw" || territory == "hk" || territory == "mo" || territory == "hant")
            return SystemLanguage::ChineseTraditional;
        if (territory == "cn" || territory == "sg" || territory == "hans")
            return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    // Codes must be lower case, since they are compared with a lowered string. Several codes may
    // share a language: "iw" and "in" are the former ISO codes for "he" and "id".
    static const std::pair<const char*, SystemLanguage> kCodes[] = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
        {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
        {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
        {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
        {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
        {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
        {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
        {"hi", SystemLanguage::Hindi},
    };
    for (const auto& [code, lang] : kCodes)
        if (language == code) return lang;
    return SystemLanguage::Unknown;
}

}  // namespace engine
