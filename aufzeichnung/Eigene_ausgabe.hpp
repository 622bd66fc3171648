#pragma once

// A file name that stands for a descriptor the program already holds: "-"
// for standard output, /dev/stdin, /dev/stdout, /dev/stderr, /dev/fd/N and
// /proc/self/fd/N by their names, and any name of the very file (device and
// inode) that is standard output or standard error. Such a file is shared
// with the rest of the program's output, perhaps opened by the shell for
// appending (>>): it has to be written through that descriptor, in place and
// in order, never opened anew at its start nor replaced.

#include <optional>
#include <string>

// The descriptor the name stands for, or nothing for an ordinary name.
std::optional<int> Eigener_deskriptor(const std::string& name);
