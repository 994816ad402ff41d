// A module for SharedLibraryTest: one function leaves it, the other stays hidden.
extern "C" __attribute__((visibility("default"))) int cartavo_test_module_answer() {
    return 42;
}

extern "C" int cartavo_test_module_hidden() {
    return 7;
}
