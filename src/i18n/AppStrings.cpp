#include "i18n/AppStrings.h"

#include "i18n/ProcessWide.h"

namespace cartavo::i18n {

using domain::AppLanguage;

class EnglishStrings final : public AppStrings {
public:
    EnglishStrings()
        : AppStrings({AppLanguage::ENGLISH, u'.', u',', false, englishCommonStrings(),
                      englishScanStrings(), englishPriceStrings(), englishOwnStrings(),
                      englishComponentStrings(), englishScreenStrings(), englishMessageStrings()}) {
    }
};

class GermanStrings final : public AppStrings {
public:
    GermanStrings()
        : AppStrings({AppLanguage::GERMAN, u',', u'.', true, germanCommonStrings(),
                      germanScanStrings(), germanPriceStrings(), germanOwnStrings(),
                      germanComponentStrings(), germanScreenStrings(), germanMessageStrings()}) {}
};

class FrenchStrings final : public AppStrings {
public:
    FrenchStrings()
        : AppStrings({AppLanguage::FRENCH, u',', u'\u202F', true, frenchCommonStrings(),
                      frenchScanStrings(), frenchPriceStrings(), frenchOwnStrings(),
                      frenchComponentStrings(), frenchScreenStrings(), frenchMessageStrings()}) {}
};

class ItalianStrings final : public AppStrings {
public:
    ItalianStrings()
        : AppStrings({AppLanguage::ITALIAN, u',', u'.', true, italianCommonStrings(),
                      italianScanStrings(), italianPriceStrings(), italianOwnStrings(),
                      italianComponentStrings(), italianScreenStrings(), italianMessageStrings()}) {
    }
};

class SpanishStrings final : public AppStrings {
public:
    SpanishStrings()
        : AppStrings({AppLanguage::SPANISH, u',', u'.', true, spanishCommonStrings(),
                      spanishScanStrings(), spanishPriceStrings(), spanishOwnStrings(),
                      spanishComponentStrings(), spanishScreenStrings(), spanishMessageStrings()}) {
    }
};

const AppStrings& englishStrings() {
    return processWide<EnglishStrings>();
}
const AppStrings& germanStrings() {
    return processWide<GermanStrings>();
}
const AppStrings& frenchStrings() {
    return processWide<FrenchStrings>();
}
const AppStrings& italianStrings() {
    return processWide<ItalianStrings>();
}
const AppStrings& spanishStrings() {
    return processWide<SpanishStrings>();
}

}  // namespace cartavo::i18n
