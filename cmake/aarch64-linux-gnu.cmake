# Cross-build for 64-bit ARM with Debian's cross compiler and the arm64
# libraries installed through multiarch (libncurses-dev:arm64,
# libgtest-dev:arm64): no sysroot, the libraries sit under
# /usr/lib/aarch64-linux-gnu beside the host's own.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# pkg-config would answer for the host: point it at the arm64 .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
