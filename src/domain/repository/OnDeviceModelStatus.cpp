#include "domain/repository/OnDeviceModelStatus.h"

namespace cartavo::domain {
namespace {

class NoOnDeviceModel final : public OnDeviceModelStatus {
public:
    OnDeviceModelState state() override { return OnDeviceModelState::NONE; }
};

}  // namespace

OnDeviceModelStatus& OnDeviceModelStatus::none() {
    static NoOnDeviceModel instance;
    return instance;
}

}  // namespace cartavo::domain
