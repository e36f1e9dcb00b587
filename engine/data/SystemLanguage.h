#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The languages a device can report, as the platform names them.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown
};

// The device's system language. On this desktop platform it is read from the POSIX locale
// (LC_ALL, then LC_MESSAGES, then LANG); tests and runs may replace the reading.
class DeviceLanguage {
public:
    static SystemLanguage Get();
    // Replaces the reading until cleared with std::nullopt.
    static void SetOverride(std::optional<SystemLanguage> language);
    // The language a POSIX locale name names ("fr_FR.UTF-8" is French, "C" is Unknown).
    static SystemLanguage FromLocale(std::string_view locale);
};

}  // namespace engine
