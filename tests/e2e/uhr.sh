# Sourced by the end-to-end scripts: the clock frozen for the program alone.
# libfaketime is preloaded directly rather than through the faketime wrapper:
# the wrapper turns a death by signal into status 1, leaves a semaphore
# behind when it is killed (a later process with the same pid then fails),
# and a frozen clock inside strace would stop its delays for ever.

faketime_lib=$(dpkg -L "libfaketime:$(dpkg --print-architecture)" 2>/dev/null | grep '/libfaketime\.so\.1$' | head -n 1)
[ -n "$faketime_lib" ] || { echo "FAIL: libfaketime is not installed" >&2; exit 1; }

# Prints a command line that runs "$@" at the given second since 1970 (UTC).
zur_sekunde() {
  local sekunde=$1
  shift
  echo "env TZ=UTC LD_PRELOAD=$faketime_lib FAKETIME='$(date -u -d "@$sekunde" '+%Y-%m-%d %H:%M:%S')' $*"
}
