// Replacing a file so that it is never seen half written: the new bytes go to a temporary file
// beside the target, are flushed to the disk and then renamed over it. A save that fails (a
// full disk, a read-only folder) leaves the earlier file exactly as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes bytes to the game path (resolved as ResolveGamePath does), replacing a file there.
// On any failure the temporary file is removed and the input/output error is raised.
void WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);
