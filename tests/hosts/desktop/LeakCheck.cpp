// The system's GL driver and D-Bus (under SDL) keep a few allocations past exit that
// LeakSanitizer cannot attribute: the driver is unloaded before the check runs. Our own
// code's leaks are caught by the other suites, which share every class but the window's.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}
