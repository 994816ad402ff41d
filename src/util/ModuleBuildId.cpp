// Compiled into every module by cartavo_add_module: the id of the build that made it, which
// util::SharedLibrary::openModule compares with the program's before it uses the module.
extern "C" __attribute__((visibility("default"))) const char* cartavo_module_build_id() {
    return CARTAVO_BUILD_ID;
}
