// The game folder is written by several independent producers (scenarios, maps, names,
// pictures, sounds...). Each registers how to write its files and how to check a folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace gamedata {

// Collects every broken rule a check finds, so one run reports them all.
class CheckReport {
  public:
    void Fail(const std::string& rule) { failures_.push_back(rule); }
    const std::vector<std::string>& Failures() const { return failures_; }
    bool Ok() const { return failures_.empty(); }

  private:
    std::vector<std::string> failures_;
};

struct Producer {
    std::string name;
    int order = 0;  // producers run by ascending order, then name
    std::function<void(const std::filesystem::path& dir)> write;
    std::function<void(const std::filesystem::path& dir, CheckReport& report)> check;
};

bool RegisterProducer(Producer producer);
std::vector<Producer> Producers();

// Writes the whole game folder into `dir`, creating it.
void WriteGameFolder(const std::filesystem::path& dir);
// Checks a game folder with the game's own readers.
CheckReport CheckGameFolder(const std::filesystem::path& dir);

}  // namespace gamedata
