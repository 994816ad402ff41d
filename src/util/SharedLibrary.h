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

    /// Loads one of this program's own modules, "lib<name>.so": from the folder the environment
    /// variable MODULE_FOLDER_VARIABLE names when it is set (tests), else from the folder of the
    /// running program, else from "../modules" beside it (the build folder's layout:
    /// build/<preset>/host/cartavo and build/<preset>/modules). No folder is compiled in, so a
    /// copied program never loads a module of the build it came from. A module is used only when
    /// its MODULE_BUILD_ID_SYMBOL gives this program's build id; one of another build (or
    /// without an id) is closed again. Throws SharedLibraryError, naming each folder tried and
    /// why, when no folder has a module it may use.
    [[nodiscard]] static SharedLibrary openModule(std::string_view name);

    /// The environment variable that names the one folder modules are loaded from.
    static constexpr const char* MODULE_FOLDER_VARIABLE = "CARTAVO_MODULE_DIR";
    /// The function every module exports (cartavo_add_module compiles it in): `const char*()`,
    /// the id of the build the module was made by.
    static constexpr const char* MODULE_BUILD_ID_SYMBOL = "cartavo_module_build_id";
    /// The id of this program's build; modules of the same build give the same.
    [[nodiscard]] static std::string_view buildId() noexcept;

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
