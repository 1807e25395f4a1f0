// Game-folder paths. The game writes its paths with "\" or "/" and in whatever case it likes;
// on Linux every component is matched without regard to case.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The current directory, whole: the game folder at start.
std::string CurrentDirectory();

// Resolves a path written with "\" or "/" component by component, each matched without regard
// to case against what exists. A tail that does not exist yet stays as written, so a new file
// can be created there.
std::filesystem::path ResolveGamePath(const std::string& path);

// Whole-file helpers over resolved paths; failures raise the input/output error.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool GameFileExists(const std::string& path);
