#pragma once

#include <string>

namespace cartavo::platform {

/// The operating system the app runs on.
class Platform {
public:
    virtual ~Platform() = default;
    [[nodiscard]] virtual const std::string& name() const noexcept = 0;
};

/// The desktop's system: its name, a blank and its version ("debian 12"), read once when made.
class DesktopPlatform final : public Platform {
public:
    DesktopPlatform();
    [[nodiscard]] const std::string& name() const noexcept override { return name_; }

private:
    std::string name_;
};

/// A new DesktopPlatform. Safe from any thread.
[[nodiscard]] DesktopPlatform getPlatform();

}  // namespace cartavo::platform
