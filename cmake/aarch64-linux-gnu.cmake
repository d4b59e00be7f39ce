# Cross build for 64-bit ARM Linux with Debian's aarch64 cross compiler; the tests run under
# qemu-user. Used by tools/dev.sh cross-test.
#
# MANTIKA_AARCH64_ROOT, if given, is a directory holding Debian's arm64 Qt and what it needs
# (tools/make_aarch64_root.sh): the window programs and mantika are built against it, with this
# machine's own Qt tools (moc, uic) of the same version, and run under qemu with it as root.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MANTIKA_AARCH64_ROOT)

if(NOT MANTIKA_AARCH64_ROOT)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L /usr/aarch64-linux-gnu)
  return()
endif()

set(root ${MANTIKA_AARCH64_ROOT})
list(APPEND CMAKE_FIND_ROOT_PATH ${root})
# Qt's libraries need others of the root, which the linker finds only when told where.
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT
    "-Wl,-rpath-link,${root}/lib/aarch64-linux-gnu -Wl,-rpath-link,${root}/usr/lib/aarch64-linux-gnu")
endforeach()
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
# qemu finds the loader and the libraries in the root by their usual names; Qt does not find
# its plugins through qemu's redirection, so their directory is given by its path here.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L ${root}
  -E LD_LIBRARY_PATH=/lib/aarch64-linux-gnu:/usr/lib/aarch64-linux-gnu
  -E QT_PLUGIN_PATH=${root}/usr/lib/aarch64-linux-gnu/qt6/plugins)
