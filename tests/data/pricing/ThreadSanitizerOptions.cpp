// The fake eBay and the fake price guide run as two servers at once in these tests. cpp-httplib is
// not instrumented, so the synchronisation inside it is invisible to ThreadSanitizer, which then
// now and again reports races between the two servers' threads within the library.
// ThreadSanitizer asks for this function; other builds ignore it.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libcpp-httplib.so\n";
}
