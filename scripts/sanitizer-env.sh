# Sourced by the scripts that run programs built with AddressSanitizer and
# UndefinedBehaviorSanitizer: any report fails the program. Leaks are reported
# at exit; scripts/lsan.supp lists those that belong to the system libraries
# under Qt, never to this program.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
