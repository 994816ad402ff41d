// A failure travels between threads as a std::exception_ptr: the task that failed, the scope and
// the awaiting thread each hold it, and whichever lets go last deletes the exception. The count
// it keeps is changed inside libstdc++, which is not instrumented, so ThreadSanitizer cannot see
// that the last release comes after every other thread's use, and now and again reports the
// delete as racing with an earlier read of the message. Use after free is AddressSanitizer's.
// ThreadSanitizer asks for this function; other builds ignore it.
extern "C" const char* __tsan_default_suppressions() {
    return "race:std::__exception_ptr::exception_ptr::_M_release\n";
}
