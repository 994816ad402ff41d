#include "i18n/messages/MissingAiKeyMessage.h"

#include "i18n/Strings.h"

namespace cartavo::i18n {

std::string missingAiKeyMessage() {
    return std::string(Strings::instance().current().messages().missingAiKey());
}

}  // namespace cartavo::i18n
