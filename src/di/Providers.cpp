#include "di/Providers.h"

namespace cartavo::di {

data::KeyProvider keyProvider(domain::ApiKeyRepository& keys, std::string domain::ApiKeys::*field) {
    return [&keys, field] {
        return keys.keys().*field;
    };
}

std::function<domain::Market()> marketReader(DataModule& module) {
    return [&module] {
        return module.settings.get().currentMarket();
    };
}

std::function<std::string()> geminiModelReader(DataModule& module) {
    return [&module] {
        return module.settings.get().currentGeminiModel();
    };
}

std::function<std::string()> openVlmModelReader(DataModule& module) {
    return [&module] {
        return module.settings.get().currentOpenVlmModel();
    };
}

}  // namespace cartavo::di
