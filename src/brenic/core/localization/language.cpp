#include "brenic/core/localization/language.h"

#include "engine/core/ordered_map.h"
#include "engine/runtime/device.h"

namespace Kleb::Brenic::Core {

std::optional<Language> SystemLanguage() {
    using enum Language;
    static const OrderedMap<std::string_view, Language> kByCode = {
        {"af", Afrikaans}, {"ar", Arabic}, {"bg", Bulgarian}, {"cs", Czech}, {"da", Danish}, {"nl", Dutch},
        {"en", English}, {"fi", Finnish}, {"fr", French}, {"de", German}, {"el", Greek}, {"he", Hebrew},
        {"hu", Hungarian}, {"is", Icelandic}, {"id", Indonesian}, {"it", Italian}, {"ja", Japanese}, {"ko", Korean},
        {"lv", Latvian}, {"lt", Lithuanian}, {"no", Norwegian}, {"nb", Norwegian}, {"pl", Polish},
        {"pt", PortuguesePortugal}, {"ro", Romanian}, {"ru", Russian}, {"sr", SerboCroatian}, {"hr", SerboCroatian},
        {"sk", Slovak}, {"sl", Slovenian}, {"es", Spanish}, {"sv", Swedish}, {"tr", Turkish}, {"uk", Ukrainian},
    };
    const Language* language = kByCode.Find(Device::Get().language);
    return language ? std::optional(*language) : std::nullopt;
}

}  // namespace Kleb::Brenic::Core
