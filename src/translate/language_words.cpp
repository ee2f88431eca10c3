/*
 * Holds a constant table of languages, each row with its special letters and frequent words, and
 * finds a row by comparing codes one after the other. The views point into string literals, so a
 * returned reference stays valid for the whole run. Adjacent literals are joined without a gap, so
 * each piece of a word list except the last must end in a blank. A code without a row gets a
 * fallback instead of an error.
 */
#include "translate/language_words.h"

namespace {

// Danish and Norwegian share one code page, Swedish and Finnish another.
constexpr Language kLanguages[] = {
    {"en",
     U"",
     U"the of and to in is that for it with as was on be are this by not or from at have an "
     U"which but his they you were their has all will would there been one can we its"},
    {"de",
     U"äöüßÄÖÜ",
     U"der die und in den von zu das mit sich des auf für ist im dem nicht ein eine als auch "
     U"es an werden aus er hat dass daß sie nach wird bei einer um am sind noch wie einem über "
     U"so zum kann können müssen während würde größe schön"},
    {"da",
     U"æøåÆØÅé",
     U"og i at det er en til på som med af for den ikke de har et var jeg kan vil om men også "
     U"være så efter når år blev skal må før av å ble fra hvor"},
    {"sv",
     U"åäöÅÄÖé",
     U"och i att det som en på är av för med till den har de inte om ett var jag så vi kan men "
     U"också när år från efter över även måste då ja on ei se että oli ovat mutta kun myös"},
    {"it",
     U"àèéìòùÀÈÉÌÒÙ",
     U"di e il la che in a per un del è non sono le con si da una al della più lo gli ma come "
     U"anche nel dei questo perché così città può già però"},
    {"es",
     U"áéíóúñüÁÉÍÓÚÑÜ¿¡",
     U"de la que el en y a los del se las por un para con no una su al es lo como más pero sus "
     U"le ya o este sí porque está también año después según"},
    {"fr",
     U"àâæçéèêëîïôœùûüÿÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ",
     U"de la le et les des en un du une que est pour qui dans a par plus pas au sur ne se ce "
     U"il sont à été être où très déjà même après ça leur nous vous"},
    {"is",
     U"áðéíóúýþæöÁÐÉÍÓÚÝÞÆÖ",
     U"og að í á er sem til það við um með var ekki en hann ég þetta frá þá eða hafa þegar "
     U"hún þeir voru"},
};

// The letters from U+00C0 to U+00FF, without the multiplication and division signs that lie among
// them.
constexpr Language kAnyLanguage = {
    "", U"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞßàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþÿ", U""};

}  // namespace

// The comparison is exact: "no" and "fi" have no row of their own and give the fallback, as "DE"
// does.
const Language& LanguageOf(std::string_view code) {
  for (const Language& language : kLanguages) {
    if (language.code == code) return language;
  }
  return kAnyLanguage;
}
