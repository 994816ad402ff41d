// The meta-object of SharedFile, so that QML can pass it as a value.
#include "presentation/components/SharedFile.h"
