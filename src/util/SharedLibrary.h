#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace cartavo::util {

/// A shared library that cannot be loaded, or lacks a symbol; what() names it and gives the
/// dynamic linker's reason.
class SharedLibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A shared library loaded while the process runs, for the large libraries that only some
/// features need: linked into the program, they would be loaded and relocated before its first
/// frame. A loaded library stays loaded until the process ends (objects it made may live as
/// long), so a handle is only a name for it.
///
/// Thread contract: any thread; loading the same library twice returns the one already loaded.
/// Loading blocks while the library and what it needs are read and relocated.
class SharedLibrary {
public:
    /// Loads `file`: a path, or a library's file name as the dynamic linker looks it up (such as
    /// "libcurl.so.4"). Throws SharedLibraryError when it cannot be loaded.
    [[nodiscard]] static SharedLibrary open(const std::string& file);

    /// Loads one of this program's own modules, "lib<name>.so": from the folder of the running
    /// program, else from the build's module folder. Throws SharedLibraryError when neither has it.
    [[nodiscard]] static SharedLibrary openModule(std::string_view name);

    /// The address of `name`. Throws SharedLibraryError when the library does not have it.
    [[nodiscard]] void* symbol(const char* name) const;

    /// `name` as a function of type F.
    template <class F>
    [[nodiscard]] F* function(const char* name) const {
        return reinterpret_cast<F*>(symbol(name));
    }

    [[nodiscard]] const std::string& file() const noexcept { return file_; }

private:
    SharedLibrary(void* handle, std::string file) : handle_(handle), file_(std::move(file)) {}

    void* handle_;
    std::string file_;
};

}  // namespace cartavo::util
